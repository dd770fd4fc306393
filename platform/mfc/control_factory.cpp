/*
 * Turns one control of a dialog template into a Qt widget inside the dialog window, together with
 * the handle object that the program reaches it through. CreateControl has Make pick a builder by
 * the control's kind, and each builder returns the widget and a new handle of the matching class.
 * Place then maps the template rectangle to pixels and adjusts the size for some kinds. The text,
 * the enabled state and the click wiring for buttons are applied next, and the handle is attached
 * to the finished widget last. A builder that yields no widget makes the whole call give null.
 */
#include "platform/mfc/control_factory.h"

#include "platform/mfc/button.h"
#include "platform/mfc/button_focus.h"
#include "platform/mfc/combo_box.h"
#include "platform/mfc/control_state.h"
#include "platform/mfc/group_box_widget.h"
#include "platform/mfc/hosted_control.h"
#include "platform/mfc/list_box.h"
#include "platform/mfc/list_styles.h"
#include "platform/mfc/resources.h"
#include "platform/mfc/simple_combo_widget.h"
#include "platform/mfc/simple_controls.h"
#include "platform/mfc/text_edge.h"
#include "platform/mfc/window_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>

#include <charconv>
#include <cstdio>

namespace mfc {
namespace {

// MakeIcon scales the picture to this size and Place sizes the label to it, so the two always
// agree.
constexpr int kIconSize = 32;   // the platform's icon size at 96 dots per inch

// The widget is created as a child of the dialog, so Qt deletes it with the dialog. The handle is
// attached to it by CreateControl. MakeActiveX can leave both null.
struct Made {
    QWidget* widget;
    std::unique_ptr<CWnd> handle;
};

// For icons and bitmaps the template's text holds the resource number. from_chars stops at the
// first non-digit and leaves id untouched when nothing parses, so "12x" gives 12 and "logo" gives
// 0.
int PictureId(const ControlTemplate& control)
{
    int id = 0;
    std::from_chars(control.text.data(), control.text.data() + control.text.size(), id);
    return id;
}

// A missing image is reported on stderr and gives a null pixmap, so the control is still made,
// only blank, and the dialog still opens.
QPixmap Picture(const QImage* image, const ControlTemplate& control)
{
    if (!image) {
        std::fprintf(stderr, "parcelio: missing picture %s\n", control.text.c_str());
        return {};
    }
    return QPixmap::fromImage(*image);
}

Made MakeStatic(QWidget& dialog, const ControlTemplate& control)
{
    auto* label = new QLabel(&dialog);
    label->setWordWrap(true);
    // "center" wins when a template names both "center" and "right"; with neither, the text sits
    // on the left.
    Qt::Alignment horizontal = control.Has("center") ? Qt::AlignHCenter
                               : control.Has("right") ? Qt::AlignRight
                                                      : Qt::AlignLeft;
    label->setAlignment(horizontal | Qt::AlignTop);
    return {label, std::make_unique<CStatic>()};
}

Made MakeIcon(QWidget& dialog, const ControlTemplate& control)
{
    auto* label = new QLabel(&dialog);
    const QPixmap picture = Picture(LoadIconResource(PictureId(control)), control);
    // A null picture is not set, so the label stays empty rather than showing a scaled null
    // pixmap.
    if (!picture.isNull())
        label->setPixmap(picture.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return {label, std::make_unique<CStatic>()};
}

Made MakeBitmap(QWidget& dialog, const ControlTemplate& control)
{
    auto* label = new QLabel(&dialog);
    // Place sizes an uncentred bitmap to this pixmap, so the label's size follows whatever Picture
    // returned.
    label->setPixmap(Picture(LoadBitmapResource(PictureId(control)), control));
    if (control.Has("center"))
        label->setAlignment(Qt::AlignCenter);
    if (control.Has("sunken"))
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return {label, std::make_unique<CStatic>()};
}

Made MakeButton(QWidget& dialog, const ControlTemplate& control)
{
    QAbstractButton* button = nullptr;
    if (control.kind == ControlKind::CheckBox) {
        button = new QCheckBox(&dialog);
    } else if (control.kind == ControlKind::Radio) {
        button = new QRadioButton(&dialog);
    } else {
        auto* push = new QPushButton(&dialog);
        // With autoDefault off, Qt does not make a push button the default just because it took
        // the focus; only the template's "default" flag sets it here.
        push->setAutoDefault(false);
        // As the platform's dialog manager does, a later default button takes
        // the default from an earlier one.
        push->setDefault(control.Has("default"));
        if (control.Has("flat"))   // a plain frame, no relief
            push->setStyleSheet("QPushButton { border: 1px solid palette(shadow); background: palette(button); }"
                                "QPushButton:pressed { background: palette(mid); }");
        button = push;
    }
    TakeFocusOnLeftPressOnly(*button);
    return {button, std::make_unique<CButton>()};
}

// Without "nointegralheight" a list shows whole rows only, as the platform's does.
Made MakeListBox(QWidget& dialog, const ControlTemplate& control)
{
    // The vertical bar appears only with "vscroll" and then only when needed; a horizontal bar
    // never appears.
    auto* list = new QListWidget(&dialog);
    list->setVerticalScrollBarPolicy(control.Has("vscroll") ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setUniformItemSizes(true);
    if (control.Has("sort"))
        MarkSorted(*list);
    return {list, std::make_unique<CListBox>()};
}

// Shrinks the list to the largest whole number of rows that fit its placed height, one font line
// per row plus the frame on both sides, and never less than one row. For example, height 100,
// frame width 1 and font height 13 give (100 - 2) / 13 = 7 rows and a new height of 7 * 13 + 2 =
// 93.
void FitWholeRows(QListWidget& list)
{
    const int frame = 2 * list.frameWidth();
    const int row = QFontMetrics(list.font()).height();
    const int rows = std::max(1, (list.height() - frame) / row);
    list.resize(list.width(), rows * row + frame);
}

// The edit field takes what is typed as it is: the platform completes nothing.
Made MakeComboBox(QWidget& dialog, const ControlTemplate& control)
{
    // "simple" gets its own widget and every other box is a QComboBox. The box is editable unless
    // it is "dropdownlist".
    auto* combo = control.Has("simple") ? new SimpleComboWidget(&dialog) : new QComboBox(&dialog);
    combo->setEditable(!control.Has("dropdownlist"));
    // Without a completer, typing "A" is not turned into a matching row such as "ACQUE".
    if (combo->isEditable())
        combo->setCompleter(nullptr);
    // NoInsert keeps Enter from adding the typed text to the list as a new row.
    combo->setInsertPolicy(QComboBox::NoInsert);
    if (control.Has("sort"))
        MarkSorted(*combo);
    return {combo, std::make_unique<CComboBox>()};
}

Made MakeRichText(QWidget& dialog, const ControlTemplate& control)
{
    auto* browser = new QTextBrowser(&dialog);
    // A clicked link does not replace the shown document.
    browser->setOpenLinks(false);
    if (std::optional<std::string> document = ReadResourceFile(control.text))
        browser->setHtml(ToQt(*document));
    else
        std::fprintf(stderr, "parcelio: missing document %s\n", control.text.c_str());
    return {browser, std::make_unique<CWnd>()};
}

// Null when the class is not registered or its stored state cannot be had:
// the dialog then fails to open, as one whose control is missing does.
Made MakeActiveX(QWidget& dialog, const ControlTemplate& control)
{
    // The template's text names the registered class.
    const ControlFactory factory = FindControlClass(control.text);
    if (!factory) {
        std::fprintf(stderr, "parcelio: no control registered as %s\n", control.text.c_str());
        return {nullptr, nullptr};
    }
    std::optional<std::string> state;
    // A state file is optional, and without one the factory gets nullopt. When the file cannot be
    // read, the reason given is "missing"; otherwise it is the decoder's "line N: ..." message.
    // Either failure fails the control.
    if (!control.stateFile.empty()) {
        std::optional<std::string> text = ReadResourceFile(control.stateFile);
        std::string error = "missing";
        if (text)
            state = DecodeControlState(*text, error);
        if (!state) {
            std::fprintf(stderr, "parcelio: stored state %s: %s\n", control.stateFile.c_str(), error.c_str());
            return {nullptr, nullptr};
        }
    }
    QWidget* widget = factory(dialog, state ? std::optional<std::string_view>(*state) : std::nullopt);
    // A factory that returns no widget also gives no handle, so CreateControl returns null.
    return {widget, widget ? std::make_unique<CWnd>() : nullptr};
}

Made Make(QWidget& dialog, const ControlTemplate& control)
{
    switch (control.kind) {
    case ControlKind::Static: return MakeStatic(dialog, control);
    case ControlKind::GroupBox: return {new GroupBoxWidget(&dialog), std::make_unique<CButton>()};
    case ControlKind::Icon: return MakeIcon(dialog, control);
    case ControlKind::Bitmap: return MakeBitmap(dialog, control);
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::Radio: return MakeButton(dialog, control);
    case ControlKind::ListBox: return MakeListBox(dialog, control);
    case ControlKind::ComboBox: return MakeComboBox(dialog, control);
    case ControlKind::Edit: return {new QLineEdit(&dialog), std::make_unique<CEdit>()};
    case ControlKind::RichText: return MakeRichText(dialog, control);
    case ControlKind::ActiveX: return MakeActiveX(dialog, control);
    }
    // Reached only by a kind the switch does not list: it gets an empty widget and a plain handle.
    return {new QWidget(&dialog), std::make_unique<CWnd>()};
}

// Icons take the platform's icon size; an uncentred bitmap its own size; a
// combo box the height of its edit field (the template's height is its list's).
void Place(QWidget& widget, const ControlTemplate& control, BaseUnits units)
{
    // The rectangle is converted from dialog units to pixels first, and then one of its sides may
    // be replaced depending on the kind.
    QRect rect = MapDialogRect(control.rect, units);
    if (control.kind == ControlKind::Icon)
        rect.setSize({kIconSize, kIconSize});
    else if (control.kind == ControlKind::Bitmap && !control.Has("center"))
        rect.setSize(static_cast<QLabel&>(widget).pixmap().size());
    else if (control.kind == ControlKind::ComboBox)
        rect.setHeight(widget.sizeHint().height());
    widget.setGeometry(rect);
    // Runs after setGeometry, because FitWholeRows reads the height that has just been placed.
    if (control.kind == ControlKind::ListBox && !control.Has("nointegralheight"))
        FitWholeRows(static_cast<QListWidget&>(widget));
}

}  // namespace

std::unique_ptr<CWnd> CreateControl(QWidget& dialog, const ControlTemplate& control, BaseUnits units, CWnd& owner)
{
    // A null widget means the builder already reported why, so the dialog's creation fails here.
    Made made = Make(dialog, control);
    if (!made.widget)
        return nullptr;
    QWidget& widget = *made.widget;
    Place(widget, control, units);
    // Pictures, rich text and ActiveX controls use their template text as a resource number or
    // file name, so it is not shown as text.
    if (control.kind != ControlKind::Icon && control.kind != ControlKind::Bitmap &&
        control.kind != ControlKind::RichText && control.kind != ControlKind::ActiveX)
        SetWindowBytes(widget, control.text);
    widget.setEnabled(!control.Has("disabled"));
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        const UINT id = static_cast<UINT>(control.id);
        // owner is captured by reference, so it must outlive the widget. Using the widget as the
        // context object drops the connection when the widget is deleted.
        QObject::connect(button, &QAbstractButton::clicked, &widget, [&owner, id] { owner.SendCommand(id); });
    }
    // The handle is attached only after the widget is fully set up, and then ownership of the
    // handle passes to the caller.
    made.handle->Attach(&widget);
    return std::move(made.handle);
}

}  // namespace mfc
