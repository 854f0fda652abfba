/*
 * Tests ControlCheck against FakeSystem, a ControlSystem whose answers come from public fields the
 * test sets and whose messages are recorded, plus a few tests of the real QtControlSystem. Each
 * ControlCheck test fills FakeSystem, builds the check on it and runs it until Finished, then
 * compares the exit status, the recorded messages, how often a Form1 window was shown and what the
 * folder holds. ShowCounter counts those windows through an application-wide event filter. The
 * real-system tests give the single-copy claim a private TMPDIR, compare the carried catalogue
 * with the machine's own, and inspect the message box from a zero-delay timer.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "claim_owner.h"
#include "control_check.h"
#include "qt_control_system.h"
#include "support/folder_rights.h"

namespace {

// Each query returns the field the test set beforehand; ShowMessage appends text and kind to two
// parallel lists, so the nth message belongs to the nth kind.
class FakeSystem : public ControlSystem {
  public:
    bool anotherCopy = false;
    QString folder;
    QByteArray copy;
    QStringList messages;
    QList<MessageKind> kinds;

    bool AnotherCopyRunning() override { return anotherCopy; }
    QString SystemFolder() override { return folder; }
    QByteArray EmbeddedCopy() override { return copy; }
    void ShowMessage(const QString& text, MessageKind kind) override {
        messages << text;
        kinds << kind;
    }
};

// Counts how often a window named Form1 was shown, even one that is gone by the time we look.
class ShowCounter : public QObject {
  public:
    int shown = 0;
    ShowCounter() { qApp->installEventFilter(this); }
    ~ShowCounter() override { qApp->removeEventFilter(this); }
    // Installed on qApp, it sees Show events for every object, so a window deleted before the test
    // looks is still counted.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("Form1")) {
            ++shown;
        }
        // Returning false lets the Show event reach the window as usual.
        return false;
    }
};

// The fixed seed 7 gives the same bytes on every run, each drawn from 0 to 255, so a written file
// can be compared byte for byte with system.copy.
QByteArray SomeBytes(int length) {
    QByteArray bytes(length, Qt::Uninitialized);
    QRandomGenerator generator(7);
    for (char& byte : bytes) {
        byte = char(generator.bounded(256));
    }
    return bytes;
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    // A placeholder instead of an empty array keeps a missing file from matching an empty expected
    // value.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Runs the check to its end and returns its exit status.
int Run(ControlCheck& check) {
    QSignalSpy finished(&check, &ControlCheck::Finished);
    check.Start();
    // If Finished was already emitted inside Start, the spy holds it and no wait is needed; after
    // 10 seconds without it, -1 is returned, which no status compares equal to.
    if (finished.isEmpty() && !finished.wait(10000)) {
        return -1;
    }
    // The first emission's first argument is the exit status.
    return finished.first().first().toInt();
}

}  // namespace

class TestCtlcheck : public QObject {
    Q_OBJECT
  private slots:
    void presentCatalogueIsLeftAloneAndNoWindowShows() {
        QTemporaryDir folder;
        QFile present(folder.filePath(QStringLiteral("qtbase_zh_CN.qm")));
        QVERIFY(present.open(QIODevice::WriteOnly));
        present.write("the machine's own");
        present.close();
        FakeSystem system;
        system.folder = folder.path();
        system.copy = SomeBytes(1000);
        ShowCounter counter;
        ControlCheck check(system, 0);

        QCOMPARE(Run(check), int(ControlCheck::Fine));
        QCOMPARE(system.messages, QStringList{QStringLiteral("没有发现问题！")});
        QCOMPARE(counter.shown, 0);
        // Hidden files are listed too, so any temporary file left beside the catalogue would make
        // the list longer than one name.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("qtbase_zh_CN.qm")});
        QCOMPARE(Contents(present.fileName()), QByteArray("the machine's own"));
    }

    void missingCatalogueIsWrittenInVisibleBlocks() {
        QTemporaryDir root;
        FakeSystem system;
        // The folder goes with the package that brings it, so it may be missing too.
        system.folder = root.filePath(QStringLiteral("qt6/translations"));
        system.copy = SomeBytes(136673);
        ShowCounter counter;
        ControlCheck check(system, 0);
        QList<int> values;
        QSignalSpy finished(&check, &ControlCheck::Finished);
        check.Start();
        // The bar is read through Window() after Start, and its values are collected while
        // finished.wait runs the event loop.
        connect(check.Window().P1, &QProgressBar::valueChanged, this,
                [&values](int value) { values << value; });
        QVERIFY(finished.wait(10000));

        QCOMPARE(finished.first().first().toInt(), int(ControlCheck::Fine));
        const QString written = QDir(system.folder).filePath(QStringLiteral("qtbase_zh_CN.qm"));
        QCOMPARE(Contents(written), system.copy);
        QCOMPARE(QDir(system.folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
        QVERIFY(QFile::permissions(written) & QFileDevice::ReadOther);
        // The maximum is the byte count, 136673; with at least 32 recorded values the bar moves
        // about every 4271 bytes or less, and the last value recorded is 136672.
        QCOMPARE(check.Window().P1->maximum(), 136673);
        QVERIFY2(values.size() >= 32, "the bar should move in many visible steps");
        QVERIFY(std::is_sorted(values.begin(), values.end()));
        QCOMPARE(values.last(), 136672);
        QCOMPARE(counter.shown, 1);
        QCOMPARE(system.messages, QStringList{QStringLiteral("qtbase_zh_CN.qm 已成功安装！")});
    }

    // Two ways to be unwritable: an existing folder with only read and execute rights, and a path
    // whose parent "share" is an ordinary file, so the folder cannot be made.
    void unwritableFolderIsRefusedWithItsReason_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("folder without write rights") << true;
        QTest::newRow("folder path through a file") << false;
    }
    void unwritableFolderIsRefusedWithItsReason() {
        QFETCH(bool, readOnly);
        QTemporaryDir root;
        FakeSystem system;
        system.copy = SomeBytes(5000);
        QString leftBehindIn;
        if (readOnly) {
            // A non-null reason from WhyFolderRightsDoNotBind skips the read-only row with that
            // text.
            if (const char* why = WhyFolderRightsDoNotBind()) {
                QSKIP(why);
            }
            system.folder = root.filePath(QStringLiteral("translations"));
            QVERIFY(QDir().mkpath(system.folder));
            QVERIFY(QFile::setPermissions(system.folder,
                                          QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            leftBehindIn = system.folder;
        } else {
            QFile blocker(root.filePath(QStringLiteral("share")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            system.folder = root.filePath(QStringLiteral("share/translations"));
            // The folder cannot exist below a file, so leftovers are looked for in the root
            // instead.
            leftBehindIn = root.path();
        }
        ControlCheck check(system, 0);

        QCOMPARE(Run(check), int(ControlCheck::NotWritten));
        QCOMPARE(system.messages.size(), 1);
        const QString message = system.messages.first();
        QVERIFY2(message.contains(QDir::toNativeSeparators(system.folder)), qPrintable(message));
        QVERIFY2(message.contains(HowToRunAsAdministrator(QCoreApplication::applicationFilePath())),
                 qPrintable(message));
        // The system's reason follows the folder, in whatever words the system uses.
        const QString reason = message.section(QStringLiteral("："), 1).section(u'。', 0, 0);
        QVERIFY2(!reason.trimmed().isEmpty(), qPrintable(message));
        QCOMPARE(system.kinds.first(), ControlSystem::MessageKind::Warning);
        const QStringList left = QDir(leftBehindIn).entryList(QDir::Files | QDir::Hidden);
        // The blocker file "share" is the only name allowed to remain.
        QVERIFY2(left.isEmpty() || left == QStringList{QStringLiteral("share")},
                 qPrintable(left.join(u' ')));
        // Write rights are given back so QTemporaryDir can remove the folder; in the second row
        // the path does not exist.
        QFile::setPermissions(system.folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner);
    }

    void secondCopyIsRefused() {
        QTemporaryDir folder;
        FakeSystem system;
        system.anotherCopy = true;
        system.folder = folder.path();
        system.copy = SomeBytes(1000);
        ShowCounter counter;
        ControlCheck check(system, 0);

        QCOMPARE(Run(check), int(ControlCheck::AlreadyRunning));
        QCOMPARE(system.messages, QStringList{QStringLiteral("已有一个程序在运行")});
        QCOMPARE(counter.shown, 0);
        QVERIFY(QDir(folder.path()).isEmpty());
    }

    void realClaimHoldsUntilTheFirstCopyEnds() {
        QTemporaryDir temp;
        const QByteArray oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        {
            // With TMPDIR pointing at a fresh temporary folder, the claim cannot meet one left by
            // another process; the first object holds it, so the second sees another copy.
            QtControlSystem first;
            QVERIFY(!first.AnotherCopyRunning());
            QtControlSystem second;
            QVERIFY(second.AnotherCopyRunning());
        }
        // Both objects are destroyed at the end of the block, so a third finds the claim free
        // again.
        QtControlSystem third;
        QVERIFY(!third.AnotherCopyRunning());
        // An empty old value is treated as unset and removed rather than set to empty.
        if (oldTemp.isEmpty()) {
            qunsetenv("TMPDIR");
        } else {
            qputenv("TMPDIR", oldTemp);
        }
    }

    void realToolCarriesThisMachinesCatalogue() {
        QFile machine(QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                          .filePath(QStringLiteral("qtbase_zh_CN.qm")));
        // The reference catalogue comes from Qt's translations path and must be installed on the
        // machine.
        QVERIFY2(machine.open(QIODevice::ReadOnly), "qt6-translations-l10n is not installed");
        QtControlSystem system;
        const QByteArray carried = system.EmbeddedCopy();
        QVERIFY(!carried.isEmpty());
        QVERIFY(carried == machine.readAll());
    }

    void realMessageIsTitledAndHasOk() {
        QtControlSystem system;
        QString title;
        QList<QAbstractButton*> buttons;
        // The zero-delay timer fires once ShowMessage's box is the active modal widget, reads its
        // title and buttons, and accepts it so ShowMessage can return.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            buttons = box->buttons();
            box->accept();
        });
        system.ShowMessage(QStringLiteral("没有发现问题！"),
                           ControlSystem::MessageKind::Information);
        QCOMPARE(title, QStringLiteral("debaclock-ctlcheck"));
        QCOMPARE(buttons.size(), 1);
    }
};

QTEST_MAIN(TestCtlcheck)
#include "test_ctlcheck.moc"
