#pragma once
// Praise and score for the chains a turn conquers. The level's statistics tracker hands every
// chain result to the rewarder, which picks a reward by the number of chains and of conquered
// cells, adds its points to the player's score and shows a floating message and score over the
// conquered cells. Resolutions in a cascade earn more by their running count. The rewarder also
// keeps the profile's total of combos: turns that conquered two or more chains at once.
//
// It draws nothing itself: the floating labels, their anchor and the sounds go through
// `Display`, which the level hub gives it from the interface's congratulations component. With
// `Display::NONE` (a level played without an interface) only the score and the combos change.

#include "game/profile/StatTracker.h"

#include "framework/types/NamedConstant.h"
#include "platform/core/Random.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tessaria6 {
class MessageBase;
class User;
} // namespace tessaria6

namespace tessaria6::scenes {

class PlayRewarder final : public StatTracker::Rewarder {
public:
    class Reward : public zoltra::types::NamedConstant<Reward> {
    public:
        static constexpr std::string_view TYPE_NAME = "tessaria6.scenes.PlayRewarder.Reward";
        static const Reward SUPER_COMBO, GREAT_4, GREAT_5, GREAT_6, DIVINE, AWESOME, SUPREME, CASCADE;

        constexpr Reward() = default; // SUPER_COMBO
        constexpr int getScore() const { return row().score; }
        constexpr std::string_view getMessageID() const { return row().messageID; }
        constexpr std::string_view getSoundID() const { return row().soundID; }

    private:
        friend zoltra::types::NamedConstant<Reward>;
        using NamedConstant::NamedConstant;
        struct Row {
            std::string_view name;
            int score;
            std::string_view messageID;
            std::string_view soundID;
        };
        static constexpr std::array<Row, 8> ROWS{{
            {"SUPER_COMBO", 400, "reward.super_combo", "praise-combo"},
            {"GREAT_4", 100, "reward.great_4", "praise-great"},
            {"GREAT_5", 250, "reward.great_5", "praise-splendid"},
            {"GREAT_6", 350, "reward.great_6", "praise-magnificent"},
            {"DIVINE", 450, "reward.divine", "praise-supreme"},
            {"AWESOME", 750, "reward.awesome", "praise-supreme"},
            {"SUPREME", 1000, "reward.supreme", "praise-supreme"},
            {"CASCADE", 100, "reward.cascade", "cascade"},
        }};
    };

    // Points of a chain result that earns no reward.
    static constexpr int PLAIN_SCORE = 50;
    // The praise floats this far above the conquered cells.
    static constexpr float MESSAGE_RAISE = 60;
    // A cascade's labels land within these distances of the conquered cells, the score farther.
    static constexpr float CASCADE_SCORE_SPREAD = 250;
    static constexpr float CASCADE_MESSAGE_SPREAD = 150;
    // The cascade sound rises by this step per resolution, up to the fifth.
    static constexpr float CASCADE_PITCH_STEP = 0.2f;
    static constexpr int CASCADE_PITCH_MAX_COUNT = 5;
    // The cascade's praise takes the reward text and the number of resolutions after the first.
    static constexpr std::string_view CASCADE_FORMAT_KEY = "reward.cascade.format";

    struct Point {
        float x = 0, y = 0;
    };

    class Display {
    public:
        static Display& NONE;
        // The centre of the conquered cells on screen.
        virtual Point getBounds(const tessaria::boards::FindChainResults& results) = 0;
        virtual void showFloatingMessage(const std::string& text, std::string_view sound, Point at) = 0;
        virtual void showFloatingScore(const std::string& text, Point at) = 0;
        virtual void playSound(std::string_view sound, float pitch) = 0;

    protected:
        ~Display() = default;
    };

    // The player's score grows by the rewards; `messages` outlives the rewarder; `random` is the
    // display's random source (it only places labels).
    PlayRewarder(User& player, const MessageBase& messages, platform::Random& random);

    // The interface's congratulations component; the streak of small chains starts again.
    void attach(Display& display);

    int getCombos() const override { return combos; }
    void setCombos(int value) override {
        combos = value;
        levelCombos = 0;
    }
    // The combos since the total was set (the level's own), though the total stops at its
    // largest value.
    int getLevelCombos() const { return levelCombos; }
    // The reward a chain result earns, if any; keeps the streak and the combos.
    std::optional<Reward> getReward(const tessaria::boards::FindChainResults& results);
    void onChains(const tessaria::boards::FindChainResults& results) override;
    void onCascade(int count) override;

    int getGreatCount() const { return greatCount; }

private:
    User& player;
    const MessageBase& messages;
    platform::Random& random;
    Display* congratulations;
    // Reward by count: chains for a combo (2), cells for a single chain (4 to 9).
    std::map<int, Reward> rewards;
    int combos = 0;
    int levelCombos = 0;
    int greatCount = 0;
    Point bounds;
};

inline constexpr PlayRewarder::Reward PlayRewarder::Reward::SUPER_COMBO{0}, PlayRewarder::Reward::GREAT_4{1},
    PlayRewarder::Reward::GREAT_5{2}, PlayRewarder::Reward::GREAT_6{3}, PlayRewarder::Reward::DIVINE{4},
    PlayRewarder::Reward::AWESOME{5}, PlayRewarder::Reward::SUPREME{6}, PlayRewarder::Reward::CASCADE{7};

} // namespace tessaria6::scenes
