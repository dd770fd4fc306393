/*
 * Checks the CXF files named on the command line, or picked in a dialog when there are none.
 * InitInstance trims the stored arguments and drops the empty ones. With none left, RunInteractive
 * opens a multi-select file dialog for .cxf files and hands every chosen path to RunSelection,
 * then shows its returned text in a message box. Any remaining patterns go to RunBatch instead.
 */
#include "validator/scrutel_app.h"

#include "platform/mfc/file_dialog.h"
#include "platform/mfc/message_box.h"
#include "validator/string_functions.h"
#include "validator/validation_run.h"

CScrutelApp theApp;

namespace {

// Characters in the dialog's selection; with multi-select all chosen names share this one buffer,
// so it bounds how many files can be picked at once.
constexpr std::size_t kSelectionChars = 10000;

// The shell may have expanded a pattern into several names: each argument is
// a pattern or a name of its own.
std::vector<std::string> PatternsOf(const std::vector<std::string>& arguments)
{
    std::vector<std::string> patterns;
    // Blank or whitespace-only arguments are dropped, so a command line of only spaces still runs
    // interactively.
    for (const std::string& argument : arguments)
        if (std::string pattern = scrutel::Trimmed(argument); !pattern.empty())
            patterns.push_back(pattern);
    return patterns;
}

}  // namespace

CScrutelApp::CScrutelApp() : CWinApp("Scrutel") {}

BOOL CScrutelApp::InitInstance()
{
    std::vector<std::string> patterns = PatternsOf(m_arguments);
    if (patterns.empty())
        RunInteractive();
    else
        RunBatch(patterns);
    return FALSE;
}

void CScrutelApp::RunInteractive()
{
    CFileDialog dialog(TRUE, "CXF", nullptr,
                       OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_ALLOWMULTISELECT | OFN_EXPLORER,
                       "File di tipo .CXF|*.cxf||");
    dialog.m_ofn.lpstrTitle = "Selezione file CXF da validare";
    dialog.m_ofn.nMaxFile = kSelectionChars;
    if (dialog.DoModal() != IDOK)
        return;
    std::vector<std::string> paths;
    // GetNextPathName advances pos, and pos becomes 0 after the last name, which ends the loop.
    for (POSITION pos = dialog.GetStartPosition(); pos != 0;)
        paths.push_back(dialog.GetNextPathName(pos));
    AfxMessageBox(RunSelection(paths), MB_OK);
}
