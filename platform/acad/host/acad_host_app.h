// acad-host: opens the drawings named on its command line (a new Drawing1.dwg
// without any), runs the lines of its standard input as AutoCAD's command line
// would, and at the end of input closes the drawings and unloads the modules.
#pragma once

#include "platform/mfc/win_app.h"

class CAcadHostApp : public CWinApp {
public:
    CAcadHostApp();
    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    int exitCode_ = 0;
};
