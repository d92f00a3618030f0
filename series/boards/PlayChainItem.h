#pragma once
// An item a chain slot may carry, each standing for the token it becomes on the board.
// No deal of this game fills it: what a slot brings onto the board is its token.

#include "series/boards/Constant.h"
#include "series/boards/Trigger.h"

#include <array>
#include <string_view>

namespace tessaria::boards {

class PlayChainItem : public Constant<PlayChainItem> {
public:
    static const PlayChainItem None;
    static const PlayChainItem Ligthbringer;
    static const PlayChainItem DragonSlayer;
    static const PlayChainItem CoinsBag;
    static const PlayChainItem Star;

    static constexpr int SIZE = 5;
    static const std::array<PlayChainItem, SIZE> VALUES;

    std::string_view name() const;
    Trigger getTrigger() const;
    // The first item standing for the token, `None` when there is none.
    static PlayChainItem from(Trigger trigger);

private:
    using Constant::Constant;
};

inline constexpr PlayChainItem PlayChainItem::None{0};
inline constexpr PlayChainItem PlayChainItem::Ligthbringer{1};
inline constexpr PlayChainItem PlayChainItem::DragonSlayer{2};
inline constexpr PlayChainItem PlayChainItem::CoinsBag{3};
inline constexpr PlayChainItem PlayChainItem::Star{4};
inline constexpr std::array<PlayChainItem, PlayChainItem::SIZE> PlayChainItem::VALUES{
    None, Ligthbringer, DragonSlayer, CoinsBag, Star};

} // namespace tessaria::boards
