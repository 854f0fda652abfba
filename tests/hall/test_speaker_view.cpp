// The speaker view: the lectern's page, its state over the hall's WebSocket (which clock counts,
// which times the whole segment, the operator's message) and the page as headless Chromium
// renders it.

#include <QJsonArray>
#include <QRegularExpression>
#include <QtTest>

#include "hall/hall_server.h"
#include "hall/screen_snapshot.h"
#include "hall_client.h"
#include "support/clock_screen_fixture.h"
#include "support/data_rows.h"
#include "support/rendered_page.h"
#include "timing/per_speech_countdown.h"
#include "timing/question_answer_countdown.h"
#include "timing/two_side_countdown.h"

namespace {

// A question-and-answer clock screen served on a free port: 3 minutes in all, 30 s a question,
// 3 s an answer.
struct Lectern : ClockScreenFixture<Form5> {
    HallServer server;

    explicit Lectern(const HallServer::Pages& pages = {})
        : ClockScreenFixture<Form5>("1", "180", "30") {
        setTurnLimits("30", "3", "", "", "");
        open()->show();
        // The browser takes seconds of wall time to load the page, while the test's event loop
        // runs: the clocks move only on the ticks the test fires.
        QList<SecondTicker*> tickers = screen->findChildren<SecondTicker*>();
        tickers << screen->overtimeTicker();
        for (SecondTicker* ticker : tickers) {
            ticker->setPeriod(24 * 3600 * 1000);
        }
        server.setPages(pages);
        server.show(screen.get(), QStringLiteral("自由辩论"));
        if (!server.start(0)) {
            qFatal("the server did not start");
        }
    }
    QString url(const QString& path = QStringLiteral("/speaker")) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server.port()).arg(path);
    }
    void step(const QString& what) {
        if (what == QLatin1String("second")) {
            FireRunningTickers(screen.get());
        } else if (what == QLatin1String("over")) {
            screen->overtimeTicker()->fire();
        } else {
            OperatorStep(screen.get(), what);
        }
        QCoreApplication::sendPostedEvents();
    }
};

// Each clock of `state` as "Label5 running", "Label2 running total", "Label4".
QString Counting(const QJsonObject& state) {
    QStringList clocks;
    for (const QJsonValue clock : state["clocks"].toArray()) {
        QString reading = clock["name"].toString();
        for (const char* flag : {"running", "total"}) {
            if (clock[flag].toBool()) {
                reading += QLatin1Char(' ') + QLatin1String(flag);
            }
        }
        clocks << reading;
    }
    return clocks.join(", ");
}

template <typename Screen>
QString CountingAfter(const QStringList& steps) {
    ClockScreenFixture<Screen> fixture("1", "180", "30");
    fixture.setTurnLimits("30", "40", "60", "60", "90");
    Screen* screen = fixture.open();
    screen->show();
    for (const QString& step : steps) {
        OperatorStep(screen, step);
    }
    return Counting(ScreenSnapshot(screen, {}));
}

// The opening tag of the element with `id` in `dom`; empty when there is none.
QString TagWithId(const QString& dom, const QString& id) {
    const QRegularExpression tag(
        QStringLiteral("<[a-z]+ [^>]*id=\"%1\"[^>]*>").arg(QRegularExpression::escape(id)));
    return tag.match(dom).captured();
}
// The opening tag of the box that holds the clock `name`.
QString BoxOf(const QString& dom, const QString& name) {
    const QRegularExpression box(
        QStringLiteral("(<div class=\"clock-box[^>]*>)<div class=\"clock\"[^>]* id=\"clock-%1\"")
            .arg(name));
    return box.match(dom).captured(1);
}

QString MessageText(const QJsonObject& state) {
    return state.value("message").toObject().value("text").toString();
}

using Counted = std::function<QString()>;

}  // namespace

Q_DECLARE_METATYPE(Counted)

class SpeakerViewTest : public QObject {
    Q_OBJECT

  private slots:
    // What says which clock the speaker is on: a clock counts while its ticks run, and the
    // clock of the whole segment is told from the turn clocks beside it.
    void theStateSaysWhichClockCounts_data() {
        QTest::addColumn<Counted>("counted");
        QTest::addColumn<QString>("expected");
        AddRow("two sides, standing", Counted([] { return CountingAfter<Form6>({}); }),
               QStringLiteral("Label4, Label5"));
        AddRow("two sides, the second speaking", Counted([] {
                   return CountingAfter<Form6>({"Left", "Right"});
               }),
               QStringLiteral("Label4, Label5 running"));
        AddRow("a question", Counted([] { return CountingAfter<Form5>({"Left"}); }),
               QStringLiteral("Label4 running, Label5, Label2 running total"));
        AddRow("an answer, paused", Counted([] {
                   return CountingAfter<Form5>({"Right", "Command2"});
               }),
               QStringLiteral("Label4, Label5, Label2 total"));
        AddRow("a speech", Counted([] { return CountingAfter<Form22>({"Command3"}); }),
               QStringLiteral("Label1 running, Label2 running total"));
    }
    void theStateSaysWhichClockCounts() {
        QFETCH(Counted, counted);
        QFETCH(QString, expected);
        QCOMPARE(counted(), expected);
    }

    // The message goes to every page with the state, as sent: with its time, replaced, and
    // gone once cleared; a page that comes later gets it at once.
    void theMessageTravelsWithTheState() {
        Lectern lectern;
        HallClient page(lectern.server.port());
        page.waitFor(1);
        QVERIFY(!page.last().contains("message"));
        const QDateTime at = QDateTime::fromString("2026-12-11T09:30:05.250Z", Qt::ISODateWithMs);
        lectern.server.showMessage({QStringLiteral("<b>请注意时间</b>"), at});
        page.waitFor(2);
        QCOMPARE(page.last()["message"].toObject(),
                 QJsonObject({{"text", "<b>请注意时间</b>"}, {"since", 1796981405250.0}}));
        HallClient later(lectern.server.port());
        later.waitFor(1);
        QCOMPARE(MessageText(later.last()), QStringLiteral("<b>请注意时间</b>"));
        lectern.server.showMessage({});
        page.waitFor(3);
        QVERIFY(!page.last().contains("message"));
        QCOMPARE(page.last()["screen"].toString(), QStringLiteral("Form5"));
        // The same message with no screen up: the lectern still reads it.
        lectern.server.showMessage({QStringLiteral("请尽快总结"), at});
        lectern.server.show(nullptr, {});
        QTRY_COMPARE(page.last()["screen"].toString(), QString());
        QCOMPARE(MessageText(page.last()), QStringLiteral("请尽快总结"));
    }

    // The lectern's page is the hall server's own, for everyone, like the mirror; a server of
    // other pages (the board's) has none.
    void theSpeakerPageIsServed() {
        Lectern lectern;
        const HttpAnswer page = HttpGet(lectern.server.port(), "/speaker");
        QCOMPARE(page.status, 200);
        QVERIFY(page.contentType.startsWith("text/html"));
        QVERIFY(page.body.contains("/hall.js") && page.body.contains("/speaker.css"));
        QCOMPARE(HttpGet(lectern.server.port(), "/speaker.css").status, 200);
        QCOMPARE(HttpGet(lectern.server.port(), "/speaker.html").status, 404);
        QCOMPARE(HttpGet(lectern.server.port(), "/speaker/").status, 404);

        HallServer::Pages board{QStringLiteral("board.html"), {}, {}, {}, {}};
        Lectern other(board);
        QCOMPARE(HttpGet(other.server.port(), "/speaker").status, 404);
        QCOMPARE(HttpGet(other.server.port(), "/").status, 200);
    }

    // In a browser: the answer that runs is the big clock, first, with its caption; the other
    // clocks follow in the projector's order; the message is a band, its markup shown as text.
    void thePageShowsTheRunningTurnFirstAndTheMessage() {
        if (const char* why = WhyNoBrowser()) {
            QSKIP(why);
        }
        Lectern lectern;
        lectern.step("Right");
        lectern.step("second");
        const QString markup = QStringLiteral("<b>请注意时间</b><img src=x onerror=alert(1)>");
        lectern.server.showMessage({markup, QDateTime::currentDateTimeUtc()});
        const QString dom = RenderedPage(lectern.url());
        QVERIFY2(dom.contains("clock-Label5"), qPrintable(dom.left(3000)));
        const qsizetype answer = dom.indexOf("clock-Label5"),
                        question = dom.indexOf("clock-Label4"), total = dom.indexOf("clock-Label2");
        QVERIFY(answer < question && question < total);
        QVERIFY2(BoxOf(dom, "Label5").contains(" primary"), qPrintable(BoxOf(dom, "Label5")));
        QVERIFY(BoxOf(dom, "Label5").contains("data-label=\"一次回答剩余时间\""));
        QVERIFY(!BoxOf(dom, "Label4").contains(" primary"));
        QVERIFY(dom.contains(">2s</div>"));  // the answer's clock, one second down
        QVERIFY(dom.contains(">2分59秒</div>"));
        const QString band = TagWithId(dom, "message");
        QVERIFY2(!band.isEmpty() && !band.contains("hidden"), qPrintable(band));
        QVERIFY(dom.contains(
            band + "&lt;b&gt;请注意时间&lt;/b&gt;&lt;img src=x onerror=alert(1)&gt;</div>"));
        QVERIFY(!dom.contains("<b>"));
        QVERIFY(!dom.contains("<img"));
        QVERIFY(dom.contains("<h1 id=\"segment\" class=\"segment\">自由辩论</h1>"));
    }

    // Over time the count stands in red under the turn's clock, which stays first; without a
    // message there is no band, and with no clock screen up the page waits.
    void thePageShowsOverTimeAndNoBandWithoutAMessage() {
        if (const char* why = WhyNoBrowser()) {
            QSKIP(why);
        }
        Lectern lectern;
        for (const char* step : {"Right", "second", "second", "second", "over", "over"}) {
            lectern.step(step);
        }
        const QJsonObject state = QJsonDocument::fromJson(lectern.server.state().toUtf8()).object();
        QCOMPARE(Counting(state), QStringLiteral("Label4, Label5, Label2 running total"));
        const int over = state["clocks"][1]["overtime"].toInt();
        QVERIFY(over > 0);
        const QString dom = RenderedPage(lectern.url());
        // The answer counts no more, and is still the speaker's: first, ringed, its count shown.
        const QString box = BoxOf(dom, "Label5");
        QVERIFY2(box.contains(" primary") && box.contains(" over") &&
                     box.contains(QStringLiteral("data-overtime=\"超时 %1秒\"").arg(over)),
                 qPrintable(box + dom.left(3000)));
        QVERIFY(dom.indexOf("clock-Label5") < dom.indexOf("clock-Label4"));
        QVERIFY(!BoxOf(dom, "Label4").contains(" over"));
        QVERIFY(TagWithId(dom, "message").contains("hidden"));

        lectern.server.show(nullptr, {});
        const QString idle = RenderedPage(lectern.url());
        QVERIFY2(!TagWithId(idle, "idle").contains("hidden"), qPrintable(idle.left(3000)));
        QVERIFY(TagWithId(idle, "clocks").contains("hidden"));
    }
};

QTEST_MAIN(SpeakerViewTest)
#include "test_speaker_view.moc"
