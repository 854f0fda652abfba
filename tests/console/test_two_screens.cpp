// A laptop with a projector: the audience's full-window screens open on the projector, every
// other window on the operator's screen, and the navigator says which audience screen is up.
// Runs on an offscreen platform with two screens.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QSlider>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTcpServer>
#include <QTemporaryFile>
#include <QtTest>

#include "app/hall_service.h"
#include "app/message_to_speaker.h"
#include "app/screen_navigator.h"
#include "app/screens_registry.h"
#include "console/operator_console.h"
#include "foundation/debate_profiles.h"
#include "foundation/main_profile.h"
#include "foundation/platform/dialog_owner.h"
#include "foundation/platform/screen_catalogue.h"
#include "foundation/remote_access.h"
#include "foundation/screen_roles.h"
#include "foundation/segment_profile.h"
#include "foundation/setup_applying.h"
#include "foundation/widgets/plain_labels.h"
#include "hall/screen_snapshot.h"
#include "support/clock_screen_fixture.h"
#include "support/data_rows.h"
#include "support/real_program.h"
#include "support/screen_fixture.h"
#include "timing/clock_screen.h"
#include "timing/segment_journal.h"
#include "tools/dev_support/two_screens.h"
#include "tournament/tournament_link.h"

namespace {

// Three screens are registered on a bare navigator: two audience screens and one operator window,
// each made by a factory that records what it builds. The list of built screens lets the test find
// the visible one by name and delete what is left at the end.
struct TwoScreenNavigator : ScreenFixture {
    ScreenNavigator navigator{context};
    // Guarded pointers: a screen the navigator deletes reads as null here, so shown() skips it and
    // deleting a null entry does nothing.
    QList<QPointer<QWidget>> built;

    TwoScreenNavigator() {
        // Returns a factory, one per screen name. Each call builds a new full-window screen of a
        // fixed size that is not the projector's, so the placement test can tell that the
        // navigator resizes it to the projector's geometry.
        const auto audience = [this](const QString& name) {
            return [this, name](AppContext&) -> QWidget* {
                auto* screen = new FullScreenWindow(QSize(12000, 9000));
                screen->setObjectName(name);
                built.append(screen);
                return screen;
            };
        };
        // Main and TwoSide become full-window audience screens. Report is a plain widget, and the
        // tests expect such a window to stay on the operator's screen.
        navigator.Register(ScreenId::Main, audience("Form4"));
        navigator.Register(ScreenId::TwoSide, audience("Form6"));
        // Given an ordinary window size so the test can check that it lies inside the operator
        // screen's geometry instead of filling it.
        navigator.Register(ScreenId::Report, [this](AppContext&) {
            auto* report = new QWidget;
            report->setObjectName("Form12");
            report->resize(600, 400);
            built.append(report);
            return report;
        });
    }
    // Deletes whatever the tests left built; entries already deleted are null and cost nothing.
    ~TwoScreenNavigator() { qDeleteAll(built); }

    // Gives the first built screen with that object name that is also visible, or null. A screen
    // that was replaced but still exists hidden is not returned.
    QWidget* shown(const QString& name) const {
        for (QWidget* screen : built) {
            if (screen && screen->objectName() == name && screen->isVisible()) {
                return screen;
            }
        }
        return nullptr;
    }
};

// Finds a platform screen by its name, or gives null when no screen has that name.
QScreen* Named(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name) {
            return screen;
        }
    }
    return nullptr;
}

// The real program on two screens: every screen registered, the sample debate, the journal
// and the console, with a text box and a check box of its own as settings on it would have.
struct ConsoleRun : RealProgram {
    // Receives every audience-screen change through the connection made first in the constructor,
    // so it also sees the screen that the console's first launch brings up.
    SegmentJournal journal{dir.path()};
    std::unique_ptr<OperatorConsole> console;
    // Owned by the console through its parent. The focus tests click into this box and check which
    // keys it takes.
    QLineEdit* textBox;
    // Also owned by the console. The focus test checks that Space reaches the clock, not this box,
    // when the box has the focus.
    QCheckBox* checkBox;

    // The journal is connected before the console exists, so no screen change goes unrecorded. The
    // console gets the journal but no hall service.
    ConsoleRun() {
        QObject::connect(&navigator, &ScreenNavigator::audienceScreenChanged, &journal,
                         &SegmentJournal::follow);
        console = std::make_unique<OperatorConsole>(context, navigator, nullptr, &journal);
        textBox = new QLineEdit(console.get());
        textBox->setObjectName("SomeSetting");
        checkBox = new QCheckBox(QStringLiteral("启用"), console.get());
        // Added to the console's layout so both are shown, can be clicked and take the focus like
        // the console's own controls.
        console->layout()->addWidget(textBox);
        console->layout()->addWidget(checkBox);
        // Posted events are flushed so the show and the first layout are done before any test
        // reads positions or sends keys.
        console->showWhenTwoScreens();
        QCoreApplication::sendPostedEvents();
    }
    ~ConsoleRun() { DeleteWindows(console.get()); }
    // The operator's keyboard: it goes to the console's window (every other window shown takes
    // the activation on this platform), and there to whatever has the focus.
    void key(Qt::Key key) {
        // Every window shown here takes the activation, so the console is made active again before
        // each key. A failed wait fails the test and ends this helper early.
        if (QApplication::activeWindow() != console.get()) {
            QApplication::setActiveWindow(console.get());
            QVERIFY(QTest::qWaitForWindowActive(console.get()));
            QCoreApplication::sendPostedEvents();
        }
        QWidget* focus = QApplication::focusWidget();
        // With no focus widget the key goes to the active window itself, which is how a console
        // with nothing focused receives it.
        QTest::keyClick(focus ? focus : QApplication::activeWindow(), key);
        QCoreApplication::sendPostedEvents();
    }
    QPushButton* button(const QString& name) const {
        return console->findChild<QPushButton*>(name);
    }
    FullScreenWindow* audience() const { return navigator.audienceScreen(); }
    // Names of the audience screen's active tickers joined by spaces, in findChildren order. For
    // example "Timer1" with one side running, "Timer1 Timer2" with both, "" when all are paused.
    // It assumes an audience screen is up.
    QString running() const {
        QStringList names;
        for (const SecondTicker* ticker : audience()->findChildren<SecondTicker*>()) {
            if (ticker->isActive()) {
                names << ticker->objectName();
            }
        }
        return names.join(' ');
    }
    // Only labels whose names start with "Label" count, so side captions and over-time labels are
    // left out. Each is written as name=text, for example "Label4=1分59秒 Label5=2分00秒".
    QString consoleClocks() const {
        QStringList shown;
        for (const QLabel* clock :
             console->findChild<QWidget*>("ClockArea")->findChildren<QLabel*>()) {
            if (clock->objectName().startsWith("Label")) {
                shown << clock->objectName() + '=' + clock->text();
            }
        }
        return shown.join(' ');
    }
};

}  // namespace

class TwoScreensTest : public QObject {
    Q_OBJECT

  private slots:
    // Every test below depends on two screens with the laptop's as primary; anything else fails
    // here first.
    void initTestCase() {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::primaryScreen()->name(), QStringLiteral("LVDS-1"));
    }

    // Each row gives a stored projector name (empty means none stored), then the screens expected
    // for the audience and for the operator. Both none stored and an absent name fall back to the
    // non-primary screen; choosing the laptop swaps the two roles.
    void audienceOnTheProjectorOperatorWindowsOnTheLaptop_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("projector");
        QTest::addColumn<QString>("operatorScreen");
        QTest::newRow("none stored") << ""
                                     << "VGA-1"
                                     << "LVDS-1";
        QTest::newRow("a stored screen") << "VGA-1"
                                         << "VGA-1"
                                         << "LVDS-1";
        QTest::newRow("an absent screen") << "HDMI-9"
                                          << "VGA-1"
                                          << "LVDS-1";
        QTest::newRow("the laptop's own screen chosen") << "LVDS-1"
                                                        << "LVDS-1"
                                                        << "VGA-1";
    }
    void audienceOnTheProjectorOperatorWindowsOnTheLaptop() {
        QFETCH(QString, stored);
        QFETCH(QString, projector);
        QFETCH(QString, operatorScreen);
        TwoScreenNavigator t;
        // An empty row writes no key at all, so the navigator sees no stored choice instead of an
        // empty one.
        if (!stored.isEmpty()) {
            t.setProfile(kDisplayProfile, kProjectorScreenKey, stored);
        }
        // The roles are settled from the profile before any window is shown.
        QCOMPARE(t.navigator.projectorScreen(), Named(projector));
        QCOMPARE(t.navigator.operatorScreen(), Named(operatorScreen));

        // One run builds both kinds of window: the main screen, the report opened over it, then
        // the main screen replaced by the two-side clock.
        t.navigator.ShowMain();
        QWidget* main = t.shown("Form4");
        QVERIFY(main);
        t.navigator.OpenOver(main, ScreenId::Report);
        t.navigator.Replace(main, ScreenId::TwoSide);
        QWidget* clock = t.shown("Form6");
        QWidget* report = t.shown("Form12");
        QVERIFY(clock && report);

        // Both audience screens must sit on the projector and fill it exactly, whatever size they
        // were built with.
        for (QWidget* audience : {main, clock}) {
            QCOMPARE(audience->screen(), Named(projector));
            QCOMPARE(audience->geometry(), Named(projector)->geometry());
        }
        QCOMPARE(report->screen(), Named(operatorScreen));
        // The operator window only needs to lie inside the operator screen; it is not resized to
        // fill it.
        QVERIFY(Named(operatorScreen)->geometry().contains(report->geometry()));
    }

    void navigatorSaysWhichAudienceScreenIsUp() {
        TwoScreenNavigator t;
        // The spy is made before the first show so that it counts every change.
        QSignalSpy changes(&t.navigator, &ScreenNavigator::audienceScreenChanged);
        t.navigator.ShowMain();
        QWidget* main = t.shown("Form4");
        QCOMPARE(t.navigator.audienceScreen(), main);

        // Opening a window that is not an audience screen changes neither the audience screen nor
        // the signal count.
        t.navigator.OpenOver(main, ScreenId::Report);  // not an audience screen
        QCOMPARE(t.navigator.audienceScreen(), main);
        t.navigator.Replace(main, ScreenId::TwoSide);
        QWidget* clock = t.shown("Form6");
        QCOMPARE(t.navigator.audienceScreen(), clock);

        t.navigator.Replace(clock, ScreenId::Main);
        QCOMPARE(t.navigator.audienceScreen(), t.shown("Form4"));
        // Three changes in all: showing the main screen, the clock replacing it, and the main
        // screen coming back. The report adds none. The last signal carries the main screen that
        // is now visible.
        QCOMPARE(changes.count(), 3);
        QCOMPARE(changes.last().first().value<FullScreenWindow*>(), t.shown("Form4"));
    }

    void consoleDrivesATwoSideSegmentFromTheKeyboard();
    void consoleKeysActWhateverHasTheFocusButNotWhileTyping();
    void launchListFollowsTheProfiles();
    void forgottenStartShowsOnTheConsoleOnly();
    void ceremonyButtonsOnTheConsole();
    void dialogsOpenOverTheConsole();
    void consoleVolumeIsTheMainScreens();
    void choosingTheConsolesScreenMovesTheConsole();
    void snapshotOfWhatTheProjectorShows();
    void layoutModeEndsOnlyThroughItsOwnCommand();
    void launchesWaitWhileASetupMoves();
    void consoleHeadingsShowInFull();
    void overTimeAndTheTimeRecordOnTheConsole();
    void aSegmentNameThatLooksLikeMarkupShowsAsWritten();
    void anInterruptedTurnIsSaidSoInTheRecord();
    void keysFollowWhatACommandDoesWhateverItsCaption_data();
    void keysFollowWhatACommandDoesWhateverItsCaption();
    void layoutModeEndsThroughEscWhateverItsCaption();
    void aLaunchCaptionThatReadsLikeACommandTakesNoKey_data();
    void aLaunchCaptionThatReadsLikeACommandTakesNoKey();
    void theMiniatureShowsWhatTheHallSees();
    void escOnTheTransitionBringsTheMainScreenBack();
    void theConsoleNamesEachScreenAsCatalogued();
    void theWholeConsoleFitsALaptopScreen();
};

namespace {

// Every published button of `screen` captioned anew, as another timing style or a restyled
// screen would caption it; a press on the screen that does nothing lets the console see it.
void Recaption(FullScreenWindow* screen) {
    // Only actions whose object name matches a button on the screen get a new caption; other
    // actions are left alone. After this no key can be following the button text, since none of it
    // reads as before.
    for (QAction* action : screen->actions()) {
        if (auto* button = screen->findChild<QPushButton*>(action->objectName())) {
            button->setText(QStringLiteral("按钮") + action->objectName());
        }
    }
    QTest::mouseClick(screen->picture(), Qt::MiddleButton);
    QCoreApplication::sendPostedEvents();
}

}  // namespace

// Space, R and Esc do what they do on every timing style, whatever the buttons say.
void TwoScreensTest::keysFollowWhatACommandDoesWhateverItsCaption_data() {
    // Each row names a timing style, says whether a side must be started before Space, and lists
    // the tickers expected to run after Space.
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("sideFirst");  // the clock starts from a side, Space pauses it
    QTest::addColumn<QString>("runningAfterSpace");
    // In Mode-1 and Mode-5 Space itself starts the clock(s). In Mode-2 to Mode-4 a side is started
    // first, so Space pauses it and nothing runs.
    AddRow("Mode-1", QString("Mode-1"), false, QString("Timer1"));
    AddRow("Mode-2", QString("Mode-2"), true, QString());
    AddRow("Mode-3", QString("Mode-3"), true, QString());
    AddRow("Mode-4", QString("Mode-4"), true, QString());
    AddRow("Mode-5", QString("Mode-5"), false, QString("Timer1 Timer2"));
}
void TwoScreensTest::keysFollowWhatACommandDoesWhateverItsCaption() {
    QFETCH(QString, style);
    QFETCH(bool, sideFirst);
    QFETCH(QString, runningAfterSpace);
    ConsoleRun run;
    // The style goes into segment 3's profile before key 3, so the launch reads it.
    WriteProfileString(SegmentProfilePath(run.dir.path(), 3), kConfigSection, SegmentKey::Style,
                       style);
    run.key(Qt::Key_3);
    auto* clock = qobject_cast<ClockScreen*>(run.audience());
    QVERIFY(clock);
    // The screen that comes up is the clock screen this style maps to, so each row checks a
    // different screen.
    QCOMPARE(clock->objectName(), screenObjectName(*ClockScreenFor(style)));
    // The console's clock texts right after launch; R must bring them back to this.
    const QString fresh = run.consoleClocks();
    Recaption(clock);
    QVERIFY(run.button("Command1")->text().startsWith(QStringLiteral("按钮")));
    if (sideFirst) {
        run.key(Qt::Key_Left);
        QVERIFY(!run.running().isEmpty());
        // One tick while the side runs, so the console's clocks have moved from fresh even though
        // Space then stops everything.
        FireRunningTickers(clock);
    }
    run.key(Qt::Key_Space);
    QCOMPARE(run.running(), runningAfterSpace);
    const QString beforeTick = run.consoleClocks();
    FireRunningTickers(clock);
    // If Space started something, a tick changes the console's clocks; if Space paused, the tick
    // leaves them exactly as they were.
    QCOMPARE(run.consoleClocks() == beforeTick, runningAfterSpace.isEmpty());
    // Either way the clocks differ from fresh: moved by the side's tick or by the tick after
    // Space.
    QVERIFY(run.consoleClocks() != fresh);
    if (!runningAfterSpace.isEmpty()) {  // Space again pauses what it started
        run.key(Qt::Key_Space);
        QCOMPARE(run.running(), QString());
    }
    // R resets: nothing runs and the console reads as it did right after launch.
    run.key(Qt::Key_R);
    QCOMPARE(run.running(), QString());
    QCOMPARE(run.consoleClocks(), fresh);
    run.key(Qt::Key_Escape);
    // Retried because the return to the main screen may finish in later events.
    QTRY_COMPARE(run.audience(), run.navigator.mainScreen());
}

// Esc on the transition, which has no way back of its own, puts the main screen up again.
void TwoScreensTest::escOnTheTransitionBringsTheMainScreenBack() {
    // The transition setting goes into segment 3's profile, so key 3 brings up the transition
    // picture, not the clock.
    ConsoleRun run;
    WriteProfileString(SegmentProfilePath(run.dir.path(), 3), kConfigSection,
                       QStringLiteral("使用过场图片"), "1");
    run.key(Qt::Key_3);
    QCOMPARE(run.audience()->objectName(), screenObjectName(ScreenId::Transition));
    run.key(Qt::Key_Escape);
    // Checks non-null first, then that the very window the navigator holds as main is back,
    // retried while the swap completes.
    QTRY_VERIFY(run.audience() && run.audience() == run.navigator.mainScreen());
    QVERIFY(run.audience()->isVisible());
}

// The console shows the projected screen small, and follows it to the next one.
void TwoScreensTest::theMiniatureShowsWhatTheHallSees() {
    // The miniature is read back from the label's pixmap. The colour count samples every tenth
    // pixel in each direction; a 200×150 picture gives 20×15 = 300 samples.
    ConsoleRun run;
    auto* miniature = run.console->findChild<QLabel*>("Miniature");
    const auto shown = [miniature] { return miniature->pixmap().toImage(); };
    const auto colours = [](const QImage& image) {
        QSet<QRgb> seen;
        for (int y = 0; y < image.height(); y += 10) {
            for (int x = 0; x < image.width(); x += 10) {
                seen.insert(image.pixel(x, y));
            }
        }
        return seen.size();
    };
    const QImage main = shown();
    // The pixmap is scaled to the label's own size.
    QCOMPARE(main.size(), miniature->size());
    // More than ten distinct sampled colours rules out a blank or single-colour box.
    QVERIFY(colours(main) > 10);  // the main screen's picture, not a black box
    run.key(Qt::Key_3);
    // Retried until the miniature follows the launched clock; the new picture must not be a single
    // colour.
    QTRY_VERIFY(shown() != main);
    QVERIFY(colours(shown()) > 1);
}

// Each audience screen with a name of its own is named so above the console; a clock screen of
// a timing style by the segment it times.
void TwoScreensTest::theConsoleNamesEachScreenAsCatalogued() {
    // Each catalogued audience screen with a title is opened over the main screen in turn, and the
    // title above the console is checked against the catalogue.
    ConsoleRun run;
    auto* title = run.console->findChild<QLabel*>("ScreenTitle");
    for (const CataloguedScreen& screen : screenCatalogue()) {
        // Operator-only windows and screens without a title of their own are not checked here.
        if (!screen.audience || screen.title.isEmpty()) {
            continue;
        }
        run.navigator.OpenOver(run.navigator.mainScreen(), screen.id);
        QCOMPARE(run.audience()->objectName(), screen.objectName);
        QCOMPARE(title->text(), QStringLiteral("投影中：") + screen.title);
        // Screens other than the main one are closed and their deferred deletion flushed, so each
        // is opened over the main screen alone and the next check starts clean.
        if (run.audience() != run.navigator.mainScreen()) {
            run.audience()->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // A timing-style clock is titled by its segment's name with the style in parentheses, not by a
    // catalogue entry.
    run.key(Qt::Key_3);
    QCOMPARE(title->text(), QStringLiteral("投影中：驳论（Mode-2）"));
}

// The announcement laid out from page 4-4 is left through its own command, captioned as it may.
void TwoScreensTest::layoutModeEndsThroughEscWhateverItsCaption() {
    // Page 4-4 is opened over the main screen and its button enters layout mode on the
    // announcement. Its buttons are then recaptioned, and Esc must still end the mode and bring
    // the main screen back.
    ConsoleRun run;
    run.navigator.OpenOver(run.navigator.mainScreen(), ScreenId::OtherSegmentsPage);
    ShownWindow(screenObjectName(ScreenId::OtherSegmentsPage))
        ->findChild<QPushButton*>("Command11")
        ->click();  // 更多设置...
    QCoreApplication::sendPostedEvents();
    QVERIFY(run.audience()->inLayoutMode());
    Recaption(run.audience());
    run.key(Qt::Key_Escape);
    // Leaving layout mode is recorded in the result profile as off.
    QCOMPARE(run.profile(kResultProfile, ResultKey::DesignMode), DesignMode::Off);
    QTRY_COMPARE(run.audience(), run.navigator.mainScreen());
}

// A segment may be named anything: one named like a command launches only from its own button.
void TwoScreensTest::aLaunchCaptionThatReadsLikeACommandTakesNoKey_data() {
    // Each row names segment 3 after a command's caption and gives that command's key.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("name");
    AddRow("Space", int(Qt::Key_Space), QStringLiteral("开始计时"));
    AddRow("Space, paused", int(Qt::Key_Space), QStringLiteral("计时暂停"));
    AddRow("R", int(Qt::Key_R), QStringLiteral("初始化"));
    AddRow("Esc", int(Qt::Key_Escape), QStringLiteral("返回主界面"));
}
void TwoScreensTest::aLaunchCaptionThatReadsLikeACommandTakesNoKey() {
    QFETCH(int, key);
    QFETCH(QString, name);
    ConsoleRun run;
    WriteProfileString(SegmentProfilePath(run.dir.path(), 3), kConfigSection, SegmentKey::Name,
                       name);
    // The settings are re-read so the launch button takes the new name, which is checked next.
    run.audience()->findChild<QAction*>("Command19")->trigger();  // 刷新设置
    QCoreApplication::sendPostedEvents();
    QCOMPARE(run.button("Launch_Command4_2")->text(), name);
    // The command key must launch nothing even though a launch button now reads like that command.
    run.key(Qt::Key(key));
    QCOMPARE(run.audience(), run.navigator.mainScreen());
    run.key(Qt::Key_3);  // its own key still launches it
    QCOMPARE(run.audience()->objectName(), screenObjectName(ScreenId::TwoSide));
}

// Two turns are appended before any turn is timed, the second marked as interrupted. An empty
// result from AppendTimeRecord is what the test takes as success.
void TwoScreensTest::anInterruptedTurnIsSaidSoInTheRecord() {
    ConsoleRun run;
    const QDateTime start = QDateTime::currentDateTime().addSecs(-30);
    const QString debate =
        run.profile(kDebateInfoProfile, DebateKey::Competition, kDebateInfoSection);
    for (const bool interrupted : {false, true}) {
        QVERIFY(AppendTimeRecord(run.dir.path(),
                                 {debate, 3, QStringLiteral("驳论"), 2, QStringLiteral("正方"), 120,
                                  5, 0, 1, start, start.addSecs(5), interrupted})
                    .isEmpty());
    }
    run.key(Qt::Key_3);  // a turn ends, the list reads the record again
    // A real turn by the left side: started, ticked once, ended by Esc, which adds a third row.
    run.key(Qt::Key_Left);
    FireRunningTickers(run.audience());
    run.key(Qt::Key_Escape);
    auto* table = run.console->findChild<QTableWidget*>("TimeRecordTable");
    // Retried until the list shows both appended turns and the one just timed.
    QTRY_COMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("正方"));
    // The interrupted turn is shown with its side name and a mark, the other with the side name
    // alone.
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("正方（中断）"));
}

// A setup travels between rooms: what its profiles name is shown, never taken for markup.
void TwoScreensTest::aSegmentNameThatLooksLikeMarkupShowsAsWritten() {
    // The name is written raw into segment 3's profile; once launched, the title shows it exactly
    // as written.
    ConsoleRun run;
    const QString name = QStringLiteral("<font size=7 color=red>驳论</font><img src=x.png>");
    WriteProfileString(SegmentProfilePath(run.dir.path(), 3), kConfigSection, SegmentKey::Name,
                       name);
    run.key(Qt::Key_3);
    auto* title = run.console->findChild<QLabel*>("ScreenTitle");
    const QString shown = QStringLiteral("投影中：") + name + QStringLiteral("（Mode-2）");
    QCOMPARE(title->text(), shown);
    // The accessible name carries the same raw text, markup included.
    QCOMPARE(QAccessible::queryAccessibleInterface(title)->text(QAccessible::Name), shown);
}

// A side runs out and speaks on: the console counts the over time beside its clock until the
// next press; the turn then lands in the record, red, and exports. A record that cannot be
// kept is said there, and the timing goes on.
void TwoScreensTest::overTimeAndTheTimeRecordOnTheConsole() {
    // The left side runs until its clock reads time up. The loop is capped at 1000 ticks so it
    // ends even if that text never appears.
    ConsoleRun run;
    run.key(Qt::Key_3);
    auto* clock = qobject_cast<ClockScreen*>(run.audience());
    QVERIFY(clock);
    run.key(Qt::Key_Left);
    for (int i = 0; i < 1000 && clock->clocks()[0].text != kTimeUp; ++i) {
        FireRunningTickers(clock);
    }
    // Twelve over-time ticks give "超时 0分12秒" beside the first clock only; the other side's
    // over-time label stays hidden.
    for (int i = 0; i < 12; ++i) {
        clock->overtimeTicker()->fire();
    }
    QCoreApplication::sendPostedEvents();
    const QList<QLabel*> overtimes = run.console->findChildren<QLabel*>("ClockOvertime");
    QCOMPARE(overtimes.size(), 2);
    QVERIFY(overtimes[0]->isVisibleTo(run.console.get()));
    QCOMPARE(overtimes[0]->text(), QStringLiteral("超时 0分12秒"));
    QCOMPARE(TextColour(overtimes[0]), QColor(Qt::red));
    QVERIFY(!overtimes[1]->isVisibleTo(run.console.get()));
    // The next press comes from the console; over-time counting must stop, and one tick gives the
    // right side its second.
    run.key(Qt::Key_Right);  // the next press, here from the console, ends the count
    QVERIFY(!clock->overtimeTicker()->isActive());
    FireRunningTickers(clock);

    run.key(Qt::Key_Escape);
    auto* table = run.console->findChild<QTableWidget*>("TimeRecordTable");
    // Two turns: the left side's with its 12 seconds over, in red, and the right side's 1 second
    // used.
    QTRY_COMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("正方"));
    QCOMPARE(table->item(0, 4)->text(), QStringLiteral("0分12秒"));
    QCOMPARE(table->item(0, 4)->foreground().color(), QColor(Qt::red));
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("反方"));
    QCOMPARE(table->item(1, 3)->text(), QStringLiteral("0分01秒"));

    const QString exported = run.dir.path() + "/导出.csv";
    // The save dialog is answered in advance with this path, so the export button writes the CSV
    // there without a prompt.
    run.platform.dialogs.answerSave(exported);
    QTest::mouseClick(run.button("ExportTimeRecord"), Qt::LeftButton);
    QFile file(exported);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The exported file is parsed back: two rows, the first with 12 seconds over and the segment's
    // name.
    const QList<TurnRecord> rows = TimeRecordRows(file.readAll());
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].over, 12);
    QCOMPARE(rows[0].segmentName, QStringLiteral("驳论"));

    // A folder nobody can write in takes the place of the records.
    const QString records = QFileInfo(TimeRecordPath(run.dir.path(), QDate::currentDate())).path();
    // The records folder is deleted and a plain file is made at its path, so the next turn's
    // record cannot be written.
    QVERIFY(QDir(records).removeRecursively() && QFile(records).open(QIODevice::WriteOnly));
    run.key(Qt::Key_3);
    run.key(Qt::Key_Left);
    FireRunningTickers(run.audience());
    run.key(Qt::Key_Escape);
    auto* status = run.console->findChild<QLabel*>("TimeRecordStatus");
    // The failure is shown on the console's status label, and Esc still brings the main screen
    // back.
    QTRY_VERIFY(status->text().startsWith(QStringLiteral("用时记录无法保存：")));
    QCOMPARE(run.audience(), run.navigator.mainScreen());
}

// Key 3 launches the segment whose launch button is Launch_Command4_2. The clock goes to the
// projector, and its strip of commands is mirrored on the console.
void TwoScreensTest::consoleDrivesATwoSideSegmentFromTheKeyboard() {
    ConsoleRun run;
    QCOMPARE(run.console->screen()->name(), QStringLiteral("LVDS-1"));
    QCOMPARE(run.button("Launch_Command4_2")->text(), QStringLiteral("驳论"));

    run.key(Qt::Key_3);
    FullScreenWindow* clock = run.audience();
    QVERIFY(clock);
    QCOMPARE(clock->objectName(), QStringLiteral("Form6"));
    QCOMPARE(clock->screen()->name(), QStringLiteral("VGA-1"));
    QCOMPARE(run.console->findChild<QLabel*>("ScreenTitle")->text(),
             QStringLiteral("投影中：驳论（Mode-2）"));
    // The strip's buttons with their captions and states, and the two sides.
    for (const QString name : {"Command1", "Command2", "Command3"}) {
        QCOMPARE(run.button(name)->text(), clock->findChild<QPushButton*>(name)->text());
        QCOMPARE(run.button(name)->isEnabled(), clock->findChild<QPushButton*>(name)->isEnabled());
    }
    QVERIFY(run.button("Left") && run.button("Right"));
    // Pause is not available before a side has started.
    QVERIFY(!run.button("Command3")->isEnabled());

    run.key(Qt::Key_Left);
    QCOMPARE(run.running(), QStringLiteral("Timer1"));
    QVERIFY(run.button("Command3")->isEnabled());
    // One second off the left clock only: 2分00秒 becomes 1分59秒 while the right clock keeps 2分00秒.
    clock->findChild<SecondTicker*>("Timer1")->fire();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(run.consoleClocks(), QStringLiteral("Label4=1分59秒 Label5=2分00秒"));
    QStringList captions;
    for (const QLabel* caption : run.console->findChildren<QLabel*>("ClockCaption")) {
        captions << caption->text();
    }
    QCOMPARE(captions, QStringList({"正方", "反方"}));
    run.key(Qt::Key_Right);
    QCOMPARE(run.running(), QStringLiteral("Timer2"));
    run.key(Qt::Key_Space);  // pauses
    QCOMPARE(run.running(), QString());
    // R puts both clocks back to 2分00秒 after the pause.
    run.key(Qt::Key_R);
    QCOMPARE(run.consoleClocks(), QStringLiteral("Label4=2分00秒 Label5=2分00秒"));
    // A console button is the same press as the projected one.
    run.button("Right")->click();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(run.running(), QStringLiteral("Timer2"));

    // Esc goes back to the main screen, still on the projector.
    run.key(Qt::Key_Escape);
    QTRY_COMPARE(run.audience()->objectName(), QStringLiteral("Form4"));
    QCOMPARE(run.audience()->screen()->name(), QStringLiteral("VGA-1"));
}

// The focus starts in no box of the console; a check box that has it does not toggle on Space;
// a box clicked into takes every key but Esc, which gives the keys back, as a click elsewhere
// on the console does.
void TwoScreensTest::consoleKeysActWhateverHasTheFocusButNotWhileTyping() {
    // At launch no box has the focus, so the side key starts the left clock and the text box stays
    // empty.
    ConsoleRun run;
    run.key(Qt::Key_3);
    FullScreenWindow* clock = run.audience();
    QCOMPARE(clock->objectName(), QStringLiteral("Form6"));
    QVERIFY(!run.textBox->hasFocus());
    run.key(Qt::Key_Left);
    QCOMPARE(run.running(), QStringLiteral("Timer1"));
    QCOMPARE(run.textBox->text(), QString());

    // A check box with tab focus would toggle on Space; here Space pauses the clock and leaves the
    // box unchecked.
    run.checkBox->setFocus(Qt::TabFocusReason);
    run.key(Qt::Key_Space);  // pauses
    QCOMPARE(run.running(), QString());
    QVERIFY(!run.checkBox->isChecked());
    run.key(Qt::Key_Right);
    QCOMPARE(run.running(), QStringLiteral("Timer2"));

    QTest::mouseClick(run.textBox, Qt::LeftButton);
    QVERIFY(run.textBox->hasFocus());
    // Traced in the box: "1", " " and "r" give "1 r" with the cursor at 3. Two Lefts move it to 1,
    // "8" goes in there giving "18 r", and Right only moves the cursor.
    for (const Qt::Key key : {Qt::Key_1, Qt::Key_Space, Qt::Key_R, Qt::Key_Left, Qt::Key_Left,
                              Qt::Key_8, Qt::Key_Right}) {
        run.key(key);
    }
    QCOMPARE(run.textBox->text(), QStringLiteral("18 r"));
    QCOMPARE(run.running(), QStringLiteral("Timer2"));
    QCOMPARE(run.audience(), clock);

    // Esc only leaves the box: the segment stays up and the next side key acts on the clock again.
    run.key(Qt::Key_Escape);  // out of the box, the segment still up
    QCOMPARE(run.audience(), clock);
    QVERIFY(!run.textBox->hasFocus());
    run.key(Qt::Key_Left);
    QCOMPARE(run.running(), QStringLiteral("Timer1"));

    // Back in the box, Right is a cursor move; clicking the console's clock area takes the focus
    // away, and Right switches sides again.
    QTest::mouseClick(run.textBox, Qt::LeftButton);
    run.key(Qt::Key_Right);  // moves the cursor
    QCOMPARE(run.running(), QStringLiteral("Timer1"));
    QTest::mouseClick(run.console->findChild<QWidget*>("ClockArea"), Qt::LeftButton);
    run.key(Qt::Key_Right);
    QCOMPARE(run.running(), QStringLiteral("Timer2"));
    QCOMPARE(run.textBox->text(), QStringLiteral("18 r"));

    run.key(Qt::Key_Escape);
    QTRY_COMPARE(run.audience()->objectName(), QStringLiteral("Form4"));
}

// Launch buttons follow segment numbers: segment 1 is Launch_Command4_0, so renaming it in its
// profile and re-reading the settings renames the button.
void TwoScreensTest::launchListFollowsTheProfiles() {
    ConsoleRun run;
    QCOMPARE(run.button("Launch_Command4_0")->text(), QStringLiteral("正方立论"));
    QCOMPARE(run.button("Launch_Command10")->text(), QStringLiteral("观众提问"));
    WriteProfileString(SegmentProfilePath(run.dir.path(), 1), kConfigSection, SegmentKey::Name,
                       QStringLiteral("开篇立论"));
    run.audience()->findChild<QAction*>("Command19")->trigger();  // 刷新设置
    QCoreApplication::sendPostedEvents();
    QCOMPARE(run.button("Launch_Command4_0")->text(), QStringLiteral("开篇立论"));
}

// The choice starts on the projector. Only the activated signal, not setCurrentIndex, counts as
// the operator's pick, so the test emits it. The choice is stored, the audience screen moves and
// the console moves to the other screen.
void TwoScreensTest::choosingTheConsolesScreenMovesTheConsole() {
    ConsoleRun run;
    auto* choice = run.console->findChild<QComboBox*>("ProjectorChoice");
    QCOMPARE(choice->currentText(), QStringLiteral("VGA-1"));
    const int laptop = choice->findText("LVDS-1");
    choice->setCurrentIndex(laptop);
    emit choice->activated(laptop);
    QCOMPARE(run.profile(kDisplayProfile, kProjectorScreenKey), QStringLiteral("LVDS-1"));
    QCOMPARE(run.audience()->screen()->name(), QStringLiteral("LVDS-1"));
    QCOMPARE(run.console->screen()->name(), QStringLiteral("VGA-1"));
}

// Without a screen the snapshot still has all four keys, empty. The main screen has no segment on
// it.
void TwoScreensTest::snapshotOfWhatTheProjectorShows() {
    ConsoleRun run;
    QCOMPARE(
        ScreenSnapshot(nullptr, QString()),
        (QJsonObject{
            {"screen", ""}, {"segment", ""}, {"clocks", QJsonArray()}, {"actions", QJsonArray()}}));
    QCOMPARE(SegmentOnScreen(run.dir.path(), run.audience()), QString());
    run.key(Qt::Key_3);
    run.key(Qt::Key_Left);
    // Taken after the left side starts but before any tick, so the first clock still reads 2分00秒.
    const QJsonObject shown =
        ScreenSnapshot(run.audience(), SegmentOnScreen(run.dir.path(), run.audience()));
    QCOMPARE(shown["screen"].toString(), QStringLiteral("Form6"));
    QCOMPARE(shown["segment"].toString(), QStringLiteral("驳论"));
    const QJsonArray clocks = shown["clocks"].toArray();
    QCOMPARE(clocks.size(), 2);
    QCOMPARE(clocks[0].toObject()["name"].toString(), QStringLiteral("Label4"));
    QCOMPARE(clocks[0].toObject()["text"].toString(), QStringLiteral("2分00秒"));
    // Each clock's colour is written as # and six upper-case hex digits.
    QVERIFY(QRegularExpression("^#[0-9A-F]{6}$")
                .match(clocks[0].toObject()["colour"].toString())
                .hasMatch());
    QJsonObject pause;
    for (const QJsonValue action : shown["actions"].toArray()) {
        if (action.toObject()["name"] == "Command3") {
            pause = action.toObject();
        }
    }
    // Once a side runs, the pause command is listed as enabled and given the pause role.
    QCOMPARE(
        pause,
        (QJsonObject{
            {"name", "Command3"}, {"text", "计时暂停"}, {"enabled", true}, {"role", "pause"}}));
}

// The console's volume slider and the main screen's scroll bar stay equal both ways, and a change
// made on the console is saved as text in the main profile.
void TwoScreensTest::consoleVolumeIsTheMainScreens() {
    ConsoleRun run;
    auto* volume = run.console->findChild<QSlider*>("Volume");
    auto* bar = run.audience()->findChild<QScrollBar*>("Hl1");
    QCOMPARE(volume->value(), bar->value());
    volume->setValue(70);
    QCOMPARE(bar->value(), 70);
    QCOMPARE(run.profile(kMainProfile, MainKey::Volume), QStringLiteral("70"));
    bar->setValue(30);  // dragged on the projected screen
    QCoreApplication::sendPostedEvents();
    QCOMPARE(volume->value(), 30);
    // The scroll bar is mirrored by the slider only, not as a console button.
    QVERIFY(!run.button("Hl1"));
}

// With the console shown, a dialog for the main screen or for no window opens over the console. A
// window already on the operator's screen keeps its own dialogs. Once the console is hidden, each
// window owns its dialogs again.
void TwoScreensTest::dialogsOpenOverTheConsole() {
    ConsoleRun run;
    QWidget* main = run.audience();
    QCOMPARE(DialogOwner(main), run.console.get());
    QCOMPARE(DialogOwner(nullptr), run.console.get());
    QWidget page;  // a settings page, on the operator's screen already
    page.show();
    QCOMPARE(DialogOwner(&page), &page);
    run.console->hide();  // one screen again: every owner as it was
    QCOMPARE(DialogOwner(main), main);
}

// The ceremony screen has no clock: its commands are mirrored, there are no side buttons, and the
// console says that no clock is shown.
void TwoScreensTest::ceremonyButtonsOnTheConsole() {
    ConsoleRun run;
    run.button("Launch_Command13")->click();  // 颁奖仪式
    QCoreApplication::sendPostedEvents();
    QCOMPARE(run.audience()->objectName(), QStringLiteral("Form8"));
    QCOMPARE(run.button("Command2")->text(), QStringLiteral("播放▲"));
    QCOMPARE(run.button("Command3")->text(), QStringLiteral("停止■"));
    QVERIFY(!run.button("Left"));
    QVERIFY(run.console->findChild<QLabel*>("NoClock")->isVisible());
    run.button("Command1")->click();  // 返回主界面
    QTRY_COMPARE(run.audience()->objectName(), QStringLiteral("Form4"));
}

// The check is called directly rather than waited for. The warning appears on the console only and
// goes once a side starts.
void TwoScreensTest::forgottenStartShowsOnTheConsoleOnly() {
    ConsoleRun run;
    run.key(Qt::Key_3);
    QLabel* forgotten = run.console->findChild<QLabel*>("ForgottenStart");
    run.console->checkForgottenStart();  // ten seconds on, nothing started
    QVERIFY(forgotten->isVisible());
    QCOMPARE(forgotten->text(), QStringLiteral("计时尚未开始"));
    QVERIFY(!run.audience()->findChild<QLabel*>("ForgottenStart"));
    run.key(Qt::Key_Left);
    QVERIFY(!forgotten->isVisible());
    run.key(Qt::Key_Space);
    // After a pause that followed a start, the check leaves the warning hidden.
    run.console->checkForgottenStart();  // paused after a start is no forgotten start
    QVERIFY(!forgotten->isVisible());
}

void TwoScreensTest::layoutModeEndsOnlyThroughItsOwnCommand() {
    ConsoleRun run;
    // Presses a button on a window found by its object name; a missing window is reported by name.
    const auto press = [](const QString& window, const QString& button) {
        QWidget* shown = ShownWindow(window);
        QVERIFY2(shown, qPrintable("no window " + window));
        shown->findChild<QPushButton*>(button)->click();
    };
    // Page 4-4's button enters layout mode on the announcement screen. While it is up, launches
    // are held and their buttons disabled.
    run.navigator.OpenOver(run.navigator.mainScreen(), ScreenId::OtherSegmentsPage);
    press("Form10", "Command11");  // 更多设置...
    QCoreApplication::sendPostedEvents();
    QCOMPARE(run.audience()->objectName(), QStringLiteral("Form11"));
    QVERIFY(run.console->findChild<QLabel*>("LaunchesHeld")->isVisible());
    QVERIFY(!run.button("Launch_Command4_0")->isEnabled());

    // Neither a launch key nor the button leaves layout mode behind.
    run.key(Qt::Key_1);
    run.button("Launch_Command4_0")->click();
    QCOMPARE(run.audience()->objectName(), QStringLiteral("Form11"));
    QCOMPARE(run.profile(kResultProfile, "设计模式"), QStringLiteral("On"));

    // Esc is "返回设置界面": the mode ends, page 4-4 comes back, launches with it.
    run.key(Qt::Key_Escape);
    QCOMPARE(run.profile(kResultProfile, "设计模式"), QStringLiteral("Off"));
    QTRY_COMPARE(run.audience()->objectName(), QStringLiteral("Form4"));
    QVERIFY(!run.console->findChild<QLabel*>("LaunchesHeld")->isVisible());
    QVERIFY(run.button("Launch_Command4_0")->isEnabled());

    // "进入公布界面" then opens the real announcement.
    run.navigator.OpenOver(run.navigator.mainScreen(), ScreenId::ScoreEntry);
    // The scores are saved first, then the announcement is opened for real: not in layout mode,
    // with its scoring commands live.
    press("Form16", "Command1");  // the scores saved first, as always
    press("Form16", "Command2");
    QCoreApplication::sendPostedEvents();
    QCOMPARE(run.audience()->objectName(), QStringLiteral("Form11"));
    QVERIFY(!run.audience()->inLayoutMode());
    QVERIFY(run.button("Command2")->isEnabled());  // 正方得分
    QVERIFY(!run.button("Command7"));              // no way back to the settings offered
}

// While an import moves a setup's files, neither a launch key, nor a launch button, nor the main
// screen's own button starts a segment or closes the one up, and the console says why.
void TwoScreensTest::launchesWaitWhileASetupMoves() {
    // While a setup is being applied, the three ways to launch are all tried: key, console button
    // and the main screen's own button.
    ConsoleRun run;
    auto* held = run.console->findChild<QLabel*>("LaunchesHeld");
    const auto launchOnMain = [&run] {
        run.navigator.mainScreen()->findChild<QPushButton*>("Command4_2")->click();
        QCoreApplication::sendPostedEvents();
    };
    {
        // The scope holds launches only while it lives, so this block bounds the held period.
        const SetupApplyingScope applying(run.setupApplying);
        QCoreApplication::sendPostedEvents();
        QVERIFY(held->isVisible());
        QCOMPARE(held->text(), QStringLiteral("正在导入比赛方案…"));
        QVERIFY(!run.button("Launch_Command4_2")->isEnabled());
        run.key(Qt::Key_3);
        run.button("Launch_Command4_2")->click();
        launchOnMain();
        QCOMPARE(run.audience()->objectName(), QStringLiteral("Form4"));
    }
    // Posted events are flushed so the console updates once the scope has ended.
    QCoreApplication::sendPostedEvents();
    QVERIFY(!held->isVisible());
    QVERIFY(run.button("Launch_Command4_2")->isEnabled());
    launchOnMain();
    QCOMPARE(run.audience()->objectName(), QStringLiteral("Form6"));

    // This scope lasts to the end of the test, with the clock up.
    const SetupApplyingScope applying(
        run.setupApplying);  // a segment up: a launch key leaves it up
    run.key(Qt::Key_1);
    QCOMPARE(run.audience()->objectName(), QStringLiteral("Form6"));
}

// The style's own label rectangle for each group box is compared with the title's text width, so a
// heading that would be clipped fails with its title named.
void TwoScreensTest::consoleHeadingsShowInFull() {
    ConsoleRun run;
    const QList<QGroupBox*> boxes = run.console->findChildren<QGroupBox*>();
    QVERIFY(boxes.size() >= 2);
    for (const QGroupBox* box : boxes) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxLabel, box);
        QVERIFY2(box->fontMetrics().horizontalAdvance(box->title()) <= label.width(),
                 qPrintable(box->title()));
    }
}

// Everything the console can hold, the hall switched on with its addresses and QR code: a
// 1280×800 laptop shows it all without scrolling (under a title bar and a task bar), every
// panel has a page of its own, and a page out of view still says when something is wrong.
void TwoScreensTest::theWholeConsoleFitsALaptopScreen() {
    // Port 0 lets the system pick a free port. The probe closes it at once so the hall service can
    // listen there.
    RealProgram program;
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const QString port = QString::number(probe.serverPort());
    probe.close();
    program.setProfile(kRemoteProfile, RemoteKey::Port, port);
    program.setProfile(kRemoteProfile, RemoteKey::Enabled, "1");
    // With remote access on, the hall starts and must be running before the console is built with
    // every service it can show.
    HallService hall(program.dir.path(), program.navigator);
    hall.startIfEnabled();
    QVERIFY(hall.isRunning());
    SegmentJournal journal(program.dir.path());
    TournamentLink tournament(program.dir.path());
    MessageToSpeaker message(program.dir.path());
    OperatorConsole console(program.context, program.navigator, &hall, &journal, &tournament,
                            nullptr, &message);
    auto* extras = console.findChild<QTabWidget*>("ConsoleExtras");
    QVERIFY(extras);
    QStringList pages;
    for (int i = 0; i < extras->count(); ++i) {
        pages << extras->tabText(i);
    }
    // The extra panels are tabs in a fixed order; the devices' page is the fourth, index 3.
    QCOMPARE(pages, QStringList({"讲台消息", "局域网", "赛事联网", "遥控笔与声音"}));
    // The console page's minimum size hint must fit 1280 wide by 730 high.
    const QSize needed = console.findChild<QWidget*>("ConsolePage")->minimumSizeHint();
    QVERIFY2(needed.width() <= 1280 && needed.height() <= 730,
             qPrintable(QStringLiteral("%1×%2").arg(needed.width()).arg(needed.height())));

    // A pulled cable is said on the devices' page, in red, whichever page is in view.
    QCOMPARE(extras->tabBar()->tabTextColor(3), QColor());
    // An HDMI output is plugged in and chosen, then pulled out. The devices' tab turns red with a
    // warning sign, and plugging it back restores the default colour.
    program.platform.audioOutputs.plugIn("hdmi", "HDMI");
    program.platform.audioRoute.choose("hdmi", "HDMI");
    program.platform.audioOutputs.pullOut("hdmi");
    QCOMPARE(extras->tabBar()->tabTextColor(3), QColor(Qt::red));
    QCOMPARE(extras->tabText(3), QStringLiteral("⚠ 遥控笔与声音"));
    program.platform.audioOutputs.plugIn("hdmi", "HDMI");
    QCOMPARE(extras->tabBar()->tabTextColor(3), QColor());
    DeleteWindows(&console);
}

// The two offscreen screens are set up through a temporary file before the application exists; if
// that fails the run exits with 2. The file is declared first, so it outlives the application.
int main(int argc, char** argv) {
    QTemporaryFile config;
    if (!UseTwoOffscreenScreens(config)) {
        return 2;
    }
    QApplication app(argc, argv);
    KeepLabelsPlain(&app);  // as the program does
    TwoScreensTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_two_screens.moc"
