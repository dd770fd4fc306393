/*
 * Runs AfxWinMain, calling mfc::ShowNothing first when an OLE server switch is passed.
 */
#include "map-viewer/ole_switches.h"
#include "platform/mfc/win_app.h"

int main(int argc, char* argv[])
{
    if (vedrano::HasOleServerSwitch({argv + 1, argv + argc}))
        mfc::ShowNothing();
    return AfxWinMain(argc, argv);
}
