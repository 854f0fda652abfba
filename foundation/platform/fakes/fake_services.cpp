/*
 * Records what each fake service is asked to do and answers prompts from a scripted queue. It also
 * notes the output on which each played wave would have sounded.
 */
#include "foundation/platform/fakes/fake_services.h"

#include <QFileInfo>

#include "foundation/platform/audio_route.h"

void FakeWavePlayer::PlayWave(const QString& path) {
    calls << path;
    // Only existing files count as heard; empty or missing paths appear in calls alone.
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        played << path;
        // Without a route, an empty id stands for the default.
        playedOn << (route ? route->current() : QByteArray());
    }
}

void FakeMessageBoxes::Show(const QString& text, const QString& title, MessageIcon icon) {
    // An empty title is recorded as kProgramTitle.
    shown << ShownMessage{text, title.isEmpty() ? kProgramTitle : title, icon, false, true};
}

bool FakeMessageBoxes::Ask(const QString& text, const QString& title, MessageIcon icon) {
    // Each answer is used once, in order; an empty queue answers OK.
    const bool answer = answers.isEmpty() ? true : answers.takeFirst();
    shown << ShownMessage{text, title.isEmpty() ? kProgramTitle : title, icon, true, answer};
    return answer;
}

bool FakeMessageBoxes::Choose(const QString& text, const QString& yes, const QString& no) {
    const bool answer = answers.isEmpty() ? true : answers.takeFirst();
    shown << ShownMessage{text, yes + '/' + no, MessageIcon::Question, true, answer};
    return answer;
}

QStringList FakeMessageBoxes::texts() const {
    QStringList result;
    for (const ShownMessage& message : shown) {
        result << message.text;
    }
    return result;
}

bool FakeDesktopOpener::Open(const QString& fileOrUrl) {
    opened << fileOrUrl;
    return succeeds;
}

InstanceLock::Result FakeInstanceLock::TryLock() {
    ++attempts;
    return result;
}
