#pragma once
// The names of the board decorations' sounds, one per role: the sound files of
// resources/sounds/ are named exactly so (without their suffix, which the level hub's player
// appends). Several roles share a sound where the player should hear the same thing.

#include <array>
#include <string_view>

namespace tessaria::decorations {

struct DecorationSounds {
    // The board shakes: a short low rumble.
    static constexpr std::string_view SHAKE = "shake";
    // A scale breaks (destroyed by a click or a power, or smashed by a falling rock).
    static constexpr std::string_view BROKEN_SCALE = "break-scale";
    // Groups are found and conquered.
    static constexpr std::string_view FOUND_GROUP = "conquer";
    static constexpr std::string_view FLOWER = "flower";
    static constexpr std::string_view MINION = "minion";
    // A periphery rock breaks up.
    static constexpr std::string_view ROCK = "rock-break";
    // Conquered items leave for the goal panel, and the first arrives.
    static constexpr std::string_view FLIGHT = "fly";
    static constexpr std::string_view ARRIVAL = "arrive";
    // Single cells settle; whole groups settle.
    static constexpr std::string_view SETTLE = "fall";
    static constexpr std::string_view GROUP_FALL = "fall-group";
    // A skull that dropped off the board bursts.
    static constexpr std::string_view SKULL_BURST = "skull-burst";
    static constexpr std::string_view SHIFT_UP = "shift-up";
    static constexpr std::string_view SHIFT_DOWN = "shift-down";
    // The swap mode's first pick and its cancel.
    static constexpr std::string_view SWAP_PICK = "swap-pick";
    static constexpr std::string_view SWAP_CANCEL = "cancel";
    // The single-click mode refills (or clears) the board.
    static constexpr std::string_view REFILL = "refill";
    static constexpr std::string_view COINS = "coin";
    static constexpr std::string_view LUCKY_GOLDEN = "lucky-golden";
    static constexpr std::string_view LUCKY_GOLDEN_END = "lucky-golden-end";
    static constexpr std::string_view STAR = "star";
    static constexpr std::string_view KEY = "key";
    static constexpr std::string_view DOOR = "door";
    static constexpr std::string_view BOMB = "explode";
    static constexpr std::string_view BLOCK_BREAK = "block-break";
    // The hazard generators: a token lands, a rock falls, the flood rises and overflows, a
    // column is about to overflow, a ring turns.
    static constexpr std::string_view LANDING = "land";
    static constexpr std::string_view ROCK_FALL = "rock-fall";
    static constexpr std::string_view FLOOD = "flood";
    static constexpr std::string_view FLOOD_OVERFLOW = "flood-overflow";
    static constexpr std::string_view FLOOD_LOST = "flood-lost";
    static constexpr std::string_view FLOOD_WARNING = "warning";
    static constexpr std::string_view LOOP = "loop";
    // Clicks and powers.
    static constexpr std::string_view REJECT = "refuse";
    static constexpr std::string_view BLADE = "blade";
    static constexpr std::string_view PRESCIENCE = "prescience";
    static constexpr std::string_view BOSS_ARROW = "boss-arrow";

    static constexpr std::array ALL{SHAKE, BROKEN_SCALE, FOUND_GROUP, FLOWER, MINION, ROCK, FLIGHT, ARRIVAL,
                                    SETTLE, GROUP_FALL, SKULL_BURST, SHIFT_UP, SHIFT_DOWN, SWAP_PICK, SWAP_CANCEL,
                                    REFILL, COINS, LUCKY_GOLDEN, LUCKY_GOLDEN_END, STAR, KEY, DOOR, BOMB,
                                    BLOCK_BREAK, LANDING, ROCK_FALL, FLOOD, FLOOD_OVERFLOW, FLOOD_LOST,
                                    FLOOD_WARNING, LOOP, REJECT, BLADE, PRESCIENCE, BOSS_ARROW};
};

} // namespace tessaria::decorations
