#include "platform/mfc/dialog_window.h"

#include "platform/mfc/about_entry.h"
#include "platform/mfc/button.h"
#include "platform/mfc/combo_box.h"
#include "platform/mfc/list_box.h"
#include "platform/mfc/test_support.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace mfc {
namespace {

constexpr int kFirstDefault = 11, kLastDefault = 12, kPlain = 13, kList = 20, kEdit = 21, kCombo = 22, kLabel = 23,
              kGroup = 25, kRadioOne = 31, kRadioTwo = 32, kRadioThree = 33, kCheck = 34;

// Runs keys or clicks once the dialog is on screen and notes the commands its
// buttons send; a dialog that nothing ends is cancelled.
class KeysDialog : public CDialog {
public:
    explicit KeysDialog(std::function<void(KeysDialog&)> act) : CDialog(7), act_(std::move(act)) {}

    std::vector<UINT> commands;

    QWidget* Widget(int id) const { return GetDlgItem(id)->GetSafeHwnd(); }

    // Puts the keyboard focus on the control, in the active window.
    QWidget* Focus(int id)
    {
        GetSafeHwnd()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(GetSafeHwnd()));
        QWidget* widget = Widget(id);
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            widget = combo->lineEdit();
        widget->setFocus();
        EXPECT_TRUE(widget->hasFocus()) << id;
        return widget;
    }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        static_cast<CListBox*>(GetDlgItem(kList))->AddString("A123_001600.cxf");
        QTimer::singleShot(0, GetSafeHwnd(), [this] {
            act_(*this);
            if (!IsEnding())
                EndDialog(IDCANCEL);
        });
        return TRUE;
    }
    void Note(UINT id) { commands.push_back(id); }
    void OnFirst() { Note(kFirstDefault); }
    void OnLast() { Note(kLastDefault); }
    void OnPlain() { Note(kPlain); }
    void OnOK() override { Note(IDOK); }
    void OnSysCommand(UINT nID, LPARAM) { Note(nID); }

    DECLARE_MESSAGE_MAP()

private:
    std::function<void(KeysDialog&)> act_;
};

BEGIN_MESSAGE_MAP(KeysDialog, CDialog)
    ON_WM_SYSCOMMAND()
    ON_BN_CLICKED(kFirstDefault, &KeysDialog::OnFirst)
    ON_BN_CLICKED(kLastDefault, &KeysDialog::OnLast)
    ON_BN_CLICKED(kPlain, &KeysDialog::OnPlain)
END_MESSAGE_MAP()

class DialogWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two default push buttons, as Quarvex's template has them.
        test::UseResources("DIALOG 7 200 120 \"Keys\"\n"
                           "STYLE caption sysmenu\n"
                           "groupbox 25 5 5 190 110 \"Elenco files :\"\n"
                           "listbox 20 10 15 80 40 \"\" notify vscroll\n"
                           "edit 21 100 15 40 12 \"\"\n"
                           "combobox 22 100 30 40 40 \"\" simple sort vscroll\n"
                           "static 23 10 60 80 8 \"Testo\"\n"
                           "button 11 10 80 60 14 \"Prima\" default\n"
                           "button 12 80 80 60 14 \"Ultima\" default\n"
                           "button 13 150 80 40 14 \"Altro\"\n"
                           "radio 31 150 15 40 10 \"Uno\"\n"
                           "radio 32 150 27 40 10 \"Due\"\n"
                           "radio 33 150 39 40 10 \"Tre\"\n"
                           "checkbox 34 150 51 40 10 \"Spunta\"\n"
                           "END\n"
                           "STRING 101 \"Infor&mazioni su Prova...\"\n");
    }
};

// Of several default push buttons the last is the default, drawn so, and
// Enter presses it wherever the focus is, unless a push button has it.
TEST_F(DialogWindowTest, EnterPressesTheLastDefaultButtonUnlessAButtonHasTheFocus)
{
    const std::pair<int, UINT> cases[] = {
        {kList, kLastDefault}, {kEdit, kLastDefault}, {kCombo, kLastDefault},
        {kFirstDefault, kFirstDefault}, {kPlain, kPlain},
    };
    for (const auto& [focus, pressed] : cases) {
        KeysDialog dialog([focus](KeysDialog& d) {
            EXPECT_FALSE(static_cast<QPushButton*>(d.Widget(kFirstDefault))->isDefault());
            EXPECT_TRUE(static_cast<QPushButton*>(d.Widget(kLastDefault))->isDefault());
            QTest::keyClick(d.Focus(focus), Qt::Key_Return);
        });
        dialog.DoModal();
        EXPECT_EQ(dialog.commands, std::vector<UINT>{pressed}) << focus;
    }
}

TEST_F(DialogWindowTest, EnterOnADisabledDefaultButtonDoesNothing)
{
    KeysDialog dialog([](KeysDialog& d) {
        d.Widget(kLastDefault)->setEnabled(false);
        QTest::keyClick(d.Focus(kEdit), Qt::Key_Enter);
    });
    dialog.DoModal();
    EXPECT_TRUE(dialog.commands.empty());
}

// The system menu opens on a right click on the dialog's area, also over a
// control that holds no menu of its own: a list, a label, a group box.
TEST_F(DialogWindowTest, ARightClickOnTheDialogsAreaOpensTheSystemMenu)
{
    for (int id : {0, kList, kLabel, kGroup}) {
        KeysDialog dialog([id](KeysDialog& d) {
            AppendAboutEntry(d, 101);
            QWidget* window = d.GetSafeHwnd();
            QWidget* target = id ? d.Widget(id) : window;
            QTimer::singleShot(0, window, [] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                ASSERT_NE(menu, nullptr);
                menu->setActiveAction(menu->actions().back());
                QTest::keyClick(menu, Qt::Key_Return);
            });
            // Through the window, as the window system delivers a click.
            QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, target->mapTo(window, QPoint(3, 3)));
        });
        dialog.DoModal();
        EXPECT_EQ(dialog.commands, std::vector<UINT>{IDM_ABOUTBOX}) << id;
    }
}

// What a field gives back is the text the platform's would give, within the
// Windows code page: a character that it lacks comes back as '?', whether set
// by the program or typed.
TEST_F(DialogWindowTest, FieldsGiveTheirTextBackWithinTheCodePage)
{
    std::wstring set, typed;
    std::string typedBytes, kept;
    KeysDialog dialog([&](KeysDialog& d) {
        d.GetDlgItem(kCombo)->SetWindowText(std::wstring_view(L"x\u0142 \u20AC"));
        d.GetDlgItem(kCombo)->GetWindowText(set);
        QWidget* edit = d.Focus(kEdit);
        QTest::keyClicks(edit, "Citt");
        for (const char* text : {"\u00E0", " ", "\u0142", "\u20AC"})
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString::fromUtf8(text), Qt::NoModifier);
        d.GetDlgItem(kEdit)->GetWindowText(typed);
        d.GetDlgItem(kEdit)->GetWindowText(typedBytes);
        d.GetDlgItem(kEdit)->SetWindowText(std::string_view("Citt\xE0"));   // single-byte text as it stands
        d.GetDlgItem(kEdit)->GetWindowText(kept);
    });
    dialog.DoModal();
    EXPECT_EQ(set, L"x? \u20AC");
    EXPECT_EQ(typed, L"Citt\u00E0 ?\u20AC");
    EXPECT_EQ(typedBytes, "Citt\xC3\xA0 ?\xE2\x82\xAC");
    EXPECT_EQ(kept, "Citt\xE0");
}

// A text longer than its field is shown from its beginning, also in a combo
// box whose rows are added after its text.
TEST_F(DialogWindowTest, AFieldShowsTheBeginningOfALongText)
{
    const std::string text = "LAYER_CON_UN_NOME_MOLTO_PIU_LUNGO_DELLA_CASELLA_CHE_LO_MOSTRA";
    KeysDialog dialog([&text](KeysDialog& d) {
        d.GetDlgItem(kEdit)->SetWindowText(text);
        d.GetDlgItem(kCombo)->SetWindowText(text);
        static_cast<CComboBox*>(d.GetDlgItem(kCombo))->AddString("0");
        for (QLineEdit* edit : {static_cast<QLineEdit*>(d.Widget(kEdit)),
                                static_cast<QComboBox*>(d.Widget(kCombo))->lineEdit()}) {
            ASSERT_GT(edit->fontMetrics().horizontalAdvance(edit->text()), 2 * edit->width());
            edit->grab();   // lays the text out as drawn
            const QRect cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            EXPECT_LT(cursor.left(), edit->width() / 4) << edit->cursorPosition();
        }
    });
    dialog.DoModal();
}


// Runs the act on the popup menu once one is open: a key opens it only once
// the events that the key makes have been delivered.
void WhenAMenuOpens(QObject* context, std::function<void(QMenu&)> act)
{
    auto* poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            poll->deleteLater();
            poll->stop();
            act(*menu);
        }
    });
    poll->start(10);
}

// The id of the control that holds the dialog's focus, 0 for none of them.
int FocusedId(const KeysDialog& d)
{
    for (int id : {kList, kEdit, kFirstDefault, kLastDefault, kPlain, kRadioOne, kRadioTwo, kRadioThree, kCheck})
        if (d.GetSafeHwnd()->focusWidget() == d.Widget(id))
            return id;
    return 0;
}

// Tab and Shift+Tab into a group of radio buttons land on its checked button,
// or on its first when none is; from the group they leave it.
TEST_F(DialogWindowTest, TabbingIntoARadioGroupLandsOnItsCheckedButton)
{
    struct Case {
        int checked;
        int from;
        Qt::Key key;
        int landed;
    };
    const Case cases[] = {
        {kRadioTwo, kPlain, Qt::Key_Tab, kRadioTwo},       {kRadioTwo, kCheck, Qt::Key_Backtab, kRadioTwo},
        {kRadioThree, kPlain, Qt::Key_Tab, kRadioThree},   {kRadioTwo, kRadioTwo, Qt::Key_Tab, kCheck},
        {kRadioTwo, kRadioTwo, Qt::Key_Backtab, kPlain},   {0, kPlain, Qt::Key_Tab, kRadioOne},
        {0, kCheck, Qt::Key_Backtab, kRadioOne},
    };
    for (const Case& c : cases) {
        int landed = -1;
        KeysDialog dialog([&c, &landed](KeysDialog& d) {
            if (c.checked)
                static_cast<CButton*>(d.GetDlgItem(c.checked))->SetCheck(BST_CHECKED);
            QTest::keyClick(d.Focus(c.from), c.key);
            landed = FocusedId(d);
        });
        dialog.DoModal();
        EXPECT_EQ(landed, c.landed) << c.checked << " " << c.from << " " << c.key;
    }
}

// As in Tarandel: Tab, Tab, Space from the last push button keeps the checked
// choice, and Return then presses the default button.
TEST_F(DialogWindowTest, SpaceOnTheRadioGroupReachedByTabKeepsTheCheckedChoice)
{
    KeysDialog dialog([](KeysDialog& d) {
        static_cast<CButton*>(d.GetDlgItem(kRadioThree))->SetCheck(BST_CHECKED);
        d.Focus(kLastDefault);
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space})
            QTest::keyClick(QApplication::focusWidget(), key);
        for (int id : {kRadioOne, kRadioTwo, kRadioThree})
            EXPECT_EQ(static_cast<CButton*>(d.GetDlgItem(id))->GetCheck(), id == kRadioThree) << id;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    dialog.DoModal();
    EXPECT_EQ(dialog.commands, std::vector<UINT>{kLastDefault});
}

// One button looks like the default at a time: the focused push button, else
// the dialog's default.
TEST_F(DialogWindowTest, TheDefaultLookFollowsTheFocusedPushButton)
{
    std::vector<std::vector<int>> seen;
    KeysDialog dialog([&seen](KeysDialog& d) {
        auto defaults = [&d] {
            std::vector<int> ids;
            for (int id : {kFirstDefault, kLastDefault, kPlain})
                if (static_cast<QPushButton*>(d.Widget(id))->isDefault())
                    ids.push_back(id);
            return ids;
        };
        d.Focus(kCombo);
        seen.push_back(defaults());
        for (int step = 0; step < 4; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen.push_back(defaults());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        seen.push_back(defaults());
    });
    dialog.DoModal();
    const std::vector<std::vector<int>> expected = {{kLastDefault}, {kFirstDefault}, {kLastDefault},
                                                    {kPlain},       {kLastDefault},  {kPlain}};
    EXPECT_EQ(seen, expected);
}

// A right click on a button opens the system menu and leaves the focus where it
// was, so Enter then presses the default; a left click takes the focus.
TEST_F(DialogWindowTest, ARightClickNeverMovesTheFocusToAButton)
{
    for (int id : {kPlain, kFirstDefault, kRadioOne, kCheck}) {
        int focusAfterRight = -1, focusAfterLeft = -1;
        KeysDialog dialog([id, &focusAfterRight, &focusAfterLeft](KeysDialog& d) {
            AppendAboutEntry(d, 101);
            QWidget* window = d.GetSafeHwnd();
            d.Focus(kEdit);
            WhenAMenuOpens(window, [](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_Escape); });
            const QPoint at = d.Widget(id)->mapTo(window, QPoint(3, 3));
            QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, at);
            focusAfterRight = FocusedId(d);
            // Qt's offscreen platform may leave the activation with the closed menu.
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            QTest::keyClick(window->windowHandle(), Qt::Key_Return);
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
            focusAfterLeft = FocusedId(d);
        });
        dialog.DoModal();
        EXPECT_EQ(focusAfterRight, kEdit) << id;
        EXPECT_EQ(focusAfterLeft, id);
        // The radio button and the check box have no handler here.
        const bool handled = id == kPlain || id == kFirstDefault;
        const std::vector<UINT> expected =
            handled ? std::vector<UINT>{kLastDefault, static_cast<UINT>(id)} : std::vector<UINT>{kLastDefault};
        EXPECT_EQ(dialog.commands, expected) << id;
    }
}

// The system menu opened from the keyboard (Alt+Space, the Menu key) has its
// first entry highlighted, so Return chooses it; opened by the mouse, none.
TEST_F(DialogWindowTest, TheSystemMenuOpenedFromTheKeyboardHighlightsItsFirstEntry)
{
    enum class Open { AltSpace, MenuKey, RightClick };
    for (Open open : {Open::AltSpace, Open::MenuKey, Open::RightClick}) {
        QString highlighted = "none";
        KeysDialog dialog([open, &highlighted](KeysDialog& d) {
            AppendAboutEntry(d, 101);
            QWidget* window = d.GetSafeHwnd();
            QWidget* focused = d.Focus(kPlain);
            WhenAMenuOpens(window, [&highlighted](QMenu& menu) {
                highlighted = menu.activeAction() ? menu.activeAction()->text() : QString();
                QTest::keyClick(&menu, menu.activeAction() ? Qt::Key_Return : Qt::Key_Escape);
            });
            if (open == Open::AltSpace) {
                QTest::keyClick(window->windowHandle(), Qt::Key_Space, Qt::AltModifier);
            } else if (open == Open::MenuKey) {
                // What the window system makes of the Menu key.
                QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(0, 0), focused->mapToGlobal(QPoint(0, 0)));
                QApplication::sendEvent(focused, &menuKey);
            } else {
                QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, QPoint(3, 3));
            }
        });
        dialog.DoModal();
        const bool fromKeyboard = open != Open::RightClick;
        EXPECT_EQ(highlighted, fromKeyboard ? "Infor&mazioni su Prova..." : "") << static_cast<int>(open);
        EXPECT_EQ(dialog.commands, fromKeyboard ? std::vector<UINT>{IDM_ABOUTBOX} : std::vector<UINT>{});
    }
}

}  // namespace
}  // namespace mfc
