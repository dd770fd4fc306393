// Vedrano: the application object, whose start-up runs the map-information dialog.
#pragma once

#include "platform/mfc/win_app.h"

class CVedranoApp : public CWinApp {
public:
    CVedranoApp();
    BOOL InitInstance() override;
};

extern CVedranoApp theApp;
