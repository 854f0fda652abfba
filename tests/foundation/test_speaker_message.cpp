// A message to the speaker as the operator typed it, made one line of at most 200 characters.

#include <QtTest>

#include "foundation/speaker_message.h"
#include "support/data_rows.h"

// Each row feeds SpeakerMessageText and expects this exact message, so markup is neither escaped
// nor stripped.
class SpeakerMessageTextTest : public QObject {
    Q_OBJECT

  private slots:
    void aMessageIsOneLineOfAtMost200Characters_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units
        AddRow("markup stays as typed", QStringLiteral("<b>快</b> &amp;"),
               QStringLiteral("<b>快</b> &amp;"));
        AddRow("200 stay", QString(200, QChar(u'时')), QString(200, QChar(u'时')));
        AddRow("201 are cut", QString(201, QChar(u'时')), QString(200, QChar(u'时')));
        // With a character of two UTF-16 units, 199 letters plus two such characters make 201
        // characters but 203 units; the cut to 200 characters keeps the first one whole.
        AddRow("characters, not units", QString(199, QChar(u'a')) + face + face,
               QString(199, QChar(u'a')) + face);
        AddRow("line breaks and tabs are blanks", QStringLiteral("请注意\n时间\t！\r\n"),
               QStringLiteral("请注意 时间 ！"));
        // Leading blanks go before counting, so all 200 x stay.
        AddRow("ends trimmed before the count", QStringLiteral("   ") + QString(200, QChar(u'x')),
               QString(200, QChar(u'x')));
        AddRow("nothing but blanks", QStringLiteral(" \n "), QString());
        // Cutting 201 characters to 200 leaves the blank at the end, and that blank is then
        // trimmed, so trimming also follows the cut.
        AddRow("a blank where the cut falls", QString(199, QChar(u'x')) + QStringLiteral(" y"),
               QString(199, QChar(u'x')));
    }
    void aMessageIsOneLineOfAtMost200Characters() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QCOMPARE(SpeakerMessageText(typed), message);
    }
};

QTEST_GUILESS_MAIN(SpeakerMessageTextTest)
#include "test_speaker_message.moc"
