// How soon a cue is heard after the second it belongs to is shown. Segment 1 (a single
// countdown of 5 s, warning at 4 s left, one bell at 2 s left) runs on a real Form17 with the
// real wave player, on a PulseAudio server of the benchmark's own with a null sink whose
// monitor parec records. For the warning cue, the bell and the time-up cue: from the screen's
// stateChanged that showed the new second to the first recorded sample of the cue's sound
// (the file's own lead-in silence taken off). Ticks run for real, one second each.
//   --runs N   runs of the segment, 5 unless given

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <cstdio>
#include <optional>
#include <vector>

#include "bench/bench_support.h"
#include "bench/monitor_recorder.h"
#include "foundation/foundation.h"
#include "foundation/platform/qt_platform.h"
#include "foundation/setup_applying.h"
#include "foundation/widgets/second_ticker.h"
#include "timing/segment_launch.h"
#include "timing/single_countdown.h"
#include "tools/dev_support/no_navigator.h"
#include "tools/dev_support/private_pulse_server.h"

namespace {

constexpr char kSink[] = "onset_null";
constexpr int kThreshold = 64;  // of 32767: the null sink's silence is exact zeros
constexpr int kRecordLatencyMs = 5;

// The cues of one run, by the clock text after which they sound (counted from the start).
struct Cue {
    const char* name;
    int change;  // the n-th change of the clock's text after the start, from 0
    QString file;
    double leadInMs = 0;  // silence at the head of the file itself
    std::vector<double> onsetMs;
};

// How long `path` (16-bit PCM WAV) is silent before its first sample above the threshold.
std::optional<double> LeadInMs(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        return std::nullopt;
    }
    int channels = 0, rate = 0, bits = 0;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt " && body + 16 <= bytes.size()) {
            channels = qFromLittleEndian<quint16>(bytes.constData() + body + 2);
            rate = int(qFromLittleEndian<quint32>(bytes.constData() + body + 4));
            bits = qFromLittleEndian<quint16>(bytes.constData() + body + 14);
        } else if (id == "data" && bits == 16 && channels > 0 && rate > 0) {
            const qsizetype end = std::min(bytes.size(), body + size);
            for (qsizetype i = body; i + 2 <= end; i += 2) {
                if (std::abs(int(qFromLittleEndian<qint16>(bytes.constData() + i))) > kThreshold) {
                    return double((i - body) / 2 / channels) * 1000.0 / rate;
                }
            }
            return std::nullopt;
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

// A latency pactl lists for `what` ("sinks", "sink-inputs"...), in ms: the first "`field`:
// N usec" of the listing; -1 when there is none.
double ListedLatencyMs(const PrivatePulseServer& server, const char* what, const char* field) {
    const QString listing = QString::fromUtf8(server.pactl({QStringLiteral("list"), what}));
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^\\s*%1: (\\d+) usec").arg(QLatin1String(field)),
                           QRegularExpression::MultilineOption)
            .match(listing);
    return match.hasMatch() ? match.captured(1).toDouble() / 1000 : -1.0;
}

// What the server says while a cue sounds.
struct ServerView {
    double sinkAheadMs = -1;     // how far the null sink has rendered ahead of its clock
    double cueBufferMs = -1;     // the cue stream's buffer
    double recordBufferMs = -1;  // the recording stream's buffer
    double recordSourceMs = -1;  // and the monitor source's latency
};

ServerView AskServer(const PrivatePulseServer& server) {
    return {ListedLatencyMs(server, "sinks", "Latency"),
            ListedLatencyMs(server, "sink-inputs", "Buffer Latency"),
            ListedLatencyMs(server, "source-outputs", "Buffer Latency"),
            ListedLatencyMs(server, "source-outputs", "Source Latency")};
}

// One run of the segment: the moment of every change of the clock's text, from the start on,
// and the moment of the tick that made it.
struct Changes {
    std::vector<qint64> shownNs;
    std::vector<qint64> tickNs;
    QStringList texts;
};

Changes RunSegment(const AppContext& context, const PrivatePulseServer& server, ServerView* view) {
    Changes changes;
    Form17 screen(context);
    screen.show();
    auto* timer1 = screen.findChild<SecondTicker*>(QStringLiteral("Timer1"));
    QString shown = screen.clocks().value(0).text;
    QEventLoop loop;
    QObject::connect(timer1, &SecondTicker::tick, &loop,
                     [&] { changes.tickNs.push_back(bench::NowNs()); });
    QObject::connect(&screen, &FullScreenWindow::stateChanged, &loop, [&] {
        const qint64 now = bench::NowNs();
        const QString text = screen.clocks().value(0).text;
        if (text != shown) {
            shown = text;
            changes.shownNs.push_back(now);
            changes.texts << text;
            if (view && changes.shownNs.size() == 1) {
                // Well inside the warning cue, long before the next second.
                QTimer::singleShot(150, &loop, [&server, view] { *view = AskServer(server); });
            }
            if (text == kTimeUpText) {
                loop.quit();
            }
        }
    });
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    screen.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    loop.exec();
    bench::Wait(1800);  // the time-up cue plays out on the recording
    screen.close();
    return changes;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    int runs = 5;
    if (const qsizetype at = args.indexOf(QStringLiteral("--runs"));
        at >= 0 && at + 1 < args.size()) {
        runs = std::max(1, args[at + 1].toInt());
    }

    QTemporaryDir serverDir;
    PrivatePulseServer server(serverDir.path(), {QString::fromLatin1(kSink)});
    if (const QString why = server.start(); !why.isEmpty()) {
        std::printf("bench_cue_onset: no sound server, nothing measured: %s\n",
                    qPrintable(QString(why).replace('\n', QStringLiteral("; "))));
        return 0;
    }
    {
        QMediaDevices devices;
        QDeadlineTimer deadline(5000);
        while (QMediaDevices::audioOutputs().isEmpty() && !deadline.hasExpired()) {
            bench::Wait(50);
        }
        if (QMediaDevices::audioOutputs().isEmpty()) {
            std::printf("bench_cue_onset: the sound server runs but Qt sees no output on it\n");
            return 0;
        }
    }
    bench::MonitorRecorder recorder;
    if (!recorder.start(QString::fromLatin1(kSink) + QStringLiteral(".monitor"),
                        kRecordLatencyMs)) {
        std::printf("bench_cue_onset: parec could not be started (pulseaudio-utils)\n");
        return 0;
    }
    {
        QDeadlineTimer deadline(5000);
        while (recorder.samples() < bench::MonitorRecorder::kRate / 2 && !deadline.hasExpired()) {
            bench::Wait(20);
        }
        if (recorder.samples() < bench::MonitorRecorder::kRate / 2) {
            std::printf("bench_cue_onset: the monitor of the null sink records nothing\n");
            return 0;
        }
    }

    {
        // An idle null sink mixes two seconds ahead; once recorded it comes down to the
        // recording's latency, and only from then on are its samples timely.
        QDeadlineTimer deadline(5000);
        while (ListedLatencyMs(server, "sinks", "Latency") > 4 * kRecordLatencyMs &&
               !deadline.hasExpired()) {
            bench::Wait(50);
        }
    }

    QTemporaryDir programDir;
    const QString appDir = bench::ProgramFolder(programDir);
    const QString segment = SegmentProfilePath(appDir, 1);
    WriteProfileString(segment, kConfigSection, SegmentKey::Style, QStringLiteral("Mode-1"));
    WriteProfileString(segment, kConfigSection, SegmentKey::UseTransition, QStringLiteral("0"));
    WriteProfileString(segment, kConfigSection, SegmentKey::Limit, QStringLiteral("5"));
    WriteProfileString(segment, kConfigSection, SegmentKey::WarnPoint, QStringLiteral("4"));
    WriteProfileString(segment, kConfigSection, SegmentKey::BellPoints, QStringLiteral("2:1"));
    WriteProfileString(segment, kConfigSection, SegmentKey::BellCueChoice, CueChoice::Default);
    WriteProfileString(segment, kConfigSection, SegmentKey::WarnCueChoice, CueChoice::Default);
    WriteProfileString(segment, kConfigSection, SegmentKey::TimeUpCueChoice, CueChoice::Default);

    QtPlatform platform(appDir);
    NoNavigator navigator;
    SetupApplying setupApplying;
    const AppContext context{appDir, &platform, &navigator, &setupApplying};
    LaunchSegment(context, nullptr, 1);

    const QString active = ActiveSegmentProfilePath(appDir);
    std::vector<Cue> cues{
        {"warning cue (4 s left)", 0, ResolveCuePath(appDir, active, WarnCue), 0, {}},
        {"bell (2 s left)", 2, AppPath(appDir, BellCueFile(1)), 0, {}},
        {"time-up cue", 4, ResolveCuePath(appDir, active, TimeUpCue), 0, {}},
    };
    for (Cue& cue : cues) {
        const std::optional<double> leadIn = LeadInMs(cue.file);
        if (!leadIn) {
            std::printf("bench_cue_onset: %s: %s is no 16-bit WAV with sound in it\n", cue.name,
                        qPrintable(cue.file));
            return 0;
        }
        cue.leadInMs = *leadIn;
    }

    std::printf(
        "%d runs of a 5 s single countdown, one-second ticks for real; each figure is\n"
        "from the stateChanged that showed the second to the first recorded sample above\n"
        "%d/32767, less the file's own lead-in (warning %.1f ms, bell %.1f ms, time up "
        "%.1f ms)\n",
        runs, kThreshold, cues[0].leadInMs, cues[1].leadInMs, cues[2].leadInMs);
    std::vector<double> tickToShownMs;
    int missed = 0;
    ServerView view;
    for (int run = 0; run < runs; ++run) {
        const Changes changes = RunSegment(context, server, run == 0 ? &view : nullptr);
        if (changes.shownNs.size() < 5 || changes.texts.last() != kTimeUpText) {
            std::printf("run %d: the clock showed only %s\n", run + 1,
                        qPrintable(changes.texts.join(QStringLiteral(", "))));
            ++missed;
            continue;
        }
        for (size_t i = 0; i < changes.shownNs.size() && i < changes.tickNs.size(); ++i) {
            tickToShownMs.push_back(double(changes.shownNs[i] - changes.tickNs[i]) / 1e6);
        }
        std::printf("run %d:", run + 1);
        for (Cue& cue : cues) {
            const qint64 shown = changes.shownNs[size_t(cue.change)];
            // From a little before the moment shown, so a sound that came early shows as such.
            const std::optional<qint64> onset =
                recorder.firstAbove(kThreshold, shown - 100'000'000, shown + 900'000'000);
            if (!onset) {
                std::printf("  %s not heard", cue.name);
                ++missed;
                continue;
            }
            const double ms = double(*onset - shown) / 1e6 - cue.leadInMs;
            cue.onsetMs.push_back(ms);
            std::printf("  %.1f", ms);
        }
        std::printf(" ms\n");
    }
    recorder.stop();

    for (const Cue& cue : cues) {
        if (!cue.onsetMs.empty()) {
            bench::PrintFigures(cue.name, cue.onsetMs);
        }
    }
    if (!tickToShownMs.empty()) {
        bench::PrintFigures("tick to stateChanged, each second shown", tickToShownMs);
    }
    std::printf(
        "recording latency: samples are placed on the steady clock by their count, from the\n"
        "least delayed of %lld deliveries of parec (the median came %.1f ms later than that\n"
        "one), so the reader's own wake-ups drop out; the least delay stays in and can only\n"
        "add to the figures. The server reports the recording at %.1f ms buffer + %.1f ms\n"
        "source. The samples are placed when the null sink mixed them, which it does %.1f ms\n"
        "ahead of its own clock (while the warning sounded). The cue stream then held %.1f ms\n"
        "written ahead at the server, which holds back no start.\n",
        qlonglong(recorder.deliveries()), recorder.medianExtraDelayMs(), view.recordBufferMs,
        view.recordSourceMs, view.sinkAheadMs, view.cueBufferMs);
    std::printf("goal: within 20 ms%s\n", missed ? "; some cues were not measured" : "");
    return 0;
}
