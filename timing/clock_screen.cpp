/*
 * Base for the timing screens: it builds their tickers, buttons and labels in twips, keeps each
 * turn track paired with the clock label it drives, and plays warning and bell cues read from the
 * active segment profile. Every ticker made here shares one group. One extra overtime ticker is
 * started by any track whose turn runs over, and it advances every track's over time each second
 * until a press, the end of the turns or a restore stops it. Clocks are published in
 * loadAppearance, so addTurnClock has to come before it for turn clocks to be included. saveState
 * and restoreState carry counters, shown text, button states, running tickers and turn progress
 * through a SegmentState keyed by object name.
 */
#include "timing/clock_screen.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <limits>

#include "foundation/clock_format.h"
#include "foundation/paths.h"
#include "foundation/platform/colours.h"
#include "foundation/platform/navigator.h"
#include "foundation/profile_store.h"
#include "foundation/segment_profile.h"
#include "foundation/widgets/back_to_main.h"
#include "foundation/widgets/mouse_presses.h"
#include "foundation/widgets/picture.h"
#include "foundation/widgets/reveal_strip.h"
#include "foundation/widgets/second_ticker.h"
#include "foundation/widgets/twips.h"
#include "foundation/widgets/widget_colours.h"
#include "timing/turn_clock.h"
#include "timing/turn_track.h"

// The overtime ticker has no Qt parent and belongs to the unique_ptr. It is kept out of tickers_,
// so saveState never records it as running, and closeEvent stops it only through endTurns.
ClockScreen::ClockScreen(const AppContext& context, QSize designClientTwips, QWidget* parent)
    : FullScreenWindow(designClientTwips, parent),
      context_(context),
      tickerGroup_(new TickerGroup(this)),
      backToMain_(new BackToMain(this, context.navigator)),
      overtime_(std::make_unique<SecondTicker>(nullptr, tickerGroup_)) {
    overtime_->setObjectName(QStringLiteral("Overtime"));
    // Each tick asks every track to count overtime, not only the one that ran over, and then
    // reports the change once.
    connect(overtime_.get(), &SecondTicker::tick, this, [this] {
        for (const auto& [track, clock] : tracks_) {
            track->countOvertime();
        }
        noteChange();
    });
}

ClockScreen::~ClockScreen() = default;

const TimedSegment& ClockScreen::timedSegment() const {
    // Looked up by object name on first use and then cached, so the object name must already be
    // set by then; a later rename is not picked up.
    if (!timedSegment_) {
        timedSegment_ = TimedSegmentOf(context_.appDir, objectName());
    }
    return *timedSegment_;
}

TurnTrack* ClockScreen::recordTurns(const QString& role, SecondTicker* ticker, QLabel* clock,
                                    std::function<qint16()> remaining) {
    auto* track = new TurnTrack(role, ticker, std::move(remaining), this);
    connect(track, &TurnTrack::ended, this, [this](const TurnProgress& turn, const QDateTime& end) {
        emit turnEnded(TurnRecordOf(turn, timedSegment(), end));
    });
    // Any track that runs over starts the one shared overtime ticker.
    connect(track, &TurnTrack::overtimeBegan, overtime_.get(), &SecondTicker::start);
    tracks_.append({track, clock});
    if (ticker->isActive()) {  // a clock that runs from the screen's opening
        track->noteStarted();
    }
    return track;
}

QStringList ClockScreen::floorIn(const SegmentState& state) const {
    QStringList roles;
    for (const auto& [track, clock] : tracks_) {
        // Keeps the roles of tracks whose ticker is recorded as running, leaving out the
        // whole-segment track and tracks with an empty role.
        if (state.running.contains(track->tickerName()) && track->role() != kWholeSegmentRole &&
            !track->role().isEmpty()) {
            roles << track->role();
        }
    }
    return roles;
}

void ClockScreen::endTurns() {
    // The turns first, then the clocks of the whole segment they were part of.
    for (const bool whole : {false, true}) {
        for (const auto& [track, clock] : tracks_) {
            // The first pass ends the tracks that are not whole-segment and the second ends the
            // whole-segment ones, so each turn closes before the segment clock that contains it.
            if ((track->role() == kWholeSegmentRole) == whole) {
                track->end();
            }
        }
    }
    overtime_->stop();
}

void ClockScreen::notePress() {
    // Any press clears every track's overtime, stops the shared ticker and reports the change.
    for (const auto& [track, clock] : tracks_) {
        track->stopOvertime();
    }
    overtime_->stop();
    noteChange();
}

void ClockScreen::annotateClocks(QList<ClockReading>& readings) const {
    // With no readings there is no first one to carry the over time of a track that has no clock
    // of its own.
    if (readings.isEmpty()) {
        return;
    }
    for (const auto& [track, clock] : tracks_) {
        const auto own = std::find_if(readings.begin(), readings.end(), [&](const ClockReading& r) {
            return r.name == clock->objectName();
        });
        if (own != readings.end()) {
            // ORed in, so a reading already marked running or total by its source keeps the mark.
            own->running = own->running || track->counting();
            own->total = own->total || track->role() == kWholeSegmentRole;
        }
        if (track->over() == 0) {
            continue;
        }
        // Over time of a track whose clock is not published goes on the first reading, with the
        // track's role. For example, such a track 12 seconds over gives readings.front() overtime
        // 12 and that role. When several such tracks exist, each writes the same reading in turn
        // and the last one stays.
        ClockReading& shown = own != readings.end() ? *own : readings.front();
        shown.overtime = track->over();
        shown.overtimeRole = own != readings.end() ? QString() : track->role();
    }
}

QString ClockScreen::readActive(const QString& key) const {
    // The profile file is read on every call, not cached.
    return ReadProfileString(ActiveSegmentProfilePath(context_.appDir), kConfigSection, key);
}

SecondTicker* ClockScreen::addTicker(const QString& objectName) {
    auto* ticker = new SecondTicker(this, tickerGroup_);
    ticker->setObjectName(objectName);
    // Listed so that closeEvent stops it and so that saveState and restoreState record and restart
    // it.
    tickers_.append(ticker);
    return ticker;
}

QPushButton* ClockScreen::addButton(const QString& objectName, const QString& caption, int left,
                                    int top, ActionRole role) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(objectName);
    // Connected before the screen's own handler: a reset ends the over time it interrupts.
    connect(button, &QPushButton::clicked, this, &ClockScreen::notePress);
    // Every button gets the same 1095 x 375 twips size; only its position varies.
    PlaceInTwips(button, left, top, 1095, 375);
    publish(button, role);
    return button;
}

QLabel* ClockScreen::addLabel(const QString& objectName, const QString& text, QRect twips,
                              const QFont& font) {
    auto* label = new QLabel(text, this);
    label->setObjectName(objectName);
    PlaceInTwips(label, twips.x(), twips.y(), twips.width(), twips.height());
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QFont DesignFont(const QString& face, qreal points, bool bold) {
    QFont font(face);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void ClockScreen::onPress(const QList<QWidget*>& targets,
                          std::function<void(Qt::MouseButton)> handler,
                          const QList<PublishedPress>& published) {
    // Every press, on the screen or from a view of it, ends the over time it interrupts.
    QHash<Qt::MouseButton, ActionRole> sides;
    // Only presses published with a Left or Right role decide the floor; presses with other roles
    // are still routed but leave floor_ alone.
    for (const auto& [button, role] : published) {
        if (role == ActionRole::Left || role == ActionRole::Right) {
            sides.insert(button, role);
        }
    }
    // notePress runs before the handler, so the handler sees over time already cleared. A button
    // missing from sides keeps the current floor_: with {RightButton, Right} published, a right
    // press sets floor_ to Right and a middle press changes nothing.
    const auto pressed = [this, handler = std::move(handler), sides](Qt::MouseButton button) {
        notePress();
        floor_ = sides.value(button, floor_);
        handler(button);
    };
    for (const auto& [button, role] : published) {
        // Any published button other than the right one is published under the name Left.
        publishPress(button == Qt::RightButton ? QStringLiteral("Right") : QStringLiteral("Left"),
                     role, [pressed, button = button] { pressed(button); });
    }
    // Parented to the screen; presses on the targets take the same path as published ones.
    new MousePresses(this, targets, pressed);
}

RevealStrip* ClockScreen::addBottomStrip(QWidget* reference, const QList<QWidget*>& controls,
                                         int depth) {
    auto* strip = new RevealStrip(this, RevealStrip::Edge::Bottom, reference, depth);
    for (QWidget* control : controls) {
        strip->addControl(control);
    }
    // Only moves over the background picture reveal the controls.
    strip->watch(picture());
    return strip;
}

void ClockScreen::loadAppearance(UnreadableColour policy, const QList<QWidget*>& clocks) {
    appearance_ = ReadClockAppearance(context_.appDir, policy);
    // Applied first, so the colours recorded below are the ones the appearance gave each clock.
    ApplyClockAppearance(appearance_, clocks, this, picture());
    QList<QLabel*> labels;
    for (QWidget* clock : clocks) {
        // Kept per clock, so showCountdownColour can put the colour back after a warning.
        countdownColours_.insert(clock, TextColour(clock));
        if (auto* label = qobject_cast<QLabel*>(clock)) {
            labels.append(label);
        }
    }
    publishClocks(labels + turnClocks_);
}

void ClockScreen::showWarnColour(QWidget* clock) const {
    ShowWarnColour(appearance_, clock);
}

void ClockScreen::showCountdownColour(QWidget* clock) const {
    // A clock that was not passed to loadAppearance has no recorded colour and is left as it is.
    if (const auto colour = countdownColours_.constFind(clock);
        colour != countdownColours_.cend()) {
        SetTextColour(clock, *colour);
    }
}

void ClockScreen::showTimedOutColour(QWidget* clock) {
    SetTextColour(clock, ColourFromValue(255));
}

void ClockScreen::showClockText(QLabel* clock, qint16 seconds, const QString& format) {
    // An empty formatted text leaves the clock showing its previous text.
    if (const QString text = FormatClock(seconds, format); !text.isEmpty()) {
        clock->setText(text);
    }
}

bool ClockScreen::countDown(qint16& remaining, qint16 warnPoint, QLabel* clock,
                            const QString& format) {
    // After time up a clock moves one second per start; it must not wrap around.
    if (remaining > std::numeric_limits<qint16>::min()) {
        --remaining;
    }
    showClockText(clock, remaining, format);
    // On the warn second the warning cue plays instead of any bell. The warn colour is set only
    // while time remains, so a warn point of 0 or less gets the cue alone. With warnPoint 30,
    // going from 31 to 30 plays the cue and colours the clock.
    if (remaining == warnPoint) {
        playCue(WarnCue);
        if (remaining > 0) {
            showWarnColour(clock);
        }
    } else {
        ringBellAt(remaining);
    }
    // True from the second the clock reaches 0 and on every call after it: 1 to 0 returns true, 2
    // to 1 returns false.
    return remaining < 1;
}

void ClockScreen::addTurnClock(TurnClock* turn, QLabel* caption) {
    connect(turn, &TurnClock::counted, this, &ClockScreen::ringBellAt);
    // Collected here and published by loadAppearance.
    turnClocks_.append(turn->label());
    captionClock(turn->label(), caption);
}

void ClockScreen::ringBellAt(qint16 remaining) {
    // Bell points are read once and cached, while the cue choice below is read on every ring.
    if (!bellPoints_) {
        bellPoints_ = BellPointsFrom(readActive(SegmentKey::BellPoints));
    }
    // The number of rings picks which bell file plays; zero rings plays nothing.
    const int rings = BellRingsAt(*bellPoints_, remaining);
    if (rings > 0 && readActive(SegmentKey::BellCueChoice) != CueChoice::None) {
        context_.platform->Wave().PlayWave(AppPath(context_.appDir, BellCueFile(rings)));
    }
}

void ClockScreen::playCue(const CueSpec& cue) {
    context_.platform->Wave().PlayWave(
        ResolveCuePath(context_.appDir, ActiveSegmentProfilePath(context_.appDir), cue));
}

void ClockScreen::backToMain() {
    backToMain_->now();
}

void ClockScreen::closeEvent(QCloseEvent* event) {
    // A closed screen may outlive its window for a while; its clocks must not sound from there.
    for (SecondTicker* ticker : tickers_) {
        ticker->stop();
    }
    // endTurns also stops the overtime ticker, which is not in tickers_.
    endTurns();
    FullScreenWindow::closeEvent(event);
}

ClockScreen::Counter ClockScreen::SecondsOf(QLabel* label, qint16& seconds) {
    // The Counter reads and writes seconds by reference, so that variable must outlive the
    // Counter.
    return {label, [&seconds] { return seconds; }, [&seconds](qint16 value) { seconds = value; }};
}

SegmentState ClockScreen::saveState() {
    SegmentState state;
    state.screen = objectName();
    state.segmentNumber = timedSegment().number;
    state.segment = timedSegment().name;
    state.style = timedSegment().style;
    state.debate = timedSegment().debate;
    state.written = QDateTime::currentDateTimeUtc();
    const QList<ClockReading> published = clocks();
    for (const Counter& counter : counters()) {
        const QString name = counter.label->objectName();
        const auto reading = std::find_if(published.cbegin(), published.cend(),
                                          [&](const ClockReading& r) { return r.name == name; });
        const bool isPublished = reading != published.cend();
        state.counters.insert(name, counter.get());
        // A counter whose label is not published is stored with an empty published label.
        state.shown.insert(name, {counter.label->text(), TextColour(counter.label), isPublished,
                                  isPublished ? reading->label : QString()});
    }
    // findChildren searches the whole tree, so every button under the screen is recorded by object
    // name; buttons that share a name keep only the last one's state.
    for (const QPushButton* button : findChildren<QPushButton*>()) {
        state.enabled.insert(button->objectName(), button->isEnabled());
    }
    for (const SecondTicker* ticker : tickers_) {
        if (ticker->isActive()) {
            state.running << ticker->objectName();
        }
    }
    for (const auto& [track, clock] : tracks_) {
        state.turns.insert(track->tickerName(), track->progress());
    }
    return state;
}

bool ClockScreen::restoreState(const SegmentState& state) {
    const QList<Counter> all = counters();
    QStringList names;
    for (const Counter& counter : all) {
        names << counter.label->objectName();
    }
    // Sorted so that the lists can be compared with the state's keys in order.
    names.sort();
    QStringList buttons;
    for (const QPushButton* button : findChildren<QPushButton*>()) {
        buttons << button->objectName();
    }
    buttons.sort();
    QStringList timed;
    for (const auto& [track, clock] : tracks_) {
        timed << track->tickerName();
    }
    timed.sort();
    // Any difference in screen, counter, label, button or track names rejects the whole state
    // before anything is changed.
    if (state.screen != objectName() || state.counters.keys() != names ||
        state.shown.keys() != names || state.enabled.keys() != buttons ||
        state.turns.keys() != timed) {
        return false;
    }
    // Everything stops before values are written, so no tick counts from a half-restored state.
    for (SecondTicker* ticker : tickers_) {
        ticker->stop();
    }
    overtime_->stop();
    for (const Counter& counter : all) {
        const QString name = counter.label->objectName();
        counter.set(state.counters.value(name));
        counter.label->setText(state.shown.value(name).text);
        SetTextColour(counter.label, state.shown.value(name).colour);
    }
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setEnabled(state.enabled.value(button->objectName()));
    }
    // As the operator would have paused it: the screen's own pause sets its buttons. A screen
    // without a pause (a side timer) counts on from where it was.
    if (!state.running.isEmpty() && pauseButton_ && pauseButton_->isEnabled()) {
        pauseButton_->click();
    } else if (!pauseButton_) {
        for (SecondTicker* ticker : tickers_) {
            if (state.running.contains(ticker->objectName())) {
                ticker->start();
            }
        }
    }
    // The turns last: a clock set going again here is no start of the operator's.
    for (const auto& [track, clock] : tracks_) {
        // Nothing counts while the program was away, over time neither.
        TurnProgress progress = state.turns.value(track->tickerName());
        progress.countingOvertime = false;
        track->restore(progress);
    }
    // One change notice after everything is restored.
    noteChange();
    return true;
}
