/*
 * Lists Qt Multimedia's audio outputs, forwards the QMediaDevices change signal as outputsChanged,
 * and maps a stored id back to an attached device.
 */
#include "foundation/platform/qt_audio_outputs.h"

#include <QMediaDevices>

QtAudioOutputs::QtAudioOutputs(QObject* parent)
    : AudioOutputs(parent), devices_(new QMediaDevices(this)) {
    // devices_ serves only this signal; the listing itself uses the static call.
    connect(devices_, &QMediaDevices::audioOutputsChanged, this, &AudioOutputs::outputsChanged);
}

QList<AudioOutputInfo> QtAudioOutputs::outputs() const {
    QList<AudioOutputInfo> listed;
    for (const QAudioDevice& device : QMediaDevices::audioOutputs()) {
        listed.append({device.id(), device.description(), device.isDefault()});
    }
    return listed;
}

QAudioDevice AudioDeviceFor(const QByteArray& id) {
    if (!id.isEmpty()) {
        for (const QAudioDevice& device : QMediaDevices::audioOutputs()) {
            if (device.id() == id) {
                return device;
            }
        }
    }
    return QMediaDevices::defaultAudioOutput();
}
