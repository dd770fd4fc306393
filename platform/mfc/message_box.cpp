/*
 * Shows a warning-icon box with the application's name as its caption, over the active modal
 * dialog if there is one. ButtonsOf turns the type flags into labelled buttons and an escape id.
 * RunBox builds the box, lets FitToScreen move very tall text into a scroll area, runs the box and
 * maps the clicked button back to its id. When the UI hook is active, the same caption, text and
 * ids go to the hook and no box is shown.
 */
#include "platform/mfc/message_box.h"

#include "platform/mfc/dialog.h"
#include "platform/mfc/text_edge.h"
#include "platform/mfc/ui_hook.h"
#include "platform/mfc/win_app.h"

#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct Button {
    int id;
    const char* label;
    QMessageBox::ButtonRole role;
};

// escapeId names the button Escape presses, and the result when the box closes with no button
// clicked.
struct ButtonSet {
    std::vector<Button> buttons;
    int escapeId;
};

// The platform's Italian labels.
ButtonSet ButtonsOf(UINT nType)
{
    const Button ok{IDOK, "OK", QMessageBox::AcceptRole};
    const Button cancel{IDCANCEL, "Annulla", QMessageBox::RejectRole};
    // Only MB_OKCANCEL, after masking, gives two buttons; every other type gives OK alone.
    if ((nType & MB_TYPEMASK) == MB_OKCANCEL)
        return {{ok, cancel}, IDCANCEL};
    return {{ok}, IDOK};
}

// The share of the screen's height that the text may take: the rest is for
// the caption, the margins and the buttons.
constexpr int kTextShareOfScreen = 2;   // in thirds

// A text taller than the screen allows scrolls inside the box, whose buttons
// then stay in sight; a shorter one is laid out as the box always lays it out.
void FitToScreen(QMessageBox& box)
{
    auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const QScreen* screen = box.screen();
    // Without the label, a grid layout or a screen, the box keeps its normal layout.
    if (!label || !grid || !screen)
        return;
    const QRect available = screen->availableGeometry();
    // On a screen whose available height is 1080, the text may take 720 pixels before it scrolls.
    const int tallest = available.height() * kTextShareOfScreen / 3;
    const QSize wanted = label->sizeHint();
    if (wanted.height() <= tallest)
        return;
    int row, column, rows, columns;
    // Records the label's grid cell so that the scroll area can take exactly that place.
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
    grid->removeWidget(label);
    auto* area = new QScrollArea(&box);
    area->setWidget(label);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int bar = area->verticalScrollBar()->sizeHint().width();
    // The width is the text's own width plus room for the vertical bar, capped at two thirds of
    // the screen's width. The height is the full text allowance, so the buttons stay below it in
    // sight.
    area->setFixedSize(std::min(wanted.width() + bar, available.width() * 2 / 3), tallest);
    grid->addWidget(area, row, column, rows, columns);
}

int RunBox(const std::string& caption, std::string_view text, const ButtonSet& set)
{
    // Giving the box the modal dialog as its parent keeps it over that dialog.
    QWidget* parent = CDialog::ActiveModal() ? CDialog::ActiveModal()->GetSafeHwnd() : nullptr;
    QMessageBox box(QMessageBox::Warning, mfc::ToQt(caption), mfc::ToQt(text), QMessageBox::NoButton, parent);
    std::vector<std::pair<QAbstractButton*, int>> ids;
    for (const Button& button : set.buttons) {
        QPushButton* made = box.addButton(QString::fromUtf8(button.label), button.role);
        ids.emplace_back(made, button.id);
        if (button.id == set.escapeId)
            box.setEscapeButton(made);
    }
    FitToScreen(box);
    box.exec();
    // If the box closed with no button clicked, no pair matches and the escape id is returned.
    for (const auto& [button, id] : ids)
        if (button == box.clickedButton())
            return id;
    return set.escapeId;
}

}  // namespace

int AfxMessageBox(std::string_view text, UINT nType)
{
    // With no application the caption is empty.
    const std::string caption = AfxGetApp() ? AfxGetApp()->m_pszAppName : "";
    const ButtonSet set = ButtonsOf(nType);
    if (mfc::UiHookActive()) {
        std::vector<int> ids;
        for (const Button& button : set.buttons)
            ids.push_back(button.id);
        // The hook gets the button ids in the order they would appear, plus the escape id, and its
        // answer is returned as the pressed button.
        return mfc::UiHookMessageBox(caption, text, ids, set.escapeId);
    }
    return RunBox(caption, text, set);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType)
{
    std::string text;
    AfxLoadString(nIDPrompt, text);
    return AfxMessageBox(text, nType);
}
