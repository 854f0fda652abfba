/*
 * Builds the JSON picture of a projected screen that the hall sends out. Its clocks, its commands
 * and the speaker's message go into one object. screenCommands() excludes volume actions, and it
 * gives both the command list in the snapshot and the list HallServer::runCommand matches names
 * against. SegmentOnScreen() reads the active segment's name from the profile, but only for
 * screens whose catalogue entry has a timing style.
 */
#include "hall/screen_snapshot.h"

#include <QAction>
#include <QJsonArray>

#include "foundation/platform/screen_catalogue.h"
#include "foundation/profile_store.h"
#include "foundation/segment_profile.h"
#include "foundation/widgets/action_role.h"
#include "foundation/widgets/full_screen_window.h"

QString SegmentOnScreen(const QString& appDir, const FullScreenWindow* screen) {
    // The clock screens of the five timing styles time the active segment.
    const CataloguedScreen* shown = screen ? cataloguedScreenNamed(screen->objectName()) : nullptr;
    // An empty segment name comes back for a null screen, for a screen not in the catalogue, and
    // for one without a timing style.
    if (!shown || !shown->style) {
        return {};
    }
    return ReadProfileString(ActiveSegmentProfilePath(appDir), kConfigSection,
                             SegmentKey::ActiveName);
}

QList<QAction*> screenCommands(const FullScreenWindow* screen) {
    QList<QAction*> commands;
    for (QAction* action : screen->actions()) {
        if (actionRole(action) != ActionRole::Volume) {
            commands.append(action);
        }
    }
    return commands;
}

QJsonObject ScreenSnapshot(const FullScreenWindow* screen, const QString& segment,
                           const SpeakerMessage& message) {
    QJsonArray clocks, actions;
    if (screen) {
        for (const ClockReading& clock : screen->clocks()) {
            QJsonObject reading{{"name", clock.name},
                                {"text", clock.text},
                                {"colour", clock.colour.name(QColor::HexRgb).toUpper()}};
            if (!clock.label.isEmpty()) {
                reading.insert("label", clock.label);
            }
            // Optional fields are written only when they carry something. "overtimeOf" appears
            // only together with a positive "overtime".
            if (clock.overtime > 0) {
                reading.insert("overtime", clock.overtime);
                if (!clock.overtimeRole.isEmpty()) {
                    reading.insert("overtimeOf", clock.overtimeRole);
                }
            }
            if (clock.running) {
                reading.insert("running", true);
            }
            if (clock.total) {
                reading.insert("total", true);
            }
            clocks.append(reading);
        }
        for (const QAction* action : screenCommands(screen)) {
            QJsonObject command{{"name", action->objectName()},
                                {"text", action->text()},
                                {"enabled", action->isEnabled()}};
            if (const QString role = actionRoleName(actionRole(action)); !role.isEmpty()) {
                command.insert("role", role);
            }
            actions.append(command);
        }
    }
    // Without a screen, "screen" and "segment" are empty strings and both arrays are empty, even
    // if a segment was passed.
    QJsonObject snapshot{{"screen", screen ? screen->objectName() : QString()},
                         {"segment", screen ? segment : QString()},
                         {"clocks", clocks},
                         {"actions", actions}};
    // The message object appears only for non-empty text. "since" is in milliseconds since the
    // epoch.
    if (!message.text.isEmpty()) {
        snapshot.insert("message", QJsonObject{{"text", message.text},
                                               {"since", message.since.toMSecsSinceEpoch()}});
    }
    return snapshot;
}
