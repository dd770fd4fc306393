// Tarandel: the application object, whose start-up runs the main dialog.
#pragma once

#include "platform/mfc/win_app.h"

class CTarandelApp : public CWinApp {
public:
    CTarandelApp();
    BOOL InitInstance() override;
};

extern CTarandelApp theApp;
