/*
 * Keeps the operator's chosen output and emits routeChanged whenever the output to play on or the
 * fallen-back state changes. check() compares both against the values it last reported; choose(),
 * load() and every change in the output list all go through it.
 */
#include "foundation/platform/audio_route.h"

#include "foundation/paths.h"
#include "foundation/profile_store.h"

namespace {
const QString kOutputKey = QStringLiteral("声音输出");
const QString kOutputNameKey = QStringLiteral("声音输出名称");
}  // namespace

AudioRoute::AudioRoute(AudioOutputs& outputs, QObject* parent)
    : QObject(parent), outputs_(outputs) {
    // A pulled or plugged cable re-runs check, so listeners learn the new route.
    connect(&outputs_, &AudioOutputs::outputsChanged, this, &AudioRoute::check);
}

void AudioRoute::choose(const QByteArray& id, const QString& name) {
    chosen_ = id;
    // Choosing the default drops any stored name.
    chosenName_ = id.isEmpty() ? QString() : name;
    check();
}

QByteArray AudioRoute::current() const {
    if (chosen_.isEmpty()) {
        return {};
    }
    for (const AudioOutputInfo& output : outputs_.outputs()) {
        if (output.id == chosen_) {
            return chosen_;
        }
    }
    return {};
}

bool AudioRoute::fallenBack() const {
    return !chosen_.isEmpty() && current().isEmpty();
}

void AudioRoute::check() {
    const QByteArray now = current();
    const bool fallen = fallenBack();
    // A repeated notification, or a choice that leaves both values as they were, emits nothing.
    if (now == lastCurrent_ && fallen == lastFallenBack_) {
        return;
    }
    lastCurrent_ = now;
    lastFallenBack_ = fallen;
    emit routeChanged();
}

void AudioRoute::load(const QString& appDir) {
    const QString path = AppPath(appDir, kAudioProfile);
    // The system's names are plain ASCII ("alsa_output.pci-0000_00_1f.3.hdmi-stereo").
    choose(ReadProfileString(path, kConfigSection, kOutputKey).trimmed().toUtf8(),
           ReadProfileString(path, kConfigSection, kOutputNameKey));
}

bool AudioRoute::store(const QString& appDir) const {
    const QString path = AppPath(appDir, kAudioProfile);
    // Both keys are written even when the first write fails; the result is false if either one
    // failed.
    const bool id =
        WriteProfileString(path, kConfigSection, kOutputKey, QString::fromUtf8(chosen_));
    return WriteProfileString(path, kConfigSection, kOutputNameKey, chosenName_) && id;
}
