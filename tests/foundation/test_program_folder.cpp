/*
 * Tests ChooseProgramFolder on an Installation built in a temporary folder, with a program folder,
 * a folder of installed defaults and a user folder. Each test arranges files, calls
 * ChooseProgramFolder and checks the chosen folder together with what was copied or the problem
 * text. The cases cover a writable program folder holding a config, a first start, a later start
 * after changes, a read-only program folder with its own config, and a user folder that cannot be
 * made. The last test checks where ThisProgramsPlaces puts the user folder on each platform.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "foundation/program_folder.h"
#include "support/folder_rights.h"

namespace {

void Put(const QString& path, const QByteArray& bytes) {
    // The parent folders are made first, so a file can be put at any depth.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray Get(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// An installation in a temporary folder: bin/ for the program, share/debaclock/ for the
// defaults, home/ for the user.
struct Installation {
    QTemporaryDir root;
    // The three paths are, in order, the program folder, the installed defaults and the user
    // folder, all below the temporary root.
    ProgramFolderPlaces places{root.filePath("bin"), root.filePath("share/debaclock"),
                               root.filePath("home/.local/share/debaclock")};
    // Only the program folder and the defaults exist; the user folder is left for
    // ChooseProgramFolder to make.
    Installation() {
        QDir().mkpath(places.programDir);
        Put(places.installedDefaults + "/config/main.ini", "shipped main");
        Put(places.installedDefaults + "/sound/Begin.wav", "shipped sound");
        Put(places.installedDefaults + "/help.html", "shipped help");
    }
    QString user(const QString& relative) const { return places.userFolder + '/' + relative; }
};

}  // namespace

class TestProgramFolder : public QObject {
    Q_OBJECT
  private slots:
    void writableFolderBesideTheProgramIsUsedAsItIs() {
        Installation install;
        // A config file in a writable program folder, and the program folder is the one chosen.
        Put(install.places.programDir + "/config/main.ini", "portable main");

        const ProgramFolderChoice choice = ChooseProgramFolder(install.places);
        QCOMPARE(choice.folder, install.places.programDir);
        QVERIFY(!QFileInfo::exists(install.places.userFolder));
        // No file may be added directly in the program folder; config/main.ini lies in a subfolder
        // and is not listed.
        QCOMPARE(QDir(install.places.programDir).entryList(QDir::Files | QDir::Hidden).size(), 0);
    }

    void firstStartFillsTheUsersFolder() {
        Installation install;

        const ProgramFolderChoice choice = ChooseProgramFolder(install.places);
        QCOMPARE(choice.folder, install.places.userFolder);
        QCOMPARE(Get(install.user("config/main.ini")), QByteArray("shipped main"));
        QCOMPARE(Get(install.user("sound/Begin.wav")), QByteArray("shipped sound"));
        QCOMPARE(Get(install.user("help.html")), QByteArray("shipped help"));
    }

    // A later start, and one after a first start that was cut short, are the same thing: what
    // the user has stays, what the user lacks is added.
    void laterStartKeepsTheUsersFilesAndAddsWhatIsNew() {
        Installation install;
        // The first call fills the user folder from the defaults.
        QVERIFY(!ChooseProgramFolder(install.places).folder.isEmpty());
        Put(install.user("config/main.ini"), "the operator's main");
        QVERIFY(QFile::remove(install.user("help.html")));  // never copied: the start was cut
        Put(install.places.installedDefaults + "/config/display.ini", "new in this version");
        Put(install.places.installedDefaults + "/config/main.ini", "shipped main, version 2");

        // main.ini keeps the operator's text although the default changed, display.ini is added,
        // and help.html is copied again.
        QCOMPARE(ChooseProgramFolder(install.places).folder, install.places.userFolder);
        QCOMPARE(Get(install.user("config/main.ini")), QByteArray("the operator's main"));
        QCOMPARE(Get(install.user("config/display.ini")), QByteArray("new in this version"));
        QCOMPARE(Get(install.user("help.html")), QByteArray("shipped help"));
        const QStringList leftovers =
            QDir(install.user("config")).entryList(QDir::Files | QDir::Hidden);
        // Only the two expected names are present, sorted, with no backup or temporary file beside
        // them.
        QCOMPARE(leftovers, (QStringList{"display.ini", "main.ini"}));
    }

    void readOnlyPortableCopyFillsTheUsersFolderFromItself() {
        if (const char* why = WhyFolderRightsDoNotBind()) {
            QSKIP(why);
        }
        Installation install;
        Put(install.places.programDir + "/config/main.ini", "portable main");
        // Read and execute rights alone leave the program folder unwritable; they are restored
        // right after the call, before any comparison can end the test.
        QFile::setPermissions(install.places.programDir,
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner);

        const ProgramFolderChoice choice = ChooseProgramFolder(install.places);
        QFile::setPermissions(install.places.programDir, QFileDevice::ReadOwner |
                                                             QFileDevice::WriteOwner |
                                                             QFileDevice::ExeOwner);
        QCOMPARE(choice.folder, install.places.userFolder);
        // The user folder gets "portable main", so its source was the program folder and not the
        // shipped defaults.
        QCOMPARE(Get(install.user("config/main.ini")), QByteArray("portable main"));
    }

    void noWritablePlaceIsSaidAndNothingIsChosen() {
        Installation install;
        // A file where the user's data folder should be: no one, not even the administrator,
        // can make a folder below it.
        Put(install.root.filePath("home/.local/share"), "not a folder");

        // The file at home/.local/share blocks making the user folder, so no folder is chosen and
        // the problem names it.
        const ProgramFolderChoice choice = ChooseProgramFolder(install.places);
        QVERIFY(choice.folder.isEmpty());
        QVERIFY2(choice.problem.contains(QDir::toNativeSeparators(install.places.userFolder)),
                 qPrintable(choice.problem));
        QVERIFY2(choice.problem.contains(QStringLiteral("无法保存设置")),
                 qPrintable(choice.problem));
    }

    // The user's folder is where each system keeps a user's settings: the roaming one on
    // Windows (not Qt's local data folder there), the XDG data home elsewhere.
    void usersFolderIsWhereTheSystemKeepsSettings() {
#ifdef Q_OS_WIN
        // APPDATA is turned into forward slashes to match Qt's paths; on Windows the defaults lie
        // in "defaults" beside the executable.
        const QString expected = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
        QCOMPARE(ThisProgramsPlaces().installedDefaults,
                 QCoreApplication::applicationDirPath() + "/defaults");
#else
        QTemporaryDir home;
        const QString expected = home.path();
        // XDG_DATA_HOME is pointed at a temporary folder, so the expected user folder is known
        // exactly.
        qputenv("XDG_DATA_HOME", QFile::encodeName(expected));
#endif
        QVERIFY(!expected.isEmpty());
        // Each platform's base folder gets "/debaclock" appended.
        QCOMPARE(ThisProgramsPlaces().userFolder, expected + "/debaclock");
    }
};

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "test_program_folder.moc"
