// The desktop opener (through a stub xdg-open first on PATH, or on Windows the shell's
// associations pointed at a recorder), the clipboard and the single-instance lock.

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "foundation/platform/qt_desktop.h"
#include "foundation/platform/qt_dialogs.h"
#include "foundation/platform/qt_media_player.h"
#include "foundation/platform/qt_platform.h"
#include "foundation/platform/system_wave_player.h"
#include "support/data_rows.h"

using Lock = InstanceLock::Result;

namespace {

// UTF-8 lines with empty ones skipped. The result is empty while the file does not exist yet,
// which the QTRY checks poll through.
QStringList LinesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// A helper program built beside this test.
QString Helper(const char* name) {
    // The folder of the running test program, where the helpers are built.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(name));
}

#ifdef OPEN_RECORDER
// The shell's associations for presentations and web addresses, all to the recorder while the
// test runs, then as they were.
class Associations {
  public:
    // The recorder's native path is quoted, followed by a quoted "%1" that the shell replaces with
    // the document or address. The ".ppt/." key sets the default value of .ppt, pointing it at the
    // test class, whose open command is then set together with those of http and https.
    Associations() {
        const QString command = QStringLiteral("\"%1\" \"%2\"")
                                    .arg(QDir::toNativeSeparators(Helper(OPEN_RECORDER)), "%1");
        set(QStringLiteral(".ppt/."), QStringLiteral("debaclock.test.presentation"));
        for (const char* type : {"debaclock.test.presentation", "http", "https"}) {
            set(QString::fromLatin1(type) + QStringLiteral("/shell/open/command/."), command);
        }
    }
    // Restored in reverse order of setting, so a key set twice gets back its first saved value.
    // Keys that had no value before are removed, and then the test class itself is removed.
    ~Associations() {
        for (auto at = before_.crbegin(); at != before_.crend(); ++at) {
            if (at->second.isValid()) {
                classes_.setValue(at->first, at->second);
            } else {
                classes_.remove(at->first);
            }
        }
        classes_.remove(QStringLiteral("debaclock.test.presentation"));
    }

  private:
    void set(const QString& key, const QString& value) {
        // An invalid QVariant here means the key had no value before the test.
        before_.emplace_back(key, classes_.value(key));
        classes_.setValue(key, value);
    }
    QSettings classes_{QStringLiteral("HKEY_CLASSES_ROOT"), QSettings::NativeFormat};
    std::vector<std::pair<QString, QVariant>> before_;
};
#endif

}  // namespace

class TestDesktop : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // The file the recorder or the xdg-open stub appends each handed-over argument to. It reaches
    // them through DEBACLOCK_OPENED.
    QString record_;
#ifdef OPEN_RECORDER
    std::unique_ptr<Associations> associations_;
#endif

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        record_ = dir_.filePath("opened.txt");
        // Set before any opener runs, so the processes it starts inherit it.
        qputenv("DEBACLOCK_OPENED", record_.toLocal8Bit());
        // Offscreen Qt has no desktop services, so the opener asks the system: on Windows
        // through the shell's associations, elsewhere xdg-open, here a stub on PATH; both write
        // down what they were given.
#ifdef OPEN_RECORDER
        associations_ = std::make_unique<Associations>();
#else
        const QString bin = dir_.filePath("bin");
        QVERIFY(QDir().mkpath(bin));
        QFile stub(bin + "/xdg-open");
        QVERIFY(stub.open(QIODevice::WriteOnly));
        // The stub appends its first argument and a newline, the same line format open_recorder
        // writes.
        stub.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$DEBACLOCK_OPENED\"\n");
        stub.close();
        QVERIFY(stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // bin is put first on PATH so that the stub is found before any real xdg-open.
        qputenv("PATH", (bin + ':').toLocal8Bit() + qgetenv("PATH"));
#endif
        // An empty presentation with a non-ASCII name. The ppt folder is made before the file is
        // opened for writing.
        QFile presentation(dir_.filePath("ppt/开幕.ppt"));
        QVERIFY(QDir().mkpath(dir_.filePath("ppt")));
        QVERIFY(presentation.open(QIODevice::WriteOnly));
    }

#ifdef OPEN_RECORDER
    void cleanupTestCase() {
        associations_.reset();
    }
#endif

    void init() {
        // Each test starts with no record, so the lines come from that test alone.
        QFile::remove(record_);
    }

    void open_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("handedOver");
        const QString file = dir_.filePath("ppt/开幕.ppt");
        // A file goes in the system's own separators.
        const QString handed = QDir::toNativeSeparators(file);
        AddRow("a file by its full path", file, handed);
        // The ".." path must reach the desktop as the same resolved native path as the plain one.
        AddRow("a file by a path with dots", dir_.filePath("ppt/../ppt/开幕.ppt"), handed);
        const QString web = "http://www.example.org/download?v=4.1";
        AddRow("a web address as it is", web, web);
        AddRow("a secure web address", "https://example.org/", "https://example.org/");
    }
    void open() {
        QFETCH(QString, given);
        QFETCH(QString, handedOver);
        QtDesktopOpener opener;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(opener.Open(given));
        QVERIFY2(clock.elapsed() < 2000, "the opener must not wait for the program");
        QTRY_COMPARE(LinesOf(record_), QStringList{handedOver});
    }

    void missingFileIsNotHandedOver() {
        QtDesktopOpener opener;
        QVERIFY(!opener.Open(dir_.filePath("ppt/gone.ppt")));
        QVERIFY(!opener.Open(QString()));
        // Only this one may reach the stub.
        QVERIFY(opener.Open("https://example.org/after"));
        // The record then holds just this one line: the refused calls added nothing.
        QTRY_VERIFY(!LinesOf(record_).isEmpty());
        QCOMPARE(LinesOf(record_), QStringList{"https://example.org/after"});
    }

    void clipboardRoundTrip() {
        QtClipboard clipboard;
        clipboard.SetText(QStringLiteral("正方 3 : 1 反方"));
        QCOMPARE(clipboard.Text(), QStringLiteral("正方 3 : 1 反方"));
        // A fresh QtClipboard reads the same text, so the text lives in the system clipboard and
        // not in the object.
        QCOMPARE(QtClipboard().Text(), QStringLiteral("正方 3 : 1 反方"));
    }

    void secondCopyOfOneFolderRefused() {
        QTemporaryDir locks;
        const QString app = dir_.path();
        // Held through unique_ptr so the first copy can end in the middle of the test.
        auto first = std::make_unique<QtInstanceLock>(app, locks.path());
        QCOMPARE(first->TryLock(), Lock::Acquired);
        QCOMPARE(first->TryLock(), Lock::Acquired);  // holding it already
        QtInstanceLock second(app, locks.path());
        QCOMPARE(second.TryLock(), Lock::HeldElsewhere);
        // Two locks for one program folder share a lock file, and a different folder gets its own
        // and is not refused.
        QCOMPARE(second.lockFilePath(), first->lockFilePath());
        QtInstanceLock otherFolder(dir_.filePath("b"), locks.path());
        QCOMPARE(otherFolder.TryLock(), Lock::Acquired);
        QVERIFY(otherFolder.lockFilePath() != first->lockFilePath());
        // Destroying the holder releases the lock, and the lock that was refused before now
        // succeeds.
        first.reset();  // the first copy ends
        QCOMPARE(second.TryLock(), Lock::Acquired);
    }

    void lockOfACopyThatDied() {
        QTemporaryDir locks;
        const QString app = dir_.path();
        QProcess holder;
        // The helper prints "locked" only after acquiring. Waiting for that output makes sure the
        // lock is held before next tries it.
        holder.start(Helper(LOCK_HOLDER), {app, locks.path()});
        QVERIFY(holder.waitForStarted(5000));
        QVERIFY(holder.waitForReadyRead(5000));
        QCOMPARE(holder.readAllStandardOutput().trimmed(), QByteArray("locked"));

        QtInstanceLock next(app, locks.path());
        QCOMPARE(next.TryLock(), Lock::HeldElsewhere);  // the other copy is alive

        // Killing leaves the lock file behind with no cleanup. TryLock must see that its owner is
        // gone and take it.
        holder.kill();
        QVERIFY(holder.waitForFinished(5000));
        QVERIFY(QFile::exists(next.lockFilePath()));  // left behind by the dead copy
        QCOMPARE(next.TryLock(), Lock::Acquired);
    }

    void garbledLock_data() {
        // The lock file is created empty and its modification time set back by ageSeconds. A
        // 60-second-old one is taken over, while one just made counts as held.
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<Lock>("result");
        AddRow("old: left by a crash while it was written", 60, Lock::Acquired);
        AddRow("fresh: may still be being written", 0, Lock::HeldElsewhere);
    }
    void garbledLock() {
        QFETCH(int, ageSeconds);
        QFETCH(Lock, result);
        QTemporaryDir locks;
        QtInstanceLock lock(dir_.path(), locks.path());
        QFile file(lock.lockFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                                 QFileDevice::FileModificationTime));
        file.close();
        QCOMPARE(lock.TryLock(), result);
    }

    void lockThatCannotBeMadeRefusesNobody() {
        // A plain file where the lock folder should be: no lock can be made there, even by
        // root, who may write anywhere.
        QTemporaryDir locks;
        QFile blocker(locks.filePath("not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        // The lock folder path runs through a plain file, so nothing can be created there, and
        // TryLock reports Unavailable rather than refusing.
        QtInstanceLock lock(dir_.path(), blocker.fileName() + "/locks");
        QCOMPARE(lock.TryLock(), Lock::Unavailable);
    }

    void platformHandsOutTheQtServices() {
        QtPlatform platform(dir_.path());
        // The machine's own cue player: Qt's on Linux, PlaySound's on Windows.
        WavePlayer& cues = platform.Wave();
        const std::unique_ptr<WavePlayer> system = NewSystemWavePlayer(nullptr);
        // typeid names are compared against a freshly made system wave player, whatever class this
        // build picks.
        QCOMPARE(typeid(cues).name(), typeid(*system).name());
        QVERIFY(dynamic_cast<QtMessageBoxes*>(&platform.Messages()));
        QVERIFY(dynamic_cast<QtDesktopOpener*>(&platform.Desktop()));
        QVERIFY(dynamic_cast<QtClipboard*>(&platform.ClipboardText()));
        // A lock built with only the program folder gets the same default lock path as the
        // platform's.
        QCOMPARE(dynamic_cast<QtInstanceLock&>(platform.Instance()).lockFilePath(),
                 QtInstanceLock(dir_.path()).lockFilePath());
        auto* screen = new QWidget;
        QPointer<MediaPlayer> player = platform.NewMediaPlayer(screen);
        QVERIFY(qobject_cast<QtMediaPlayer*>(player));
        QVERIFY(dynamic_cast<QtFileOpenDialog*>(platform.NewFileOpenDialog(screen).get()));
        QVERIFY(dynamic_cast<QtSaveFileDialog*>(platform.NewSaveFileDialog(screen).get()));
        QVERIFY(dynamic_cast<QtColourDialog*>(platform.NewColourDialog(screen).get()));
        QVERIFY(dynamic_cast<QtFontDialog*>(platform.NewFontDialog(screen).get()));
        delete screen;
        // The QPointer is null after deleting the widget, so the media player was a child of the
        // screen it was made for.
        QVERIFY(!player);  // owned by the screen
    }
};

QTEST_MAIN(TestDesktop)
#include "test_desktop.moc"
