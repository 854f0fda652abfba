/*
 * Makes the Qt versions of the program's services: factories hand out new media players, page
 * fetchers and dialogs. Media players and the wave player are given the same audio route, this
 * platform's own.
 */
#include "foundation/platform/qt_platform.h"

#include "foundation/platform/qt_dialogs.h"
#include "foundation/platform/qt_media_player.h"
#include "foundation/platform/qt_network.h"
#include "foundation/platform/system_wave_player.h"

// The wave player gets the route by pointer before the route loads its saved choice from appDir;
// it reads the route only when a cue plays, so the loaded choice is the one heard.
QtPlatform::QtPlatform(const QString& appDir)
    : wave_(NewSystemWavePlayer(&route_)), instance_(appDir) {
    route_.load(appDir);
}

// Members go in reverse order: wave_ before the route it points at, outputs_ last of all.
QtPlatform::~QtPlatform() = default;

MediaPlayer* QtPlatform::NewMediaPlayer(QObject* parent) {
    return new QtMediaPlayer(parent, &route_);
}

void QtPlatform::WarmUpMedia() {
    // The first player loads the backend and opens the audio device; once done, later
    // players start at once. Nothing is played.
    QtMediaPlayer first;
}

// With one argument the fetcher keeps its default transfer timeout.
PageFetcher* QtPlatform::NewPageFetcher(QObject* parent) {
    return new QtPageFetcher(parent);
}

// Counts as online unless Qt's network information reports Disconnected; with no backend loaded it
// counts as online too.
bool QtPlatform::Online() {
    return NetworkOnline();
}

std::unique_ptr<FileOpenDialog> QtPlatform::NewFileOpenDialog(QWidget* owner) {
    return std::make_unique<QtFileOpenDialog>(owner);
}

std::unique_ptr<SaveFileDialog> QtPlatform::NewSaveFileDialog(QWidget* owner) {
    return std::make_unique<QtSaveFileDialog>(owner);
}

std::unique_ptr<ColourDialog> QtPlatform::NewColourDialog(QWidget* owner) {
    return std::make_unique<QtColourDialog>(owner);
}

std::unique_ptr<FontDialog> QtPlatform::NewFontDialog(QWidget* owner) {
    return std::make_unique<QtFontDialog>(owner);
}
