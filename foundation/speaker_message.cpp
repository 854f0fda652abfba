/*
 * Turns typed text into one trimmed line, then counts characters rather than UTF-16 units so that
 * the cut at the limit never splits a character.
 */
#include "foundation/speaker_message.h"

QString SpeakerMessageText(const QString& typed) {
    QString line;
    line.reserve(typed.size());
    for (const QChar c : typed) {
        line += c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                        c == QChar::ParagraphSeparator
                    ? QChar(u' ')
                    : c;
    }
    line = line.trimmed();
    qsizetype end = 0;
    for (int characters = 0; end < line.size() && characters < kSpeakerMessageMost; ++characters) {
        // A surrogate pair counts as one character: with a limit of 2, "a😀b" keeps three units,
        // "a😀".
        end += line.at(end).isHighSurrogate() && end + 1 < line.size() ? 2 : 1;
    }
    line.truncate(end);
    return line.trimmed();
}
