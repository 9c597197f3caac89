// Minimising by title on a real X server (run under Xvfb with the xcb
// platform). The test itself plays the window manager: it takes the root
// window's substructure redirection and reads the requests that arrive.
#include "desktop.h"

#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};

class FakeWindowManager {
public:
    FakeWindowManager()
        : c_(xcb_connect(nullptr, nullptr))
    {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    }
    ~FakeWindowManager() { xcb_disconnect(c_); }

    bool take()
    {
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        const auto cookie = xcb_change_window_attributes_checked(c_, root_, XCB_CW_EVENT_MASK, &mask);
        std::unique_ptr<xcb_generic_error_t, FreeDeleter> error(xcb_request_check(c_, cookie));
        return !error;
    }

    void setClientList(const std::vector<xcb_window_t> &windows)
    {
        const xcb_atom_t list = atom("_NET_CLIENT_LIST");
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, list, XCB_ATOM_WINDOW, 32,
                            static_cast<uint32_t>(windows.size()), windows.data());
        xcb_flush(c_);
        xcb_aux_sync();
    }

    // Windows asked to become iconic since the last call, in order.
    std::vector<xcb_window_t> iconifyRequests()
    {
        xcb_aux_sync();
        const xcb_atom_t changeState = atom("WM_CHANGE_STATE");
        std::vector<xcb_window_t> windows;
        while (auto *event = xcb_poll_for_event(c_)) {
            std::unique_ptr<xcb_generic_event_t, FreeDeleter> owned(event);
            if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE)
                continue;
            const auto *message = reinterpret_cast<xcb_client_message_event_t *>(event);
            if (message->type == changeState && message->format == 32 && message->data.data32[0] == 3)
                windows.push_back(message->window);
        }
        return windows;
    }

private:
    xcb_atom_t atom(const char *name)
    {
        const auto cookie = xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(name)), name);
        std::unique_ptr<xcb_intern_atom_reply_t, FreeDeleter> reply(xcb_intern_atom_reply(c_, cookie, nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // A round trip, so everything sent before has been handled by the server.
    void xcb_aux_sync()
    {
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    }

    xcb_connection_t *c_;
    xcb_window_t root_{};
};

} // namespace

class X11MinimiseTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (const QString &title : {QStringLiteral("Velgor"), QStringLiteral("Velgor 2"),
                                     QStringLiteral("Лаборатория"), QStringLiteral("Velgor")}) {
            auto window = std::make_unique<QWidget>();
            window->setWindowTitle(title);
            window->resize(120, 80);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            windows.push_back(std::move(window));
        }
        // Only now act as the window manager: mapping the windows above
        // needed none.
        QVERIFY2(wm.take(), "another window manager runs on this display");
        wm.iconifyRequests();
    }

    void exactTitleOnly_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QList<int>>("expected"); // indexes into windows
        QTest::newRow("two windows share the title") << "Velgor" << QList<int>{0, 3};
        QTest::newRow("cyrillic title") << "Лаборатория" << QList<int>{2};
        QTest::newRow("prefix does not match") << "Velg" << QList<int>{};
        QTest::newRow("no such window") << "Ostrevna" << QList<int>{};
    }
    void exactTitleOnly()
    {
        QFETCH(QString, title);
        QFETCH(QList<int>, expected);
        QCOMPARE(velgor::minimisePlatformWindows(title), expected.size());
        std::vector<xcb_window_t> asked = wm.iconifyRequests();
        std::sort(asked.begin(), asked.end());
        std::vector<xcb_window_t> wanted;
        for (int index : expected)
            wanted.push_back(static_cast<xcb_window_t>(windows[static_cast<std::size_t>(index)]->winId()));
        std::sort(wanted.begin(), wanted.end());
        QCOMPARE(asked, wanted);
    }

    void clientListOfTheWindowManagerWins()
    {
        // A window manager that keeps _NET_CLIENT_LIST is trusted to know its
        // clients, even when other windows on the display carry the title.
        const auto listed = static_cast<xcb_window_t>(windows[3]->winId());
        wm.setClientList({listed, static_cast<xcb_window_t>(windows[1]->winId())});
        QCOMPARE(velgor::minimisePlatformWindows(QStringLiteral("Velgor")), 1);
        QCOMPARE(wm.iconifyRequests(), std::vector<xcb_window_t>{listed});
    }

private:
    FakeWindowManager wm;
    std::vector<std::unique_ptr<QWidget>> windows;
};

QTEST_MAIN(X11MinimiseTest)
#include "windows_x11_test.moc"
