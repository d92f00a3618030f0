#pragma once
// The table of the sixteen achievements. The profile stores one status per achievement at its
// declaration position and the pending ones by position, so the order is part of the profile
// format.
//
// The tracker polls every condition once after a won level, against the level's working profile
// and statistics, and answers the achievements that became true since the level began. The
// village and the tavern ask their one achievement directly (`Achievement::got`). The profile
// and the statistics are the tracker's own, not shared state: several levels may run side by
// side (tests, the automatic player).

#include "framework/types/NamedConstant.h"

#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "game/campaign/Level.h"

namespace tessaria6::scenes {

class AchievementTracker {
public:
    class Profile;
    class LevelStatistics;

    // One achievement: its condition belongs to the tracker, its description to the message table.
    class Achievement : public zoltra::types::NamedConstant<Achievement> {
    public:
        static constexpr std::string_view TYPE_NAME = "tessaria6.scenes.AchievementTracker.Achievement";
        static const Achievement STARS_100_PCT, SCALE_HOARDER, MONSTER_HUNTER, TAVERN_COIN_HOARDER,
                                 DOORS_100_PCT, POWER_UP_USER, LUCKY_GOLDEN, COIN_BAGS, COMBO_MASTER,
                                 THE_ROYAL, THE_PIT, VILLAGE_100_PCT, BOSS_1, BOSS_7, BOSS_12, BOSS_13;

        constexpr Achievement() = default; // STARS_100_PCT
        // The message key of its description text.
        constexpr std::string_view getDescriptionKey() const { return row().descriptionKey; }
        // Whether the condition holds for the profile; the conquered cells are the level's
        // running total when a level's statistics are given, else the profile's.
        bool got(const Profile& user, const LevelStatistics* statTracker = nullptr) const;

    private:
        friend zoltra::types::NamedConstant<Achievement>;
        using NamedConstant::NamedConstant;
        struct Row {
            std::string_view name;
            std::string_view descriptionKey;
        };
        static constexpr std::array<Row, 16> ROWS{{
            {"STARS_100_PCT", "achievement.stars_100_pct"},
            {"SCALE_HOARDER", "achievement.scale_hoarder"},
            {"MONSTER_HUNTER", "achievement.monster_hunter"},
            {"TAVERN_COIN_HOARDER", "achievement.tavern_coin_hoarder"},
            {"DOORS_100_PCT", "achievement.doors_100_pct"},
            {"POWER_UP_USER", "achievement.power_up_user"},
            {"LUCKY_GOLDEN", "achievement.lucky_golden"},
            {"COIN_BAGS", "achievement.coin_bags"},
            {"COMBO_MASTER", "achievement.combo_master"},
            {"THE_ROYAL", "achievement.the_royal"},
            {"THE_PIT", "achievement.the_pit"},
            {"VILLAGE_100_PCT", "achievement.village_100_pct"},
            {"BOSS_1", "achievement.boss_1"},
            {"BOSS_7", "achievement.boss_7"},
            {"BOSS_12", "achievement.boss_12"},
            {"BOSS_13", "achievement.boss_13"},
        }};
    };

    // The achievement at a declaration position; none for a position outside the table (a
    // position read from an edited profile file).
    static std::optional<Achievement> getByIndex(int index) {
        const auto all = Achievement::values();
        if (index < 0 || static_cast<std::size_t>(index) >= all.size()) return std::nullopt;
        return all[static_cast<std::size_t>(index)];
    }

    // What the conditions read of a player's profile (the game's profile gives it).
    class Profile {
    public:
        virtual int getStars() const = 0;
        virtual int getHexagons() const = 0;
        virtual int getMonstersDestroyed() const = 0;
        virtual int getTavernCoins() const = 0;
        virtual int getUnlockedDoorCount() const = 0;
        virtual int getPowerUpUses() const = 0;
        virtual int getFoundLuckyGoldenCount() const = 0;
        virtual int getCoinBagsCount() const = 0;
        virtual int getMaxCombosInLevel() const = 0;
        virtual int getRoyalTimeCount() const = 0;
        virtual int getCompletedPitBattles() const = 0;
        virtual int getPowerImprovementLevel(int index) const = 0;
        virtual bool isLevelCompleted(Level level) const = 0;
        virtual int getAchievementStatus(Achievement achievement) const = 0;

    protected:
        ~Profile() = default;
    };

    // While a level is won, its statistics stand in for the profile's count of conquered cells.
    class LevelStatistics {
    public:
        virtual int getHexagons() const = 0;

    protected:
        ~LevelStatistics() = default;
    };

    // Six powers (the five hero powers by ordinal, then the heroine's own attack), each improved
    // from level 1 up to MAX_POWER_LEVEL: the village sells the steps, the village achievement
    // asks for every power at the top.
    static constexpr int MAX_POWERS = 6;
    static constexpr int MAX_POWER_LEVEL = 4;

    // Both outlive the tracker; what the profile has got already is read now.
    AchievementTracker(const LevelStatistics& statTracker, const Profile& user);
    virtual ~AchievementTracker() = default;

    void loadUserAchievements();
    // The achievements that became true since the last poll (or since the level began), in
    // declaration order. The same list on every call.
    virtual const std::vector<Achievement>& track();

private:
    const LevelStatistics& statTracker;
    const Profile& user;
    std::map<Achievement, bool> gotAchievement;
    std::vector<Achievement> newAchievements;
};

inline constexpr AchievementTracker::Achievement AchievementTracker::Achievement::STARS_100_PCT{0},
                                                 AchievementTracker::Achievement::SCALE_HOARDER{1},
                                                 AchievementTracker::Achievement::MONSTER_HUNTER{2},
                                                 AchievementTracker::Achievement::TAVERN_COIN_HOARDER{3},
                                                 AchievementTracker::Achievement::DOORS_100_PCT{4},
                                                 AchievementTracker::Achievement::POWER_UP_USER{5},
                                                 AchievementTracker::Achievement::LUCKY_GOLDEN{6},
                                                 AchievementTracker::Achievement::COIN_BAGS{7},
                                                 AchievementTracker::Achievement::COMBO_MASTER{8},
                                                 AchievementTracker::Achievement::THE_ROYAL{9},
                                                 AchievementTracker::Achievement::THE_PIT{10},
                                                 AchievementTracker::Achievement::VILLAGE_100_PCT{11},
                                                 AchievementTracker::Achievement::BOSS_1{12},
                                                 AchievementTracker::Achievement::BOSS_7{13},
                                                 AchievementTracker::Achievement::BOSS_12{14},
                                                 AchievementTracker::Achievement::BOSS_13{15};

} // namespace tessaria6::scenes
