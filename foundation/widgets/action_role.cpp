/*
 * Keeps each action's role as an integer in a dynamic property and finds actions by that role. The
 * lookups prefer an enabled action, and the role names are the strings the hall's protocol
 * carries.
 */
#include "foundation/widgets/action_role.h"

#include <QAction>
#include <QVariant>

namespace {
// The only place the role is kept on an action.
constexpr char kRoleProperty[] = "debaclockActionRole";
}  // namespace

void setActionRole(QAction* action, ActionRole role) {
    action->setProperty(kRoleProperty, int(role));
}

ActionRole actionRole(const QAction* action) {
    const QVariant role = action->property(kRoleProperty);
    // An action never given a role has no such property, so it reads as None.
    return role.isValid() ? ActionRole(role.toInt()) : ActionRole::None;
}

QAction* findActionByRole(const QList<QAction*>& actions, ActionRole role) {
    QAction* found = nullptr;
    for (QAction* action : actions) {
        if (actionRole(action) != role) {
            continue;
        }
        // The first enabled match returns at once. Otherwise the first match is kept, so for a
        // disabled Start followed by an enabled Start, the enabled one wins.
        if (action->isEnabled()) {
            return action;
        }
        if (!found) {
            found = action;
        }
    }
    return found;
}

QAction* findStartOrPause(const QList<QAction*>& actions, bool running) {
    QAction* action = findActionByRole(actions, running ? ActionRole::Pause : ActionRole::Start);
    // findActionByRole may hand back a disabled action; here that counts as no usable key at all.
    return action && action->isEnabled() ? action : nullptr;
}

QString actionRoleName(ActionRole role) {
    switch (role) {
        case ActionRole::None:
            return {};
        case ActionRole::Start:
            return QStringLiteral("start");
        case ActionRole::Pause:
            return QStringLiteral("pause");
        case ActionRole::Reset:
            return QStringLiteral("reset");
        case ActionRole::Back:
            return QStringLiteral("back");
        case ActionRole::Left:
            return QStringLiteral("left");
        case ActionRole::Right:
            return QStringLiteral("right");
        case ActionRole::NextTurn:
            return QStringLiteral("nextTurn");
        case ActionRole::Proceed:
            return QStringLiteral("proceed");
        case ActionRole::Volume:
            return QStringLiteral("volume");
    }
    // Reached only for a value outside the enumerators, since every enumerator returns above.
    return {};
}
