/*
 * Holds the current speaker message and mirrors it onto a band of the followed audience screen
 * when the display profile's projector key is "1". send() and clear() both go through set(), which
 * ignores an equal message and otherwise repaints the band and emits changed(). follow() moves the
 * band to the newly reported screen and clears the message when LaunchesASegment judges the switch
 * a launch.
 */
#include "app/message_to_speaker.h"

#include <utility>

#include "foundation/paths.h"
#include "foundation/platform/screen_catalogue.h"
#include "foundation/profile_store.h"
#include "foundation/screen_roles.h"
#include "foundation/widgets/full_screen_window.h"

bool LaunchesASegment(const QString& before, const QString& now) {
    const QString transition = screenObjectName(ScreenId::Transition);
    // The transition screen counts whatever came before it.
    if (now == transition) {
        return true;
    }
    const CataloguedScreen* shown = cataloguedScreenNamed(now);
    // Example: transition then clock screen gives false, the launch already counted; clock B then
    // clock A gives true; the same name again gives false.
    return shown && shown->clock && before != transition && before != now;
}

MessageToSpeaker::MessageToSpeaker(QString appDir, QObject* parent)
    : QObject(parent), appDir_(std::move(appDir)) {}

void MessageToSpeaker::send(const QString& typed, const QDateTime& at) {
    // An empty result stores an empty SpeakerMessage, the same as clear(); a kept time is always
    // UTC.
    const QString text = SpeakerMessageText(typed);
    set(text.isEmpty() ? SpeakerMessage{} : SpeakerMessage{text, at.toUTC()});
}

void MessageToSpeaker::clear() {
    set({});
}

void MessageToSpeaker::set(const SpeakerMessage& message) {
    // An equal message causes no repaint and no changed(), so repeated clears stay silent.
    if (message == message_) {
        return;
    }
    message_ = message;
    showBand();
    emit changed();
}

bool MessageToSpeaker::onProjector() const {
    return ReadProfileString(AppPath(appDir_, kDisplayProfile), kConfigSection,
                             kMessageOnProjectorKey)
               .trimmed() == QLatin1String("1");
}

void MessageToSpeaker::setOnProjector(bool on) {
    WriteProfileString(AppPath(appDir_, kDisplayProfile), kConfigSection, kMessageOnProjectorKey,
                       on ? QStringLiteral("1") : QStringLiteral("0"));
    showBand();
}

void MessageToSpeaker::follow(FullScreenWindow* screen) {
    if (screen == screen_) {
        return;
    }
    if (screen_) {
        // Empties the band on the screen being left.
        screen_->showMessageBand({});
    }
    screen_ = screen;
    // A null screen leaves shownName_ as it was, so the next screen is compared with the last one
    // actually projected.
    if (screen) {
        // Named as it is now: the screen before may be gone already.
        const QString before = std::exchange(shownName_, screen->objectName());
        if (LaunchesASegment(before, shownName_)) {
            clear();
        }
    }
    showBand();
}

void MessageToSpeaker::showBand() {
    if (screen_) {
        // With the projector option off the band is emptied, so setOnProjector(false) removes it
        // at once.
        screen_->showMessageBand(onProjector() ? message_.text : QString());
    }
}
