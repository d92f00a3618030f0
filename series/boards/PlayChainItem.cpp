/*
 * Looks up an item's name and trigger by its ordinal in two parallel tables, and searches the
 * triggers to turn one back into an item.
 */
#include "series/boards/PlayChainItem.h"

namespace tessaria::boards {
namespace {

// The entries of both tables must stay in the order of the ordinals, 0 to 4.
constexpr std::array<std::string_view, PlayChainItem::SIZE> NAMES{"None", "Ligthbringer", "DragonSlayer",
                                                                   "CoinsBag", "Star"};
constexpr std::array<Trigger, PlayChainItem::SIZE> TRIGGERS{Trigger::DEFAULT, Trigger::LIGHT_BRINGER,
                                                             Trigger::DRAGON_SLAYER, Trigger::CHEST, Trigger::STAR};

} // namespace

std::string_view PlayChainItem::name() const { return NAMES[ordinal()]; }

Trigger PlayChainItem::getTrigger() const { return TRIGGERS[ordinal()]; }

PlayChainItem PlayChainItem::from(Trigger trigger) {
    for (const PlayChainItem item : VALUES)
        if (item.getTrigger() == trigger) return item;
    return None;
}

} // namespace tessaria::boards
