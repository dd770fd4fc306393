// The about entry that a program adds to its dialog's system menu.
#pragma once

#include "platform/mfc/types.h"

class CDialog;

// A separator and the text of string resource nIDText, sending IDM_ABOUTBOX;
// nothing when the dialog has no system menu or the string is missing or empty.
void AppendAboutEntry(CDialog& dialog, UINT nIDText);
