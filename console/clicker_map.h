#pragma once
// Which key a presentation clicker sends for each of its jobs. A clicker's receiver is a
// keyboard to the machine: Page Down and Page Up for its two big buttons on nearly every
// model, often "B" or "." for the blank-screen button, F5 and Esc for the slide show. The keys
// learned on this machine are kept in a profile of their own under config/, never in a setup,
// since another hall has another clicker.

#include <QKeyCombination>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

enum class ClickerRole {
    StartPause,  // pauses a running clock, starts a standing one
    OtherSide,   // gives the floor to the other side; start/pause where there are no sides
    NextTurn,    // the next question or speech
    Reset,       // the clocks back to their limits: never on a single press
    Back,        // back to the main screen: never on a single press
};

// In the order the learning asks for them.
const QList<ClickerRole>& ClickerRoles();
// What the role does, as the console and the learning name it ("开始/暂停").
QString ClickerRoleCaption(ClickerRole role);
// A role whose key must be held for a second or pressed twice.
bool NeedsConfirming(ClickerRole role);

inline const QString kClickerProfile = QStringLiteral("\\config\\clicker.ini");

class ClickerMap {
  public:
    // Page Down starts and pauses, Page Up gives the floor to the other side; nothing else.
    static ClickerMap Defaults();

    // The role of `key` (modifiers included, the keypad's not counted), if any.
    std::optional<ClickerRole> roleOf(QKeyCombination key) const;
    // The key of `role`, if it has one.
    std::optional<QKeyCombination> keyOf(ClickerRole role) const;
    // `key` does `role` from now on, and nothing it did before; `role` loses its former key.
    void set(ClickerRole role, QKeyCombination key);
    void clear(ClickerRole role);

    // "PgDown 开始/暂停　PgUp 换另一方": the keys in use, in the order of ClickerRoles().
    QString describe() const;

    bool operator==(const ClickerMap&) const = default;

  private:
    QMap<ClickerRole, QKeyCombination> keys_;
};

// The key as a person reads it and the profile keeps it ("PgDown", "Shift+F5").
QString ClickerKeyText(QKeyCombination key);
// The same key without the keypad's mark, so both Page Downs of a keyboard count as one.
QKeyCombination PlainKey(QKeyCombination key);

// The map learned on this machine; the defaults where nothing was learned yet.
ClickerMap LoadClickerMap(const QString& appDir);
// False when the profile could not be written.
bool StoreClickerMap(const QString& appDir, const ClickerMap& map);
