#pragma once
// The clicker's keys, wherever its receiver types them: into the console while it has the
// focus, into the projected screen itself while that has it (one screen, no console). Each
// key does its role on the audience screen now up, by the roles of the screen's published
// actions. Reset and back never run on a single press: the key is held for a second, or pressed
// twice within a second.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "console/clicker_map.h"

class FullScreenWindow;
class QAction;
class QKeyEvent;
class QWidget;
class ScreenNavigator;

// How long a confirming key is held, and how soon the second press follows the first.
inline constexpr qint64 kClickerConfirmMs = 1000;

class ClickerKeys : public QObject {
    Q_OBJECT
  public:
    // Milliseconds on a steady clock.
    using Clock = std::function<qint64()>;

    // Takes the keys that reach `console` or the audience screen of `navigator`. Made after the
    // console's own keyboard, so a learned key goes before the console's key of the same name.
    // `typing`: whether the operator types in a text box of the console, whose keys are the box's.
    ClickerKeys(ScreenNavigator& navigator, QWidget* console, std::function<bool()> typing);

    // The clock a hold and a second press are measured on (tests advance their own).
    void setClock(Clock clock) { clock_ = std::move(clock); }

    void setMap(const ClickerMap& map);
    const ClickerMap& map() const { return map_; }
    // While false (the learning is on), no key is taken.
    void setActive(bool active) { active_ = active; }

    // Does `role` on the screen now up, as a confirmed press would. False when it did nothing.
    bool run(ClickerRole role);

  signals:
    // The first press of a key of `role` that needs a second press or a hold.
    void awaitingConfirmation(ClickerRole role);
    // `role` ran from a key.
    void ran(ClickerRole role);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool takes(QObject* watched) const;
    void onPress(ClickerRole role, bool autoRepeat);
    void onRelease(ClickerRole role);
    void runFromKey(ClickerRole role);

    ScreenNavigator& navigator_;
    QPointer<QWidget> console_;
    std::function<bool()> typing_;
    Clock clock_;
    QElapsedTimer steady_;
    ClickerMap map_ = ClickerMap::Defaults();
    bool active_ = true;
    // The confirming key last pressed: when it went down and whether its hold already ran.
    std::optional<ClickerRole> pending_;
    qint64 pressedAt_ = 0;
    bool held_ = false;
    bool heldRan_ = false;
};

// What `role` means on `screen` now: the action it triggers, or none.
QAction* ClickerActionFor(const FullScreenWindow& screen, ClickerRole role);
