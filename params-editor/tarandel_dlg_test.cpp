/*
 * Drives the real dialog inside DoModal. The subclass's OnInitDialog runs the normal start-up,
 * then clicks the buttons one by one and records the mode, radio checks, box checks and display
 * values after each click. It ends with IDCANCEL so that DoModal returns.
 */
#include "params-editor/tarandel_dlg.h"

#include "params-editor/tarandel_ids.h"
#include "platform/mfc/test_support.h"

#include <QAbstractButton>

#include <array>

namespace {

// The dialog as a user meets it: each probe clicks, then reads every box.
class ProbedTarandelDlg : public CTarandelDlg {
public:
    struct State {
        int mode;
        int soloTesto, attributi;           // radio buttons
        std::array<int, 4> boxes;           // 1002 to 1005 as shown
        std::array<int, 4> values;          // their display values
        bool operator==(const State&) const = default;
    };
    std::vector<State> states;

protected:
    BOOL OnInitDialog() override
    {
        CTarandelDlg::OnInitDialog();
        Record();
        // A second click on the same radio button must leave the state as it was; the last click
        // goes to a disabled box.
        for (int id : {IDC_SOLO_TESTO, IDC_SOLO_TESTO, IDC_ATTRIBUTI, IDC_ATTRIBUTI, IDC_NUMERO_AREA}) {
            // The control's window is a QAbstractButton here, so click() reaches the dialog's
            // handlers as a user's click would.
            static_cast<QAbstractButton*>(GetDlgItem(id)->GetSafeHwnd())->click();
            Record();
        }
        EndDialog(IDCANCEL);
        return TRUE;
    }

private:
    int Check(int id) const { return static_cast<CButton*>(GetDlgItem(id))->GetCheck(); }

    void Record()
    {
        std::array<int, 4> boxes{};
        for (int i = 0; i < 4; ++i) {
            boxes[i] = Check(IDC_NUMERO_FOGLIO + i);
            // Every box must be disabled in each recorded state.
            EXPECT_FALSE(GetDlgItem(IDC_NUMERO_FOGLIO + i)->GetSafeHwnd()->isEnabled());
        }
        states.push_back({m_mode, Check(IDC_SOLO_TESTO), Check(IDC_ATTRIBUTI), boxes,
                          {m_numeroFoglio, m_numeroArea, m_coordinate, m_tipologia}});
    }
};

TEST(TarandelDlg, OpensOnAttributiAndTheBoxesFollowTheMode)
{
    using State = ProbedTarandelDlg::State;
    // Expected: Attributi checks all four boxes and sets every value to 1; Solo Testo clears them
    // all.
    const State attributi{1, BST_UNCHECKED, BST_CHECKED, {1, 1, 1, 1}, {1, 1, 1, 1}};
    const State soloTesto{0, BST_CHECKED, BST_UNCHECKED, {0, 0, 0, 0}, {0, 0, 0, 0}};
    ProbedTarandelDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Opened; "Solo Testo" twice; "Attributi" twice; a click on a disabled box changes nothing.
    EXPECT_EQ(dialog.states, (std::vector<State>{attributi, soloTesto, soloTesto, attributi, attributi, attributi}));
}

}  // namespace
