// The operator's message to the speaker, from the console's "讲台消息" box on a laptop with a
// projector: how long a message stays, that it is shown as typed everywhere, that the console's
// keys stay live but for the time the operator types it, and that the projected screen shows it
// only when the operator asked for that.

#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/message_to_speaker.h"
#include "console/operator_console.h"
#include "console/speaker_message_panel.h"
#include "foundation/paths.h"
#include "foundation/profile_store.h"
#include "foundation/screen_roles.h"
#include "foundation/widgets/plain_labels.h"
#include "hall/screen_snapshot.h"
#include "support/data_rows.h"
#include "support/real_program.h"
#include "tools/dev_support/two_screens.h"

namespace {

// The screen as the hall sees it. Drawn once before: the first drawing of large glyphs is not
// the same to the pixel as the ones after it.
QImage Picture(QWidget* screen) {
    screen->grab();
    return screen->grab().toImage();
}

struct MessageRun : RealProgram {
    MessageToSpeaker message{dir.path()};
    std::unique_ptr<OperatorConsole> console;

    MessageRun() {
        QObject::connect(&navigator, &ScreenNavigator::audienceScreenChanged, &message,
                         &MessageToSpeaker::follow);
        message.follow(navigator.audienceScreen());
        console = std::make_unique<OperatorConsole>(context, navigator, nullptr, nullptr, nullptr,
                                                    nullptr, &message);
        console->showWhenTwoScreens();
        QCoreApplication::sendPostedEvents();
    }
    ~MessageRun() { DeleteWindows(console.get()); }

    // The operator's keyboard: to the console's window, and there to whatever has the focus.
    void key(int key) {
        if (QApplication::activeWindow() != console.get()) {
            QApplication::setActiveWindow(console.get());
            QVERIFY(QTest::qWaitForWindowActive(console.get()));
        }
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : console.get(), Qt::Key(key));
        QCoreApplication::sendPostedEvents();
    }
    // Letters as keys; Chinese as an input method commits it.
    void type(const QString& text) {
        QWidget* focus = QApplication::focusWidget();
        if (text == QString::fromLatin1(text.toLatin1())) {
            QTest::keyClicks(focus, text);
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(focus, &commit);
        }
        QCoreApplication::sendPostedEvents();
    }
    template <typename T>
    T* on(const QString& name) const {
        return console->findChild<T*>(name);
    }
    QLineEdit* line() const { return on<QLineEdit>("SpeakerMessageLine"); }
    QString shown() const { return on<QLabel>("SpeakerMessageShown")->text(); }
    FullScreenWindow* audience() const { return navigator.audienceScreen(); }
    bool running() const { return audience() && audience()->clockRunning(); }
    QLabel* band() const {
        QLabel* band = audience() ? audience()->findChild<QLabel*>("MessageBand") : nullptr;
        return band && band->isVisible() ? band : nullptr;
    }
    // What the operator does, one step: "send:<text>" types and sends, "quick:<n>" presses a
    // quick message, "clear", "launch" (segment 3, "驳论"), "transition" (segment 3 through its
    // transition picture, left standing), "enter" (from the transition to the clock), "back".
    void step(const QString& what) {
        if (what.startsWith("send:")) {
            QTest::mouseClick(line(), Qt::LeftButton);
            type(what.mid(5));
            key(Qt::Key_Return);
        } else if (what.startsWith("quick:")) {
            on<QPushButton>("SpeakerMessageQuick" + what.mid(6))->click();
        } else if (what == "clear") {
            on<QPushButton>("SpeakerMessageClear")->click();
        } else if (what == "launch" || what == "transition") {
            WriteProfileString(SegmentProfilePath(dir.path(), 3), kConfigSection,
                               QStringLiteral("使用过场图片"), what == "launch" ? "0" : "1");
            key(Qt::Key_3);
        } else if (what == "enter") {
            on<QPushButton>("Command1")->click();  // the transition's only command
        } else if (what == "back") {
            key(Qt::Key_Escape);
        }
        QCoreApplication::sendPostedEvents();
    }
};

}  // namespace

class SpeakerMessagesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::screens().size(), 2); }

    // A message stays until it is replaced or cleared, or another segment is launched.
    void aMessageStaysUntilReplacedClearedOrTheNextLaunch_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("screen");
        AddRow("replaced by the next", QStringList{"launch", "send:请注意仪态", "quick:2"},
               QStringLiteral("请尽快总结"), QStringLiteral("Form6"));
        AddRow("cleared", QStringList{"launch", "quick:1", "clear"}, QString(),
               QStringLiteral("Form6"));
        AddRow("kept back on the main screen", QStringList{"launch", "quick:3", "back"},
               QStringLiteral("时间到，请停止发言"), QStringLiteral("Form4"));
        AddRow("cleared by the next launch", QStringList{"launch", "quick:3", "back", "launch"},
               QString(), QStringLiteral("Form6"));
        AddRow("sent between segments, cleared by the launch", QStringList{"quick:1", "launch"},
               QString(), QStringLiteral("Form6"));
        AddRow("sent on the transition, kept on its clock",
               QStringList{"transition", "quick:1", "enter"}, QStringLiteral("请注意时间"),
               QStringLiteral("Form6"));
        AddRow("a launch through the transition clears",
               QStringList{"launch", "quick:1", "back", "transition"}, QString(),
               QStringLiteral("Form15"));
    }
    void aMessageStaysUntilReplacedClearedOrTheNextLaunch() {
        QFETCH(QStringList, steps);
        QFETCH(QString, left);
        QFETCH(QString, screen);
        MessageRun run;
        for (const QString& step : steps) {
            run.step(step);
        }
        QTRY_COMPARE(run.audience()->objectName(), screen);
        QCOMPARE(run.message.message().text, left);
        QCOMPARE(run.shown(), left.isEmpty() ? QStringLiteral("（无消息）")
                                             : QStringLiteral("发言人看到：") + left);
        QCOMPARE(run.on<QPushButton>("SpeakerMessageClear")->isEnabled(), !left.isEmpty());
        const QJsonObject state = ScreenSnapshot(run.audience(), {}, run.message.message());
        QCOMPARE(state.contains("message"), !left.isEmpty());
    }

    // Typed markup is text on the console, on the projector and in the hall's state; a long
    // message is cut at 200 characters, not refused.
    void aMessageIsShownAsTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        const QString markup =
            QStringLiteral("<b>请</b><font color=red>注意</font><img src=x.png>");
        AddRow("markup", markup, markup);
        AddRow("250 characters", QString(250, QChar(u'长')), QString(200, QChar(u'长')));
    }
    void aMessageIsShownAsTyped() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        MessageRun run;
        run.step("launch");
        run.on<QCheckBox>("SpeakerMessageOnProjector")->click();
        run.step("send:" + typed);
        QCOMPARE(run.message.message().text, shown);
        auto* label = run.on<QLabel>("SpeakerMessageShown");
        QCOMPARE(label->text(), QStringLiteral("发言人看到：") + shown);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QLabel* band = run.band();
        QVERIFY(band);
        QCOMPARE(band->text(), shown);
        QCOMPARE(band->textFormat(), Qt::PlainText);
        QCOMPARE(ScreenSnapshot(run.audience(), {}, run.message.message())
                     .value("message")
                     .toObject()
                     .value("text")
                     .toString(),
                 shown);
        QCOMPARE(run.line()->text(), QString());  // ready for the next one
    }

    // Space, the arrows and R drive the clock whatever of the box was pressed; while the
    // operator types a message they are its letters, and sending gives them back.
    void theKeysStayLiveButWhileTheMessageIsTyped() {
        MessageRun run;
        run.step("launch");
        run.on<QPushButton>("SpeakerMessageQuick1")->click();
        run.key(Qt::Key_Left);
        QVERIFY(run.running());
        run.key(Qt::Key_Space);  // pauses
        QVERIFY(!run.running());

        QTest::mouseClick(run.line(), Qt::LeftButton);
        run.type(QStringLiteral("r 1"));
        for (const int key : {Qt::Key_Space, Qt::Key_Left, Qt::Key_Right, Qt::Key_R}) {
            run.key(key);
        }
        QVERIFY(!run.running());
        QCOMPARE(run.audience()->objectName(), QStringLiteral("Form6"));
        QCOMPARE(run.line()->text(), QStringLiteral("r 1 r"));
        QCOMPARE(run.message.message().text, QStringLiteral("请注意时间"));

        run.key(Qt::Key_Return);
        QCOMPARE(run.message.message().text, QStringLiteral("r 1 r"));
        run.key(Qt::Key_Right);
        QVERIFY(run.running());

        // Esc leaves the line without sending what it holds.
        QTest::mouseClick(run.line(), Qt::LeftButton);
        run.type(QStringLiteral("未发送"));
        run.key(Qt::Key_Escape);
        QCOMPARE(run.audience()->objectName(), QStringLiteral("Form6"));
        QCOMPARE(run.message.message().text, QStringLiteral("r 1 r"));
        run.key(Qt::Key_Space);
        QVERIFY(!run.running());
    }

    // Off, as it is on a new machine, the projected screen is exactly as without a message;
    // on, the band stands at its bottom, goes with the message to the next screen, and leaves
    // the screen as it was once taken off.
    void theProjectorShowsTheMessageOnlyWhenAskedTo() {
        MessageRun run;
        run.step("launch");
        FullScreenWindow* clock = run.audience();
        auto* option = run.on<QCheckBox>("SpeakerMessageOnProjector");
        QVERIFY(!option->isChecked());
        const QImage before = Picture(clock);
        run.step("quick:1");
        QCoreApplication::sendPostedEvents();
        QVERIFY(!run.band());
        QCOMPARE(Picture(clock), before);

        option->click();
        QCOMPARE(ReadProfileString(AppPath(run.dir.path(), kDisplayProfile), kConfigSection,
                                   kMessageOnProjectorKey),
                 QStringLiteral("1"));
        QLabel* band = run.band();
        QVERIFY(band);
        QCOMPARE(band->text(), QStringLiteral("请注意时间"));
        QCOMPARE(band->geometry().bottom(), clock->rect().bottom());
        QCOMPARE(band->width(), clock->width());
        QVERIFY(band->height() <= clock->height() / 3);
        // The buttons a strip reveals there stand over it.
        const QObjectList stack = clock->children();
        QVERIFY(stack.indexOf(clock->findChild<QPushButton*>("Command1")) > stack.indexOf(band));
        QVERIFY(Picture(clock) != before);
        // The band takes no press: what is under it takes it, and the side starts as before.
        const QPoint at(band->x() + 10, band->geometry().center().y());
        QWidget* under = clock->childAt(at);
        QVERIFY(under && under != band);
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(clock, at));
        QVERIFY(run.running());
        run.key(Qt::Key_Space);

        run.step("back");
        QTRY_COMPARE(run.audience()->objectName(), QStringLiteral("Form4"));
        QVERIFY(run.band());
        QCOMPARE(run.band()->text(), QStringLiteral("请注意时间"));

        run.step("clear");
        QVERIFY(!run.band());
        option->click();  // off again, and kept so
        QCOMPARE(ReadProfileString(AppPath(run.dir.path(), kDisplayProfile), kConfigSection,
                                   kMessageOnProjectorKey),
                 QStringLiteral("0"));
        run.step("launch");
        const QImage fresh = Picture(run.audience());
        run.step("quick:2");
        QVERIFY(!run.band());
        QCOMPARE(Picture(run.audience()), fresh);
    }
};

int main(int argc, char** argv) {
    QTemporaryFile config;
    if (!UseTwoOffscreenScreens(config)) {
        return 2;
    }
    QApplication app(argc, argv);
    KeepLabelsPlain(&app);  // as the program does
    SpeakerMessagesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_speaker_messages.moc"
