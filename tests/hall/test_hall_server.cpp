// The hall's network over real sockets on 127.0.0.1: what a mirror receives, what a remote may
// do, and how bad input, floods and silent clients are refused without touching the clock.

#include <QAction>
#include <QDialog>
#include <QJsonArray>
#include <QTcpSocket>
#include <QtTest>
#include <future>

#include "hall/hall_server.h"
#include "hall/qr_code.h"
#include "hall_client.h"
#include "support/clock_screen_fixture.h"
#include "support/data_rows.h"
#include "timing/two_side_countdown.h"

namespace {

// Served sets this token; remotes join with ?token= followed by it, and mirrors join with no
// token.
const QString kToken = QStringLiteral("right-token");

// What the clocks show, as the screen itself and as a state message list them.
QStringList Readings(const FullScreenWindow* screen) {
    // Each clock becomes one string of name, text, colour as upper-case #RRGGBB and label, the
    // same shape the state overload builds, so a screen and a state message compare as two lists.
    QStringList readings;
    for (const ClockReading& clock : screen->clocks()) {
        readings << clock.name + ' ' + clock.text + ' ' +
                        clock.colour.name(QColor::HexRgb).toUpper() + ' ' + clock.label;
    }
    return readings;
}
// Reads the same four fields, in the same order, from the clocks array of a state message; if the
// array is missing, the result is an empty list.
QStringList Readings(const QJsonObject& state) {
    QStringList readings;
    for (const QJsonValue clock : state["clocks"].toArray()) {
        readings << clock["name"].toString() + ' ' + clock["text"].toString() + ' ' +
                        clock["colour"].toString() + ' ' + clock["label"].toString();
    }
    return readings;
}
// One string per action of its object name, text and enabled flag, so two screens that offer the
// same commands in the same state give equal lists.
QStringList Commands(const QWidget* screen) {
    QStringList commands;
    for (const QAction* action : screen->actions()) {
        commands << action->objectName() + ' ' + action->text() + ' ' +
                        QString::number(action->isEnabled());
    }
    return commands;
}

// A two-side clock screen of "驳论" served on a free port, with a known token.
struct Served : ClockScreenFixture<Form6> {
    // Built from the limits the constructor receives, or the defaults when a test passes none.
    HallServer server;

    // The screen is opened and shown, the token is set, and the screen is handed to the server
    // under its segment name before start. Port 0 lets the system pick a free port, and a failed
    // start ends the whole run with the reason.
    explicit Served(HallServer::Limits limits = {})
        : ClockScreenFixture<Form6>("2", "90", "30"), server(limits) {
        open()->show();
        server.setToken(kToken);
        server.show(screen.get(), QStringLiteral("驳论"));
        QString problem;
        const bool started = server.start(0, &problem);
        if (!started) {
            qFatal("the server did not start: %s", qPrintable(problem));
        }
    }
    // The port the server really bound, needed because it was started on port 0.
    quint16 port() { return server.port(); }
};

}  // namespace

// Each test builds its own Served server and talks to it through HallClient WebSockets, RawPeer
// byte streams or HttpGet requests.
class HallServerTest : public QObject {
    Q_OBJECT

  private slots:
    // The first message arrives on connect and the second after the press; sendPostedEvents makes
    // the press take effect before the wait, and each tick fired after that adds exactly one more
    // message.
    void mirrorGetsTheStateOnConnectAndEveryTick() {
        Served served;
        HallClient mirror(served.port());
        mirror.waitFor(1);
        QCOMPARE(mirror.last()["screen"].toString(), QStringLiteral("Form6"));
        QCOMPARE(mirror.last()["segment"].toString(), QStringLiteral("驳论"));
        QCOMPARE(Readings(mirror.last()), Readings(served.screen.get()));
        served.press(Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        mirror.waitFor(2);
        for (int tick = 0; tick < 3; ++tick) {
            // Counting from the current size waits for the message this tick produces, not one
            // already received.
            const int before = int(mirror.messages.size());
            FireRunningTickers(served.screen.get());
            mirror.waitFor(before + 1);
            QCOMPARE(Readings(mirror.last()), Readings(served.screen.get()));
        }
        // The last message must equal the server's state text itself, not just give equal
        // readings.
        QCOMPARE(mirror.messages.last(), served.server.state());
        // Showing no screen still sends a state, with an empty screen name and no clocks.
        served.server.show(nullptr, {});
        mirror.waitFor(int(mirror.messages.size()) + 1);
        QCOMPARE(mirror.last()["screen"].toString(), QString());
        QVERIFY(mirror.last()["clocks"].toArray().isEmpty());
    }

    // Two copies of the screen: one clicked as the operator clicks, one driven by the remote.
    void aRemoteCommandIsTheClick() {
        Served served;
        Form6 clicked(served.context);
        clicked.show();
        HallClient remote(served.port(), "?token=" + kToken);
        remote.waitFor(1);
        // Left, Right, Command3 and Left are each done by the operator on one copy and sent by the
        // remote to the other; a tick fires both copies' running tickers so they stay in step.
        for (const QString step : {"Left", "tick", "Right", "tick", "Command3", "Left"}) {
            if (step == "tick") {
                FireRunningTickers(&clicked);
                FireRunningTickers(served.screen.get());
            } else {
                OperatorStep(&clicked, step);
                // Waiting until the served state changes makes sure the remote's trigger has been
                // carried out before the two copies are compared.
                const QString stateBefore = served.server.state();
                remote.trigger(step);
                QTRY_VERIFY2(served.server.state() != stateBefore, qPrintable(step));
            }
            QCoreApplication::sendPostedEvents();
            QCOMPARE(Readings(served.screen.get()), Readings(&clicked));
            QCOMPARE(Commands(served.screen.get()), Commands(&clicked));
        }
    }

    void aCommandTheScreenCannotTakeNowIsRefused() {
        Served served;
        HallClient remote(served.port(), "?token=" + kToken);
        remote.waitFor(1);
        QAction* disabled = nullptr;
        // The last disabled action found is used, and the QVERIFY requires a fresh screen to offer
        // at least one.
        for (QAction* action : served.screen->actions()) {
            if (!action->isEnabled()) {
                disabled = action;
            }
        }
        QVERIFY(disabled);
        QSignalSpy triggered(disabled, &QAction::triggered);
        const QStringList shown = Readings(served.screen.get());
        // A disabled action and an unknown command name both get the unavailable error and trigger
        // nothing.
        remote.trigger(disabled->objectName());
        remote.waitFor(2);
        QCOMPARE(remote.lastError(), QStringLiteral("unavailable"));
        remote.trigger("Command99");
        remote.waitFor(3);
        QCOMPARE(remote.lastError(), QStringLiteral("unavailable"));
        // A click does nothing while a dialog waits for the operator; nor does the remote.
        QDialog question;
        // While a modal dialog is open, the remote's Left is refused as well; the spy, the
        // readings and the stopped clock show that nothing ran.
        question.setModal(true);
        question.show();
        remote.trigger("Left");
        remote.waitFor(4);
        QCOMPARE(remote.lastError(), QStringLiteral("unavailable"));
        QCOMPARE(triggered.count(), 0);
        QCOMPARE(Readings(served.screen.get()), shown);
        QVERIFY(!served.screen->clockRunning());
    }

    void withoutTheTokenNothingHappens() {
        Served served;
        // The remote page without a token, or with a wrong one, is answered 403 with an error
        // page, while the right token gets HTML.
        const HttpAnswer refused = HttpGet(served.port(), "/remote");
        QCOMPARE(refused.status, 403);
        QVERIFY(QString::fromUtf8(refused.body).contains("口令无效"));
        QCOMPARE(HttpGet(served.port(), "/remote?token=wrong").status, 403);
        const HttpAnswer page = HttpGet(served.port(), "/remote?token=" + kToken);
        QCOMPARE(page.status, 200);
        QVERIFY(page.contentType.startsWith("text/html"));
        HallClient mirror(served.port());
        // A mirror may connect with no token, but a wrong token is answered forbidden right after
        // the welcome state, hence the wait for a second message.
        HallClient guess(served.port(), "?token=wrong");
        mirror.waitFor(1);
        guess.waitFor(2);
        QCOMPARE(guess.lastError(), QStringLiteral("forbidden"));
        // Neither the tokenless mirror nor the wrong-token client may trigger anything; both get
        // forbidden and the clock stays stopped.
        for (HallClient* client : {&mirror, &guess}) {
            const int before = int(client->messages.size());
            client->trigger("Left");
            client->waitFor(before + 1);
            QCOMPARE(client->lastError(), QStringLiteral("forbidden"));
        }
        QVERIFY(!served.screen->clockRunning());
    }

    void aNewTokenLocksOutTheOldRemotes() {
        Served served;
        HallClient remote(served.port(), "?token=" + kToken);
        HallClient mirror(served.port());
        remote.waitFor(1);
        mirror.waitFor(1);
        // Changing the token closes every remote that joined with the old one, with code 4403 and
        // a forbidden error, and the old token no longer opens the page.
        served.server.setToken("new-token");
        QTRY_COMPARE(remote.closed.count(), 1);
        QCOMPARE(int(remote.socket.closeCode()), 4403);
        QCOMPARE(remote.lastError(), QStringLiteral("forbidden"));
        QCOMPARE(HttpGet(served.port(), "/remote?token=" + kToken).status, 403);
        // A remote with the new token is accepted, and its Left starts the clock.
        HallClient renewed(served.port(), "?token=new-token");
        renewed.waitFor(1);
        renewed.trigger("Left");
        QTRY_VERIFY(served.screen->clockRunning());
        QCOMPARE(mirror.closed.count(), 0);  // the mirror needs no token
    }

    void wrongTokensAreLimitedPerAddress() {
        Served served;
        // Five wrong tokens from one address are each answered 403.
        for (int guess = 0; guess < 5; ++guess) {
            QCOMPARE(HttpGet(served.port(), "/remote?token=guess").status, 403);
        }
        // Past the limit even the right token is not looked at.
        QCOMPARE(HttpGet(served.port(), "/remote?token=" + kToken).status, 429);
        // The WebSocket from the same address is over the limit as well: it gets the welcome and
        // then a too many error.
        HallClient remote(served.port(), "?token=" + kToken);
        remote.waitFor(2);
        QCOMPARE(remote.lastError(), QStringLiteral("too many"));
        // The remote page is told how long to wait before it tries again.
        const int wait = remote.last()["wait"].toInt();
        // The bounds leave room only for the short time the test has run since the limit was
        // reached.
        QVERIFY2(wait > 55 && wait <= 60, qPrintable(QString::number(wait)));
        // A remote refused for too many tries is never authorised, so its trigger is forbidden.
        remote.trigger("Left");
        remote.waitFor(3);
        QCOMPARE(remote.lastError(), QStringLiteral("forbidden"));
        QVERIFY(!served.screen->clockRunning());
    }

    void onlyTheServersOwnPagesAreServed() {
        Served served;
        // The mirror page at / links the script, and both the script and the stylesheet are
        // served.
        const HttpAnswer mirror = HttpGet(served.port(), "/");
        QCOMPARE(mirror.status, 200);
        QVERIFY(mirror.body.contains("/hall.js"));
        QCOMPARE(HttpGet(served.port(), "/hall.js").status, 200);
        QCOMPARE(HttpGet(served.port(), "/hall.css").status, 200);
        // Config files, paths that climb with .. either plainly or percent-encoded, a page name
        // the server does not list, and a plain GET of /ws all get an error status.
        for (const QString path :
             {"/config/main.ini", "/../config/main.ini", "/%2e%2e/config", "/mirror.html", "/ws"}) {
            QVERIFY2(HttpGet(served.port(), path).status >= 400, qPrintable(path));
        }
    }

    void badMessagesAreRefusedAndTheClientKeepsItsState() {
        Served served;
        HallClient remote(served.port(), "?token=" + kToken);
        remote.waitFor(1);
        // Each pair is a text sent and the error expected. Text that is not a JSON object, or a
        // trigger that is not a non-empty string, is malformed. An unknown key, alone or beside a
        // valid trigger, is unknown.
        const QList<QPair<QString, QString>> cases = {
            {"{", "malformed"},
            {"[1]", "malformed"},
            {"\"Left\"", "malformed"},
            {"{\"trigger\": 5}", "malformed"},
            {"{\"trigger\": \"\"}", "malformed"},
            {"{\"press\": \"Left\"}", "unknown"},
            {"{\"trigger\": \"Left\", \"extra\": 1}", "unknown"},
        };
        for (const auto& [text, refusal] : cases) {
            // Counting from the current size ties each refusal to its own reply.
            const int before = int(remote.messages.size());
            remote.send(text);
            remote.waitFor(before + 1);
            QVERIFY2(remote.lastError() == refusal, qPrintable(text));
        }
        remote.socket.sendBinaryMessage("\x01\x02");
        // cases.size() + 2 counts the welcome, one reply per case and the reply to the binary
        // frame; after all of these the clock has not started and the connection is still open.
        remote.waitFor(int(cases.size()) + 2);
        QCOMPARE(remote.lastError(), QStringLiteral("malformed"));
        QVERIFY(!served.screen->clockRunning());
        QCOMPARE(remote.closed.count(), 0);
    }

    void anOversizedMessageClosesOnlyItsClient() {
        Served served;
        HallClient big(served.port(), "?token=" + kToken);
        HallClient other(served.port());
        big.waitFor(1);
        other.waitFor(1);
        // A 10000-character trigger goes over the message size limit; only this client is closed,
        // with kTooBig.
        big.send("{\"trigger\": \"" + QString(10000, 'x') + "\"}");
        QTRY_COMPARE(big.closed.count(), 1);
        QCOMPARE(big.socket.closeCode(), WebSocketClient::kTooBig);
        // The other client still gets the state that follows the press.
        served.press(Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        other.waitFor(2);
        QCOMPARE(Readings(other.last()), Readings(served.screen.get()));
    }

    void aFloodOfMessagesIsRefusedThenClosed() {
        Served served;
        HallClient flood(served.port(), "?token=" + kToken);
        flood.waitFor(1);
        // 200 unknown commands are sent at once. The server answers at most 20 of them as
        // unavailable, then says too many and closes with kPolicyViolated.
        for (int i = 0; i < 200; ++i) {
            flood.send("{\"trigger\": \"Command99\"}");
        }
        QTRY_COMPARE(flood.closed.count(), 1);
        QCOMPARE(flood.socket.closeCode(), WebSocketClient::kPolicyViolated);
        QVERIFY(flood.messages.filter("too many").size() > 0);
        QVERIFY(flood.messages.filter("unavailable").size() <= 20);
    }

    void aFloodOfConnectionsIsRefusedWith503() {
        HallServer::Limits limits;
        // Only four connections are allowed, and the four mirrors take them all.
        limits.connections.connections = 4;
        Served served(limits);
        QList<HallClient*> clients;
        for (int i = 0; i < 4; ++i) {
            clients.append(new HallClient(served.port()));
            clients.last()->waitFor(1);
        }
        // The fifth socket connects, but its request is answered 503; the answer is read once
        // bytes arrive or the socket closes.
        QTcpSocket extra;
        extra.connectToHost(QHostAddress::LocalHost, served.port());
        QVERIFY(extra.waitForConnected(5000));
        extra.write("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
        QTRY_VERIFY(extra.bytesAvailable() > 0 || extra.state() != QAbstractSocket::ConnectedState);
        QVERIFY(extra.readAll().startsWith("HTTP/1.1 503"));
        // Deleting the mirrors frees their places, after which a plain request is served again.
        qDeleteAll(clients);
        QTRY_COMPARE(served.server.clientCount(), 0);
        QCOMPARE(HttpGet(served.port(), "/").status, 200);  // room again
    }

    void slowAndSilentClientsAreDropped() {
        HallServer::Limits limits;
        // Tight limits of 200 for requestMs, 4096 for requestBytes and 50 for pingMs, so each of
        // the three peers below breaks exactly one of them.
        limits.connections.requestMs = 200;
        limits.connections.requestBytes = 4096;
        limits.pingMs = 50;
        Served served(limits);
        QTcpSocket unfinished, endless, silent;
        for (QTcpSocket* socket : {&unfinished, &endless, &silent}) {
            socket->connectToHost(QHostAddress::LocalHost, served.port());
            QVERIFY(socket->waitForConnected(5000));
        }
        unfinished.write("GET / HTTP/1.1\r\nHost: x\r\n");  // and never the end
        // endless sends 8000 header bytes, past the 4096 allowed, while unfinished never ends its
        // headers.
        endless.write("GET / HTTP/1.1\r\nX-Long: " + QByteArray(8000, 'a'));
        // A WebSocket that never reads and never answers a ping.
        silent.write(
            "GET /ws HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        // Only the completed WebSocket handshake counts as a client; the two unfinished HTTP
        // requests do not.
        QTRY_COMPARE(served.server.clientCount(), 1);
        for (QTcpSocket* socket : {&unfinished, &endless, &silent}) {
            // Each peer is dropped within five seconds: two for their requests, and the silent one
            // for not answering pings.
            QTRY_COMPARE_WITH_TIMEOUT(socket->state(), QAbstractSocket::UnconnectedState, 5000);
        }
        QCOMPARE(served.server.clientCount(), 0);
        HallClient mirror(served.port());
        mirror.waitFor(1);  // the server goes on serving
    }

    // What a request gets at once, however it is built.
    void answers_data() {
        // Each row holds raw request bytes, the status the server must send, and how many answers
        // with that status are expected.
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<int>("count");
        const QByteArray end = " HTTP/1.1\r\nHost: x\r\n\r\n";
        // 70000 bytes is past 64 KB, so a long path gets 414 and long headers get 431.
        AddRow("an address over 64 KB", "GET /" + QByteArray(70000, 'a') + end, QByteArray("414"),
               1);
        AddRow("headers over 64 KB", "GET / HTTP/1.1\r\nX-Long: " + QByteArray(70000, 'a'),
               QByteArray("431"), 1);
        // A handshake without Connection: Upgrade gets 400, an Origin of another site gets 403,
        // and a GET that carries a body gets 413.
        AddRow("a handshake without Connection: Upgrade",
               QByteArray("GET /ws HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\n\r\n"),
               QByteArray("400"), 1);
        AddRow("a handshake from another site's page",
               QByteArray("GET /ws HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\n"
                          "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                          "Sec-WebSocket-Version: 13\r\nOrigin: http://evil.example\r\n\r\n"),
               QByteArray("403"), 1);
        AddRow("a request that carries a body",
               QByteArray("GET / HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello"),
               QByteArray("413"), 1);
        // 100 requests in one write must yield exactly 100 answers of 200, so no request is
        // answered twice or skipped.
        AddRow("100 pipelined requests, each byte counted once",
               QByteArray("GET /hall.css" + end).repeated(100), QByteArray("200"), 100);
    }
    void answers() {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, status);
        QFETCH(int, count);
        Served served;
        RawPeer peer(served.port());
        peer.socket.write(request);
        QByteArray received;
        // Reading stops once enough answers with that status are in, or the peer is closed.
        const auto answered = [&] {
            received += peer.socket.readAll();
            return received.count("HTTP/1.1 " + status) >= count || peer.closed();
        };
        QTRY_VERIFY_WITH_TIMEOUT(answered(), 5000);
        // A last read catches late bytes; then every status line must carry that status, and no
        // CORS header may appear.
        received += peer.socket.readAll();
        QCOMPARE(received.count("HTTP/1.1 " + status), count);
        QCOMPARE(received.count("HTTP/1.1 "), count);
        QVERIFY(!received.contains("Access-Control-Allow-Origin"));
    }

    // A page of another site gets nothing: no handshake, no remote page, and its wrong tokens
    // spend none of the operator's tries. The server's own pages are let in.
    void onlyTheServersOwnPagesConnect() {
        Served served;
        const QByteArray port = QByteArray::number(served.port());
        // Eight handshakes with a foreign Origin and eight cross-site page requests with a wrong
        // token exceed the five wrong tries the limit allows. The right token still works
        // afterwards, so none of these tries was counted.
        for (int guess = 0; guess < 8; ++guess) {
            RawPeer foreign(served.port());
            foreign.handshake("/ws?token=guess", "http://evil.example:" + port);
            const QByteArray refused = foreign.answer();
            QVERIFY2(refused.startsWith("HTTP/1.1 403"), refused.left(300).constData());
            RawPeer page(served.port());
            page.socket.write(
                "GET /remote?token=guess HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                "Sec-Fetch-Site: cross-site\r\n\r\n");
            QVERIFY(page.answer().startsWith("HTTP/1.1 403"));
        }
        for (const QByteArray& origin :
             {"http://127.0.0.1:" + port, "http://[::1]:" + port, "http://localhost:" + port}) {
            RawPeer own(served.port());
            own.handshake("/ws", origin);
            QVERIFY2(own.answer().startsWith("HTTP/1.1 101"), origin.constData());
        }
        RawPeer otherPort(served.port());
        otherPort.handshake("/ws", "http://127.0.0.1:1");
        QVERIFY(otherPort.answer().startsWith("HTTP/1.1 403"));
        HallClient remote(served.port(), "?token=" + kToken);
        remote.waitFor(1);
        remote.trigger("Left");
        QTRY_VERIFY(served.screen->clockRunning());
        // No error follows the remote's Left.
        QCOMPARE(remote.lastError(), QString());
    }

    // A token the operator typed with "+", "&", "%" or "#" works once percent-encoded, as the
    // console puts it in the address.
    void aTokenWithSignsWorksEncoded() {
        Served served;
        // The token holds signs that mean something in a query; QUrl::toPercentEncoding makes it
        // reach the server whole.
        const QString token = QStringLiteral("a+b&c%d#e f");
        served.server.setToken(token);
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(token));
        QCOMPARE(HttpGet(served.port(), "/remote?token=" + encoded).status, 200);
        HallClient remote(served.port(), "?token=" + encoded);
        remote.waitFor(1);
        remote.trigger("Left");
        QTRY_VERIFY(served.screen->clockRunning());
        // Left unencoded, the & ends the token parameter, so only part of the token reaches the
        // check and the page is refused.
        QCOMPARE(HttpGet(served.port(), "/remote?token=a b&c%25d").status, 403);
    }

    // Peers that send without reading: the pongs or replies they leave unread are held only up
    // to the limit, then they are dropped. A mirror that reads is served on.
    void floodsThatDoNotReadAreDropped_data() {
        QTest::addColumn<bool>("webSocket");
        QTest::addColumn<QByteArray>("unit");
        // A client ping frame with opcode 0x9 and 125 bytes, the most a WebSocket control frame
        // may carry; its pongs are never read by the peer.
        AddRow("pings, no pong read", true, ClientFrame(0x9, QByteArray(125, 'p')));
        AddRow("pipelined requests, no reply read", false,
               QByteArray("GET /hall.js HTTP/1.1\r\nHost: x\r\n\r\n"));
    }
    void floodsThatDoNotReadAreDropped() {
        QFETCH(bool, webSocket);
        QFETCH(QByteArray, unit);
        HallServer::Limits limits;
        // Only what is left unread may end these peers: not what they send, not their time.
        limits.connections.requestBytes = qint64(1) << 30;
        limits.connections.requestMs = 60000;
        Served served(limits);
        HallClient mirror(served.port());
        mirror.waitFor(1);
        served.press(Qt::LeftButton);
        // The press's own state must be in before the flood, or it could pass for the tick's.
        QTRY_COMPARE(Readings(mirror.last()), Readings(served.screen.get()));
        RawPeer peer(served.port());
        // A one-byte read buffer stops the peer reading, so the server's answers pile up.
        peer.socket.setReadBufferSize(1);  // it reads nothing past its first byte
        if (webSocket) {
            peer.handshake("/ws");
            QTRY_COMPARE(served.server.clientCount(), 2);
        }
        // On a still screen: no new state goes out that could find the peer behind.
        const QByteArray batch = unit.repeated(64 * 1024 / unit.size());
        for (int batches = 0; batches < 1000 && !peer.closed(); ++batches) {
            peer.socket.write(batch);
            peer.socket.flush();
            QCoreApplication::processEvents();
        }
        QTRY_VERIFY_WITH_TIMEOUT(peer.closed(), 5000);
        // Only the flooding peer is gone, and the mirror still receives the next tick's state.
        QTRY_COMPARE(served.server.clientCount(), 1);
        FireRunningTickers(served.screen.get());
        QTRY_COMPARE(Readings(mirror.last()), Readings(served.screen.get()));
    }

    // Every place taken by a few addresses: a newcomer from one of them waits, the operator's
    // remote from another address takes the place of the busiest one's oldest connection, and
    // keeps it.
    void theOperatorGetsInWhenTheHallIsFull() {
        HallServer::Limits limits;
        // Four places in all, and three per address.
        limits.connections.connections = 4;
        limits.connections.connectionsPerAddress = 3;
        Served served(limits);
        QList<RawPeer*> crowd;
        // Two peers from each of two addresses fill all four places.
        for (const char* from : {"127.0.0.2", "127.0.0.2", "127.0.0.3", "127.0.0.3"}) {
            crowd.append(new RawPeer(served.port(), QHostAddress(from)));
            crowd.last()->handshake("/ws");
            const QByteArray welcomed = crowd.last()->answer();
            QVERIFY2(welcomed.startsWith("HTTP/1.1 101"), welcomed.left(300).constData());
        }
        // Another peer from an address holding two places gets 503: the hall is full, though that
        // address is under its own limit of three.
        RawPeer more(served.port(), QHostAddress("127.0.0.3"));
        more.handshake("/ws");
        QVERIFY(more.answer().startsWith("HTTP/1.1 503"));

        // The remote with the token, from a new address, is let in, and exactly one crowd
        // connection is closed to make room.
        RawPeer remote(served.port(), QHostAddress("127.0.0.4"));
        remote.handshake("/ws?token=" + kToken.toLatin1());
        QVERIFY(remote.answer().startsWith("HTTP/1.1 101"));
        QTRY_VERIFY(std::count_if(crowd.cbegin(), crowd.cend(),
                                  [](const RawPeer* p) { return p->closed(); }) == 1);
        remote.socket.write(ClientFrame(0x1, R"({"trigger": "Left"})"));
        QTRY_VERIFY(served.screen->clockRunning());
        // A crowd that comes back takes no place from the kept remote.
        for (const char* from : {"127.0.0.2", "127.0.0.3", "127.0.0.5"}) {
            // Each returning peer's answer is only drained; what matters is that the remote stays
            // open afterwards.
            RawPeer again(served.port(), QHostAddress(from));
            again.handshake("/ws");
            again.answer();
        }
        QVERIFY(!remote.closed());
        qDeleteAll(crowd);
    }

    void stoppingClosesTheClientsAndAPortInUseIsSaid() {
        Served served;
        HallClient mirror(served.port());
        mirror.waitFor(1);
        HallServer second;
        QString problem;
        // A second server on a port already in use fails, stays stopped, and its problem text
        // names the port.
        QVERIFY(!second.start(served.port(), &problem));
        QVERIFY(!second.isRunning());
        QCOMPARE(problem, QStringLiteral("端口 %1 已被其他程序占用").arg(served.port()));
        // stop closes the connected WebSockets with kGoingAway.
        served.server.stop();
        QTRY_COMPARE(mirror.closed.count(), 1);
        QCOMPARE(mirror.socket.closeCode(), WebSocketClient::kGoingAway);
        QVERIFY(!served.server.isRunning());
    }

    // The server goes with clients of every kind still there: those with a WebSocket are told
    // it goes away, the others are closed, and nothing waits for any of them.
    void destroyingTheServerWithClientsConnected() {
        // A unique_ptr lets the test destroy the server with reset while the clients live on.
        auto served = std::make_unique<Served>();
        const quint16 port = served->port();
        HallClient mirror(port);
        HallClient remote(port, "?token=" + kToken);
        RawPeer unread(port);
        unread.socket.setReadBufferSize(1);
        unread.handshake("/ws");
        RawPeer halfway(port);
        // halfway never finishes its request, so it stays a plain connection; clientCount counts
        // only the three WebSockets here.
        halfway.socket.write("GET / HTTP/1.1\r\nHost: x\r\n");
        mirror.waitFor(1);
        remote.waitFor(1);
        QTRY_COMPARE(served->server.clientCount(), 3);
        // Destruction must not wait for any client, and the WebSockets are sent kGoingAway.
        served.reset();
        for (HallClient* client : {&mirror, &remote}) {
            QTRY_COMPARE(client->closed.count(), 1);
            QCOMPARE(client->socket.closeCode(), WebSocketClient::kGoingAway);
        }
        unread.socket.setReadBufferSize(0);  // it reads again, and so sees the end
        for (RawPeer* peer : {&unread, &halfway}) {
            QTRY_VERIFY(peer->closed());
        }
    }

    // The network has a thread of its own: while the window's thread is busy and does not come
    // back to its events, a page, the state and a WebSocket's welcome are still served.
    void theNetworkAnswersWhileTheWindowIsBusy() {
        Served served;
        const quint16 port = served.port();
        const QByteArray state = served.server.state().toUtf8();
        // Each answer ends with the state: the body of GET /state, the welcome's text frame.
        auto answered = std::async(std::launch::async, [port, state] {
            const auto ask = [&](const QByteArray& request) {
                QTcpSocket peer;
                peer.connectToHost(QHostAddress::LocalHost, port);
                peer.waitForConnected(5000);
                peer.write(request);
                QByteArray got;
                // Reads until the bytes end with the state text, or until 5000 ms pass with
                // nothing new.
                while (!got.endsWith(state) && peer.waitForReadyRead(5000)) {
                    got += peer.readAll();
                }
                return got;
            };
            return QList<QByteArray>{
                ask("GET /state HTTP/1.1\r\nHost: x\r\n\r\n"),
                ask("GET /ws HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\n"
                    "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                    "Sec-WebSocket-Version: 13\r\n\r\n")};
        });
        // Not one event of this thread runs until both are in.
        QCOMPARE(answered.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        const QList<QByteArray> answers = answered.get();
        // The page must answer 200 and the handshake 101, and each answer must end with the state.
        for (const auto& [answer, status] :
             {std::pair(answers[0], "HTTP/1.1 200"), std::pair(answers[1], "HTTP/1.1 101")}) {
            QVERIFY2(answer.startsWith(status) && answer.endsWith(state),
                     answer.left(300).constData());
        }
    }

    void qrCodeHasItsFinderPatternsAndQuietZone() {
        const QImage code =
            QrCodeImage("http://192.168.1.20:8640/remote?token=abcdefghijklmnopqrstuv");
        QVERIFY(!code.isNull());
        QCOMPARE(code.width(), code.height());
        // QR versions are 21 plus 4 per step modules wide, and 8 is a quiet zone of four on each
        // side, so at one pixel per module the width minus 29 is a multiple of 4.
        QCOMPARE((code.width() - 8 - 21) % 4, 0);  // a QR version's size, with the quiet zone
        const auto dark = [&](int x, int y) { return code.pixelColor(x, y) == Qt::black; };
        // far is the last pixel before the right and bottom quiet zone, just as (4,4) is the first
        // pixel inside the top-left.
        const int far = code.width() - 5;
        for (const QPoint corner : {QPoint(4, 4), QPoint(far, 4), QPoint(4, far)}) {
            QVERIFY(dark(corner.x(), corner.y()));
        }
        QVERIFY(!dark(far, far));  // no finder pattern in the fourth corner
        // (0,0) and (3,3) lie in the light quiet zone.
        QVERIFY(!dark(0, 0) && !dark(3, 3));
    }
};

QTEST_MAIN(HallServerTest)
#include "test_hall_server.moc"
