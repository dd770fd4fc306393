// The platform's message box: the program's name as caption, the exclamation
// icon, and the buttons the caller names.
#pragma once

#include "platform/mfc/types.h"

#include <string_view>

inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_TYPEMASK = 0xF;

// Returns the button pressed: IDOK or IDCANCEL. Closing the box without a
// button gives IDCANCEL when it has Cancel, IDOK for OK alone.
int AfxMessageBox(std::string_view text, UINT nType = MB_OK);
// The same with the text of a string resource.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK);
