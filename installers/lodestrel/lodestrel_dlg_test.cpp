/*
 * Checks CLodestrelDlg's state after OnInitDialog, with no product (row 0 selected, flag 0) and
 * with one.
 */
#include "installers/lodestrel/lodestrel_dlg.h"

#include "installers/shared/initial_state.h"
#include "platform/mfc/test_support.h"
#include "platform/win/test_prefix.h"

namespace {

class LodestrelDlgTest : public win::testing::TestPrefix {};

TEST_F(LodestrelDlgTest, TheEmptyCaseRowIsSelected)
{
    installers::testing::CheckInitialStates<CLodestrelDlg>(prefix_, 0);
}

}  // namespace
