#pragma once
// The operator's message to the person speaking, from the console to the lectern's tablet (the
// hall's state carries it) and, when the operator chose so on this machine, to a band across
// the bottom of the projected screen. A message stays until it is cleared or replaced, or until
// another segment is launched: it was about the speech before.

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include "foundation/speaker_message.h"

class FullScreenWindow;

// Whether putting up `now` after `before` (object names; empty: none) launches a segment: the
// transition screen, or a clock screen that the transition screen of its own launch did not
// lead to.
bool LaunchesASegment(const QString& before, const QString& now);

class MessageToSpeaker : public QObject {
    Q_OBJECT
  public:
    explicit MessageToSpeaker(QString appDir, QObject* parent = nullptr);

    const SpeakerMessage& message() const { return message_; }
    // `typed`, made a message (SpeakerMessageText), replaces the one shown; nothing left of it
    // clears it.
    void send(const QString& typed, const QDateTime& at = QDateTime::currentDateTimeUtc());
    void clear();

    // "同时显示在投影上", kept in "\config\display.ini".
    bool onProjector() const;
    void setOnProjector(bool on);

    // The audience screen now projected (none: null), as the navigator reports it.
    void follow(FullScreenWindow* screen);

  signals:
    void changed();

  private:
    void set(const SpeakerMessage& message);
    void showBand();

    QString appDir_;
    SpeakerMessage message_;
    QPointer<FullScreenWindow> screen_;
    QString shownName_;  // of the last screen projected, none in between counted
};
