// The validator's application object: no window of its own, all of its work
// runs at start-up.
#pragma once

#include "platform/mfc/win_app.h"

class CScrutelApp : public CWinApp {
public:
    CScrutelApp();

    // A command line runs the batch driver on it, none the interactive one;
    // FALSE ends the program when the driver returns.
    BOOL InitInstance() override;

private:
    void RunInteractive();
};

extern CScrutelApp theApp;
