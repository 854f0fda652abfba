/*
 * Shows a small picture of the followed audience screen on a black label. follow stores the screen
 * and runs screenChanged at once, which either starts the quarter-second beat while the screen's
 * clock runs or stops it and draws once. redraw asks the screen for a picture of the label's size
 * and sets it only when its cache key differs from the one shown.
 */
#include "console/screen_miniature.h"

#include "foundation/widgets/full_screen_window.h"
#include "foundation/widgets/widget_colours.h"

namespace {

// The miniature follows a running clock at least this often.
constexpr int kBeatMs = 250;
const QSize kMiniatureSize(448, 280);

}  // namespace

ScreenMiniature::ScreenMiniature(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("Miniature"));
    setFixedSize(kMiniatureSize);
    setAlignment(Qt::AlignCenter);
    setAccessibleName(QStringLiteral("投影画面"));
    SetBackgroundColour(this, Qt::black);
    beat_.setInterval(kBeatMs);
    connect(&beat_, &QTimer::timeout, this, &ScreenMiniature::redraw);
}

void ScreenMiniature::follow(FullScreenWindow* screen) {
    screen_ = screen;
    screenChanged();
}

void ScreenMiniature::screenChanged() {
    // While a clock runs the beat redraws; a tick need not draw again.
    if (!screen_ || !screen_->clockRunning()) {
        beat_.stop();
        redraw();
    } else if (!beat_.isActive()) {
        beat_.start();
        redraw();
    }
}

void ScreenMiniature::redraw() {
    const QPixmap picture =
        screen_ && screen_->isVisible() ? screen_->miniature(size()) : QPixmap();
    if (picture.isNull()) {
        clear();
        // Resetting the key after a blank lets the next picture be set again.
        shownKey_ = 0;
    } else if (picture.cacheKey() != shownKey_) {
        shownKey_ = picture.cacheKey();
        setPixmap(picture);
    }
}
