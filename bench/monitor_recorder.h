#pragma once
// Records a PulseAudio source (a null sink's monitor) through parec as raw 16-bit mono samples
// and places every sample on the steady clock.
//
// The null sink renders on the same monotonic clock as std::chrono::steady_clock, so sample n
// sounded at start + n / rate. `start` is found from the deliveries: a block of samples ending
// at sample n arrives some time after it was rendered, never before, so the smallest
// (arrival - n / rate) over all deliveries is the start plus the shortest delivery delay seen.
// That delay is what the figures may still overstate; the server's own view of the recording
// latency is printed beside them.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "bench/bench_support.h"

extern char** environ;

namespace bench {

class MonitorRecorder {
  public:
    static constexpr int kRate = 48000;

    ~MonitorRecorder() { stop(); }

    // Starts parec on `source`; false when it cannot be started.
    bool start(const QString& source, int latencyMs) {
        int fds[2];
        // Not inherited by anything else this process starts: parec alone holds the writing end.
        if (pipe2(fds, O_CLOEXEC) != 0) {
            return false;
        }
        QByteArray device = "--device=" + source.toLocal8Bit();
        QByteArray latency = "--latency-msec=" + QByteArray::number(latencyMs);
        std::vector<char*> argv{const_cast<char*>("parec"),
                                device.data(),
                                const_cast<char*>("--raw"),
                                const_cast<char*>("--format=s16le"),
                                const_cast<char*>("--rate=48000"),
                                const_cast<char*>("--channels=1"),
                                latency.data(),
                                nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        const int spawned = posix_spawnp(&pid_, "parec", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            close(fds[0]);
            pid_ = 0;
            return false;
        }
        fd_ = fds[0];
        reader_ = std::thread([this] { read(); });
        return true;
    }

    void stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = 0;
        }
        if (reader_.joinable()) {
            reader_.join();
        }
        if (fd_ >= 0) {
            close(fd_);
            fd_ = -1;
        }
    }

    qint64 samples() const {
        std::lock_guard lock(mutex_);
        return qint64(samples_.size());
    }

    // The steady-clock time of the first sample whose magnitude exceeds `threshold` at or
    // after `fromNs` and before `untilNs`; nullopt when there is none (yet).
    std::optional<qint64> firstAbove(int threshold, qint64 fromNs, qint64 untilNs) const {
        std::lock_guard lock(mutex_);
        if (samples_.empty()) {
            return std::nullopt;
        }
        const auto index = [&](qint64 ns) {
            return std::clamp<qint64>((ns - startNs_) * kRate / 1'000'000'000, 0,
                                      qint64(samples_.size()));
        };
        for (qint64 i = index(fromNs), end = index(untilNs); i < end; ++i) {
            if (std::abs(int(samples_[size_t(i)])) > threshold) {
                return startNs_ + i * 1'000'000'000 / kRate;
            }
        }
        return std::nullopt;
    }

    qint64 deliveries() const {
        std::lock_guard lock(mutex_);
        return qint64(deliveries_.size());
    }

    // How much later than the least delayed delivery the median one came after its last
    // sample: how much a placement by arrival alone would have wandered.
    double medianExtraDelayMs() const {
        std::lock_guard lock(mutex_);
        std::vector<double> delays;
        for (const auto& [arrivalNs, end] : deliveries_) {
            delays.push_back(double(arrivalNs - (startNs_ + end * 1'000'000'000 / kRate)) / 1e6);
        }
        return Percentile(delays, 0.5);
    }

  private:
    void read() {
        std::vector<char> buffer(4096);
        size_t carried = 0;  // an odd byte left from the last read
        for (;;) {
            const ssize_t got = ::read(fd_, buffer.data() + carried, buffer.size() - carried);
            const qint64 arrivalNs = NowNs();
            if (got <= 0) {
                return;
            }
            const size_t bytes = carried + size_t(got);
            const size_t whole = bytes / 2;
            std::lock_guard lock(mutex_);
            for (size_t i = 0; i < whole; ++i) {
                int16_t sample;
                std::memcpy(&sample, buffer.data() + 2 * i, 2);
                samples_.push_back(sample);
            }
            carried = bytes % 2;
            if (carried) {
                buffer[0] = buffer[bytes - 1];
            }
            const qint64 end = qint64(samples_.size());
            deliveries_.emplace_back(arrivalNs, end);
            startNs_ = std::min(startNs_, arrivalNs - end * 1'000'000'000 / kRate);
        }
    }

    pid_t pid_ = 0;
    int fd_ = -1;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::vector<int16_t> samples_;
    std::vector<std::pair<qint64, qint64>> deliveries_;  // arrival, samples received by then
    qint64 startNs_ = std::numeric_limits<qint64>::max();
};

}  // namespace bench
