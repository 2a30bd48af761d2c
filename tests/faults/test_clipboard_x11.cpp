// The clipboard read over X11 with a deadline and a size bound, against owners that play
// each part: one that never answers, one that holds a picture only, texts in one piece and
// piece by piece (INCR), and texts too large, told by the size they announce. A private
// Xvfb is the X server.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QtTest>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "ClipboardText.h"

namespace {

using Status = platform::ClipboardText::Status;

constexpr int kWaitMs = 500;
constexpr std::size_t kMax = 4 * 1024 * 1024;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return atom;
}

// A connection to the X server of display number n through its socket in the file system:
// libxcb would try the abstract socket of that number first, which another server (in
// another mount namespace) may hold.
// Xvfb now and then turns a connection away (EAGAIN) right after another closed: asked
// again, it takes it.
xcb_connection_t* ConnectTo(const QByteArray& number) {
    const QByteArray path = "/tmp/.X11-unix/X" + number;
    for (int attempt = 0;; ++attempt) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            qFatal("cannot reach %s", path.constData());
        xcb_connection_t* c = xcb_connect_to_fd(fd, nullptr);
        if (!xcb_connection_has_error(c)) return c;
        xcb_disconnect(c);
        if (attempt == 20) qFatal("the X server refused the connection");
        QTest::qWait(20);
    }
}

// How an owner answers a request for the clipboard's text.
enum class Owner { Silent, PictureOnly, OnePiece, InPieces, AnnouncesTooMuch, LiesAboutItsSize };

// A program that owns the CLIPBOARD selection on its own connection and thread.
class FakeOwner {
public:
    FakeOwner(xcb_connection_t* connection, Owner kind, QByteArray text)
        : kind_(kind), text_(std::move(text)), c_(connection) {
        xcb_get_maximum_request_length(c_);  // large properties need BIG-REQUESTS
        clipboard_ = Atom(c_, "CLIPBOARD");
        utf8_ = Atom(c_, "UTF8_STRING");
        incr_ = Atom(c_, "INCR");
        window_ = xcb_generate_id(c_);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
        // Owned from a time the server gave (ICCCM): CurrentTime is the server's clock as it
        // read it last, which may come before the moment the last owner left.
        xcb_set_selection_owner(c_, window_, clipboard_, serverTime());
        if (!owns()) qFatal("the fake owner did not get the clipboard");
        thread_ = std::thread([this] { serve(); });
    }
    ~FakeOwner() {
        stop_ = true;
        thread_.join();
        xcb_disconnect(c_);
    }

private:
    // The time of a property change on our window, as the server stamps it.
    xcb_timestamp_t serverTime() {
        const char stamp = 0;
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING,
                            8, 1, &stamp);
        xcb_flush(c_);
        for (;;) {
            xcb_generic_event_t* e = xcb_wait_for_event(c_);
            if (!e) return XCB_CURRENT_TIME;
            const bool change = (e->response_type & 0x7F) == XCB_PROPERTY_NOTIFY;
            const xcb_timestamp_t time =
                change ? reinterpret_cast<xcb_property_notify_event_t*>(e)->time : 0;
            std::free(e);
            if (change) return time;
        }
    }
    bool owns() {
        xcb_get_selection_owner_reply_t* r =
            xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, clipboard_), nullptr);
        const bool mine = r && r->owner == window_;
        std::free(r);
        return mine;
    }
    void notify(const xcb_selection_request_event_t& r, xcb_atom_t property) {
        xcb_selection_notify_event_t n{};
        n.response_type = XCB_SELECTION_NOTIFY;
        n.time = r.time;
        n.requestor = r.requestor;
        n.selection = r.selection;
        n.target = r.target;
        n.property = property;
        xcb_send_event(c_, 0, r.requestor, 0, reinterpret_cast<const char*>(&n));
        xcb_flush(c_);
    }
    void put(xcb_atom_t type, int format, const void* data, std::uint32_t units) {
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, requestor_, property_, type,
                            std::uint8_t(format), units, data);
    }
    void answer(const xcb_selection_request_event_t& r) {
        if (kind_ == Owner::Silent) return;
        if (kind_ == Owner::PictureOnly || r.target != utf8_) return notify(r, XCB_ATOM_NONE);
        requestor_ = r.requestor;
        property_ = r.property;
        if (kind_ == Owner::OnePiece) {
            put(utf8_, 8, text_.constData(), std::uint32_t(text_.size()));
        } else {
            const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(c_, requestor_, XCB_CW_EVENT_MASK, &events);
            const std::uint32_t announced = kind_ == Owner::AnnouncesTooMuch ? 100u << 20
                                            : kind_ == Owner::LiesAboutItsSize
                                                ? 1024u
                                                : std::uint32_t(text_.size());
            put(incr_, 32, &announced, 1);
            sent_ = 0;
        }
        notify(r, r.property);
    }
    // The requestor took the last piece: the next one, and an empty one at the end.
    void nextPiece() {
        constexpr qsizetype kPiece = 64 * 1024;
        if (sent_ > text_.size()) return;
        const QByteArray piece = text_.mid(sent_, kPiece);
        put(utf8_, 8, piece.constData(), std::uint32_t(piece.size()));
        sent_ += piece.isEmpty() ? 1 : piece.size();
        xcb_flush(c_);
    }
    void serve() {
        while (!stop_) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
                const int type = e->response_type & 0x7F;
                if (type == XCB_SELECTION_REQUEST)
                    answer(*reinterpret_cast<xcb_selection_request_event_t*>(e));
                if (type == XCB_PROPERTY_NOTIFY) {
                    const auto* n = reinterpret_cast<xcb_property_notify_event_t*>(e);
                    if (n->window == requestor_ && n->atom == property_ &&
                        n->state == XCB_PROPERTY_DELETE)
                        nextPiece();
                }
                std::free(e);
            }
            pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
            ::poll(&p, 1, 20);
        }
    }

    Owner kind_;
    QByteArray text_;
    xcb_connection_t* c_;
    xcb_atom_t clipboard_, utf8_, incr_;
    xcb_window_t window_;
    xcb_window_t requestor_ = 0;
    xcb_atom_t property_ = 0;
    qsizetype sent_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace

class ClipboardX11Test : public QObject {
    Q_OBJECT
    QProcess xvfb_;
    QByteArray number_;

private slots:
    // A display number far from the ones Xvfb -displayfd hands out, free of a lock, a
    // socket file and an abstract socket (servers of other mount namespaces show only
    // those); the server listens on its socket file alone.
    void initTestCase() {
        QFile abstract(QStringLiteral("/proc/net/unix"));
        QVERIFY(abstract.open(QIODevice::ReadOnly));
        const QByteArray sockets = abstract.readAll();
        int n = 600 + int(QCoreApplication::applicationPid() % 300);
        const auto taken = [&](int d) {
            const QByteArray name = "/tmp/.X11-unix/X" + QByteArray::number(d);
            return QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(d)) ||
                   QFile::exists(QString::fromLatin1(name)) || sockets.contains("@" + name + "\n");
        };
        while (taken(n)) ++n;
        number_ = QByteArray::number(n);
        xvfb_.start(QStringLiteral("Xvfb"),
                    {":" + QString::number(n), "-nolisten", "tcp", "-nolisten", "local"});
        QVERIFY2(xvfb_.waitForStarted(), "Xvfb is not installed: Debian package xvfb");
        QElapsedTimer started;
        started.start();
        while (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) {
            QVERIFY2(started.elapsed() < 20000, "Xvfb did not start");
            QVERIFY2(xvfb_.state() == QProcess::Running, xvfb_.readAllStandardError().constData());
            QTest::qWait(20);
        }
        QTest::qWait(100);  // the socket file comes just before the server listens on it
    }
    void cleanupTestCase() {
        xvfb_.terminate();
        xvfb_.waitForFinished();
    }

    void noOwnerHoldsNoText() {
        xcb_connection_t* c = ConnectTo(number_);
        const platform::ClipboardText read = platform::ReadX11ClipboardText(c, kWaitMs, kMax);
        xcb_disconnect(c);
        QCOMPARE(read.status, Status::NoText);
    }

    void eachOwnerIsReadOrGivenUpOnInTime_data() {
        QTest::addColumn<Owner>("owner");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<Status>("status");
        const QByteArray line = "Char0 DATA $0E,$11,$11,$1F,$11,$11,$11,$00 \xC3\xA9";
        const QByteArray big = QByteArray("0x0E ").repeated(60000);  // 300,000 bytes
        QTest::newRow("never answers") << Owner::Silent << line << Status::NoAnswer;
        QTest::newRow("a picture only") << Owner::PictureOnly << line << Status::NoText;
        QTest::newRow("text in one piece") << Owner::OnePiece << line << Status::Text;
        QTest::newRow("text in pieces") << Owner::InPieces << big << Status::Text;
        QTest::newRow("too large in one piece")
            << Owner::OnePiece << QByteArray(int(kMax) + 1, '1') << Status::TooLarge;
        QTest::newRow("announces 100 MiB") << Owner::AnnouncesTooMuch << line << Status::TooLarge;
        QTest::newRow("sends more than it announced")
            << Owner::LiesAboutItsSize << QByteArray(int(kMax) + 100000, '1') << Status::TooLarge;
    }
    void eachOwnerIsReadOrGivenUpOnInTime() {
        QFETCH(Owner, owner);
        QFETCH(QByteArray, text);
        QFETCH(Status, status);
        FakeOwner fake(ConnectTo(number_), owner, text);
        xcb_connection_t* c = ConnectTo(number_);
        QElapsedTimer timer;
        timer.start();
        const platform::ClipboardText read = platform::ReadX11ClipboardText(c, kWaitMs, kMax);
        xcb_disconnect(c);
        QVERIFY2(timer.elapsed() < kWaitMs + 1500, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(read.status, status);
        if (status == Status::Text) QCOMPARE(read.text, QString::fromUtf8(text));
    }
};

QTEST_GUILESS_MAIN(ClipboardX11Test)
#include "test_clipboard_x11.moc"
