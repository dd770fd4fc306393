// The host's calls that a module makes into the active drawing: its AutoLISP
// functions and symbols, system variables, symbol tables and main window. Texts
// are wide; a list handed in stays the caller's, one handed out becomes it,
// except the argument list of a call, which the host releases after the call.
#pragma once

#include "platform/acad/result_buffer.h"
#include "platform/mfc/wnd.h"

extern "C" {

// Defines (removes) the AutoLISP function of that name in the active drawing,
// for the module now being messaged; code comes back in acedGetFunCode.
int acedDefun(const ACHAR* name, int funcode);
int acedUndef(const ACHAR* name, int funcode);

// Inside a call: its function code, its arguments (null for none), and the
// void result that AutoLISP does not print.
int acedGetFunCode();
resbuf* acedGetArgs();
int acedRetVoid();

// Sets a global symbol of the active drawing to the value of the list's first
// element (a copy).
int acedPutSym(const ACHAR* name, resbuf* value);
// A system variable ("DWGNAME"); a text is the caller's to release with acutDelString.
int acedGetVar(const ACHAR* name, resbuf* result);

// The next record of the "LAYER" or "LTYPE" table, from the first with rewind:
// (0 . type) (2 . name); null after the last. The list is the caller's.
resbuf* acdbTblNext(const ACHAR* tblname, int rewind);

}

HWND adsw_acadMainWnd();

// Prepares the host's dialog library for a module; call once per module.
void InitAcUiDLL();
