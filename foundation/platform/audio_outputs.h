#pragma once
// The machine's sound outputs (the laptop's speakers, the projector's HDMI, a USB speaker), as
// the system lists them now, and word when the list changes (a cable pulled or plugged in).

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

struct AudioOutputInfo {
    QByteArray id;  // the system's name for it, the same each time it comes back
    QString name;   // as a person reads it
    bool isDefault = false;

    bool operator==(const AudioOutputInfo&) const = default;
};

class AudioOutputs : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    ~AudioOutputs() override = default;

    // As the system lists them at this moment.
    virtual QList<AudioOutputInfo> outputs() const = 0;

  signals:
    void outputsChanged();
};
