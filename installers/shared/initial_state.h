// For the installers' tests: a main dialog as its OnInitDialog leaves it,
// before the user can act; the dialog closes at once.
#pragma once

#include "platform/mfc/dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace installers::testing {

template <typename MainDialog>
class InitialState : public MainDialog {
public:
    int selected = -2;   // the list's selected row
    int ready = -1;      // the ready flag

protected:
    BOOL OnInitDialog() override
    {
        MainDialog::OnInitDialog();
        selected = this->m_listProducts.GetCurSel();
        ready = this->m_ready;
        this->EndDialog(IDCANCEL);
        return TRUE;
    }
};

// Without a product the ready flag is 0 and the empty-case row has the given
// selection; with one product, that row is selected and the flag is 1.
template <typename MainDialog>
void CheckInitialStates(const std::filesystem::path& prefix, int emptyCaseSelection)
{
    InitialState<MainDialog> empty;
    empty.DoModal();
    EXPECT_EQ(empty.selected, emptyCaseSelection);
    EXPECT_EQ(empty.ready, 0);

    std::ofstream((prefix / "system.reg").string()) << "WINE REGISTRY Version 2\n"
                                                       "[Software\\\\Autodesk\\\\AutoCAD\\\\R17\\\\P]\n"
                                                       "\"ProductName\"=\"A\"\n\"AcadLocation\"=\"C:\\\\A\"\n";
    InitialState<MainDialog> one;
    one.DoModal();
    EXPECT_EQ(one.selected, 0);
    EXPECT_EQ(one.ready, 1);
}

}  // namespace installers::testing
