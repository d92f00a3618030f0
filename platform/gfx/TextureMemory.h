#pragma once
// The memory behind textures, given back as soon as it serves nothing.
//
// With a software renderer every texture's pixels live in the process, and the allocator keeps
// what was freed for a while to serve the next requests quickly: after a large one-off buffer (a
// page image decoded and uploaded, the pages of a screen left behind) that only swells the
// resident size, with the next screen's textures landing on top.

#include <cstddef>
#include <cstdint>

namespace platform::gfx {

// Gives the memory the allocator holds freed back to the system at once.
void returnFreedMemory();

// Frees the GPU copy of every texture made `Texture::onFirstUse` that is uploaded and was never
// drawn into: each reads its file again when next drawn, at the same address, so regions and
// batches keep pointing at it. A texture drawn into keeps its image, which its file no longer
// holds. Returns the bytes freed. Needs the OpenGL context the textures were made in.
std::size_t releaseTextureUploads();

// Rounds of drawing, counted from 1: every draw marks its texture as drawn in the current round.
// A screen coming in starts a round, and once it has drawn, the pages it did not draw can go
// while those it shares with the screen before stay uploaded.
std::uint64_t startTextureRound();
// releaseTextureUploads() for the textures not drawn since round `round` started.
std::size_t releaseTextureUploadsNotDrawnSince(std::uint64_t round);

// Drops every image decoded ahead (Texture::decodeAhead) that no draw has taken yet: once a
// screen has come in and drawn, what it did not draw waits for nothing. Returns how many went.
std::size_t dropImagesDecodedAhead();

} // namespace platform::gfx
