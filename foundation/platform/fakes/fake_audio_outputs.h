#pragma once

#include "foundation/platform/audio_outputs.h"

// Outputs a test plugs in and pulls out; each change is reported at once, as the system would.
class FakeAudioOutputs : public AudioOutputs {
    Q_OBJECT
  public:
    explicit FakeAudioOutputs(QObject* parent = nullptr) : AudioOutputs(parent) {
        listed_ = {{QByteArrayLiteral("laptop"), QStringLiteral("内置扬声器"), true}};
    }

    QList<AudioOutputInfo> outputs() const override { return listed_; }

    void plugIn(const QByteArray& id, const QString& name) {
        listed_.append({id, name, false});
        emit outputsChanged();
    }
    void pullOut(const QByteArray& id) {
        listed_.removeIf([&](const AudioOutputInfo& output) { return output.id == id; });
        emit outputsChanged();
    }
    // The output is gone from the list, and the word of it has not come yet.
    void pullOutQuietly(const QByteArray& id) {
        listed_.removeIf([&](const AudioOutputInfo& output) { return output.id == id; });
    }

  private:
    QList<AudioOutputInfo> listed_;
};
