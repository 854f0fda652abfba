// The real WAV cue player and music player on a real PulseAudio server with a null sink,
// started by the test in a folder of its own. Without a server only the cases that need no
// sound device run.

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cmath>

#include "foundation/platform/audio_route.h"
#include "foundation/platform/music_loop.h"
#include "foundation/platform/qt_audio_outputs.h"
#include "foundation/platform/qt_media_player.h"
#include "foundation/platform/qt_wave_player.h"
#include "tools/dev_support/private_pulse_server.h"

namespace {

// A mono 16-bit sine tone, header written by hand.
bool WriteTone(const QString& path, double seconds) {
    // The header fields below derive from this rate: bytes per second is rate × 2, and each frame
    // is one 2-byte sample.
    const int rate = 22050;
    // This is truncated toward zero, so 0.5 s gives 11025 samples and 6.0 s gives 132300; the data
    // takes two bytes per sample.
    const int samples = int(rate * seconds);
    QByteArray data(samples * 2, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i) {
        // A 440 Hz sine at amplitude 8000 stays well inside ±32767, so no sample clips or wraps;
        // each one is stored little-endian at byte 2*i.
        const auto value = qint16(8000 * std::sin(2 * M_PI * 440 * i / rate));
        qToLittleEndian(value, data.data() + 2 * i);
    }
    QByteArray header;
    // Appends v little-endian in exactly sizeof v bytes, so the cast at each call chooses between
    // a 2-byte and a 4-byte header field.
    const auto put = [&](auto v) {
        char bytes[sizeof v];
        qToLittleEndian(v, bytes);
        header.append(bytes, sizeof v);
    };
    header.append("RIFF");
    // The RIFF size counts all that follows these 8 bytes: 4 for WAVE, 8 for the fmt chunk header,
    // 16 for its body and 8 for the data chunk header make 36, plus the samples; for the 0.5 s cue
    // that is 36 + 22050 = 22086.
    put(quint32(36 + data.size()));
    header.append("WAVEfmt ");
    // Size of the fmt chunk body that follows: fields of 2+2+4+4+2+2 bytes.
    put(quint32(16));
    put(quint16(1));         // PCM
    put(quint16(1));         // mono
    put(quint32(rate));      // samples per second
    put(quint32(rate * 2));  // bytes per second
    put(quint16(2));         // bytes per frame
    put(quint16(16));        // bits per sample
    header.append("data");
    put(quint32(data.size()));
    QFile file(path);
    // Returns false when the file cannot be opened or the write comes up short, so initTestCase
    // fails at once rather than playing a truncated file.
    return file.open(QIODevice::WriteOnly) &&
           file.write(header + data) == header.size() + data.size();
}

// Writes the bytes as they are; used for the files that must not decode as sound.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Takes the first argument of each captured emission as an int, in emission order, so whole state
// sequences can be compared as lists.
QList<int> StatesOf(const QSignalSpy& spy) {
    QList<int> states;
    for (const QList<QVariant>& call : spy) {
        states << call.at(0).toInt();
    }
    return states;
}

// The timing checks scale from this; with their 0.8 factor the cue must sound at least 400 ms.
constexpr double kCueSeconds = 0.5;
// Long enough that a cut or a switch is told apart from playing to the end: 0.8 of it is 4800 ms.
constexpr double kLongSeconds = 6.0;

}  // namespace

// The cases that need the test's own sound server are skipped without one.
#define SKIP_WITHOUT_SERVER()             \
    do {                                  \
        if (!noServer_.isEmpty())         \
            QSKIP(qPrintable(noServer_)); \
    } while (false)

// The temporary folder is declared before the server, so it is constructed first and exists when
// the server is built on its path.
class TestRealAudio : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // A second output, as a projector's HDMI beside the laptop's speakers.
    PrivatePulseServer server_{dir_.path(), {"debaclock_null", "debaclock_hdmi"}};
    QString noServer_;  // why there is no server, empty when there is one
    // Paths of the files initTestCase writes: a short tone, a long tone, bytes with no header, and
    // a header over junk.
    QString cue_, long_, garbage_, brokenWave_;

    // Streams the server is playing right now; -1 when it cannot be asked.
    int StreamsPlaying() {
        // Each non-empty line of the short sink-input listing is one stream; a timeout after 5 s
        // or a non-zero exit gives -1, which neither equals 0 nor exceeds it, so the waits around
        // this keep retrying.
        QProcess pactl;
        pactl.start("pactl", {"list", "short", "sink-inputs"});
        if (!pactl.waitForFinished(5000) || pactl.exitCode() != 0) {
            return -1;
        }
        int streams = 0;
        for (const QByteArray& line : pactl.readAllStandardOutput().split('\n')) {
            streams += line.trimmed().isEmpty() ? 0 : 1;
        }
        return streams;
    }

    // pactl's output; empty when it failed. `ran`: whether it did.
    static QByteArray Pactl(const QStringList& arguments, bool* ran = nullptr) {
        QProcess pactl;
        pactl.start("pactl", arguments);
        // A timeout and a non-zero exit both count as failure; only callers that pass ran can tell
        // this apart from empty output.
        const bool ok = pactl.waitForFinished(5000) && pactl.exitCode() == 0;
        if (ran) {
            *ran = ok;
        }
        return ok ? pactl.readAllStandardOutput() : QByteArray();
    }

    // The sinks the server's streams play on, by name ("debaclock_hdmi"), in order.
    static QStringList SinksPlaying() {
        // The short sink listing is tab-separated with the index first and the name second; lines
        // with fewer fields, such as the empty last one, are skipped.
        QHash<QByteArray, QString> names;  // sink index -> name
        for (const QByteArray& line : Pactl({"list", "short", "sinks"}).split('\n')) {
            const QList<QByteArray> fields = line.split('\t');
            if (fields.size() > 1) {
                names.insert(fields[0], QString::fromUtf8(fields[1]));
            }
        }
        QStringList sinks;
        // Column 1 of a sink-input line is its sink's index; an index missing from the map shows
        // as "?", so a mismatch still fails visibly.
        for (const QByteArray& line : Pactl({"list", "short", "sink-inputs"}).split('\n')) {
            const QList<QByteArray> fields = line.split('\t');
            if (fields.size() > 1) {
                sinks << names.value(fields[1], "?");
            }
        }
        return sinks;
    }

    // True once any output Qt reports has this id; callers poll it because Qt learns outputs in
    // the background.
    static bool Listed(const AudioOutputs& outputs, const QByteArray& id) {
        const QList<AudioOutputInfo> all = outputs.outputs();
        return std::any_of(all.begin(), all.end(),
                           [&](const AudioOutputInfo& output) { return output.id == id; });
    }

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        cue_ = dir_.filePath("cue.wav");
        long_ = dir_.filePath("long.wav");
        garbage_ = dir_.filePath("garbage.wav");
        brokenWave_ = dir_.filePath("broken.wav");
        QVERIFY(WriteTone(cue_, kCueSeconds));
        QVERIFY(WriteTone(long_, kLongSeconds));
        // 4096 equal bytes with no RIFF header at all.
        QVERIFY(WriteBytes(garbage_, QByteArray(4096, '\x5a')));
        // 24 bytes: RIFF, a size of 16, WAVE, and junk where the fmt chunk should be. The explicit
        // length is needed because the literal holds NUL bytes, where a one-argument constructor
        // would stop.
        QVERIFY(WriteBytes(brokenWave_, QByteArray("RIFF\x10\0\0\0WAVEjunkjunkjunk", 24)));

        // Before anything of Qt Multimedia runs: it reads PULSE_SERVER once.
        noServer_ = server_.start();
        // A non-empty result is the reason there is no server, and it becomes the skip message of
        // every case that needs sound.
        if (!noServer_.isEmpty()) {
            // Never the machine's own server: no device at all instead.
            qputenv("PULSE_SERVER", dir_.filePath("no-server").prepend("unix:").toLocal8Bit());
        } else {
            // Qt learns the server's devices in the background.
            QMediaDevices devices;
            // Polls for up to 5 s, waiting at most 100 ms per round for a change signal; the
            // emptiness check decides, not the signal, so a change between rounds is still seen.
            QDeadlineTimer deadline(5000);
            while (QMediaDevices::audioOutputs().isEmpty() && !deadline.hasExpired()) {
                QSignalSpy(&devices, &QMediaDevices::audioOutputsChanged).wait(100);
            }
            if (QMediaDevices::audioOutputs().isEmpty()) {
                // A server that Qt cannot see is treated like no server, so the sound cases skip
                // instead of failing.
                noServer_ = "the test server is running but Qt sees no audio output on it";
            }
        }
        if (!noServer_.isEmpty()) {
            qWarning("%s", qPrintable(noServer_));
        }
    }

    void cleanupTestCase() { server_.stop(); }

    void cueThatCannotPlayIsSilent_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty path") << QString();
        QTest::newRow("missing file") << dir_.filePath("gone.wav");
        QTest::newRow("a folder") << dir_.path();
        QTest::newRow("not a WAV file") << garbage_;
        QTest::newRow("a WAV header over junk") << brokenWave_;
    }
    // Runs with or without a server, since none of these paths may produce sound.
    void cueThatCannotPlayIsSilent() {
        QFETCH(QString, path);
        QtWavePlayer player;
        QSignalSpy playing(&player, &QtWavePlayer::playingChanged);
        QElapsedTimer clock;
        clock.start();
        player.PlayWave(path);
        // PlayWave must return within a second for every bad path rather than block on opening or
        // decoding.
        QVERIFY(clock.elapsed() < 1000);
        // A file that only looks like a WAV file is found out while decoding, in the
        // background; whatever happened on the way, it ends up not playing.
        QTRY_VERIFY(!player.isPlaying());
        // No signal at all is allowed, for paths refused before playing began; if playing was
        // reported, the last report must be its end.
        if (playing.size() > 0) {
            QCOMPARE(playing.last().at(0).toBool(), false);
        }
    }

    void cuePlaysToItsEnd_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<double>("seconds");
        QTest::newRow("a generated tone") << cue_ << kCueSeconds;
        QTest::newRow("the shipped warning cue")
            << QStringLiteral(DEBACLOCK_DATA_DIR "/sound/Warn/Default.wav") << 0.43;
    }
    void cuePlaysToItsEnd() {
        QFETCH(QString, path);
        QFETCH(double, seconds);
        SKIP_WITHOUT_SERVER();
        QVERIFY(QFileInfo::exists(path));
        // Waits for streams left by earlier cases to end, so that the count below starts from
        // zero.
        QTRY_COMPARE_WITH_TIMEOUT(StreamsPlaying(), 0, 5000);
        QtWavePlayer player;
        QSignalSpy playing(&player, &QtWavePlayer::playingChanged);
        QElapsedTimer clock;
        clock.start();
        player.PlayWave(path);
        QVERIFY(player.isPlaying());                           // returned at once, still sounding
        QTRY_VERIFY_WITH_TIMEOUT(StreamsPlaying() > 0, 5000);  // the server hears it
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 10000);
        // Allows 20% early: the 0.5 s tone must sound at least 400 ms, and the 0.43 s shipped cue
        // at least 344 ms.
        QVERIFY2(clock.elapsed() >= qint64(seconds * 1000 * 0.8),
                 qPrintable(QString("ended after %1 ms").arg(clock.elapsed())));
        // Exactly one start and one end, in that order.
        QCOMPARE(playing.size(), 2);
        QCOMPARE(playing.at(0).at(0).toBool(), true);
        QCOMPARE(playing.at(1).at(0).toBool(), false);
    }

    void newCueCutsThePlayingOne() {
        SKIP_WITHOUT_SERVER();
        QTRY_COMPARE_WITH_TIMEOUT(StreamsPlaying(), 0, 5000);
        QtWavePlayer player;
        QElapsedTimer clock;
        clock.start();
        player.PlayWave(long_);
        QVERIFY2(clock.elapsed() < 1000, "PlayWave waited for the sound");
        QTRY_VERIFY_WITH_TIMEOUT(StreamsPlaying() > 0, 5000);
        // Time is measured from the moment the short cue replaces the long one.
        clock.restart();
        player.PlayWave(cue_);
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 10000);
        // Once the short cue is over nothing plays any more, long before the first would end.
        QTRY_COMPARE_WITH_TIMEOUT(StreamsPlaying(), 0, 5000);
        // Silence must come before 4800 ms, which the 6 s tone could not reach had it kept
        // playing.
        QVERIFY2(clock.elapsed() < qint64(kLongSeconds * 1000 * 0.8),
                 qPrintable(QString("silent after %1 ms").arg(clock.elapsed())));
    }

    void volumeScale_data() {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("kept");
        QTest::addColumn<float>("lowest");
        QTest::addColumn<float>("highest");
        QTest::newRow("silent") << 0 << 0 << 0.0f << 0.0f;
        QTest::newRow("full") << 100 << 100 << 1.0f << 1.0f;
        QTest::newRow("half way sounds half as loud, well under half the amplitude")
            << 50 << 50 << 0.05f << 0.45f;
        QTest::newRow("below the scale") << -20 << 0 << 0.0f << 0.0f;
        QTest::newRow("above the scale") << 250 << 100 << 1.0f << 1.0f;
    }
    void volumeScale() {
        QFETCH(int, given);
        QFETCH(int, kept);
        QFETCH(float, lowest);
        QFETCH(float, highest);
        QtMediaPlayer player;
        player.setVolume(given);
        // The player keeps the clamped value, so -20 reads back as 0 and 250 as 100.
        QCOMPARE(player.volume(), kept);
        // This is the gain actually set on the output, checked within a millionth of the row's
        // bounds to absorb float rounding.
        const float linear = player.audioOutput()->volume();
        QVERIFY2(linear >= lowest - 1e-6f && linear <= highest + 1e-6f,
                 qPrintable(QString::number(linear)));
    }

    void volumeRisesWithTheSlider() {
        // Starts below any gain, so step 0 passes even at a gain of 0; each of the 101 steps after
        // it must be strictly louder.
        float previous = -1;
        for (int volume = 0; volume <= 100; ++volume) {
            const float linear = QtMediaPlayer::LinearVolume(volume);
            QVERIFY2(linear > previous, qPrintable(QString::number(volume)));
            previous = linear;
        }
    }

    void pieceEndReportsStoppedAndLoops() {
        SKIP_WITHOUT_SERVER();
        QtMediaPlayer player;
        QSignalSpy spy(&player, &MediaPlayer::PlayStateChange);
        QList<qint64> at;  // when each state was reported
        QElapsedTimer clock;
        clock.start();
        // Records one time per emission alongside the spy, so at[i] is the moment of spy entry i.
        connect(&player, &MediaPlayer::PlayStateChange, this, [&] { at << clock.elapsed(); });
        int asked = 0;
        // The predicate answers true on its first call (asked becomes 1) and false on its second,
        // so the piece plays twice and then stops.
        MusicLoop loop(&player, [&] { return ++asked < 2; });  // once round again
        player.setURL(cue_);
        // The first state is reported during setURL itself, before any event is processed.
        QCOMPARE(StatesOf(spy), QList<int>{3});
        QTRY_COMPARE_WITH_TIMEOUT(StatesOf(spy), (QList<int>{3, 1, 3, 1}), 15000);
        QCOMPARE(asked, 2);
        QCOMPARE(player.playState(), MediaPlayer::Stopped);
        // Both rounds really played the piece, none ended at once.
        const qint64 least = qint64(kCueSeconds * 1000 * 0.8);
        QVERIFY2(at[1] - at[0] >= least, qPrintable(QString::number(at[1] - at[0])));
        QVERIFY2(at[3] - at[2] >= least, qPrintable(QString::number(at[3] - at[2])));
    }

    void switchingPiecesReportsNoStop() {
        SKIP_WITHOUT_SERVER();
        QtMediaPlayer player;
        QSignalSpy spy(&player, &MediaPlayer::PlayStateChange);
        player.setURL(long_);
        // Replacing the piece before the first one ends must not report a stop in between.
        player.setURL(cue_);
        QCOMPARE(player.URL(), cue_);
        QElapsedTimer clock;
        clock.start();
        QTRY_COMPARE_WITH_TIMEOUT(StatesOf(spy), (QList<int>{3, 1}), 10000);
        QVERIFY(clock.elapsed() < qint64(kLongSeconds * 1000 * 0.8));  // the short one ended
    }

    void closeReportsStoppedAndStaysSilent() {
        SKIP_WITHOUT_SERVER();
        QtMediaPlayer player;
        // Always keeps asking for another round, so a stop that reached the loop would start
        // playback again.
        MusicLoop loop(&player, MusicLoop::Always());
        QSignalSpy spy(&player, &MediaPlayer::PlayStateChange);
        player.setURL(long_);
        QTRY_VERIFY_WITH_TIMEOUT(StreamsPlaying() > 0, 5000);
        player.close();
        QCOMPARE(StatesOf(spy), (QList<int>{3, 1}));  // the loop's play() found no media
        QCOMPARE(player.playState(), MediaPlayer::Stopped);
        QCOMPARE(player.URL(), QString());
        // With no URL left, play adds no state and starts no stream.
        player.play();
        QCOMPARE(StatesOf(spy), (QList<int>{3, 1}));
        QTRY_COMPARE_WITH_TIMEOUT(StreamsPlaying(), 0, 5000);
    }

    void shippedMusicPlays_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("result announcement")
            << QStringLiteral(DEBACLOCK_DATA_DIR "/sound/Result/BgMusic.mp3");
        QTest::newRow("award ceremony")
            << QStringLiteral(DEBACLOCK_DATA_DIR "/sound/cite/Default.mp3");
    }
    void shippedMusicPlays() {
        // MP3 needs a decoder from the installed plugins; without one the music is silent.
        QFETCH(QString, path);
        SKIP_WITHOUT_SERVER();
        QVERIFY(QFileInfo::exists(path));
        QTRY_COMPARE_WITH_TIMEOUT(StreamsPlaying(), 0, 5000);
        QtMediaPlayer player;
        QSignalSpy spy(&player, &MediaPlayer::PlayStateChange);
        player.setURL(path);
        QTRY_VERIFY_WITH_TIMEOUT(StreamsPlaying() > 0, 5000);
        QCOMPARE(player.playState(), MediaPlayer::Playing);
        QCOMPARE(StatesOf(spy), QList<int>{3});
        // Closing ends the stream; later cases still wait for zero streams before they start.
        player.close();
    }

    void pieceThatCannotBeOpenedIsNotRetried_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing file") << dir_.filePath("gone.mp3");
        QTest::newRow("a folder") << dir_.path();
        QTest::newRow("not a sound file") << garbage_;
    }
    // Runs without a server too, since each of these paths fails to open.
    void pieceThatCannotBeOpenedIsNotRetried() {
        QFETCH(QString, path);
        QtMediaPlayer player;
        int asked = 0;
        MusicLoop loop(&player, [&] {
            ++asked;
            return true;
        });
        QSignalSpy spy(&player, &MediaPlayer::PlayStateChange);
        player.setURL(path);
        QTRY_COMPARE_WITH_TIMEOUT(player.playState(), MediaPlayer::Stopped, 10000);
        // A failed open ends in Stopped without reporting it, so the loop is never asked to play
        // again.
        QVERIFY(!StatesOf(spy).contains(MediaPlayer::Stopped));
        QCOMPARE(asked, 0);
        player.play();  // nothing to play
        QCOMPARE(player.playState(), MediaPlayer::Stopped);
    }

    // Cues and music on the chosen output; the output unloaded, the next cue on the default;
    // loaded again, the sound goes back to it. Last: it takes an output away from the server.
    void soundFollowsTheChosenOutput() {
        SKIP_WITHOUT_SERVER();
        QtAudioOutputs outputs;
        // Qt lists outputs in the background, and the second sink must be listed before it can be
        // chosen.
        QTRY_VERIFY_WITH_TIMEOUT(Listed(outputs, "debaclock_hdmi"), 5000);
        AudioRoute route(outputs);
        route.choose("debaclock_hdmi");
        QtWavePlayer cues(nullptr, &route);
        QTRY_COMPARE_WITH_TIMEOUT(StreamsPlaying(), 0, 5000);
        cues.PlayWave(long_);
        QTRY_COMPARE_WITH_TIMEOUT(SinksPlaying(), QStringList{"debaclock_hdmi"}, 5000);
        // An empty path cannot play, and it cuts the cue that is sounding, leaving silence before
        // the music starts.
        cues.PlayWave(QString());
        {
            // Scoped so the music player is destroyed before the stream count must reach zero.
            QtMediaPlayer music(nullptr, &route);
            music.setURL(long_);
            QTRY_COMPARE_WITH_TIMEOUT(SinksPlaying(), QStringList{"debaclock_hdmi"}, 5000);
            music.close();
        }
        QTRY_COMPARE_WITH_TIMEOUT(StreamsPlaying(), 0, 5000);

        QByteArray module;
        // The short module listing starts with the module index; the second sink's module is found
        // by its sink_name argument.
        for (const QByteArray& line : Pactl({"list", "short", "modules"}).split('\n')) {
            if (line.contains("sink_name=debaclock_hdmi")) {
                module = line.split('\t').value(0);
            }
        }
        QVERIFY(!module.isEmpty());
        cues.PlayWave(long_);  // sounding as the output goes: heard on to its end elsewhere
        QTRY_COMPARE_WITH_TIMEOUT(SinksPlaying(), QStringList{"debaclock_hdmi"}, 5000);
        bool unloaded = false;
        // Unloading removes the very sink the cue is playing on.
        Pactl({"unload-module", QString::fromLatin1(module)}, &unloaded);
        QVERIFY(unloaded);
        // The route notices that the chosen output is gone and falls back to the default.
        QTRY_VERIFY_WITH_TIMEOUT(route.fallenBack(), 5000);
        // The cue that was sounding now plays on the remaining null sink and has not stopped.
        QTRY_COMPARE_WITH_TIMEOUT(SinksPlaying(), QStringList{"debaclock_null"}, 5000);
        QVERIFY(cues.isPlaying());
        // A cue started while the route is fallen back goes straight to the default sink.
        cues.PlayWave(long_);
        QTRY_COMPARE_WITH_TIMEOUT(SinksPlaying(), QStringList{"debaclock_null"}, 5000);
        cues.PlayWave(QString());
        QTRY_COMPARE_WITH_TIMEOUT(StreamsPlaying(), 0, 5000);

        // Loads a sink of the same name again; Pactl returns empty output on failure.
        QVERIFY(!Pactl({"load-module", "module-null-sink", "sink_name=debaclock_hdmi"}).isEmpty());
        // The route sees the chosen output again and stops falling back, so the next cue plays
        // there.
        QTRY_VERIFY_WITH_TIMEOUT(!route.fallenBack(), 5000);
        cues.PlayWave(long_);
        QTRY_COMPARE_WITH_TIMEOUT(SinksPlaying(), QStringList{"debaclock_hdmi"}, 5000);
        cues.PlayWave(QString());
    }
};

// Expands to a main that creates the Qt application and runs each private slot as a case in
// declaration order, which is why the case that unloads an output comes last.
QTEST_MAIN(TestRealAudio)
#include "test_real_audio.moc"
