/*
 * Keeps the clicker's table of role to key, and reads and writes it in the clicker profile. One
 * static list, RoleTexts, gives each role its place in the order, its profile key and its caption;
 * ClickerRoles, the captions and the profile keys all come from that list. A ClickerMap holds at
 * most one key per role and one role per key, always in plain form, so lookups and storage agree.
 * LoadClickerMap falls back to the defaults only when no role has any text in the profile.
 * StoreClickerMap writes every role, a keyless one as kNoKey, so a stored map never reads back as
 * unlearned.
 */
#include "console/clicker_map.h"

#include <QKeySequence>

#include "foundation/paths.h"
#include "foundation/profile_store.h"

namespace {

// A role left out while learning is written as this, so that a learned map with a role
// skipped is not taken for no map at all.
const QString kNoKey = QStringLiteral("无");

// Each job with its key in the profile and its caption, in the order the learning asks.
struct RoleText {
    ClickerRole role;
    QString profileKey;
    QString caption;
};

const QList<RoleText>& RoleTexts() {
    // Built once. Its order is the order the learning asks in, and the order describe() lists in.
    static const QList<RoleText> texts = {
        {ClickerRole::StartPause, QStringLiteral("开始暂停键"), QStringLiteral("开始/暂停")},
        {ClickerRole::OtherSide, QStringLiteral("换边键"), QStringLiteral("换另一方")},
        {ClickerRole::NextTurn, QStringLiteral("下一轮键"), QStringLiteral("下一问/下一位")},
        {ClickerRole::Reset, QStringLiteral("初始化键"), QStringLiteral("初始化")},
        {ClickerRole::Back, QStringLiteral("返回主界面键"), QStringLiteral("返回主界面")},
    };
    return texts;
}

const RoleText& TextOf(ClickerRole role) {
    for (const RoleText& text : RoleTexts()) {
        if (text.role == role) {
            return text;
        }
    }
    return RoleTexts().first();  // every role is listed
}

QString ProfileKeyOf(ClickerRole role) {
    return TextOf(role).profileKey;
}

}  // namespace

const QList<ClickerRole>& ClickerRoles() {
    // Taken once from RoleTexts, so the two lists cannot disagree in order.
    static const QList<ClickerRole> roles = [] {
        QList<ClickerRole> list;
        for (const RoleText& text : RoleTexts()) {
            list << text.role;
        }
        return list;
    }();
    return roles;
}

QString ClickerRoleCaption(ClickerRole role) {
    return TextOf(role).caption;
}

bool NeedsConfirming(ClickerRole role) {
    return role == ClickerRole::Reset || role == ClickerRole::Back;
}

ClickerMap ClickerMap::Defaults() {
    ClickerMap map;
    map.set(ClickerRole::StartPause, QKeyCombination(Qt::Key_PageDown));
    map.set(ClickerRole::OtherSide, QKeyCombination(Qt::Key_PageUp));
    return map;
}

std::optional<ClickerRole> ClickerMap::roleOf(QKeyCombination key) const {
    // Compared plain on both sides, since set() stores only plain keys.
    const QKeyCombination plain = PlainKey(key);
    // At most five entries, and set() keeps keys unique, so the first hit is the only one.
    for (auto it = keys_.cbegin(); it != keys_.cend(); ++it) {
        if (it.value() == plain) {
            return it.key();
        }
    }
    return std::nullopt;
}

std::optional<QKeyCombination> ClickerMap::keyOf(ClickerRole role) const {
    const auto found = keys_.constFind(role);
    return found == keys_.cend() ? std::nullopt : std::optional(found.value());
}

void ClickerMap::set(ClickerRole role, QKeyCombination key) {
    const QKeyCombination plain = PlainKey(key);
    // Any role already on this key loses it first. For example, setting Back to PgDown on the
    // defaults leaves StartPause keyless, with PgUp for OtherSide and PgDown for Back.
    for (auto it = keys_.begin(); it != keys_.end();) {
        // erase returns the next iterator, so the loop advances whether or not it removed an
        // entry.
        it = it.value() == plain ? keys_.erase(it) : std::next(it);
    }
    // insert replaces the role's former key, if it had one.
    keys_.insert(role, plain);
}

void ClickerMap::clear(ClickerRole role) {
    keys_.remove(role);
}

QString ClickerMap::describe() const {
    QStringList parts;
    for (ClickerRole role : ClickerRoles()) {
        if (const auto key = keyOf(role)) {
            parts << ClickerKeyText(*key) + QLatin1Char(' ') + ClickerRoleCaption(role);
        }
    }
    // The parts are joined with a full-width space; an empty map gives its no-buttons text
    // instead.
    return parts.isEmpty() ? QStringLiteral("未设按钮") : parts.join(QStringLiteral("　"));
}

QString ClickerKeyText(QKeyCombination key) {
    // PortableText is locale-independent, so LoadClickerMap's fromString reads the same text back.
    return QKeySequence(PlainKey(key)).toString(QKeySequence::PortableText);
}

QKeyCombination PlainKey(QKeyCombination key) {
    // Only the keypad flag is dropped; Shift, Ctrl and the rest stay, so Shift+F5 and F5 are
    // different keys.
    return QKeyCombination(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key());
}

ClickerMap LoadClickerMap(const QString& appDir) {
    const QString path = AppPath(appDir, kClickerProfile);
    ClickerMap map;
    // Any text at all counts, kNoKey included, so a profile in which every role was skipped loads
    // as an empty map, not as the defaults.
    bool learned = false;
    for (ClickerRole role : ClickerRoles()) {
        const QString text = ReadProfileString(path, kConfigSection, ProfileKeyOf(role)).trimmed();
        if (text.isEmpty()) {
            continue;
        }
        learned = true;
        const QKeySequence key = QKeySequence::fromString(text, QKeySequence::PortableText);
        // One key each: a text that names none or several leaves the role without a key.
        if (text != kNoKey && key.count() == 1 && key[0].key() != Qt::Key_unknown) {
            map.set(role, key[0]);
        }
    }
    return learned ? map : ClickerMap::Defaults();
}

bool StoreClickerMap(const QString& appDir, const ClickerMap& map) {
    const QString path = AppPath(appDir, kClickerProfile);
    bool stored = true;
    for (ClickerRole role : ClickerRoles()) {
        const auto key = map.keyOf(role);
        // The write comes before "&& stored", so every role is still written after one write has
        // failed.
        stored = WriteProfileString(path, kConfigSection, ProfileKeyOf(role),
                                    key ? ClickerKeyText(*key) : kNoKey) &&
                 stored;
    }
    return stored;
}
