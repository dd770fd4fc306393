// Chiavor: the application object, whose start-up runs the main dialog.
#pragma once

#include "platform/mfc/win_app.h"

class CChiavorApp : public CWinApp {
public:
    CChiavorApp();
    BOOL InitInstance() override;
};

extern CChiavorApp theApp;
