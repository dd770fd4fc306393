#include "platform/mfc/empty_title.h"

#include "platform/mfc/test_support.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace mfc {
namespace {

// The window's title as the window manager reads it.
std::string TitleProperty(const QWidget& window)
{
    xcb_connection_t* connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const char* name = "_NET_WM_NAME";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()), atom->atom,
                         XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
        nullptr);
    std::string title(static_cast<const char*>(xcb_get_property_value(reply)),
                      static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    std::free(reply);
    std::free(atom);
    return title;
}

// Qt would title an untitled window with the program's name. The title
// properties exist only on X11: ctest runs this again on a virtual X server.
TEST(EmptyTitle, AnEmptyCaptionIsAnEmptyTitle)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "no X11 here";
    test::UseResources("DIALOG 5 60 40 \"\"\nEND\nDIALOG 6 60 40 \"Titolo\"\nEND\n");
    std::vector<std::string> titles;
    for (UINT id : {5u, 6u}) {
        test::ProbeDialog dialog(id, [&titles](test::ProbeDialog& d) {
            d.GetSafeHwnd()->show();
            titles.push_back(TitleProperty(*d.GetSafeHwnd()));
            d.SetWindowText(std::string_view(""));   // emptied while shown
            titles.push_back(TitleProperty(*d.GetSafeHwnd()));
        });
        dialog.DoModal();
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"", "", "Titolo", ""}));
}

}  // namespace
}  // namespace mfc
