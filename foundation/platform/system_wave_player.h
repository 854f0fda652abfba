#pragma once

#include <memory>

#include "foundation/platform/wave_player.h"

class AudioRoute;

// The machine's own WAV cue player: Qt Multimedia's on Linux, the system's PlaySound on
// Windows, as the desktop's own programs play their cues. Cues go where `route` says.
std::unique_ptr<WavePlayer> NewSystemWavePlayer(const AudioRoute* route);
