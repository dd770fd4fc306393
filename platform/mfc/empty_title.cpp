/*
 * Empties a window's X11 title properties while its Qt title is empty. Atom turns a property name
 * into an X atom with a round trip to the server, and KeepTitleEmpty writes zero-length values
 * into both the UTF-8 and the Latin-1 title properties.
 */
#include "platform/mfc/empty_title.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace mfc {
namespace {

// Passing 0 for only_if_exists makes the server create the atom if it is new. A failed reply gives
// XCB_ATOM_NONE, and std::free on a null reply does nothing.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

}  // namespace

// Checking WA_WState_Created first matters because winId() would otherwise create a native window.
// Both _NET_WM_NAME and WM_NAME are replaced, so either one that a window manager reads is empty.
void KeepTitleEmpty(QWidget& window)
{
    // Qt's offscreen platform may offer an X11 interface too, for other ends.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window.windowTitle().isEmpty() ||
        !window.testAttribute(Qt::WA_WState_Created))
        return;
    xcb_connection_t* connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, Atom(connection, "_NET_WM_NAME"), utf8, 8, 0, "");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
    // xcb_change_property only queues its request; the flush sends both requests now.
    xcb_flush(connection);
}

}  // namespace mfc
