/*
 * Makes single result buffers with new and their texts with new[], matching the delete and
 * delete[] in acutRelRb and acutDelString.
 */
#include "platform/acad/result_values.h"

#include <algorithm>

namespace acad {

ACHAR* CopyText(std::wstring_view text)
{
    auto* copy = new ACHAR[text.size() + 1];
    std::copy(text.begin(), text.end(), copy);
    copy[text.size()] = L'\0';
    return copy;
}

resbuf* NewResbuf(int restype)
{
    // Value-initialised, so rbnext is null and the value zero until a caller sets them.
    auto* rb = new resbuf{};
    rb->restype = static_cast<short>(restype);
    return rb;
}

resbuf* NewText(int restype, std::wstring_view text)
{
    resbuf* rb = NewResbuf(restype);
    rb->resval.rstring = CopyText(text);
    return rb;
}

resbuf* NewShort(short value)
{
    resbuf* rb = NewResbuf(RTSHORT);
    rb->resval.rint = value;
    return rb;
}

resbuf* NewLong(std::int32_t value)
{
    resbuf* rb = NewResbuf(RTLONG);
    rb->resval.rlong = value;
    return rb;
}

resbuf* NewReal(double value)
{
    resbuf* rb = NewResbuf(RTREAL);
    rb->resval.rreal = value;
    return rb;
}

resbuf* CopyList(const resbuf* rb)
{
    resbuf* head = nullptr;
    resbuf** tail = &head;
    for (; rb; rb = rb->rbnext) {
        // Texts are copied deeply, a null text becoming an empty one, so the copy owns its texts;
        // other buffers are copied whole, then their link is cleared.
        resbuf* copy = acutIsTextType(rb->restype) ? NewText(rb->restype, rb->resval.rstring ? rb->resval.rstring : L"")
                                                   : new resbuf(*rb);
        copy->rbnext = nullptr;
        *tail = copy;
        tail = &copy->rbnext;
    }
    return head;
}

}  // namespace acad
