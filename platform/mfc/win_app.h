// The application object and the program's start. Each program defines one
// global application object; its main() returns AfxWinMain(argc, argv).
#pragma once

#include "platform/mfc/message_map.h"
#include "platform/mfc/resources.h"
#include "platform/mfc/types.h"

#include <string>
#include <vector>

class CWnd;

class CWinApp : public CCmdTarget {
public:
    // The name is the caption of the program's message boxes; without one, the
    // name the program was started by.
    explicit CWinApp(const char* lpszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // The program's work; FALSE ends the program when it returns.
    virtual BOOL InitInstance();
    // The exit code.
    virtual int ExitInstance();

    HICON LoadIcon(UINT nIDResource) const;

    const char* m_pszAppName;
    std::vector<std::string> m_arguments;   // the arguments as given
    CWnd* m_pMainWnd = nullptr;

private:
    friend int AfxWinMain(int argc, char* argv[]);
    void TakeCommandLine(int argc, char* argv[]);

    std::string appName_;
};

CWinApp* AfxGetApp();

// Starts the program (win::StartProgram), then Qt in the user's language, puts numbers back to the C locale, starts
// the automation hook when PARCELIO_UI_SCRIPT is set, runs InitInstance and returns ExitInstance's code.
int AfxWinMain(int argc, char* argv[]);

namespace mfc {
// Before AfxWinMain, for a run that shows nothing: Qt's offscreen platform
// unless one is chosen, so that the run needs no display.
void ShowNothing();
}

// The text of a string resource; false (and empty text) when there is none.
bool AfxLoadString(UINT nID, std::string& text);
