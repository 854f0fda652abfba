// One catalogue says which window each screen is and what kind: the registry builds every
// screen as catalogued, and every audience screen publishes each of its commands with the role
// the console's keys and the hall's network find it by.

#include <QAction>
#include <QtTest>

#include "foundation/debate_profiles.h"
#include "foundation/platform/screen_catalogue.h"
#include "foundation/widgets/action_role.h"
#include "support/real_program.h"
#include "timing/clock_screen.h"

namespace {

// What an audience screen's commands do, as the operator knows them: "Command1=back …", the
// commands without a role left out.
struct Roles {
    ScreenId screen;
    bool layoutMode;  // the announcement as the settings open it, to lay out its labels
    // The screen's commands that have a role, as RolesOf writes them: "objectName=role" pairs,
    // sorted and joined by single spaces, so each row must list its pairs in that sorted order to
    // compare equal.
    QString roles;
};

// Built once on first call. Each audience screen has one row, except the announcement, which has a
// row without layout mode and one with it, where it publishes Command7 as a second "back".
const QList<Roles>& ExpectedRoles() {
    static const QList<Roles> table = {
        {ScreenId::Main, false, "Hl1=volume"},
        {ScreenId::Transition, false, "Command1=proceed"},
        {ScreenId::SingleCountdown, false,
         "Command1=back Command2=pause Command3=start Command4=reset"},
        {ScreenId::TwoSide, false,
         "Command1=back Command2=reset Command3=pause Left=left Right=right"},
        {ScreenId::QuestionAnswer, false,
         "Command1=back Command2=pause Command4=reset Left=left Right=right"},
        {ScreenId::QuestionerAnswerer, false,
         "Command1=back Command2=pause Command4=reset Left=left Right=right"},
        {ScreenId::PerSpeech, false,
         "Command1=back Command2=pause Command3=start Command4=reset Left=nextTurn"},
        {ScreenId::AudienceQuestion, false, "Command1=back"},
        {ScreenId::Commentary, false, "Command1=back"},
        {ScreenId::Announcement, false, "Command1=back"},
        {ScreenId::Announcement, true, "Command1=back Command7=back"},
        {ScreenId::Ceremony, false, "Command1=back"},
    };
    return table;
}

// Keeps each action whose role has a non-empty name and sorts the pairs, so the order in which a
// screen adds its actions does not matter: "Command2=pause" and "Command1=back" become
// "Command1=back Command2=pause".
QString RolesOf(const QWidget* screen) {
    QStringList roles;
    for (const QAction* action : screen->actions()) {
        if (const QString role = actionRoleName(actionRole(action)); !role.isEmpty()) {
            roles << action->objectName() + '=' + role;
        }
    }
    roles.sort();
    return roles.join(' ');
}

}  // namespace

// Lets ScreenId be a QTest data column and be read back by QFETCH.
Q_DECLARE_METATYPE(ScreenId)

class ScreenCatalogueTest : public QObject {
    Q_OBJECT

  private slots:
    // The catalogue is indexed by id: entry i has id i, and looking it up by id or by object name
    // gives back that very entry, so names must be unique.
    void everyScreenOnceInItsPlace() {
        const QList<CataloguedScreen>& screens = screenCatalogue();
        QSet<QString> names;
        for (int i = 0; i < screens.size(); ++i) {
            const CataloguedScreen& screen = screens[i];
            QCOMPARE(int(screen.id), i);
            QCOMPARE(&cataloguedScreen(screen.id), &screen);
            QCOMPARE(cataloguedScreenNamed(screen.objectName), &screen);
            QVERIFY2(!names.contains(screen.objectName), qPrintable(screen.objectName));
            names.insert(screen.objectName);
            // The clocks of the timing styles and the side timers are audience screens.
            QVERIFY(!screen.clock || screen.audience);
            // A timing style implies a clock screen, and the style's clock screen must be this
            // entry's own id.
            QVERIFY(!screen.style || screen.clock);
            if (screen.style) {
                QCOMPARE(ClockScreenOf(*screen.style), screen.id);
            }
        }
        // The developer screen closes the catalogue; an unknown name or an empty one finds no
        // entry.
        QCOMPARE(screens.last().id, ScreenId::Developer);
        QVERIFY(!cataloguedScreenNamed(QStringLiteral("Form1")));  // the splash is no screen
        QVERIFY(!cataloguedScreenNamed(QString()));
    }

    // Each screen in turn over the main screen of one program, then closed again.
    void theRegistryBuildsEachScreenAsCatalogued() {
        RealProgram program;
        for (const CataloguedScreen& catalogued : screenCatalogue()) {
            const char* name = qPrintable(catalogued.objectName);
            // Every screen is opened over the main screen in turn, then checked against its
            // catalogue entry for its window kind, and, for audience screens, for being the
            // navigator's audience screen.
            program.navigator.OpenOver(program.navigator.mainScreen(), catalogued.id);
            QWidget* window = ShownWindow(catalogued.objectName);
            QVERIFY2(window, name);
            QVERIFY2((qobject_cast<FullScreenWindow*>(window) != nullptr) == catalogued.audience,
                     name);
            QVERIFY2((qobject_cast<ClockScreen*>(window) != nullptr) == catalogued.clock, name);
            QVERIFY2(!catalogued.audience || program.navigator.audienceScreen() == window, name);
            // The main screen stays open for the next screen to open over; any other window is
            // closed and pending deferred deletions are flushed before the next one opens.
            if (window != program.navigator.mainScreen()) {
                window->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
        DeleteWindows();
    }

    void everyAudienceScreenIsInTheTableOfRoles() {
        // The announcement appears twice here, which contains() does not mind; the check runs both
        // ways, so a table row for a non-audience screen fails too.
        QList<ScreenId> tabled;
        for (const Roles& row : ExpectedRoles()) {
            tabled.append(row.screen);
        }
        for (const CataloguedScreen& screen : screenCatalogue()) {
            QVERIFY2(tabled.contains(screen.id) == screen.audience, qPrintable(screen.objectName));
        }
    }

    void everyCommandCarriesItsRole_data() {
        QTest::addColumn<ScreenId>("id");
        QTest::addColumn<bool>("layoutMode");
        QTest::addColumn<QString>("roles");
        for (const Roles& row : ExpectedRoles()) {
            // The second announcement row gets " in layout mode" appended so that both rows have
            // distinct names.
            const QString name = cataloguedScreen(row.screen).objectName +
                                 (row.layoutMode ? QStringLiteral(" in layout mode") : QString());
            QTest::newRow(qPrintable(name)) << row.screen << row.layoutMode << row.roles;
        }
    }
    void everyCommandCarriesItsRole() {
        QFETCH(ScreenId, id);
        QFETCH(bool, layoutMode);
        QFETCH(QString, roles);
        RealProgram program;
        // The design mode is stored before any screen is built, so the announcement sees it when
        // it is made.
        program.setProfile(kResultProfile, ResultKey::DesignMode,
                           layoutMode ? DesignMode::On : DesignMode::Off);
        // The main screen is already the audience screen at start, so only the other screens
        // replace it.
        if (id != ScreenId::Main) {
            program.navigator.Replace(program.navigator.mainScreen(), id);
        }
        FullScreenWindow* screen = program.navigator.audienceScreen();
        QVERIFY(screen);
        QCOMPARE(screen->objectName(), screenObjectName(id));
        QCOMPARE(RolesOf(screen), roles);
        DeleteWindows();
    }
};

QTEST_MAIN(ScreenCatalogueTest)
#include "test_screen_catalogue.moc"
