// A presentation clicker on the real program, with one screen: its receiver types into the
// projected screen, or into the console when the operator has it up, and both take its keys.
// Reset and back need a hold or a second press, timed on the test's own clock.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "console/clicker_keys.h"
#include "console/clicker_learn_dialog.h"
#include "console/clicker_map.h"
#include "console/clicker_panel.h"
#include "console/operator_console.h"
#include "foundation/paths.h"
#include "foundation/platform/screen_catalogue.h"
#include "foundation/profile_store.h"
#include "foundation/widgets/plain_labels.h"
#include "support/clock_screen_fixture.h"
#include "support/data_rows.h"
#include "support/real_program.h"
#include "timing/clock_screen.h"

namespace {

struct ClickerRun : RealProgram {
    std::unique_ptr<OperatorConsole> console;
    bool onConsole = false;  // the console is up and has the focus, not the projected screen
    qint64 now = 1000000;

    explicit ClickerRun(bool console_ = false) : onConsole(console_) { makeConsole(); }
    ~ClickerRun() { DeleteWindows(console.get()); }

    // A console as the program makes it at start-up: the clicker as stored on this machine.
    void makeConsole() {
        console.reset();
        console = std::make_unique<OperatorConsole>(context, navigator);
        console->showWhenTwoScreens();  // one screen: hidden
        if (onConsole) {
            console->show();
        }
        keys().setClock([this] { return now; });
        QCoreApplication::sendPostedEvents();
    }
    ClickerPanel& panel() const { return *console->findChild<ClickerPanel*>(); }
    ClickerKeys& keys() const { return panel().keys(); }
    FullScreenWindow* audience() const { return navigator.audienceScreen(); }

    void launch(const QString& style) {
        WriteProfileString(SegmentProfilePath(dir.path(), 3), kConfigSection, SegmentKey::Style,
                           style);
        navigator.mainScreen()->findChild<QAction*>("Command4_2")->trigger();
        QCoreApplication::sendPostedEvents();
        QVERIFY(qobject_cast<ClockScreen*>(audience()));
    }

    // Where the receiver's keys go: the focused widget of the window that has the focus.
    QWidget* keyTarget() {
        QWidget* window = onConsole ? static_cast<QWidget*>(console.get()) : audience();
        if (QApplication::activeWindow() != window) {
            QApplication::setActiveWindow(window);
            QCoreApplication::sendPostedEvents();
        }
        QWidget* focus = QApplication::focusWidget();
        return focus && focus->window() == window ? focus : window;
    }
    void send(QEvent::Type type, Qt::Key key, bool repeat = false) {
        QKeyEvent event(type, key, Qt::NoModifier, {}, repeat);
        QApplication::sendEvent(keyTarget(), &event);
        QCoreApplication::sendPostedEvents();
    }
    void click(Qt::Key key) {
        send(QEvent::KeyPress, key);
        send(QEvent::KeyRelease, key);
    }
    // "Timer1 Timer3": the tickers counting now.
    QString running() const {
        QStringList names;
        for (const SecondTicker* ticker : audience()->findChildren<SecondTicker*>()) {
            if (ticker->isActive() && ticker->objectName() != QLatin1String("Overtime")) {
                names << ticker->objectName();
            }
        }
        return names.join(' ');
    }
};

Qt::Key KeyNamed(const QString& name) {
    static const QHash<QString, Qt::Key> keys = {
        {"PgDn", Qt::Key_PageDown}, {"PgUp", Qt::Key_PageUp}, {"B", Qt::Key_B},
        {".", Qt::Key_Period},      {"F5", Qt::Key_F5},       {"Esc", Qt::Key_Escape},
    };
    return keys.value(name, Qt::Key_unknown);
}

}  // namespace

class ClickerTest : public QObject {
    Q_OBJECT

  private slots:
    // Out of the box: Page Down starts and pauses, Page Up gives the floor to the other side
    // (start/pause where there are no sides); "B" and "." change nothing. Each step is
    // "key>tickers running after it".
    void defaultKeysDriveEveryStyle_data() {
        QTest::addColumn<bool>("onConsole");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QStringList>("steps");
        const QStringList twoSides = {"PgDn>Timer1", "PgUp>Timer2", "PgDn>",    "PgDn>Timer2",
                                      "PgUp>Timer1", "B>Timer1",    ".>Timer1", "PgDn>"};
        const QStringList questions = {
            "PgDn>Timer1 Timer3", "PgUp>Timer1 Timer4", "PgDn>",
            "PgDn>Timer1 Timer4", "PgUp>Timer1 Timer3", ".>Timer1 Timer3"};
        const QStringList single = {"PgDn>Timer1", "PgUp>", "PgUp>Timer1", "B>Timer1", "PgDn>"};
        const QStringList speeches = {"PgDn>Timer1 Timer2", "B>Timer1 Timer2", "PgUp>"};
        for (const bool console : {false, true}) {
            const QByteArray where = console ? "console, " : "projected screen, ";
            AddRow(where + "two sides", console, QString("Mode-2"), twoSides);
            AddRow(where + "questions and answers", console, QString("Mode-3"), questions);
            AddRow(where + "single clock", console, QString("Mode-1"), single);
            AddRow(where + "speeches", console, QString("Mode-5"), speeches);
        }
    }
    void defaultKeysDriveEveryStyle() {
        QFETCH(bool, onConsole);
        QFETCH(QString, style);
        QFETCH(QStringList, steps);
        ClickerRun run(onConsole);
        run.launch(style);
        const QString screen = run.audience()->objectName();
        for (const QString& step : steps) {
            const QString key = step.section('>', 0, 0);
            run.click(KeyNamed(key));
            QVERIFY2(run.running() == step.section('>', 1),
                     qPrintable(step + " ran " + run.running()));
            QCOMPARE(run.audience()->objectName(), screen);
        }
    }

    // A segment with an opening picture runs from the clicker alone: "next" goes on to the
    // clocks, then starts them.
    void nextGoesOnFromTheOpeningPicture_data() {
        QTest::addColumn<bool>("onConsole");
        AddRow("projected screen", false);
        AddRow("console", true);
    }
    void nextGoesOnFromTheOpeningPicture() {
        QFETCH(bool, onConsole);
        ClickerRun run(onConsole);
        WriteProfileString(SegmentProfilePath(run.dir.path(), 3), kConfigSection,
                           SegmentKey::UseTransition, "1");
        run.navigator.mainScreen()->findChild<QAction*>("Command4_2")->trigger();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(run.audience()->objectName(), screenObjectName(ScreenId::Transition));
        run.click(Qt::Key_PageDown);
        QVERIFY(qobject_cast<ClockScreen*>(run.audience()));
        QCOMPARE(run.running(), QString());
        run.click(Qt::Key_PageDown);
        QCOMPARE(run.running(), QString("Timer1"));
    }

    // Reset on F5 and back on Esc, as many clickers send them: a single press is refused and
    // the console says what a second press or a hold would do. Esc is the console's own key as
    // well: the learned button goes first.
    void resetAndBackNeedAHoldOrASecondPress_data() {
        QTest::addColumn<bool>("onConsole");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<bool>("runs");
        for (const bool console : {false, true}) {
            const QByteArray where = console ? "console, " : "projected screen, ";
            for (const char* key : {"F5", "Esc"}) {
                const QByteArray named = where + key + ", ";
                AddRow(named + "one press", console, QString(key), QString("once"), false);
                AddRow(named + "two quick presses", console, QString(key), QString("twice 400"),
                       true);
                AddRow(named + "two presses far apart", console, QString(key),
                       QString("twice 1500"), false);
                AddRow(named + "held, repeating", console, QString(key), QString("repeat"), true);
                AddRow(named + "held, not repeating", console, QString(key), QString("hold 1200"),
                       true);
                AddRow(named + "held briefly", console, QString(key), QString("hold 500"), false);
            }
        }
    }
    void resetAndBackNeedAHoldOrASecondPress() {
        QFETCH(bool, onConsole);
        QFETCH(QString, key);
        QFETCH(QString, gesture);
        QFETCH(bool, runs);
        ClickerRun run(onConsole);
        ClickerMap map = ClickerMap::Defaults();
        map.set(ClickerRole::Reset, QKeyCombination(Qt::Key_F5));
        map.set(ClickerRole::Back, QKeyCombination(Qt::Key_Escape));
        run.keys().setMap(map);
        run.launch("Mode-2");
        const QPointer<FullScreenWindow> clock = run.audience();
        const QString full = clock->clocks().first().text;
        run.click(Qt::Key_PageDown);
        FireRunningTickers(clock);
        QVERIFY(clock->clocks().first().text != full);

        const Qt::Key pressed = KeyNamed(key);
        const QString kind = gesture.section(' ', 0, 0);
        const int ms = gesture.section(' ', 1).toInt();
        if (kind == "once") {
            run.click(pressed);
        } else if (kind == "twice") {
            run.click(pressed);
            run.now += ms;
            run.click(pressed);
        } else if (kind == "repeat") {  // a keyboard's auto-repeat, as a held button gives
            run.send(QEvent::KeyPress, pressed);
            for (int i = 0; i < 4; ++i) {
                run.now += 300;
                run.send(QEvent::KeyRelease, pressed, true);
                run.send(QEvent::KeyPress, pressed, true);
            }
            run.send(QEvent::KeyRelease, pressed);
        } else {
            run.send(QEvent::KeyPress, pressed);
            run.now += ms;
            run.send(QEvent::KeyRelease, pressed);
        }
        QCoreApplication::sendPostedEvents();
        const QString caption =
            key == "F5" ? QStringLiteral("初始化") : QStringLiteral("返回主界面");
        auto* confirm = run.panel().findChild<QLabel*>("ClickerConfirm");
        if (!runs) {
            QVERIFY(clock && run.audience() == clock);
            QCOMPARE(run.running(), QString("Timer1"));
            QVERIFY(clock->clocks().first().text != full);
            QCOMPARE(confirm->text(), QStringLiteral("再按一次或按住一秒：") + caption);
        } else if (key == "F5") {
            QVERIFY(clock && run.audience() == clock);
            QCOMPARE(run.running(), QString());
            QCOMPARE(clock->clocks().first().text, full);
            QCOMPARE(confirm->text(), QString());
        } else {
            QTRY_COMPARE(run.audience(), run.navigator.mainScreen());
        }
    }

    // The stored text of each role, read back: what a profile edited by hand may hold.
    void storedMapReadsBack_data() {
        QTest::addColumn<QStringList>("stored");  // start/pause, other side, next, reset, back
        QTest::addColumn<QString>("described");
        AddRow("nothing learned: the defaults", QStringList(),
               QStringLiteral("PgDown 开始/暂停　PgUp 换另一方"));
        AddRow("every role", QStringList{"Right", "Left", "Down", "F5", "Shift+F5"},
               QStringLiteral("Right 开始/暂停　Left 换另一方　Down 下一问/下一位　F5 初始化　"
                              "Shift+F5 返回主界面"));
        AddRow("roles skipped", QStringList{"B", "无", "无", "无", "无"},
               QStringLiteral("B 开始/暂停"));
        AddRow("texts that name no single key", QStringList{"PgDown", "F5, F6", "nonsense", "", ""},
               QStringLiteral("PgDown 开始/暂停"));
        AddRow("one key for two roles: the later keeps it",
               QStringList{"F5", "无", "无", "F5", "无"}, QStringLiteral("F5 初始化"));
    }
    void storedMapReadsBack() {
        QFETCH(QStringList, stored);
        QFETCH(QString, described);
        TempAppDir dir;
        QVERIFY(QDir(dir.path()).mkpath("config"));
        const QStringList keys = {"开始暂停键", "换边键", "下一轮键", "初始化键", "返回主界面键"};
        for (int i = 0; i < stored.size(); ++i) {
            QVERIFY(WriteProfileString(AppPath(dir.path(), kClickerProfile), kConfigSection,
                                       keys[i], stored[i]));
        }
        const ClickerMap map = LoadClickerMap(dir.path());
        QCOMPARE(map.describe(), described);
        QVERIFY(StoreClickerMap(dir.path(), map));
        QCOMPARE(LoadClickerMap(dir.path()), map);
    }

    // "学习遥控笔…": each role in turn, a button already taken refused, a role skipped; the map is
    // stored, read again by the next start and used: the learned keys and nothing else.
    void learnedButtonsAreStoredAndUsedAfterARestart() {
        ClickerRun run(true);
        run.panel().findChild<QPushButton*>("ClickerLearn")->click();
        auto* dialog = run.console->findChild<ClickerLearnDialog*>();
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(dialog->findChild<QLabel*>("ClickerRule")
                    ->text()
                    .contains(QStringLiteral("按住一秒或连按两下")));
        const auto press = [dialog](Qt::Key key) {
            QApplication::setActiveWindow(dialog);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog,
                            key);
        };
        press(Qt::Key_Right);  // start/pause
        press(Qt::Key_Right);  // refused for the other side
        QVERIFY(dialog->asking() == ClickerRole::OtherSide);
        QVERIFY(dialog->findChild<QLabel*>("ClickerNote")
                    ->text()
                    .contains(QStringLiteral("开始/暂停")));
        press(Qt::Key_Left);
        dialog->findChild<QPushButton*>("ClickerSkip")->click();  // no next-turn button
        press(Qt::Key_B);
        press(Qt::Key_Escape);  // the clicker's own button, not the dialog's way out
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!run.console->findChild<ClickerLearnDialog*>());
        QCOMPARE(run.profile(kClickerProfile, "开始暂停键"), QString("Right"));
        QCOMPARE(run.profile(kClickerProfile, "下一轮键"), QStringLiteral("无"));
        QCOMPARE(run.profile(kClickerProfile, "返回主界面键"), QString("Esc"));
        QVERIFY(run.panel()
                    .findChild<QLabel*>("ClickerMap")
                    ->text()
                    .contains(QStringLiteral("按住一秒或连按两下")));

        run.makeConsole();
        QCOMPARE(run.keys().map().describe(),
                 QStringLiteral("Right 开始/暂停　Left 换另一方　B 初始化　Esc 返回主界面"));
        run.launch("Mode-2");
        run.click(Qt::Key_PageDown);  // no longer the clicker's
        QCOMPARE(run.running(), QString());
        run.click(Qt::Key_Right);
        QCOMPARE(run.running(), QString("Timer1"));
        run.click(Qt::Key_Left);
        QCOMPARE(run.running(), QString("Timer2"));
        run.click(Qt::Key_Escape);
        run.now += 300;
        run.click(Qt::Key_Escape);
        QTRY_COMPARE(run.audience(), run.navigator.mainScreen());
    }

    // A text box of the console the operator clicked into takes the keys, the clicker's too,
    // until Esc gives them back.
    void aTextBoxBeingTypedInKeepsTheClickersKeys() {
        ClickerRun run(true);
        auto* box = new QLineEdit(run.console.get());
        run.console->layout()->addWidget(box);
        box->show();
        run.launch("Mode-2");
        QApplication::setActiveWindow(run.console.get());
        QCoreApplication::sendPostedEvents();  // the box that took the focus by itself lets go
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), box);
        run.click(Qt::Key_PageDown);
        QCOMPARE(run.running(), QString());
        run.click(Qt::Key_Escape);
        run.click(Qt::Key_PageDown);
        QCOMPARE(run.running(), QString("Timer1"));
    }

    // Cancelled, the learning keeps what was there.
    void cancelledLearningChangesNothing() {
        ClickerRun run(true);
        run.panel().learn();
        auto* dialog = run.console->findChild<ClickerLearnDialog*>();
        QTest::keyClick(dialog, Qt::Key_F7);
        dialog->findChild<QPushButton*>("ClickerCancel")->click();
        QCOMPARE(run.profile(kClickerProfile, "开始暂停键"), QString());
        QCOMPARE(run.keys().map(), ClickerMap::Defaults());
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    KeepLabelsPlain(&app);  // as the program does
    ClickerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_clicker.moc"
