// Quarvex: the application object, whose start-up runs the main dialog.
#pragma once

#include "platform/mfc/win_app.h"

class CQuarvexApp : public CWinApp {
public:
    CQuarvexApp();
    BOOL InitInstance() override;
};

extern CQuarvexApp theApp;
