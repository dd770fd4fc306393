// The automation hook: with PARCELIO_UI_SCRIPT=<file> the program is driven by
// the file's steps (ui_script.h), as a user would drive it.
//
// The steps start once the first dialog is shown and act on the innermost
// dialog running modally, one at a time; a "click" runs its handler to the end,
// and a dialog that the handler opens takes the following steps itself. A
// message box or file dialog takes the next step as its reply (and nothing
// else); every message box also writes "MessageBox(CAPTION): TEXT" to standard
// error, and a dump "ID: text" lines, each line end in a text as the two
// characters \n. Programs that this one starts do not inherit the steps. When
// the steps run out, each open dialog is cancelled in turn, boxes get their
// cancel reply, and the program ends as it would. A step that is malformed or cannot be carried out
// ends the program with a message on standard error and exit code 3.
#pragma once

#include "platform/mfc/ui_script.h"

#include <string>
#include <string_view>
#include <vector>

namespace mfc {

inline constexpr int kUiScriptFailure = 3;

bool UiHookActive();
void StartUiHookFromEnvironment();
void StartUiHook(std::vector<UiStep> steps);
void StopUiHook();

// From the dialogs: one is now shown (after OnInitDialog), one has closed.
void UiHookDialogShown();
void UiHookDialogClosed();

// The reply to a message box with these buttons; escapeId when the steps have run out.
int UiHookMessageBox(std::string_view caption, std::string_view text, const std::vector<int>& buttons,
                     int escapeId);
// The reply to a file dialog: the chosen paths, none for Cancel.
std::vector<std::string> UiHookFileDialog();

}  // namespace mfc
