/*
 * Asks the X11 window manager to iconify the windows that carry a given title. The entry point
 * borrows Qt's own xcb connection, walks its screens, lists the top-level windows of each,
 * compares titles and queues a request per match. Lookups wait for the server's reply, and a
 * failed one yields an empty result, so the scan goes on.
 */
#include "desktop.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace velgor {
namespace {

// xcb allocates replies with malloc, so they must be released with free, not delete.
struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t internAtom(xcb_connection_t *c, const char *name)
{
    // The 0 means the atom is created if it does not exist yet, so XCB_ATOM_NONE comes back only
    // when the request fails.
    const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

struct Atoms {
    xcb_atom_t clientList;
    xcb_atom_t wmName;
    xcb_atom_t utf8String;
    xcb_atom_t changeState;
};

QByteArray readText(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    // Titles are short; 4 KiB of property data is far more than any holds.
    const auto cookie = xcb_get_property(c, 0, window, property, type, 0, 1024);
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
    // A property of another type comes back without data, so that case also ends up empty.
    if (!reply || reply->type == XCB_ATOM_NONE || reply->format != 8)
        return {};
    // Copies the bytes, since the reply is freed on return.
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

QString windowTitle(xcb_connection_t *c, xcb_window_t window, const Atoms &atoms)
{
    // The EWMH title is UTF-8; the ICCCM one is Latin-1 and only a fallback.
    const QByteArray utf8 = readText(c, window, atoms.wmName, atoms.utf8String);
    if (!utf8.isEmpty())
        return QString::fromUtf8(utf8);
    return QString::fromLatin1(readText(c, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING));
}

std::vector<xcb_window_t> topLevelWindows(xcb_connection_t *c, xcb_window_t root, const Atoms &atoms)
{
    // A window manager that speaks EWMH lists its clients on the root
    // window; that list sees through reparenting frames.
    if (atoms.clientList != XCB_ATOM_NONE) {
        const auto cookie = xcb_get_property(c, 0, root, atoms.clientList, XCB_ATOM_WINDOW, 0, 1 << 16);
        const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
        if (reply && reply->type == XCB_ATOM_WINDOW && reply->format == 32) {
            const auto *ids = static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
            // The length is in bytes and an id takes four: 12 bytes make three windows.
            const int count = xcb_get_property_value_length(reply.get()) / 4;
            return {ids, ids + count};
        }
    }
    // Without one, the top-level windows are the root's own children.
    const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    if (!tree)
        return {};
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    return {children, children + xcb_query_tree_children_length(tree.get())};
}

void requestIconic(xcb_connection_t *c, xcb_window_t root, xcb_window_t window, const Atoms &atoms)
{
    // ICCCM 4.1.4: a client asks the window manager to iconify a window by
    // sending WM_CHANGE_STATE with IconicState to the root window.
    constexpr uint32_t kIconicState = 3;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    // The window to iconify is named inside the event, while the event itself is sent to the root.
    event.window = window;
    event.type = atoms.changeState;
    event.data.data32[0] = kIconicState;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
}

} // namespace

int minimisePlatformWindows(const QString &title)
{
    // Null when Qt runs on a platform other than xcb; the function then reports 0. The connection
    // belongs to Qt and must not be closed here.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c || xcb_connection_has_error(c))
        return 0;

    const Atoms atoms{internAtom(c, "_NET_CLIENT_LIST"), internAtom(c, "_NET_WM_NAME"),
                      internAtom(c, "UTF8_STRING"), internAtom(c, "WM_CHANGE_STATE")};
    // No request can be made without this atom, whereas a missing client list or UTF-8 title has a
    // fallback.
    if (atoms.changeState == XCB_ATOM_NONE)
        return 0;

    int minimised = 0;
    for (auto roots = xcb_setup_roots_iterator(xcb_get_setup(c)); roots.rem; xcb_screen_next(&roots)) {
        const xcb_window_t root = roots.data->root;
        for (xcb_window_t window : topLevelWindows(c, root, atoms)) {
            // The whole title must match, case included: "Velgor" does not pick "Velgor 2".
            if (windowTitle(c, window, atoms) == title) {
                requestIconic(c, root, window, atoms);
                ++minimised;
            }
        }
    }
    // Requests only sit in xcb's buffer until flushed. The count returned is of requests queued,
    // not of windows the manager really iconified.
    xcb_flush(c);
    return minimised;
}

} // namespace velgor
