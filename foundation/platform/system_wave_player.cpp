/*
 * Hands out a parentless QtWavePlayer that plays each cue where `route` says.
 */
#include "foundation/platform/system_wave_player.h"

#include "foundation/platform/qt_wave_player.h"

std::unique_ptr<WavePlayer> NewSystemWavePlayer(const AudioRoute* route) {
    return std::make_unique<QtWavePlayer>(nullptr, route);
}
