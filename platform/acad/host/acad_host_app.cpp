/*
 * Runs the host process. It builds the main window that modules' dialogs use as their parent and
 * opens the command-line drawings. It then feeds each standard-input line to RunLine, printing any
 * echo and refreshing the window title with the active drawing's name. A drawing that cannot be
 * read stops start-up with exit code 2. Either way, EndSession closes the drawings and unloads the
 * modules before the window goes.
 */
#include "platform/acad/host/acad_host_app.h"

#include "platform/acad/host/command_line.h"
#include "platform/acad/host/lisp_text.h"
#include "platform/acad/host_state.h"
#include "platform/acad/module_loader.h"
#include "platform/mfc/dialog_units.h"
#include "platform/mfc/extension_module.h"
#include "platform/mfc/text_edge.h"
#include "platform/viewer/reader_location.h"

#include <QWidget>

#include <cstdio>
#include <iostream>
#include <memory>

namespace {

CAcadHostApp theApp;

constexpr int kExitBadDrawing = 2;
constexpr int kMainWindowTemplate = 200;

// The main window, the parent of every dialog that a module opens, sized by
// its template.
std::unique_ptr<QWidget> MakeMainWindow()
{
    auto window = std::make_unique<QWidget>();
    // Without template 200 the window keeps its default font and size. With it, the template's
    // size in dialog units is turned into pixels using the template's font.
    if (const mfc::DialogTemplate* frame = mfc::FindDialogTemplate(kMainWindowTemplate)) {
        window->setFont(mfc::DialogFont(frame->fontPoints, frame->fontName));
        window->resize(mfc::MapDialogRect({0, 0, frame->cx, frame->cy}, mfc::DialogBaseUnits(window->font())).size());
    }
    return window;
}

bool OpenCommandLineDrawings(const std::vector<std::string>& arguments)
{
    // Stops at the first drawing that cannot be read; the drawings opened before it stay open
    // until EndSession.
    for (const std::string& argument : arguments) {
        acad::DrawingArgument drawing = acad::ParseDrawingArgument(argument);
        std::string error;
        std::optional<acad::DrawingTables> tables = acad::ReadDrawingTables(drawing.path, error);
        if (!tables) {
            std::fprintf(stderr, "acad-host: %s %s\n", drawing.path.c_str(), error.c_str());
            return false;
        }
        acad::OpenDrawing(std::move(drawing.dwgName), std::move(*tables));
    }
    // With no arguments a new Drawing1.dwg opens, with layer "0" and the linetypes ByBlock,
    // ByLayer and Continuous.
    if (arguments.empty())
        acad::OpenDrawing(L"Drawing1.dwg", {{L"0"}, {L"ByBlock", L"ByLayer", L"Continuous"}});
    return true;
}

void ShowActiveName(QWidget& mainWindow)
{
    const acad::Document* active = acad::TheHost().active;
    mainWindow.setWindowTitle(active ? mfc::FromWide(active->dwgName) : QString());
}

}  // namespace

CAcadHostApp::CAcadHostApp() : CWinApp("acad-host") {}

BOOL CAcadHostApp::InitInstance()
{
    // The viewer's reader lies beside the plug-in whose preview shows it.
    viewer::SetLoadingModule(&acad::MessagedModuleFile);
    std::unique_ptr<QWidget> mainWindow = MakeMainWindow();
    acad::TheHost().mainWindow = mainWindow.get();
    if (!OpenCommandLineDrawings(m_arguments)) {
        exitCode_ = kExitBadDrawing;
    } else {
        std::string line;
        ShowActiveName(*mainWindow);
        while (std::getline(std::cin, line)) {
            if (std::optional<std::string> echo = acad::RunLine(line))
                std::cout << *echo << '\n' << std::flush;
            ShowActiveName(*mainWindow);
        }
    }
    acad::EndSession();
    acad::TheHost().mainWindow = nullptr;
    return FALSE;
}

int CAcadHostApp::ExitInstance()
{
    return exitCode_;
}
