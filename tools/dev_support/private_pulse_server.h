#pragma once
// A PulseAudio server of a test's or a benchmark's own, with null sinks, in a folder of its own:
// the user's and the machine's servers are never touched, and running as root works without
// --system. Once ready, PULSE_SERVER names it and the first sink is the default, so start it
// before anything of Qt Multimedia runs (it reads PULSE_SERVER once). On Windows it never starts.

#ifndef _WIN32
#include <signal.h>
#include <sys/prctl.h>
#endif
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

class PrivatePulseServer {
  public:
    // `folder` must outlive the server; `sinks` name its null sinks, the default first.
    PrivatePulseServer(const QString& folder, const QStringList& sinks)
        : folder_(folder), sinks_(sinks) {}
    ~PrivatePulseServer() { stop(); }

    void stop() {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            if (!server_.waitForFinished(3000)) {
                server_.kill();
                server_.waitForFinished(3000);
            }
        }
    }

    // Empty once the server answers; otherwise why it does not.
    QString start() {
#ifdef _WIN32
        return QStringLiteral("the private sound server is PulseAudio, which runs on Linux only");
#else
        const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (pulseaudio.isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty()) {
            return QStringLiteral("pulseaudio or pactl is not installed (scripts/deps.sh test)");
        }
        const QString home = folder_ + QStringLiteral("/home");
        const QString runtime = folder_ + QStringLiteral("/run");
        QDir().mkpath(home);
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        socket_ = runtime + QStringLiteral("/native");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.remove(QStringLiteral("PULSE_SERVER"));
        server_.setProcessEnvironment(env);
        server_.setProgram(pulseaudio);
        QStringList arguments{
            QStringLiteral("--daemonize=no"),       QStringLiteral("--system=false"),
            QStringLiteral("--exit-idle-time=-1"),  QStringLiteral("-n"),
            QStringLiteral("--use-pid-file=false"), QStringLiteral("--log-target=stderr")};
        for (const QString& sink : sinks_) {
            arguments << QStringLiteral("--load=module-null-sink sink_name=") + sink;
        }
        arguments << QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") +
                         socket_;
        server_.setArguments(arguments);
        // To a file, not a pipe nobody reads, which could fill up and stall the server.
        const QString log = folder_ + QStringLiteral("/pulseaudio.log");
        server_.setStandardOutputFile(QProcess::nullDevice());
        server_.setStandardErrorFile(log);
        // The server goes with its parent, even when that crashes.
        server_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        server_.start();
        if (!server_.waitForStarted(5000)) {
            return QStringLiteral("pulseaudio could not be started: ") + server_.errorString();
        }
        // The socket appears before the server answers; ready once it lists its sink.
        QDeadlineTimer deadline(10000);
        bool ready = false;
        while (!ready && !deadline.hasExpired()) {
            ready =
                QFileInfo::exists(socket_) &&
                pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")})
                    .contains(sinks_.value(0).toUtf8());
            if (!ready && server_.waitForFinished(50)) {
                break;
            }
        }
        if (!ready) {
            QFile messages(log);
            messages.open(QIODevice::ReadOnly);
            server_.kill();
            server_.waitForFinished(5000);
            return QStringLiteral("pulseaudio did not come up: ") +
                   QString::fromLocal8Bit(messages.readAll()).trimmed();
        }
        qputenv("PULSE_SERVER", address().toLocal8Bit());
        pactl({QStringLiteral("set-default-sink"), sinks_.value(0)});
        return {};
#endif
    }

    QString address() const {
        return QStringLiteral("unix:") + socket_;
    }

    // What pactl printed for `args` on this server; empty when it failed.
    QByteArray pactl(const QStringList& args) const {
        QProcess process;
        process.start(QStringLiteral("pactl"),
                      QStringList{QStringLiteral("--server=") + address()} + args);
        if (!process.waitForFinished(5000) || process.exitCode() != 0) {
            return {};
        }
        return process.readAllStandardOutput();
    }

  private:
    QString folder_;
    QStringList sinks_;
    QString socket_;
    QProcess server_;
};
