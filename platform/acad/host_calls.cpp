/*
 * Implements the calls a module makes into the host, all working on the one shared host state.
 * Function definitions, symbols, the system variable and table walking act on the active drawing,
 * while the code, arguments and void result act on the call in progress. Most calls give RTERROR
 * or null when there is no active drawing, no call running or no usable name.
 */
#include "platform/acad/host_calls.h"

#include "platform/acad/host_state.h"

namespace {

acad::Document* Active()
{
    return acad::TheHost().active;
}

bool IsName(const ACHAR* name)
{
    return name && *name;
}

}  // namespace

extern "C" int acedDefun(const ACHAR* name, int funcode)
{
    acad::Host& host = acad::TheHost();
    // A definition records the module now being messaged, so defining outside a message fails.
    // Redefining a name replaces the earlier definition, whichever module made it, and LispKey
    // makes "myFun" and "MYFUN" one entry.
    if (!IsName(name) || !host.active || !host.messaged)
        return RTERROR;
    host.active->functions[acad::LispKey(name)] = {host.messaged, funcode};
    return RTNORM;
}

extern "C" int acedUndef(const ACHAR* name, int funcode)
{
    acad::Host& host = acad::TheHost();
    if (!IsName(name) || !host.active)
        return RTERROR;
    auto found = host.active->functions.find(acad::LispKey(name));
    // Only the module that defined the name, with the same code, can remove it; otherwise the
    // definition stays and RTERROR comes back.
    if (found == host.active->functions.end() || found->second.module != host.messaged ||
        found->second.code != funcode)
        return RTERROR;
    host.active->functions.erase(found);
    return RTNORM;
}

extern "C" int acedGetFunCode()
{
    acad::Call* call = acad::TheHost().call;
    return call ? call->code : RTERROR;
}

extern "C" resbuf* acedGetArgs()
{
    acad::Call* call = acad::TheHost().call;
    return call ? call->args : nullptr;
}

extern "C" int acedRetVoid()
{
    acad::Call* call = acad::TheHost().call;
    if (!call)
        return RTERROR;
    call->returnedVoid = true;
    return RTNORM;
}

extern "C" int acedPutSym(const ACHAR* name, resbuf* value)
{
    if (!IsName(name) || !value || !Active())
        return RTERROR;
    // Only the first element is copied. Its link is cut for CopyList and restored at once, so the
    // caller's list is left as it was and stays the caller's.
    resbuf* first = value->rbnext;
    value->rbnext = nullptr;
    acad::ResbufList copy(acad::CopyList(value));
    value->rbnext = first;
    // Assigning over an existing symbol releases its old value through ResbufList.
    Active()->symbols[acad::LispKey(name)] = std::move(copy);
    return RTNORM;
}

extern "C" int acedGetVar(const ACHAR* name, resbuf* result)
{
    // DWGNAME, in any case of its letters, is the only variable answered; the text is a new
    // allocation for acutDelString.
    if (!name || !result || !Active() || acad::LispKey(name) != L"DWGNAME")
        return RTERROR;
    result->restype = RTSTR;
    result->resval.rstring = acad::CopyText(Active()->dwgName);
    return RTNORM;
}

extern "C" resbuf* acdbTblNext(const ACHAR* tblname, int rewind)
{
    acad::Document* document = Active();
    if (!tblname || !document)
        return nullptr;
    const std::wstring table = acad::LispKey(tblname);
    const bool layers = table == L"LAYER";
    if (!layers && table != L"LTYPE")
        return nullptr;
    const std::vector<std::wstring>& names = layers ? document->layers : document->linetypes;
    // Each table keeps its own place in the drawing, so walking layers leaves the linetype walk
    // where it was. With layers "0" and "WALLS", rewind gives (0 . LAYER) (2 . 0), the next call
    // (2 . WALLS), then null.
    std::size_t& next = layers ? document->nextLayer : document->nextLinetype;
    if (rewind)
        next = 0;
    if (next >= names.size())
        return nullptr;
    resbuf* record = acad::NewText(0, table);
    record->rbnext = acad::NewText(2, names[next++]);
    return record;
}

HWND adsw_acadMainWnd()
{
    return acad::TheHost().mainWindow;
}

// The host's dialog library carries no resources of its own here, so there is
// nothing to chain into the module's search.
void InitAcUiDLL() {}
