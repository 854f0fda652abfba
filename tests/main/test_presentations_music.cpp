// The presentation buttons and the background music of the main screen.

#include <QScrollBar>
#include <QtTest>

#include "main_screen_fixture.h"
#include "screens/main/background_music.h"
#include "support/data_rows.h"

namespace {

// Path of the profile, in backslash form as setProfile takes it. The test stores button k's file
// name in it under the key "k_演示文件名称".
const QString kPpt = QStringLiteral("\\config\\PPT.ini");
const QString kMain = QStringLiteral("\\config\\main.ini");
// The only message expected when a button finds nothing to open. presentation() also checks that
// it is shown without a cancel choice.
const QString kMissing = QStringLiteral("没有找到相应的演示文件，请重新导入！");

}  // namespace

class TestPresentationsAndMusic : public QObject {
    Q_OBJECT

  private slots:
    // k is the button, 1 to 3. stored is the name written to the profile, onDisk is where the file
    // really lies, and opens says whether the desktop must receive it. Letter case may differ in
    // the name and in the folder. Empty names, patterns, folders and names that step out of the
    // folder must all fail. In the last row the file does exist one level above ppt, so only a
    // refusal passes.
    void presentation_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("onDisk");  // relative to AppDir; "" for none
        QTest::addColumn<bool>("opens");
        AddRow("found", 1, "intro.pptx", "ppt/intro.pptx", true);
        AddRow("other letter case", 2, "Intro.PPTX", "ppt/intro.pptx", true);
        AddRow("folder in other case", 3, "intro.pptx", "PPT/intro.pptx", true);
        AddRow("empty name", 1, "", "ppt/intro.pptx", false);
        AddRow("file gone", 2, "intro.pptx", "", false);
        AddRow("a folder of that name", 3, "intro.pptx", "ppt/intro.pptx/x", false);
        AddRow("a pattern is no name", 1, "*.pptx", "ppt/intro.pptx", false);
        AddRow("dots inside the name", 1, "决赛...pptx", "ppt/决赛...pptx", true);
        AddRow("outside the folder", 2, "../intro.pptx", "intro.pptx", false);
    }
    void presentation() {
        QFETCH(int, k);
        QFETCH(QString, stored);
        QFETCH(QString, onDisk);
        QFETCH(bool, opens);
        MainScreenFixture f;
        if (!onDisk.isEmpty()) {
            f.dir.write(onDisk, "slides");
        }
        // The other two buttons name files that exist, so only button k's key can be read.
        const QString folder = onDisk.startsWith("PPT/") ? "PPT" : "ppt";
        // The other files go into the folder spelt as onDisk spells it. In the "folder in other
        // case" row that leaves only an upper-case PPT folder, which the lookup must still find.
        for (int other = 1; other <= 3; ++other) {
            f.dir.write(QStringLiteral("%1/other%2.pptx").arg(folder).arg(other), "slides");
            f.setProfile(kPpt, QStringLiteral("%1_演示文件名称").arg(other),
                         other == k ? stored : QStringLiteral("other%1.pptx").arg(other));
        }
        // Music is already playing before the press, so the last check can tell whether the press
        // stopped it.
        FakeMediaPlayer& music = f.playMusic();
        f.press(QStringLiteral("Command%1").arg(k));
        // The paths the opener handed to the desktop, taken right after the single press.
        const QStringList opened = f.platform.desktop.opened;
        if (opens) {
            // The file on disk, in the letter case the file system itself answers to.
            QCOMPARE(opened.size(), 1);
            QVERIFY2(QFileInfo(opened[0]) == QFileInfo(f.dir.path() + '/' + QString(onDisk)),
                     qPrintable(opened[0]));
            QVERIFY(f.platform.messages.shown.isEmpty());
        } else {
            QVERIFY(opened.isEmpty());
            // Exactly one message: a failed lookup must not open anything nor report twice.
            QCOMPARE(f.platform.messages.texts(), QStringList{kMissing});
            QCOMPARE(f.platform.messages.shown[0].withCancel, false);
        }
        // Music stops when a presentation starts, and plays on when none was found.
        QCOMPARE(music.playState() == MediaPlayer::Playing, !opens);
    }

    void musicOpenCancelStopAndLoop() {
        MainScreenFixture f;
        f.platform.dialogs.cancelFile();
        // The first press shows the music dialog, filtered to mp3, wav and all files and owned by
        // Form4, and it is cancelled.
        f.press("Command17");
        FakeMediaPlayer& player = *f.platform.mediaPlayer();
        QCOMPARE(player.objectName(), QString("WP"));
        QCOMPARE(f.platform.dialogs.shown[0].filter,
                 QString("mp3文件(*.mp3)|*.mp3|波形文件(*.wav)|*.wav|所有文件(*.*)|*.*|"));
        QCOMPARE(f.platform.dialogs.shown[0].owner, QString("Form4"));
        QVERIFY(!player.hasMedia());  // cancelled the first time: nothing plays

        f.playMusic("/music/march.mp3");
        f.platform.dialogs.cancelFile();
        f.press("Command17");  // cancelled: the same piece starts again
        // The empty entry comes from the first, cancelled press. The second cancel sets the piece
        // already chosen again rather than clearing it.
        QCOMPARE(player.urls, QStringList({"", "/music/march.mp3", "/music/march.mp3"}));
        QCOMPARE(player.playState(), MediaPlayer::Playing);

        player.finishPiece();  // the end of a piece starts it again
        QCOMPARE(player.playState(), MediaPlayer::Playing);
        QCOMPARE(player.playCalls, 1);

        // Command18 closes the player once. A piece ending afterwards must not start again, unlike
        // the loop just above.
        f.press("Command18");
        QCOMPARE(player.closeCalls, 1);
        player.finishPiece();
        QVERIFY(!player.hasMedia());
        QCOMPARE(player.playState(), MediaPlayer::Stopped);
    }

    void closingTheScreenEndsTheMusic() {
        MainScreenFixture f;
        f.form().show();
        FakeMediaPlayer& player = f.playMusic();
        // Closing the form alone, without Command18, must release the media and stop playback.
        f.form().close();
        QVERIFY(!player.hasMedia());
        QCOMPARE(player.playState(), MediaPlayer::Stopped);
    }

    void volumeIsStoredAndRestored() {
        MainScreenFixture f;
        // The config folder is made first so that moving the slider can write main.ini at once.
        f.dir.mkdir("config");
        f.form().Hl1->setValue(40);
        QCOMPARE(f.profile(kMain, "音量大小"), QString("40"));
        QCOMPARE(f.platform.mediaPlayer()->volume(), 40);
        // A second Form4 on the same context reads the stored 40 back into its slider and the
        // player.
        Form4 next(f.context);
        QCOMPARE(next.Hl1->value(), 40);
        QCOMPARE(f.platform.mediaPlayer()->volume(), 40);
    }

    // Only a whole number from 0 to 100, blanks trimmed, is taken. Anything else leaves the
    // designed 0 for both the slider and the player.
    void storedVolumeOnLoading_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("slider");
        AddRow("none: designed 0", "", 0);
        AddRow("in range", "75", 75);
        AddRow("top", "100", 100);
        AddRow("blanks around", " 7 ", 7);
        AddRow("above the range", "150", 0);
        AddRow("fraction", "40.5", 0);
        AddRow("text", "响", 0);
    }
    void storedVolumeOnLoading() {
        QFETCH(QString, stored);
        QFETCH(int, slider);
        MainScreenFixture f;
        // An empty stored value writes an empty file, so the key is absent rather than blank.
        // Other rows write one CRLF-ended section.
        f.dir.write("config/main.ini",
                    stored.isEmpty() ? QString() : "[配置信息]\r\n音量大小=" + stored + "\r\n");
        const QByteArray before = f.dir.readBytes("config/main.ini");
        QCOMPARE(f.form().Hl1->value(), slider);
        FakeMediaPlayer& player = *f.platform.mediaPlayer();
        QCOMPARE(player.volume(), slider);
        // Loading touches the player exactly once, to set the volume it read.
        QCOMPARE(player.calls, QStringList{QStringLiteral("volume=%1").arg(slider)});
        // Loading only reads: the profile stays as it was.
        QCOMPARE(f.dir.readBytes("config/main.ini"), before);
    }
};

QTEST_MAIN(TestPresentationsAndMusic)
#include "test_presentations_music.moc"
