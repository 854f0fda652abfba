#include <windows.h>
// after windows.h
#include <mmsystem.h>

#include <QDir>
#include <QFileInfo>

#include "foundation/platform/audio_route.h"
#include "foundation/platform/qt_wave_player.h"
#include "foundation/platform/system_wave_player.h"

namespace {

// PlaySound plays one sound per process: a new one cuts the one sounding, and the system
// decodes and plays it on its own thread. SND_NODEFAULT keeps a missing file or device silent
// instead of the system's beep. PlaySound knows only the default output: a cue for another
// output goes through Qt Multimedia, which can name it.
class WinWavePlayer : public WavePlayer {
  public:
    explicit WinWavePlayer(const AudioRoute* route) : route_(route), routed_(nullptr, route) {}
    ~WinWavePlayer() override { PlaySoundW(nullptr, nullptr, 0); }

    void PlayWave(const QString& path) override {
        // Every call ends the cue still sounding, on either path, even one that plays nothing.
        PlaySoundW(nullptr, nullptr, 0);
        if (route_ && !route_->current().isEmpty()) {
            routed_.PlayWave(path);
            return;
        }
        routed_.PlayWave(QString());
        const QFileInfo info(path);
        if (path.isEmpty() || !info.isFile() || !info.isReadable() || !LooksLikeWave(path)) {
            return;
        }
        const std::wstring native =
            QDir::toNativeSeparators(info.absoluteFilePath()).toStdWString();
        PlaySoundW(native.c_str(), nullptr, SND_ASYNC | SND_FILENAME | SND_NODEFAULT);
    }

  private:
    const AudioRoute* route_;
    QtWavePlayer routed_;
};

}  // namespace

std::unique_ptr<WavePlayer> NewSystemWavePlayer(const AudioRoute* route) {
    return std::make_unique<WinWavePlayer>(route);
}
