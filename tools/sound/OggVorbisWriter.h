#pragma once
// Encodes PCM as Ogg Vorbis, the same bytes every time for the same samples: the stream's serial
// number and the encoder settings are fixed, and no comment carries a date or a host.

#include "tools/sound/Synth.h"

#include <vector>

namespace tools::sound {

// The Ogg stream serial number of every baked sound.
inline constexpr int OGG_SERIAL = 0x7e55a41a;

// `quality` is Vorbis's VBR quality, -0.1 to 1. Throws platform::Error when the encoder refuses
// the rate, channels or quality.
std::vector<unsigned char> encodeOggVorbis(const Pcm& pcm, double quality);

} // namespace tools::sound
