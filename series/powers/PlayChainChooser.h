#pragma once
// Two orderings of the next chain's colours to choose from: every distinct ordering of the colour
// set is generated (an ordering and its reverse count as one), two are drawn with the game's
// random source and shown side by side as small chain views that the player clicks. Nothing in
// the running game offers this choice; the prescience power lets the player design the chain.
//
// A colour set shorter than the chain, or one that gives fewer than two orderings, is refused
// (std::invalid_argument): there would be nothing to choose between. Every chain type's set
// gives at least 12.

#include "framework/types/SimpleCallback.h"
#include "platform/core/Random.h"
#include "platform/scene/Group.h"
#include "series/boards/PlayChain.h"
#include "series/views/PlayChainViewStandard.h"

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace tessaria::views {
class ViewContext;
}

namespace tessaria::powers {

class PlayChainChooser {
public:
    static constexpr int PlayChainCount = 2;
    // The views' names on the group: the prefix and their number, 1 and 2.
    static constexpr std::string_view VIEW_NAME_PREFIX = "playChainChoice";
    static constexpr float GAP = 100;
    static constexpr float VIEW_HEIGHT = 120;
    static constexpr float DESIGN_WIDTH = 1920;

    PlayChainChooser(boards::PlayChain& playChain, platform::scene::Group& group, views::ViewContext& context,
                     platform::Random& random);
    virtual ~PlayChainChooser();
    PlayChainChooser(const PlayChainChooser&) = delete;
    PlayChainChooser& operator=(const PlayChainChooser&) = delete;

    // The same length and the same kinds at every position, read forwards or backwards.
    static bool equivalentChains(const boards::PlayChain& a, const boards::PlayChain& b);
    bool globallyRegistered(const boards::PlayChain& chain) const;
    // Every distinct ordering of the kinds, each a chain over the given chain's dealer, into
    // `allPlayChains` (in the order of the swap recursion).
    void genAll(std::vector<boards::ScaleKind> kinds, const boards::PlayChain& playChain);
    void permute(std::vector<boards::ScaleKind>& kinds, int position, const boards::PlayChain& playChain);
    // Draws the two offered chains and lays their views out.
    virtual void generateChains();
    virtual void setCallback(zoltra::types::SimpleCallback callback);
    virtual void show();
    virtual void hide();
    // For every index in order, the integer at that index.
    static std::vector<int> getSubset(std::span<const int> values, std::span<const int> indexes);
    // Two fresh shuffles of the colour set, starting with different kinds.
    virtual void generateChainsOld();
    // Walks the three-element combinations of 10..50 and keeps nothing.
    virtual void genAllFailed(std::vector<boards::ScaleKind> kinds, const boards::PlayChain& playChain);

    const std::vector<std::unique_ptr<boards::PlayChain>>& getAllPlayChains() const { return allPlayChains; }
    boards::PlayChain& getPlayChain(int k) const { return *playChains[static_cast<std::size_t>(k)]; }
    views::PlayChainViewStandard& getPlayChainView(int k) const { return *playChainViews[static_cast<std::size_t>(k)]; }
    float getPlayChainViewScale() const { return playChainViewScale; }
    float getPlayChainY() const { return playChainY; }
    // The views' scale by chain length: 0.5 up to 3, 0.4 at 4, 0.3 beyond.
    static float viewScaleFor(int chainLength);

private:
    std::unique_ptr<boards::PlayChain> newChain(const boards::PlayChain& like) const;

    zoltra::types::SimpleCallback callback = zoltra::types::SimpleCallback::NONE;
    std::vector<std::unique_ptr<boards::PlayChain>> allPlayChains;
    std::array<std::unique_ptr<boards::PlayChain>, PlayChainCount> playChains;
    std::array<std::unique_ptr<views::PlayChainViewStandard>, PlayChainCount> playChainViews;
    float playChainViewScale = 0.3f;
    float playChainY = 40;
    platform::scene::Group& group;
    platform::Random& random;
    std::vector<boards::ScaleKind> colours;
};

} // namespace tessaria::powers
