#include "console/clicker_keys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

#include "app/screen_navigator.h"
#include "foundation/widgets/action_role.h"
#include "foundation/widgets/full_screen_window.h"

namespace {

QAction* Usable(QAction* action) {
    return action && action->isEnabled() ? action : nullptr;
}

// A standing screen with sides starts from the side that has the floor, the first one when
// none had it yet; a screen without sides from its start command.
QAction* StartOrPause(const FullScreenWindow& screen) {
    const QList<QAction*> actions = screen.actions();
    if (QAction* action = findStartOrPause(actions, screen.clockRunning())) {
        return action;
    }
    if (screen.clockRunning()) {
        return nullptr;
    }
    const ActionRole side =
        screen.floor() == ActionRole::Right ? ActionRole::Right : ActionRole::Left;
    return Usable(findActionByRole(actions, side));
}

}  // namespace

QAction* ClickerActionFor(const FullScreenWindow& screen, ClickerRole role) {
    const QList<QAction*> actions = screen.actions();
    switch (role) {
        case ClickerRole::StartPause:
            // On a segment's opening picture, "next" is what goes on to its clocks.
            if (QAction* proceed = findActionByRole(actions, ActionRole::Proceed)) {
                return Usable(proceed);
            }
            return StartOrPause(screen);
        case ClickerRole::OtherSide: {
            if (!findActionByRole(actions, ActionRole::Left) ||
                !findActionByRole(actions, ActionRole::Right)) {
                return StartOrPause(screen);
            }
            return Usable(findActionByRole(actions, screen.floor() == ActionRole::Left
                                                        ? ActionRole::Right
                                                        : ActionRole::Left));
        }
        case ClickerRole::NextTurn:
            return Usable(findActionByRole(actions, ActionRole::NextTurn));
        case ClickerRole::Reset:
            return Usable(findActionByRole(actions, ActionRole::Reset));
        case ClickerRole::Back:
            return Usable(findActionByRole(actions, ActionRole::Back));
    }
    return nullptr;
}

ClickerKeys::ClickerKeys(ScreenNavigator& navigator, QWidget* console, std::function<bool()> typing)
    : QObject(console), navigator_(navigator), console_(console), typing_(std::move(typing)) {
    steady_.start();
    clock_ = [this] { return steady_.elapsed(); };
    qApp->installEventFilter(this);
}

void ClickerKeys::setMap(const ClickerMap& map) {
    map_ = map;
    pending_.reset();
    held_ = false;
}

bool ClickerKeys::run(ClickerRole role) {
    FullScreenWindow* screen = navigator_.audienceScreen();
    QAction* action = screen ? ClickerActionFor(*screen, role) : nullptr;
    if (!action) {
        return false;
    }
    action->trigger();
    return true;
}

bool ClickerKeys::takes(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!active_ || !widget) {
        return false;
    }
    const QWidget* window = widget->window();
    if (window == console_) {
        return !(typing_ && typing_());
    }
    return window && window == navigator_.audienceScreen();
}

bool ClickerKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !takes(watched)) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const std::optional<ClickerRole> role = map_.roleOf(key->keyCombination());
    if (!role) {
        return false;  // not the clicker's: the window's own keys
    }
    // Taken, press and release, so the focused control and the window's own keys of the same
    // name never act on it as well.
    if (type == QEvent::KeyPress) {
        onPress(*role, key->isAutoRepeat());
    } else if (!key->isAutoRepeat()) {
        onRelease(*role);
    }
    return true;
}

void ClickerKeys::onPress(ClickerRole role, bool autoRepeat) {
    const qint64 now = clock_();
    if (!NeedsConfirming(role)) {
        if (!autoRepeat) {
            pending_.reset();
            runFromKey(role);
        }
        return;
    }
    if (autoRepeat) {  // the key held down: it runs once it has been held long enough
        if (pending_ == role && held_ && !heldRan_ && now - pressedAt_ >= kClickerConfirmMs) {
            heldRan_ = true;
            runFromKey(role);
        }
        return;
    }
    if (pending_ == role && !heldRan_ && now - pressedAt_ <= kClickerConfirmMs) {
        pending_.reset();  // the second press
        held_ = false;
        runFromKey(role);
        return;
    }
    pending_ = role;
    pressedAt_ = now;
    held_ = true;
    heldRan_ = false;
    emit awaitingConfirmation(role);
}

void ClickerKeys::onRelease(ClickerRole role) {
    if (pending_ != role || !held_) {
        return;
    }
    held_ = false;
    // A receiver that repeats no key still tells how long it was held when it lets go.
    if (heldRan_) {
        pending_.reset();
    } else if (clock_() - pressedAt_ >= kClickerConfirmMs) {
        pending_.reset();
        runFromKey(role);
    }
}

void ClickerKeys::runFromKey(ClickerRole role) {
    run(role);
    emit ran(role);
}
