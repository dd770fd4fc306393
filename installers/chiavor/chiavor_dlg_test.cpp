/*
 * Runs the shared initial-state check on Chiavor's dialog. It expects -1 because SetCurSel(0) runs
 * on the empty list, before the placeholder row.
 */
#include "installers/chiavor/chiavor_dlg.h"

#include "installers/shared/initial_state.h"
#include "platform/mfc/test_support.h"
#include "platform/win/test_prefix.h"

namespace {

class ChiavorDlgTest : public win::testing::TestPrefix {};

TEST_F(ChiavorDlgTest, TheEmptyCaseRowStaysUnselected)
{
    installers::testing::CheckInitialStates<CChiavorDlg>(prefix_, -1);
}

}  // namespace
