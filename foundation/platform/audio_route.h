#pragma once
// Where the program's sound goes: the output the operator chose while it is attached, the
// system's default while it is not. Every player asks at the moment it plays, so a cue that
// sounds just after a cable is pulled is heard on the default rather than lost, and the first
// cue after the output is back goes to it again. The choice belongs to the machine:
// "\config\audio.ini", never part of a setup.

#include <QByteArray>
#include <QObject>
#include <QString>

#include "foundation/platform/audio_outputs.h"

inline const QString kAudioProfile = QStringLiteral("\\config\\audio.ini");

class AudioRoute : public QObject {
    Q_OBJECT
  public:
    explicit AudioRoute(AudioOutputs& outputs, QObject* parent = nullptr);

    AudioOutputs& outputs() const { return outputs_; }

    // The output chosen, and its name as it was listed then; an empty id is the default.
    void choose(const QByteArray& id, const QString& name = {});
    QByteArray chosen() const { return chosen_; }
    QString chosenName() const { return chosenName_; }

    // The output to play on now: the chosen one while it is listed, else the default (empty).
    QByteArray current() const;
    // An output was chosen and is not attached now.
    bool fallenBack() const;

    // Reads the choice stored in `appDir` and follows it.
    void load(const QString& appDir);
    // Stores the current choice in `appDir`; false when the profile could not be written.
    bool store(const QString& appDir) const;

  signals:
    // current() or fallenBack() is different from what it was: sound playing moves over.
    void routeChanged();

  private:
    void check();

    AudioOutputs& outputs_;
    QByteArray chosen_;
    QString chosenName_;
    QByteArray lastCurrent_;
    bool lastFallenBack_ = false;
};
