#include "platform/mfc/combo_box.h"

#include "platform/mfc/test_support.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

namespace mfc {
namespace {

constexpr int kSimple = 1;     // a simple box, as tall as its edit field
constexpr int kDropDown = 2;   // a drop-down box

QComboBox* Widget(CDialog& dialog, int id)
{
    return static_cast<QComboBox*>(dialog.GetDlgItem(id)->GetSafeHwnd());
}

// The box's edit field with the keyboard focus in the active window, where
// keys typed by a person land.
QLineEdit* Focus(CDialog& dialog, int id)
{
    QWidget* window = dialog.GetSafeHwnd();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    QLineEdit* edit = Widget(dialog, id)->lineEdit();
    edit->setFocus();
    EXPECT_TRUE(edit->hasFocus());
    return edit;
}

// Presses keys into the boxes once the dialog is on screen; Enter is OK,
// which reads what both boxes show, as a dialog's handler would.
class BoxesDialog : public CDialog {
public:
    explicit BoxesDialog(std::function<void(BoxesDialog&)> keys) : CDialog(9), keys_(std::move(keys)) {}

    std::string shown[3];   // by control id, at OK

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        for (int id : {kSimple, kDropDown})
            for (const char* row : {"Strade", "ACQUE", "A_layer", "0"})
                static_cast<CComboBox*>(GetDlgItem(id))->AddString(row);
        QTimer::singleShot(0, GetSafeHwnd(), [this] {
            keys_(*this);
            if (!IsEnding())
                EndDialog(IDCANCEL);
        });
        return TRUE;
    }

    void OnOK() override
    {
        for (int id : {kSimple, kDropDown})
            GetDlgItem(id)->GetWindowText(shown[id]);
        CDialog::OnOK();
    }

private:
    std::function<void(BoxesDialog&)> keys_;
};

class ComboBoxKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::UseResources("DIALOG 9 200 100 \"Boxes\"\n"
                           "combobox 1 10 10 100 60 \"\" simple sort vscroll\n"
                           "combobox 2 10 40 100 60 \"\" dropdown sort vscroll\n"
                           "END\n");
    }
};

// A name that starts a row's name, or differs from one only in case, is
// taken as typed: the platform's boxes complete nothing.
TEST_F(ComboBoxKeysTest, WhatIsTypedIsWhatEnterHandsBack)
{
    for (int id : {kSimple, kDropDown}) {
        for (const char* typed : {"A", "str", "acque", "ACQ", "A_layer"}) {
            BoxesDialog dialog([id, typed](BoxesDialog& d) {
                QLineEdit* edit = Focus(d, id);
                QTest::keyClicks(edit, typed);
                QTest::keyClick(edit, Qt::Key_Return);
            });
            ASSERT_EQ(dialog.DoModal(), IDOK) << id << " " << typed;
            EXPECT_EQ(dialog.shown[id], typed) << id;
        }
    }
}

TEST_F(ComboBoxKeysTest, ASimpleBoxStepsWithTheArrowKeysAndHasNoArrowNorPopUp)
{
    std::vector<std::string> stepped;
    BoxesDialog dialog([&stepped](BoxesDialog& d) {
        QComboBox* combo = Widget(d, kSimple);
        QLineEdit* edit = Focus(d, kSimple);
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
            QTest::keyClick(edit, key);
            stepped.push_back(edit->text().toStdString());
        }
        // Neither Alt+Down, F4 nor a click where the arrow would be opens a list.
        QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
        QTest::keyClick(edit, Qt::Key_F4);
        QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 3, combo->height() / 2));
        EXPECT_FALSE(combo->view()->isVisible());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        // The edit field reaches across the box, where a drop-down box keeps room for its arrow.
        EXPECT_GT(edit->geometry().right(), combo->width() - 6);
        QLineEdit* dropDownEdit = Widget(d, kDropDown)->lineEdit();
        EXPECT_LT(dropDownEdit->geometry().right(), Widget(d, kDropDown)->width() - 10);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(stepped, (std::vector<std::string>{"0", "A_layer", "ACQUE", "A_layer"}));
    EXPECT_EQ(dialog.shown[kSimple], "A_layer");
}

}  // namespace
}  // namespace mfc
