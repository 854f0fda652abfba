/*
 * Builds the operator's window and keeps it in step with the audience screen the navigator now
 * shows. follow() is the hub. On each change of screen it reconnects to that screen's and the main
 * screen's stateChanged, resets the title and the forgotten-start timer, and rebuilds the command
 * buttons and the launch list; refresh() then copies in the clocks and the state of the commands.
 * Command buttons trigger the screen's own actions, and launch buttons trigger the main screen's
 * actions by name. bindKeys() gives the same actions to the console keyboard. The window fills the
 * operator screen, and hides when there is none.
 */
#include "console/operator_console.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/screen_navigator.h"
#include "console/audio_output_panel.h"
#include "console/clicker_panel.h"
#include "console/console_keyboard.h"
#include "console/hall_panel.h"
#include "console/screen_miniature.h"
#include "console/speaker_message_panel.h"
#include "console/time_record_panel.h"
#include "console/tournament_panel.h"
#include "foundation/clock_format.h"
#include "foundation/cues.h"
#include "foundation/paths.h"
#include "foundation/platform/dialog_owner.h"
#include "foundation/platform/screen_catalogue.h"
#include "foundation/profile_store.h"
#include "foundation/screen_roles.h"
#include "foundation/segment_profile.h"
#include "foundation/setup_applying.h"
#include "foundation/widgets/action_role.h"
#include "foundation/widgets/widget_colours.h"
#include "hall/screen_snapshot.h"

namespace {

// What the main screen offers besides launching: its music, run on the main screen itself.
const QStringList kMusicActions = {QStringLiteral("Command17"), QStringLiteral("Command18")};
// The clock area's fill while the clocks of the screen now up have not yet been started in time.
const QColor kAmber(255, 176, 0);

QPushButton* CommandButton(const QAction* action, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(action->objectName());
    button->setEnabled(action->isEnabled());
    // The keys belong to the console: no button takes Space or the arrows for itself.
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumHeight(44);
    return button;
}

// The side presses have no caption of their own; the console names the mouse button.
QString CaptionOf(const QAction* action) {
    // Matched by object name, and the other commands keep the action's own text.
    if (action->objectName() == QLatin1String("Left")) {
        return QStringLiteral("◀ 左键");
    }
    if (action->objectName() == QLatin1String("Right")) {
        return QStringLiteral("右键 ▶");
    }
    return action->text();
}

}  // namespace

// A panel's title names its page; the tab says it already.
void OperatorConsole::addExtra(QGroupBox* panel) {
    // For example, "局域网：手机、平板看时钟和遥控" becomes the tab "局域网", with the whole title as its tooltip. A
    // title without "：" is used whole.
    const QString title = panel->title();
    panel->setTitle(QString());
    panel->setFlat(true);
    extras_->addTab(panel, title.section(QStringLiteral("："), 0, 0));
    extras_->setTabToolTip(extras_->count() - 1, title);
}

const QStringList& OperatorConsole::launchActions() {
    // Built once: kSegmentCount segment commands, then the fixed names. rebuildCommands leaves
    // these out, and the launch grid shows them.
    static const QStringList names = [] {
        QStringList list;
        for (int i = 0; i < kSegmentCount; ++i) {
            list << QStringLiteral("Command4_%1").arg(i);
        }
        list << QStringLiteral("Command10") << QStringLiteral("Command11")
             << QStringLiteral("Command12") << QStringLiteral("Command13")
             << QStringLiteral("Command14") << QStringLiteral("Command16");
        return list;
    }();
    return names;
}

OperatorConsole::OperatorConsole(AppContext& context, ScreenNavigator& navigator, HallService* hall,
                                 SegmentJournal* journal, TournamentLink* tournament,
                                 QWidget* parent, MessageToSpeaker* message)
    : QWidget(parent, Qt::Window), context_(context), navigator_(navigator) {
    setObjectName(QStringLiteral("OperatorConsole"));
    setProperty(kOperatorWindowProperty, true);
    setWindowTitle(QStringLiteral("debaclock — 操作台"));
    // A laptop of 1280×800 shows the whole console; a smaller screen scrolls rather than cuts.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("ConsolePage"));
    auto* page = new QVBoxLayout(content);

    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("ScreenTitle"));
    QFont titleFont = title_->font();
    titleFont.setPointSize(16);
    titleFont.setBold(true);
    title_->setFont(titleFont);
    // The projector and the music's volume beside the title: set once, at a glance.
    auto* top = new QHBoxLayout;
    // The title takes the stretch, so the projector choice and volume added later sit at its
    // right.
    top->addWidget(title_, 1);
    page->addLayout(top);

    auto* middle = new QHBoxLayout;
    miniature_ = new ScreenMiniature(this);
    middle->addWidget(miniature_);
    clockArea_ = new QFrame(this);
    clockArea_->setObjectName(QStringLiteral("ClockArea"));
    clockArea_->setAutoFillBackground(true);
    auto* clockColumn = new QVBoxLayout(clockArea_);
    forgotten_ = new QLabel(QStringLiteral("计时尚未开始"), clockArea_);
    forgotten_->setObjectName(QStringLiteral("ForgottenStart"));
    forgotten_->setAlignment(Qt::AlignCenter);
    QFont warning = titleFont;
    warning.setPointSize(20);
    forgotten_->setFont(warning);
    // Hidden until checkForgottenStart finds the clocks still not started.
    forgotten_->hide();
    clockColumn->addWidget(forgotten_);
    screenNote_ = new QLabel(clockArea_);
    screenNote_->setObjectName(QStringLiteral("ScreenNote"));
    screenNote_->setAlignment(Qt::AlignCenter);
    screenNote_->setFont(warning);
    SetTextColour(screenNote_, QColor(0, 90, 200));
    screenNote_->hide();
    clockColumn->addWidget(screenNote_);
    noClock_ = new QLabel(QStringLiteral("此画面没有计时"), clockArea_);
    noClock_->setObjectName(QStringLiteral("NoClock"));
    noClock_->setAlignment(Qt::AlignCenter);
    SetTextColour(noClock_, Qt::gray);
    noClock_->setFont(warning);
    // Shown by refresh() only when the screen has no clocks; the clock cells then take up no room.
    clockColumn->addWidget(noClock_, 1);
    clockRow_ = new QHBoxLayout;
    clockColumn->addLayout(clockRow_, 1);
    middle->addWidget(clockArea_, 1);
    page->addLayout(middle, 1);

    auto* commands = new QGroupBox(
        QStringLiteral("操作 (空格：开始/暂停　←→：左右键　R：初始化　Esc：返回主界面)"), this);
    commandRow_ = new QHBoxLayout(commands);
    page->addWidget(commands);

    // Half-width brackets: the style measures a title by its ink, and a full-width "）" ends
    // in blank space that would push the title past its box.
    auto* launches = new QGroupBox(QStringLiteral("启动 (1-8：环节)"), this);
    auto* launchColumn = new QVBoxLayout(launches);
    launchesHeld_ = new QLabel(QStringLiteral("布局调整中：请先返回设置界面"), launches);
    launchesHeld_->setObjectName(QStringLiteral("LaunchesHeld"));
    SetTextColour(launchesHeld_, Qt::red);
    launchesHeld_->hide();
    launchColumn->addWidget(launchesHeld_);
    launchGrid_ = new QGridLayout;
    launchColumn->addLayout(launchGrid_);
    // With a journal, the launches share a row with the time record at 3:2; otherwise they take
    // the full width.
    if (journal) {
        auto* lower = new QHBoxLayout;
        lower->addWidget(launches, 3);
        lower->addWidget(new TimeRecordPanel(context_, *journal, this), 2);
        page->addLayout(lower);
    } else {
        page->addWidget(launches);
    }

    // Added to the top row made earlier, now that the page below it is built.
    top->addWidget(new QLabel(QStringLiteral("投影屏幕："), this));
    projectorChoice_ = new QComboBox(this);
    projectorChoice_->setObjectName(QStringLiteral("ProjectorChoice"));
    projectorChoice_->setFocusPolicy(Qt::NoFocus);
    top->addWidget(projectorChoice_);
    top->addSpacing(40);
    top->addWidget(new QLabel(QStringLiteral("背景音乐音量："), this));
    volume_ = new QSlider(Qt::Horizontal, this);
    volume_->setObjectName(QStringLiteral("Volume"));
    volume_->setAccessibleName(QStringLiteral("背景音乐音量调节"));
    volume_->setRange(kMinVolume, kMaxVolume);
    // Without tracking, valueChanged fires only on release, so the main screen's volume action
    // runs once per drag and not at every step.
    volume_->setTracking(false);
    volume_->setFocusPolicy(Qt::NoFocus);
    volume_->setMinimumWidth(240);
    top->addWidget(volume_);
    // What the operator sets up once or uses now and then, a page each; the tab room's notices
    // under the title, where the operator looks first.
    extras_ = new QTabWidget(this);
    extras_->setObjectName(QStringLiteral("ConsoleExtras"));
    extras_->setFocusPolicy(Qt::NoFocus);
    extras_->tabBar()->setFocusPolicy(Qt::NoFocus);
    if (message) {
        addExtra(new SpeakerMessagePanel(*message, this));
    }
    if (hall) {
        addExtra(new HallPanel(*hall, this));
    }
    if (tournament) {
        auto* panel = new TournamentPanel(context_.appDir, *tournament, this);
        addExtra(panel);
        // The tournament's notices go at index 1, right under the title row, where the operator
        // looks first.
        page->insertWidget(1, panel->notices());
    }
    page->addWidget(extras_);

    forgottenTimer_.setSingleShot(true);
    // Started by follow() for a screen with clocks; when it fires, checkForgottenStart decides
    // whether to warn.
    forgottenTimer_.setInterval(kForgottenStartMs);
    connect(&forgottenTimer_, &QTimer::timeout, this, &OperatorConsole::checkForgottenStart);
    keyboard_ = new ConsoleKeyboard(this);
    // The keyboard's keys are bound before the ClickerPanel below makes its filter.
    bindKeys();
    // After the keyboard, whose keys a learned clicker button goes before.
    auto* devices = new QWidget(this);
    auto* deviceRow = new QHBoxLayout(devices);
    deviceRow->addWidget(new ClickerPanel(context_.appDir, navigator_, this,
                                          [this] { return keyboard_->typingIn() != nullptr; }),
                         3);
    auto* audio = new AudioOutputPanel(context_, this);
    deviceRow->addWidget(audio, 2);
    const int devicesPage = extras_->addTab(devices, QStringLiteral("遥控笔与声音"));
    // The tab shows a warning mark and red text while the audio panel's note is up, since that
    // page may not be in view.
    const auto markDevices = [this, audio, devicesPage] {
        const bool wrong = audio->saysSomethingIsWrong();
        extras_->setTabText(
            devicesPage, wrong ? QStringLiteral("⚠ 遥控笔与声音") : QStringLiteral("遥控笔与声音"));
        extras_->tabBar()->setTabTextColor(devicesPage, wrong ? QColor(Qt::red) : QColor());
    };
    connect(audio, &AudioOutputPanel::noteChanged, this, markDevices);
    // Run once now, so a problem already present at start is marked.
    markDevices();

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ConsoleScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    // The page fills the window when it fits, and scrolls only on a smaller screen.
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->addWidget(scroll);

    connect(&navigator_, &ScreenNavigator::audienceScreenChanged, this, &OperatorConsole::follow);
    connect(context_.setupApplying, &SetupApplying::changed, this,
            &OperatorConsole::rebuildLaunchList);
    // activated comes only from the operator's choice, not from fillScreenChoice refilling the
    // list.
    connect(projectorChoice_, &QComboBox::activated, this, &OperatorConsole::chooseProjector);
    // The main screen's own volume bar moves, and with it what its dragging does.
    connect(volume_, &QSlider::valueChanged, this, [this](int value) {
        if (FullScreenWindow* main = navigator_.mainScreen()) {
            if (QAction* action = findActionByRole(main->actions(), ActionRole::Volume)) {
                // The value rides on the action's data for the main screen to read when triggered.
                action->setData(value);
                action->trigger();
            }
        }
    });
    const auto screensChanged = [this] {
        fillScreenChoice();
        showWhenTwoScreens();
    };
    // A projector plugged in or out: the list is refilled, and the console moves or hides.
    connect(qApp, &QGuiApplication::screenAdded, this, screensChanged);
    connect(qApp, &QGuiApplication::screenRemoved, this, screensChanged);
    fillScreenChoice();
    // follow() also calls refresh(), so the clocks show from the start.
    follow(navigator_.audienceScreen());
}

void OperatorConsole::follow(FullScreenWindow* screen) {
    // The old screen's connection goes first, so a screen no longer up cannot refresh the console.
    disconnect(screenChanges_);
    screen_ = screen;
    miniature_->follow(screen);
    // Each screen starts unstarted, so the forgotten-start warning works again per screen.
    clockHasRun_ = false;
    // A note about the previous screen does not carry over.
    sayAboutScreen({});
    if (screen) {
        screenChanges_ =
            connect(screen, &FullScreenWindow::stateChanged, this, &OperatorConsole::refresh);
    }
    // Renewed on each follow, so the launch list follows whichever main screen the navigator has
    // now.
    disconnect(mainChanges_);
    if (FullScreenWindow* main = navigator_.mainScreen()) {
        mainChanges_ = connect(main, &FullScreenWindow::stateChanged, this,
                               &OperatorConsole::rebuildLaunchList);
    }
    // Read once per screen: what a screen is does not change while it is up.
    title_->setText(QStringLiteral("投影中：") + describe(screen));
    showForgottenStart(false);
    // Only a screen with clocks can have its start forgotten.
    if (screen && !screen->clocks().isEmpty()) {
        forgottenTimer_.start();
    } else {
        forgottenTimer_.stop();
    }
    // Commands and launches are rebuilt before refresh(), which reads commandActions_.
    rebuildCommands();
    rebuildLaunchList();
    refresh();
}

void OperatorConsole::rebuildCommands() {
    // Deleting a button also takes it out of commandRow_.
    qDeleteAll(commandButtons_);
    commandButtons_.clear();
    commandActions_.clear();
    if (!screen_) {
        return;
    }
    // Launch and music commands are left to the launch grid, so no command appears twice.
    for (QAction* action : screenCommands(screen_)) {
        if (launchActions().contains(action->objectName()) ||
            kMusicActions.contains(action->objectName())) {
            continue;  // in the launch list and the music buttons
        }
        QPushButton* button = CommandButton(action, CaptionOf(action));
        // Triggers the screen's action itself; refresh() keeps the caption and enabled state
        // current.
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        commandRow_->addWidget(button);
        commandButtons_.append(button);
        commandActions_.append(action);
    }
}

// The launch list shows the main screen's captions, which follow the profiles; while another
// screen is up it keeps the captions it last saw, and a press brings the main screen back.
void OperatorConsole::rebuildLaunchList() {
    const FullScreenWindow* main = navigator_.mainScreen();
    // Made only on the first call; later calls update their text and state. Eight per row, so the
    // ninth button goes to row 1, column 0.
    if (launchButtons_.isEmpty()) {
        const QStringList names = launchActions() + kMusicActions;
        for (int i = 0; i < names.size(); ++i) {
            auto* button = new QPushButton(this);
            button->setObjectName(QStringLiteral("Launch_") + names[i]);
            launchNames_.append(names[i]);
            button->setFocusPolicy(Qt::NoFocus);
            button->setMinimumHeight(36);
            const QString name = names[i];
            if (kMusicActions.contains(name)) {
                // Music runs on the main screen where it is, without closing the screen now up as
                // launch() does.
                connect(button, &QPushButton::clicked, this, [this, name] {
                    if (FullScreenWindow* main = navigator_.mainScreen()) {
                        if (auto* action = main->findChild<QAction*>(name)) {
                            action->trigger();
                        }
                    }
                });
            } else {
                connect(button, &QPushButton::clicked, this, [this, name] { launch(name); });
            }
            launchGrid_->addWidget(button, i / 8, i % 8);
            launchButtons_.append(button);
        }
    }
    // Layout mode ends only through its own command; until then nothing launches over it. Nor
    // while an import moves the setup's files.
    const bool importing = context_.setupApplying->now();
    // While held, every button is disabled, music included, and the volume is left as it was.
    const bool held = importing || (screen_ && screen_->inLayoutMode());
    launchesHeld_->setText(importing ? kSetupApplyingNote
                                     : QStringLiteral("布局调整中：请先返回设置界面"));
    launchesHeld_->setVisible(held);
    if (held) {
        for (QPushButton* button : std::as_const(launchButtons_)) {
            button->setEnabled(false);
        }
        return;
    }
    const QAction* volume = main ? findActionByRole(main->actions(), ActionRole::Volume) : nullptr;
    volume_->setEnabled(volume && volume->isEnabled());
    // The operator's own drag is not pulled back by the action's value.
    if (volume && !volume_->isSliderDown()) {
        // Blocked, so taking the value from the action does not trigger the action again.
        const QSignalBlocker quiet(volume_);
        volume_->setValue(volume->data().toInt());
    }
    // Without a main screen, launches stay usable because launch() shows the main screen first;
    // music has nothing to run on.
    if (!main) {
        for (int i = 0; i < launchButtons_.size(); ++i) {
            launchButtons_[i]->setEnabled(!kMusicActions.contains(launchNames_[i]));
        }
        return;
    }
    for (int i = 0; i < launchButtons_.size(); ++i) {
        // A button whose action the main screen lacks keeps its last text and state.
        if (const auto* action = main->findChild<QAction*>(launchNames_[i])) {
            launchButtons_[i]->setText(action->text());
            launchButtons_[i]->setEnabled(action->isEnabled());
        }
    }
}

void OperatorConsole::sayAboutScreen(const QString& note) {
    screenNote_->setText(note);
    // An empty note hides the line.
    screenNote_->setVisible(!note.isEmpty());
}

void OperatorConsole::refresh() {
    const QList<ClockReading> clocks = screen_ ? screen_->clocks() : QList<ClockReading>();
    // Cells are trimmed from the end to the clock count, and the four lists always keep the same
    // length.
    while (clockLabels_.size() > clocks.size()) {
        clockCaptions_.removeLast();
        clockOvertimes_.removeLast();
        clockLabels_.removeLast();
        // Deleting the cell deletes its labels with it, so the label lists only drop their
        // pointers.
        delete clockCells_.takeLast();
    }
    while (clockLabels_.size() < clocks.size()) {
        auto* cell = new QWidget(clockArea_);
        auto* column = new QVBoxLayout(cell);
        auto* caption = new QLabel(cell);
        caption->setObjectName(QStringLiteral("ClockCaption"));
        caption->setAlignment(Qt::AlignCenter);
        QFont captionFont = caption->font();
        captionFont.setPointSize(16);
        caption->setFont(captionFont);
        column->addWidget(caption);
        auto* label = new QLabel(cell);
        label->setAlignment(Qt::AlignCenter);
        QFont big = label->font();
        big.setPointSize(40);
        big.setBold(true);
        label->setFont(big);
        // A new text must not lay the console out again on every tick.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        column->addWidget(label, 1);
        auto* overtime = new QLabel(cell);
        overtime->setObjectName(QStringLiteral("ClockOvertime"));
        overtime->setAlignment(Qt::AlignCenter);
        overtime->setFont(captionFont);
        SetTextColour(overtime, Qt::red);
        overtime->hide();
        column->addWidget(overtime);
        clockOvertimes_.append(overtime);
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        clockRow_->addWidget(cell, 1);
        clockCells_.append(cell);
        clockCaptions_.append(caption);
        clockLabels_.append(label);
    }
    noClock_->setVisible(clocks.isEmpty());
    for (int i = 0; i < clocks.size(); ++i) {
        // Set only on a change, and an empty caption is hidden.
        if (clockCaptions_[i]->text() != clocks[i].label) {
            clockCaptions_[i]->setText(clocks[i].label);
            clockCaptions_[i]->setVisible(!clocks[i].label.isEmpty());
        }
        clockLabels_[i]->setObjectName(clocks[i].name);
        clockLabels_[i]->setText(clocks[i].text);
        // A palette set anew repaints even when nothing changed; a tick must not cost that.
        if (TextColour(clockLabels_[i]) != clocks[i].colour) {
            SetTextColour(clockLabels_[i], clocks[i].colour);
        }
        clockOvertimes_[i]->setVisible(clocks[i].overtime > 0);
        if (clocks[i].overtime > 0) {
            // The overtime is capped at 32767 to fit the qint16 that FormatClock takes, so 40000
            // shows as 32767 does.
            clockOvertimes_[i]->setText(clocks[i].overtimeRole + QStringLiteral("超时 ") +
                                        FormatClock(qint16(std::min(clocks[i].overtime, 32767)),
                                                    ClockFormat::MinutesSeconds));
        }
    }
    const bool running = screen_ && screen_->clockRunning();
    // Once any refresh sees the clock running, clockHasRun_ stays true until follow() moves to
    // another screen.
    clockHasRun_ = clockHasRun_ || running;
    if (running) {
        // A running clock takes away any note about the screen.
        sayAboutScreen({});
    }
    // After a run the warning is gone for good. Before one, the area shows the screen's background
    // until the warning turns it amber.
    if (clockHasRun_) {
        forgottenTimer_.stop();
        showForgottenStart(false);
    } else if (forgotten_->isHidden()) {
        showClockAreaColour(screen_ ? BackgroundColour(screen_) : QColor(Qt::black));
    }
    for (int i = 0; i < commandButtons_.size(); ++i) {
        // A null entry leaves its button as it was.
        if (const QAction* action = commandActions_[i]) {
            commandButtons_[i]->setText(CaptionOf(action));
            commandButtons_[i]->setEnabled(action->isEnabled());
        }
    }
    // The miniature is redrawn on every state change of the screen.
    miniature_->screenChanged();
}

void OperatorConsole::checkForgottenStart() {
    // Checked again when the timer fires, since the clock may have started or the clocks gone
    // meanwhile.
    if (screen_ && !clockHasRun_ && !screen_->clockRunning() && !screen_->clocks().isEmpty()) {
        showForgottenStart(true);
    }
}

void OperatorConsole::showForgottenStart(bool forgotten) {
    forgotten_->setVisible(forgotten);
    if (forgotten) {
        // Hiding leaves the colour to refresh(), which restores the screen's background.
        showClockAreaColour(kAmber);
    }
}

void OperatorConsole::showClockAreaColour(const QColor& colour) {
    // Compared first, since setting the colour repaints even when it is unchanged.
    if (BackgroundColour(clockArea_) != colour) {
        SetBackgroundColour(clockArea_, colour);
    }
}

QString OperatorConsole::describe(const FullScreenWindow* screen) const {
    if (!screen) {
        return QStringLiteral("（无）");
    }
    // A catalogued screen with a title is named by it. Otherwise the name is the segment on screen
    // and the active profile's style, as in "segment（style）".
    if (const CataloguedScreen* shown = cataloguedScreenNamed(screen->objectName());
        shown && !shown->title.isEmpty()) {
        return shown->title;
    }
    return QStringLiteral("%1（%2）")
        .arg(SegmentOnScreen(context_.appDir, screen),
             ReadProfileString(ActiveSegmentProfilePath(context_.appDir), kConfigSection,
                               SegmentKey::Style));
}

// False for a missing or disabled action, so a caller can chain an alternative, as the left arrow
// does.
bool OperatorConsole::triggerCurrent(ActionRole role) {
    QAction* action = screen_ ? findActionByRole(screen_->actions(), role) : nullptr;
    if (!action || !action->isEnabled()) {
        return false;
    }
    action->trigger();
    return true;
}

void OperatorConsole::launch(const QString& name) {
    // The same holds as the launch list keeps, so a key cannot launch what a disabled button would
    // not.
    if (context_.setupApplying->now() || (screen_ && screen_->inLayoutMode())) {
        return;
    }
    if (screen_ && screen_ != navigator_.mainScreen()) {
        screen_->close();  // a full-window screen brings the main screen back as it closes
    }
    // ShowMain only when there is no main screen to trigger on.
    if (!navigator_.mainScreen()) {
        navigator_.ShowMain();
    }
    if (FullScreenWindow* main = navigator_.mainScreen()) {
        if (auto* action = main->findChild<QAction*>(name)) {
            action->trigger();
        }
    }
}

void OperatorConsole::bindKeys() {
    // Space pauses a running clock and starts a standing one, whichever buttons the screen has.
    keyboard_->bind(Qt::Key_Space, [this] {
        if (QAction* action =
                screen_ ? findStartOrPause(screen_->actions(), screen_->clockRunning()) : nullptr) {
            action->trigger();
        }
    });
    // The left mouse button: the first side, or the next speech of a style without sides.
    keyboard_->bind(Qt::Key_Left, [this] {
        // Falls through to NextTurn only when Left is missing or disabled.
        triggerCurrent(ActionRole::Left) || triggerCurrent(ActionRole::NextTurn);
    });
    keyboard_->bind(Qt::Key_Right, [this] { triggerCurrent(ActionRole::Right); });
    keyboard_->bind(Qt::Key_R, [this] { triggerCurrent(ActionRole::Reset); });
    for (int i = 0; i < 8; ++i) {
        // Key_1 to Key_8 are consecutive codes, so key 3 launches Command4_2; only the first eight
        // segments get a key.
        keyboard_->bind(Qt::Key_1 + i, [this, i] { launch(QStringLiteral("Command4_%1").arg(i)); });
    }
    keyboard_->bind(Qt::Key_Escape, [this] {
        // The screen's own Back comes first. Only without one does the console close a screen that
        // is not the main screen and not in layout mode.
        if (!triggerCurrent(ActionRole::Back) && screen_ && screen_ != navigator_.mainScreen() &&
            !screen_->inLayoutMode()) {
            // A screen without a way back of its own (the transition) leaves nothing on the
            // projector when it closes: the main screen comes back.
            screen_->close();
            navigator_.ShowMain();
        }
    });
}

void OperatorConsole::fillScreenChoice() {
    // Blocked while the list is refilled, so the projector is not chosen again.
    const QSignalBlocker quiet(projectorChoice_);
    projectorChoice_->clear();
    for (const QScreen* screen : QGuiApplication::screens()) {
        projectorChoice_->addItem(screen->name());
    }
    if (const QScreen* projector = navigator_.projectorScreen()) {
        projectorChoice_->setCurrentText(projector->name());
    }
}

void OperatorConsole::chooseProjector(int index) {
    // The chosen screen's name is stored before the audience screens are placed again by it.
    WriteProfileString(AppPath(context_.appDir, kDisplayProfile), kConfigSection,
                       kProjectorScreenKey, projectorChoice_->itemText(index));
    // The audience screens first, then the console out of their way.
    for (FullScreenWindow* audience : {navigator_.mainScreen(), screen_.data()}) {
        if (audience && audience->isVisible()) {
            navigator_.placeAgain(audience);
        }
    }
    // The console moves last, off the screen the audience now uses.
    showWhenTwoScreens();
}

void OperatorConsole::showWhenTwoScreens() {
    QScreen* screen = navigator_.operatorScreen();
    // With no operator screen, that is a single screen, the console hides.
    if (!screen) {
        hide();
        return;
    }
    setScreen(screen);
    // The available geometry fills the operator screen, keeping clear of its taskbar.
    setGeometry(screen->availableGeometry());
    show();
}
