// "声音输出" over outputs that a test plugs in and pulls out: the choice is kept for the
// machine, a pulled output gives way to the default at once, the console says so in red, and
// the sound goes back when the output does.

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "console/audio_output_panel.h"
#include "support/data_rows.h"
#include "support/screen_fixture.h"

namespace {

struct OutputsRun : ScreenFixture {
    FakeAudioOutputs& outputs = platform.audioOutputs;
    AudioRoute& route = platform.audioRoute;
    QString cue;

    OutputsRun() {
        useShippedData();
        cue = path("\\sound\\Warn\\Default.wav");
    }
    // A cue, and the output it was heard on.
    QByteArray playCue() {
        platform.Wave().PlayWave(cue);
        return platform.wave.playedOn.isEmpty() ? QByteArray("none")
                                                : platform.wave.playedOn.last();
    }
};

QStringList Listed(const QComboBox* choice) {
    QStringList items;
    for (int i = 0; i < choice->count(); ++i) {
        items << choice->itemText(i);
    }
    return items;
}

bool IsRed(const QWidget* widget) {
    return widget->palette().color(widget->foregroundRole()) == QColor(Qt::red);
}

}  // namespace

class AudioOutputTest : public QObject {
    Q_OBJECT

  private slots:
    void soundGoesToTheChosenOutputWhileItIsThere_data() {
        QTest::addColumn<QStringList>("attached");  // besides the laptop's speakers
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("fallenBack");
        AddRow("nothing chosen", QStringList{"hdmi"}, QString(), QString(), false);
        AddRow("chosen and attached", QStringList{"hdmi", "usb"}, QString("usb"), QString("usb"),
               false);
        AddRow("chosen, not attached", QStringList{"hdmi"}, QString("usb"), QString(), true);
        AddRow("the laptop's own chosen", QStringList(), QString("laptop"), QString("laptop"),
               false);
    }
    void soundGoesToTheChosenOutputWhileItIsThere() {
        QFETCH(QStringList, attached);
        QFETCH(QString, chosen);
        QFETCH(QString, current);
        QFETCH(bool, fallenBack);
        FakeAudioOutputs outputs;
        for (const QString& id : attached) {
            outputs.plugIn(id.toUtf8(), id.toUpper());
        }
        AudioRoute route(outputs);
        route.choose(chosen.toUtf8(), chosen.toUpper());
        QCOMPARE(QString::fromUtf8(route.current()), current);
        QCOMPARE(route.fallenBack(), fallenBack);
    }

    void anOutputThatGoesAwayAndComesBack() {
        OutputsRun run;
        run.outputs.plugIn("hdmi", "HDMI 投影仪");
        AudioOutputPanel panel(run.context);
        auto* choice = panel.findChild<QComboBox*>("AudioOutputChoice");
        auto* note = panel.findChild<QLabel*>("AudioOutputNote");
        QCOMPARE(Listed(choice),
                 (QStringList{QStringLiteral("系统默认输出"), QStringLiteral("内置扬声器"),
                              QStringLiteral("HDMI 投影仪")}));
        QCOMPARE(run.playCue(), QByteArray());

        emit choice->activated(2);
        QCOMPARE(run.profile(kAudioProfile, "声音输出"), QString("hdmi"));
        QCOMPARE(run.playCue(), QByteArray("hdmi"));
        QVERIFY(note->isHidden());

        // The cable is out: the very next cue is on the default, even before the system's word.
        QSignalSpy moved(&run.route, &AudioRoute::routeChanged);
        run.outputs.pullOutQuietly("hdmi");
        QCOMPARE(run.playCue(), QByteArray());
        emit run.outputs.outputsChanged();
        QCOMPARE(moved.count(), 1);
        QVERIFY(note->isVisibleTo(&panel));
        QVERIFY(IsRed(note));
        QCOMPARE(note->text(), QStringLiteral("“HDMI 投影仪”已断开，声音改由系统默认输出播放"));
        QCOMPARE(choice->currentText(), QStringLiteral("HDMI 投影仪（未连接）"));
        QCOMPARE(run.profile(kAudioProfile, "声音输出"), QString("hdmi"));  // still the choice

        run.outputs.plugIn("hdmi", "HDMI 投影仪");
        QCOMPARE(moved.count(), 2);
        QVERIFY(note->isHidden());
        QCOMPARE(choice->currentText(), QStringLiteral("HDMI 投影仪"));
        QCOMPARE(run.playCue(), QByteArray("hdmi"));
        QCOMPARE(run.platform.wave.played.size(), 4);  // not one cue lost

        emit choice->activated(0);  // the default again, for good
        QCOMPARE(run.profile(kAudioProfile, "声音输出"), QString());
        run.outputs.pullOut("hdmi");
        QVERIFY(note->isHidden());
    }

    // The next start reads the choice; an output missing then is said at once.
    void theChoiceIsKeptForTheMachine() {
        OutputsRun run;
        run.outputs.plugIn("usb", "USB 音箱");
        run.route.choose("usb", "USB 音箱");
        QVERIFY(run.route.store(run.dir.path()));

        FakeAudioOutputs later;  // the next start, the speaker left at home
        AudioRoute route(later);
        route.load(run.dir.path());
        QCOMPARE(route.chosen(), QByteArray("usb"));
        QCOMPARE(route.chosenName(), QStringLiteral("USB 音箱"));
        QVERIFY(route.fallenBack());
        later.plugIn("usb", "USB 音箱");
        QCOMPARE(route.current(), QByteArray("usb"));

        run.outputs.pullOut("usb");
        AudioOutputPanel panel(run.context);
        auto* note = panel.findChild<QLabel*>("AudioOutputNote");
        QVERIFY(note->isVisibleTo(&panel));
        QVERIFY(note->text().contains(QStringLiteral("USB 音箱")));
    }
};

QTEST_MAIN(AudioOutputTest)
#include "test_audio_output.moc"
