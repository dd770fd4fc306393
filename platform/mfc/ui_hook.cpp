/*
 * Runs a parsed script against the program's modal dialogs, one step at a time from the event
 * loop. A single optional Hook holds the steps, the index of the next one, whether a pump is
 * queued, and the dialogs whose step is still running. Notices that a dialog was shown or closed,
 * and the end of each step, queue Pump on a zero-delay timer; Pump runs one step on the active
 * modal dialog, or cancels that dialog once the steps are used up. Message boxes and file dialogs
 * take their reply from the list at once through TakeReply, without waiting for a pump. Each
 * failure prints one line and ends the process with kUiScriptFailure.
 */
#include "platform/mfc/ui_hook.h"

#include "platform/mfc/combo_box.h"
#include "platform/mfc/dialog.h"
#include "platform/mfc/hosted_control.h"
#include "platform/mfc/list_box.h"
#include "platform/mfc/simple_controls.h"

#include <QAbstractButton>
#include <QFile>
#include <QPixmap>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace mfc {
namespace {

struct Hook {
    std::vector<UiStep> steps;
    // Index of the next step to run or to take as a reply; it equals steps.size() once all are
    // used.
    std::size_t next = 0;
    // True while a Pump is queued, so Schedule never queues a second one.
    bool scheduled = false;
    std::vector<CDialog*> busy;   // dialogs whose step is running, innermost last
};

std::optional<Hook>& TheHook()
{
    // Empty while no script runs; TakeReply requires it to hold a hook.
    static std::optional<Hook> hook;
    return hook;
}

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "PARCELIO_UI_SCRIPT %s\n", message.c_str());
    // Flushes every stream, because _Exit skips the flushing that exit does; lines already dumped
    // still reach standard error.
    std::fflush(nullptr);
    std::_Exit(kUiScriptFailure);
}

[[noreturn]] void Fail(const UiStep& step, const std::string& message)
{
    Fail("line " + std::to_string(step.line) + ": " + message);
}

// A text's line ends as the two characters \n, so that it stays one line.
std::string Escaped(std::string_view text)
{
    std::string escaped;
    for (char c : text)
        escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
    return escaped;
}

void WriteLine(int id, const std::string& text)
{
    const std::string line = std::to_string(id) + ": " + Escaped(text) + "\n";
    // A dump line such as id 30 with text "d", line end, "d.cxf" comes out as "30: d\nd.cxf" with
    // a literal backslash and n.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

CWnd& Control(const UiStep& step, CDialog& dialog)
{
    CWnd* control = dialog.GetDlgItem(step.id);
    if (!control)
        Fail(step, "the active dialog has no control " + std::to_string(step.id));
    return *control;
}

// As a mouse click: a disabled button does nothing.
void Click(const UiStep& step, CDialog& dialog)
{
    // A control counts as a button only when its widget is a QAbstractButton; click() runs the
    // handler, and any dialog it opens, before Click returns.
    auto* button = qobject_cast<QAbstractButton*>(Control(step, dialog).GetSafeHwnd());
    if (!button)
        Fail(step, "control " + std::to_string(step.id) + " is not a button");
    if (button->isEnabled())
        button->click();
}

void Select(const UiStep& step, CDialog& dialog)
{
    CWnd& control = Control(step, dialog);
    int selected = -1;
    // SetCurSel returns the row it selected; any other result than the asked row is taken as a
    // missing row.
    if (auto* list = dynamic_cast<CListBox*>(&control))
        selected = list->SetCurSel(step.row);
    else if (auto* combo = dynamic_cast<CComboBox*>(&control))
        selected = combo->SetCurSel(step.row);
    else
        Fail(step, "control " + std::to_string(step.id) + " is not a list or combo box");
    if (selected != step.row)
        Fail(step, "control " + std::to_string(step.id) + " has no row " + std::to_string(step.row));
}

void Type(const UiStep& step, CDialog& dialog)
{
    CWnd& control = Control(step, dialog);
    if (!dynamic_cast<CEdit*>(&control) && !dynamic_cast<CComboBox*>(&control))
        Fail(step, "control " + std::to_string(step.id) + " is not an edit field or combo box");
    // The step replaces the whole text rather than appending to it.
    control.SetWindowText(step.text);
}

void Dump(const UiStep& step, CDialog& dialog)
{
    CWnd& control = Control(step, dialog);
    std::string text;
    // Lists and combo boxes write one line per row, in their current order, and nothing when they
    // are empty; hosted controls give their own lines; any other control writes its window text.
    if (auto* list = dynamic_cast<CListBox*>(&control)) {
        for (int row = 0; row < list->GetCount(); ++row) {
            list->GetText(row, text);
            WriteLine(step.id, text);
        }
    } else if (auto* combo = dynamic_cast<CComboBox*>(&control)) {
        for (int row = 0; row < combo->GetCount(); ++row) {
            combo->GetLBText(row, text);
            WriteLine(step.id, text);
        }
    } else if (auto* hosted = dynamic_cast<HostedControl*>(control.GetSafeHwnd())) {
        for (const std::string& line : hosted->DumpLines())
            WriteLine(step.id, line);
    } else {
        control.GetWindowText(text);
        WriteLine(step.id, text);
    }
}

void Shot(const UiStep& step, CDialog& dialog)
{
    // Grabs the dialog's widget at its current size and saves it as PNG, whatever the path's
    // extension.
    if (!dialog.GetSafeHwnd()->grab().save(QFile::decodeName(step.text.c_str()), "PNG"))
        Fail(step, "cannot save the picture " + step.text);
}

void Run(const UiStep& step, CDialog& dialog)
{
    switch (step.verb) {
    case UiStep::Verb::Click: return Click(step, dialog);
    case UiStep::Verb::Select: return Select(step, dialog);
    case UiStep::Verb::Type: return Type(step, dialog);
    // The number is passed on as it stands, e.g. 16 is IDM_ABOUTBOX.
    case UiStep::Verb::SysCmd: return dialog.SendSysCommand(static_cast<UINT>(step.id));
    case UiStep::Verb::Dump: return Dump(step, dialog);
    case UiStep::Verb::Shot: return Shot(step, dialog);
    // Sends IDCANCEL, as Escape does; the dialog's handler may keep it open.
    case UiStep::Verb::Close: return dialog.SendCommand(IDCANCEL);
    // These steps are normally taken by TakeReply, so reaching them here means no box is waiting
    // for a reply.
    case UiStep::Verb::Answer: Fail(step, "answer, but no message box is open");
    case UiStep::Verb::Files: Fail(step, "files, but no file dialog is open");
    }
}

// Declared ahead because Schedule queues Pump and Pump calls Schedule.
void Pump();

// How often a step waiting for the dialog's controls looks again.
constexpr int kBusyLookMilliseconds = 10;

// Whether the step would see a control still taking in what it shows.
bool WaitsForControls(const UiStep& step, CDialog& dialog)
{
    // Only dump and shot read what controls show, so no other step waits.
    if (step.verb != UiStep::Verb::Dump && step.verb != UiStep::Verb::Shot)
        return false;
    const QList<QWidget*> widgets = dialog.GetSafeHwnd()->findChildren<QWidget*>();
    return std::any_of(widgets.begin(), widgets.end(), [](QWidget* widget) {
        const auto* hosted = dynamic_cast<HostedControl*>(widget);
        return hosted && hosted->Busy();
    });
}

void Schedule(int milliseconds = 0)
{
    std::optional<Hook>& hook = TheHook();
    // With no hook, or a pump already queued, nothing more is queued, so several notices lead to a
    // single pump.
    if (!hook || hook->scheduled)
        return;
    hook->scheduled = true;
    // The pump runs later from the event loop, inside the innermost modal dialog's loop, not
    // inside the caller.
    QTimer::singleShot(milliseconds, &Pump);
}

// Closes the dialog as Escape does, and for good if its handler kept it open.
void CloseAsCancelled(CDialog& dialog)
{
    dialog.SendCommand(IDCANCEL);
    if (!dialog.IsEnding())
        dialog.EndDialog(IDCANCEL);
}

void Pump()
{
    std::optional<Hook>& hook = TheHook();
    if (!hook)
        return;
    // Cleared first, so anything the step does can queue the next pump.
    hook->scheduled = false;
    CDialog* dialog = CDialog::ActiveModal();
    // A dialog that is ending, or whose step is still running, is left alone;
    // whatever comes next schedules the pump again.
    if (!dialog || dialog->IsEnding() || (!hook->busy.empty() && hook->busy.back() == dialog))
        return;
    if (hook->next < hook->steps.size() && WaitsForControls(hook->steps[hook->next], *dialog))
        return Schedule(kBusyLookMilliseconds);
    // While this step runs, a pump from a nested event loop, such as a handler's message box,
    // leaves this dialog alone; a dialog the handler opens is a different one and takes the
    // following steps.
    hook->busy.push_back(dialog);
    if (hook->next == hook->steps.size())
        CloseAsCancelled(*dialog);
    else
        Run(hook->steps[hook->next++], *dialog);
    hook->busy.pop_back();
    Schedule();
}

// The next step, which must be of that verb; null when the steps have run out.
const UiStep* TakeReply(UiStep::Verb verb, const char* what)
{
    Hook& hook = *TheHook();
    // With no steps left, the caller falls back to a default: the message box's escape id, or no
    // paths for a file dialog.
    if (hook.next == hook.steps.size())
        return nullptr;
    const UiStep& step = hook.steps[hook.next++];
    // In "click 21" followed by "close", the box opened by the click meets close and fails.
    if (step.verb != verb)
        Fail(step, std::string("a ") + what + " is open and takes only " +
                       (verb == UiStep::Verb::Answer ? "answer" : "files"));
    return &step;
}

}  // namespace

bool UiHookActive()
{
    return TheHook().has_value();
}

void StartUiHookFromEnvironment()
{
    const char* path = std::getenv("PARCELIO_UI_SCRIPT");
    // An unset or empty variable leaves the hook off and the program runs as usual.
    if (!path || !*path)
        return;
    // An empty file is a script of no steps; a folder or a failed read is no script.
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        Fail(std::string("cannot read ") + path);
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        Fail(std::string("cannot read ") + path);
    // The steps are this program's: a program that it starts must not take them too.
    unsetenv("PARCELIO_UI_SCRIPT");
    std::string error;
    std::optional<std::vector<UiStep>> steps = ParseUiScript(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), error);
    if (!steps)
        Fail(error);
    StartUiHook(std::move(*steps));
}

void StartUiHook(std::vector<UiStep> steps)
{
    // Replaces any running hook and starts again at step 0, with nothing queued or busy.
    TheHook() = Hook{std::move(steps), 0, false, {}};
}

void StopUiHook()
{
    // After the reset, every notice and pump does nothing.
    TheHook().reset();
}

void UiHookDialogShown()
{
    Schedule();
}

void UiHookDialogClosed()
{
    Schedule();
}

int UiHookMessageBox(std::string_view caption, std::string_view text, const std::vector<int>& buttons,
                     int escapeId)
{
    // The line is written before the reply is taken, so it appears even when the reply then fails.
    const std::string line = "MessageBox(" + std::string(caption) + "): " + Escaped(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    const UiStep* step = TakeReply(UiStep::Verb::Answer, "message box");
    if (!step)
        return escapeId;
    // The answer must be one of this box's buttons; the message quotes the word the script used.
    if (std::find(buttons.begin(), buttons.end(), step->id) == buttons.end())
        Fail(*step, "the message box has no button " + step->text);
    return step->id;
}

std::vector<std::string> UiHookFileDialog()
{
    const UiStep* step = TakeReply(UiStep::Verb::Files, "file dialog");
    // A bare "files" step gives an empty list.
    return step ? step->paths : std::vector<std::string>();
}

}  // namespace mfc
