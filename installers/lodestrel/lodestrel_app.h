// Lodestrel: the application object, whose start-up runs the main dialog.
#pragma once

#include "platform/mfc/win_app.h"

class CLodestrelApp : public CWinApp {
public:
    CLodestrelApp();
    BOOL InitInstance() override;
};

extern CLodestrelApp theApp;
