#pragma once
// The operator's message to the person speaking: one line of plain text for the lectern's
// tablet and, if the operator wants, a band on the projected screen. Whoever shows it shows it
// as it is written: "<b>" is four characters, never markup.

#include <QDateTime>
#include <QString>

// The longest message, in characters; a longer one is cut, not refused.
inline constexpr int kSpeakerMessageMost = 200;

// `typed` as a message: line breaks, tabs and other control characters become blanks, the ends
// are trimmed, and what is past kSpeakerMessageMost characters is cut (never half a character
// that takes two UTF-16 units).
QString SpeakerMessageText(const QString& typed);

// Whether the message is also shown on the projected screen: "\config\display.ini", the
// machine's own, so a match setup never carries it. Off unless "1".
inline const QString kMessageOnProjectorKey = QStringLiteral("讲台消息显示在投影上");

// The message shown now: none while `text` is empty. `since` is when the operator sent it.
struct SpeakerMessage {
    QString text;
    QDateTime since;
    bool operator==(const SpeakerMessage&) const = default;
};
