/*
 * Keeps the one application object in a file-wide pointer and runs the program's start in
 * AfxWinMain. The start calls the platform start, copies the command line into the object, creates
 * the Qt application and resets the numeric locale. It then installs translations, starts the
 * automation hook, calls InitInstance and returns ExitInstance's code.
 */
#include "platform/mfc/win_app.h"

#include "platform/mfc/qt_translations.h"
#include "platform/mfc/ui_hook.h"
#include "platform/win/program_start.h"

#include <QApplication>

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

CWinApp* theAppObject = nullptr;

}  // namespace

CWinApp::CWinApp(const char* lpszAppName) : appName_(lpszAppName ? lpszAppName : "")
{
    m_pszAppName = appName_.c_str();
    // The last object constructed is the one AfxGetApp returns. The destructor clears the pointer
    // only while it still names this object.
    theAppObject = this;
}

CWinApp::~CWinApp()
{
    if (theAppObject == this)
        theAppObject = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return 0;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return mfc::LoadIconResource(static_cast<int>(nIDResource));
}

void CWinApp::TakeCommandLine(int argc, char* argv[])
{
    if (appName_.empty() && argc > 0) {
        const std::string path = argv[0];
        // "/usr/bin/parcelio" gives "parcelio". Without a '/', npos + 1 wraps to 0 and the whole
        // string is kept.
        appName_ = path.substr(path.find_last_of('/') + 1);
        m_pszAppName = appName_.c_str();
    }
    for (int i = 1; i < argc; ++i)
        m_arguments.emplace_back(argv[i]);
}

CWinApp* AfxGetApp()
{
    return theAppObject;
}

int AfxWinMain(int argc, char* argv[])
{
    win::StartProgram();
    CWinApp* app = AfxGetApp();
    if (!app) {
        std::fputs("parcelio: the program has no application object\n", stderr);
        return 1;
    }
    // This runs before QApplication, which can remove its own options from argv, so m_arguments
    // keeps them as given.
    app->TakeCommandLine(argc, argv);
    QApplication qt(argc, argv);
    // Qt has set the C library's locale from the environment: numbers stay in "C".
    std::setlocale(LC_NUMERIC, "C");
    mfc::InstallQtTranslations(qt);
    mfc::StartUiHookFromEnvironment();
    // InitInstance's result is not looked at: ExitInstance's code is returned either way.
    app->InitInstance();
    return app->ExitInstance();
}

void mfc::ShowNothing()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform || !*platform)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

bool AfxLoadString(UINT nID, std::string& text)
{
    const auto& strings = mfc::AppResources().strings;
    auto found = strings.find(static_cast<int>(nID));
    // The text is cleared when the id has no string.
    text = found == strings.end() ? std::string() : found->second;
    return found != strings.end();
}
