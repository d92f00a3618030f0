#pragma once
// The spacing and motion of the standard play-chain view (PlayChainViewStandard::Settings). The
// chain designer of the HUD reads the gap to space its own cells the same way.

namespace tessaria::views {

struct PlayChainViewStandardSettings {
    // Horizontal gap between two cells, in the view's units.
    float interHexagonGap = 40;
    // Scale of the cell of the next slot, and the seconds it takes to grow to it.
    float firstHexagonScale = 1.4f;
    float firstHexagonScaleSpeed = 0.2f;
    // Whether a newly dealt chain slides in.
    bool allowingSlideAppear = true;

    void reset() { *this = PlayChainViewStandardSettings{}; }
};

} // namespace tessaria::views
