/*
 * Builds and releases result-buffer lists. acutBuildList links new buffers in argument order and
 * gives up the whole list on a type it does not handle, and acutRelRb frees each buffer along with
 * the text of each text type.
 */
#include "platform/acad/result_buffer.h"

#include "platform/acad/result_values.h"

#include <cstdarg>

bool acutIsTextType(int restype)
{
    return restype == RTSTR || (restype >= 0 && restype <= 9);
}

extern "C" resbuf* acutBuildList(int rtype, ...)
{
    std::va_list values;
    va_start(values, rtype);
    resbuf* head = nullptr;
    resbuf** tail = &head;
    // The 0 after the last value ends the loop. tail always points at the link the next buffer
    // goes into, so each buffer is appended without walking the list.
    for (int type = rtype; type != 0; type = va_arg(values, int)) {
        resbuf* rb = nullptr;
        switch (type) {
        case RTSTR: rb = acad::NewText(RTSTR, va_arg(values, const ACHAR*)); break;
        // Variadic arguments promote short to int, so RTSHORT reads an int and narrows it back.
        case RTSHORT: rb = acad::NewShort(static_cast<short>(va_arg(values, int))); break;
        case RTLONG: rb = acad::NewLong(va_arg(values, int)); break;
        case RTREAL: rb = acad::NewReal(va_arg(values, double)); break;
        case RTNIL:
        case RTT: rb = acad::NewResbuf(type); break;
        default: break;
        }
        // On an unhandled type the part built so far is released and null is returned. The
        // arguments after it are not read, since their types are not known.
        if (!rb) {
            acutRelRb(head);
            head = nullptr;
            break;
        }
        *tail = rb;
        tail = &rb->rbnext;
    }
    va_end(values);
    return head;
}

extern "C" int acutRelRb(resbuf* rb)
{
    while (rb) {
        resbuf* next = rb->rbnext;
        if (acutIsTextType(rb->restype))
            delete[] rb->resval.rstring;
        delete rb;
        rb = next;
    }
    return RTNORM;
}

extern "C" void acutDelString(ACHAR*& string)
{
    delete[] string;
    string = nullptr;
}
