#pragma once

#include <QAudioDevice>

#include "foundation/platform/audio_outputs.h"

class QMediaDevices;

// The outputs as Qt Multimedia sees them (on Linux, the sound server's sinks).
class QtAudioOutputs : public AudioOutputs {
    Q_OBJECT
  public:
    explicit QtAudioOutputs(QObject* parent = nullptr);

    QList<AudioOutputInfo> outputs() const override;

  private:
    QMediaDevices* devices_;
};

// The output of `id` among those attached now; the default one for an empty id or one that is
// not attached.
QAudioDevice AudioDeviceFor(const QByteArray& id);
