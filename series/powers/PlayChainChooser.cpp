/*
 * Builds a pool of chain orderings in the constructor and then offers two of them at a time. The
 * two offered chains and their views live as long as the chooser: a new draw shuffles the pool and
 * copies only the scale kinds across, so each view stays attached to the same chain. The pool must
 * hold at least two entries before a draw, as generateChains reads the first two unchecked. The
 * views carry no choice listener until setCallback is called.
 */
#include "series/powers/PlayChainChooser.h"

#include "platform/scene/InputEvent.h"
#include "platform/scene/InputListener.h"
#include "series/powers/BorrowedGenerator.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace tessaria::powers {

using boards::PlayChain;
using boards::ScaleKind;

namespace {
class ChoiceListener final : public platform::scene::InputListener {
public:
    explicit ChoiceListener(zoltra::types::SimpleCallback callback) : callback(std::move(callback)) {}
    bool touchDown(platform::scene::InputEvent&, float, float, int, int) override {
        callback.run();
        return true;
    }

private:
    zoltra::types::SimpleCallback callback;
};
} // namespace

float PlayChainChooser::viewScaleFor(int chainLength) {
    if (chainLength <= 3) return 0.5f;
    if (chainLength == 4) return 0.4f;
    return 0.3f;
}

PlayChainChooser::PlayChainChooser(PlayChain& playChain, platform::scene::Group& group, views::ViewContext& context,
                                   platform::Random& random)
    : group(group), random(random) {
    const auto available = playChain.getGenerator().getType().getAvailableScaleKinds();
    colours.assign(available.begin(), available.end());
    const int length = playChain.getChainSize();
    if (static_cast<int>(colours.size()) < length)
        throw std::invalid_argument("a chain of " + std::to_string(length) + " cannot be ordered from " +
                                    std::to_string(colours.size()) + " colours");
    genAll(colours, playChain);
    // Two colours on a chain of two give only AB and BA, which count as one ordering, so such a
    // set is refused here.
    if (static_cast<int>(allPlayChains.size()) < PlayChainCount)
        throw std::invalid_argument("the colours give " + std::to_string(allPlayChains.size()) +
                                    " ordering, too few to choose between");
    for (int k = 0; k < PlayChainCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        playChains[i] = newChain(playChain);
        playChainViews[i] = std::make_unique<views::PlayChainViewStandard>(context);
        playChainViews[i]->attach(*playChains[i]);
        const std::string name = std::string(VIEW_NAME_PREFIX) + std::to_string(k + 1);
        // An actor already on the group under this name goes first, so that a lookup by name finds
        // the new view.
        if (platform::scene::Actor* old = group.findActor(name)) old->remove();
        playChainViews[i]->setName(name);
        group.addActor(*playChainViews[i]);
    }
    playChainViewScale = viewScaleFor(length);
    // Comes last because it needs the pool, both chains with their views, and the scale. Called
    // from a constructor, it runs this class's version even where a subclass overrides it.
    generateChains();
}

PlayChainChooser::~PlayChainChooser() {
    // The views are owned here but were handed to the group by reference, so they leave it before
    // they are destroyed.
    for (auto& view : playChainViews)
        if (view) view->remove();
}

std::unique_ptr<PlayChain> PlayChainChooser::newChain(const PlayChain& like) const {
    return std::make_unique<PlayChain>(BorrowedGenerator::of(like.getGenerator()));
}

bool PlayChainChooser::equivalentChains(const PlayChain& a, const PlayChain& b) {
    const int n = a.getChainSize();
    if (n != b.getChainSize()) return false;
    // Both readings are tested in one pass. For ABC against CBA, same fails at once, while
    // reversed compares position 0 with 2, 1 with 1 and 2 with 0, and holds.
    bool same = true, reversed = true;
    for (int i = 0; i < n; ++i) {
        same = same && a.getScaleKind(i) == b.getScaleKind(i);
        reversed = reversed && a.getScaleKind(i) == b.getScaleKind(n - 1 - i);
    }
    return same || reversed;
}

bool PlayChainChooser::globallyRegistered(const PlayChain& chain) const {
    for (const auto& known : allPlayChains)
        if (equivalentChains(*known, chain)) return true;
    return false;
}

// Works on its own copy of the kinds, so the swaps in permute leave the caller's list as it was.
void PlayChainChooser::genAll(std::vector<ScaleKind> kinds, const PlayChain& playChain) {
    allPlayChains.clear();
    if (kinds.empty()) return;
    permute(kinds, 0, playChain);
}

void PlayChainChooser::permute(std::vector<ScaleKind>& kinds, int position, const PlayChain& playChain) {
    const int n = static_cast<int>(kinds.size());
    for (int i = position; i < n; ++i) {
        std::swap(kinds[static_cast<std::size_t>(position)], kinds[static_cast<std::size_t>(i)]);
        permute(kinds, position + 1, playChain);
        // Undoing the swap gives the next round the same starting order. From ABC at position 0,
        // the rounds start from ABC, BAC and CBA.
        std::swap(kinds[static_cast<std::size_t>(position)], kinds[static_cast<std::size_t>(i)]);
    }
    // Only the call for the last position records an ordering; the deeper call it makes for
    // position n has nothing to swap and returns here.
    if (position != n - 1) return;
    auto chain = newChain(playChain);
    const int m = chain->getChainSize();
    // The chain may be shorter than the colour set. With five colours and a chain of three, ABCDE
    // and ABCED both give ABC, and the check below keeps just the first.
    for (int i = 0; i < m && i < n; ++i)
        chain->getScales()[static_cast<std::size_t>(i)].set(kinds[static_cast<std::size_t>(i)], &boards::Hexagon::NONE);
    chain->notifyView(PlayChain::Operation::CONTENT_CHANGED);
    if (!globallyRegistered(*chain)) allPlayChains.push_back(std::move(chain));
}

void PlayChainChooser::generateChains() {
    // No two chains in the pool are equivalent, so the first two after the shuffle differ even
    // when one is read backwards.
    random.shuffle(allPlayChains);
    float widths = 0;
    for (int k = 0; k < PlayChainCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const PlayChain& from = *allPlayChains[i];
        for (int s = 0; s < from.getChainSize(); ++s) playChains[i]->setScale(s, from.getScaleKind(s));
        views::PlayChainViewStandard& view = *playChainViews[i];
        view.update(PlayChain::Operation::CONTENT_CHANGED);
        view.setScale(playChainViewScale);
        view.setSize(view.getVisualWidth(), VIEW_HEIGHT);
        view.flatten();
        widths += view.getVisualWidth();
    }
    const int m = allPlayChains.front()->getChainSize();
    // The total width must be known before the first view is placed, hence the second loop. Views
    // 900 and 1100 wide at scale 0.4 take 800, plus the gap of 100; half of the remaining 1020 is
    // 510, and a chain of four moves that left by 5, to 505. The second view then starts at 505 +
    // 360 + 100 = 965.
    float x = (DESIGN_WIDTH - (widths * playChainViewScale + GAP)) / 2 - 5.0f * static_cast<float>(5 - m);
    for (int k = 0; k < PlayChainCount; ++k) {
        views::PlayChainViewStandard& view = *playChainViews[static_cast<std::size_t>(k)];
        view.setPosition(x, playChainY);
        x += view.getVisualWidth() * playChainViewScale + GAP;
    }
}

void PlayChainChooser::setCallback(zoltra::types::SimpleCallback newCallback) {
    callback = std::move(newCallback);
    for (auto& view : playChainViews) {
        // Listeners from an earlier call are removed, so that a touch does not run an old callback
        // as well.
        view->removeListeners<ChoiceListener>();
        view->addListener(std::make_unique<ChoiceListener>(callback));
    }
}

void PlayChainChooser::show() {
    for (auto& view : playChainViews) {
        view->toFront();
        view->setVisible(true);
    }
}

void PlayChainChooser::hide() {
    for (auto& view : playChainViews) view->setVisible(false);
}

std::vector<int> PlayChainChooser::getSubset(std::span<const int> values, std::span<const int> indexes) {
    std::vector<int> subset;
    subset.reserve(indexes.size());
    for (int index : indexes) subset.push_back(values[static_cast<std::size_t>(index)]);
    return subset;
}

void PlayChainChooser::generateChainsOld() {
    std::vector<ScaleKind> first = colours, second = colours;
    random.shuffle(first);
    do {
        // Only the first kinds are compared, so ABC and CBA can come up together here. With a
        // single colour the first kinds could not differ, so the size test ends the loop after one
        // round.
        random.shuffle(second);
    } while (colours.size() > 1 && second.front() == first.front());
    for (int s = 0; s < playChains[0]->getChainSize(); ++s) {
        playChains[0]->setScale(s, first[static_cast<std::size_t>(s)]);
        playChains[1]->setScale(s, second[static_cast<std::size_t>(s)]);
    }
}

void PlayChainChooser::genAllFailed(std::vector<ScaleKind>, const PlayChain& playChain) {
    static constexpr std::array<int, 5> numbers{10, 20, 30, 40, 50};
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b)
            for (int c = b + 1; c < 5; ++c) {
                const std::array<int, 3> indexes{a, b, c};
                (void)getSubset(numbers, indexes);
                (void)newChain(playChain);
            }
}

} // namespace tessaria::powers
