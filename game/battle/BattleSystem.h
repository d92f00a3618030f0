#pragma once
// The one-on-one battle against a boss and its minions: the battle table (every battle a level's
// battle tag or the colosseum can start), the kinds of enemy attack and minion, and the
// controller built from a battle number: activation on the board screen, chains and arrows that
// hurt the boss, the enemy turns that hurt the hero, and the hooks of the cards and the bow.
//
// No level plays it: the level builder refuses battle tags and the turn controller keeps its
// battle at `NONE`. Tests reach it through `activate` with the portraits, minions, arrow selector
// and battle-lost window of their choice (the seams of boss/BossBattleParts.h); a part left
// unbound is skipped with a line in the log.
//
// Rule draws (the attacks, in the portraits) take the game's random source; the hit labels'
// offsets and the boss's reactions take the display's. An activated controller is called back by
// its parts: it must stay where it was activated.
//
// The boss names are message keys ("battle.boss.N" in the messages table); a boss's avatar and a
// minion's picture are atlas region names. Colosseum rows reuse an earlier boss's pair.

#include "framework/types/NamedConstant.h"
#include "game/battle/boss/BossBattleParts.h"
#include "series/boards/BattleStats.h"
#include "series/boards/GoalBoss.h"
#include "series/controllers/Battles.h"
#include "series/powers/headless/CardType.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace platform {
class Random;
}
namespace platform::scene {
class Actor;
}
namespace tessaria::boards {
class Board;
class FindChainResults;
} // namespace tessaria::boards
namespace tessaria6::scenes::ui {
class AttackPerformer;
}

namespace tessaria6::scenes {

class BattleSystem final : public tessaria::boards::GoalBoss::Battle, public tessaria::controllers::BattleSystem {
public:
    using BattleStats = tessaria::boards::BattleStats;
    using AttackSet = BattleStats::AttackSet;
    using MinionSet = BattleStats::MinionSet;

    // What an enemy attack does; the attack performer reads the count of its triple.
    class Attack : public zoltra::types::NamedConstant<Attack> {
    public:
        static constexpr std::string_view TYPE_NAME = "tessaria6.scenes.BattleSystem.Attack";
        static const Attack NONE, INVISIBLE, INVISIBLE_NON_ACCUMULATIVE, NONPLAYABLE, NONPLAYABLE_NON_ACCUMULATIVE,
            POTION, DESTROY_SINGLE, DESTROY_SLAYER, DESTROY_BERSERK, RANDOM_SCALE, ROCKS, DIRECT_HIT_BOSS,
            DIRECT_HIT_MINION, COMBINED_SCALE, SCALE_STORM_MONSTER, SCALE_STORM_HERO, SILENCE;

        constexpr Attack() = default; // NONE

    private:
        friend zoltra::types::NamedConstant<Attack>;
        friend BattleSystem;
        using NamedConstant::NamedConstant;
        struct Row {
            std::string_view name;
        };
        static constexpr std::array<Row, 17> ROWS{{
            {"NONE"},
            {"INVISIBLE"},
            {"INVISIBLE_NON_ACCUMULATIVE"},
            {"NONPLAYABLE"},
            {"NONPLAYABLE_NON_ACCUMULATIVE"},
            {"POTION"},
            {"DESTROY_SINGLE"},
            {"DESTROY_SLAYER"},
            {"DESTROY_BERSERK"},
            {"RANDOM_SCALE"},
            {"ROCKS"},
            {"DIRECT_HIT_BOSS"},
            {"DIRECT_HIT_MINION"},
            {"COMBINED_SCALE"},
            {"SCALE_STORM_MONSTER"},
            {"SCALE_STORM_HERO"},
            {"SILENCE"},
        }};
    };

    // A boss's helpers; a defeated one explodes on its boss for `getEnemyHit` energy.
    class Minion : public zoltra::types::NamedConstant<Minion> {
    public:
        static constexpr std::string_view TYPE_NAME = "tessaria6.scenes.BattleSystem.Minion";
        static const Minion BLACK, RED, PURPLE;

        constexpr Minion() = default; // BLACK
        constexpr std::string_view getImgName() const { return row().imgName; }
        constexpr int getEnemyHit() const { return row().enemyHit; }

    private:
        friend zoltra::types::NamedConstant<Minion>;
        using NamedConstant::NamedConstant;
        struct Row {
            std::string_view name;
            std::string_view imgName;
            int enemyHit;
        };
        static constexpr std::array<Row, 3> ROWS{{
            {"BLACK", "boss-minion-black", 100},
            {"RED", "boss-minion-red", 175},
            {"PURPLE", "boss-minion-purple", 250},
        }};
    };

    // Whose turn it is; the enemy column's battle keeps its turn the same way.
    enum class TurnHolder { PLAYER = 0, ENEMY = 1 };

    // Every battle there is, by battle number. `_C1` to `_C20` are the colosseum's; `_1000` is
    // reached only through a level's battle tag.
    class BattleTable : public zoltra::types::NamedConstant<BattleTable> {
    public:
        static constexpr std::string_view TYPE_NAME = "tessaria6.scenes.BattleSystem.BattleTable";
        static const BattleTable _NONE, _1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17,
            _18, _19, _20, _21, _22, _23, _C1, _C2, _C3, _C4, _C5, _C6, _C7, _C8, _C9, _C10, _C11, _C12, _C13,
            _C14, _C15, _C16, _C17, _C18, _C19, _C20, _1000;

        constexpr BattleTable() = default; // _NONE
        // The message key of the boss's name.
        constexpr std::string_view getName() const { return row().bossName; }
        constexpr std::string_view getImgAvatarName() const { return row().imgAvatarName; }
        constexpr int getMaxEnergy() const { return row().maxEnergy; }
        // Player turns between two enemy turns.
        constexpr int getPlayerTurnsAllowed() const { return row().playerTurnsAllowed; }
        // Built once from the table and kept for the run.
        const AttackSet& getAttacks() const;
        const MinionSet& getMinions() const;

        static constexpr int getCount() { return static_cast<int>(ROWS.size()); }

    private:
        friend zoltra::types::NamedConstant<BattleTable>;
        using NamedConstant::NamedConstant;
        template <class T, std::size_t N> struct List {
            std::array<T, N> items{};
            std::size_t size = 0;
            constexpr List() = default;
            constexpr List(std::initializer_list<T> values) {
                for (const T& value : values) items[size++] = value;
            }
        };
        struct AttackEntry {
            Attack kind;
            int weight = 0;
            int count = 0;
        };
        struct MinionEntry {
            Minion kind;
            int energy = 0;
        };
        struct Row {
            std::string_view name;
            std::string_view bossName;
            std::string_view imgAvatarName;
            int maxEnergy;
            int playerTurnsAllowed;
            List<AttackEntry, 5> attacks;
            List<MinionEntry, 4> minions;
        };
        static const std::array<Row, 45> ROWS;
    };

    // Starting values of every battle, and the equipment's bonuses.
    static constexpr int maxLatentArrowsDefault = 3;
    static inline int maxLatentArrows = 3;
    static inline int singleScaleDamage = 3;
    static constexpr int heroBaseEnergy = 1000;
    static constexpr int staminaPendantBonus = 500;
    static constexpr int elvenBowBonus = 10;
    static constexpr int legendaryBowBonus = 20;
    static constexpr int mysticalRingBonus = 1;
    static constexpr float avatarX = 1500.0f, avatarY = 360.0f;
    static constexpr float bossX = 100.0f, bossY = 640.0f;
    static constexpr float avatarAppearanceDelay = 0.9f;
    static constexpr float avatarHoldDelay = 1.2f;
    // The message key every minion is named by.
    static constexpr std::string_view MINION_NAME = "battle.minion";

    // The controller of a level without a boss battle (built for `_NONE`).
    static const BattleSystem NONE;

    // A new controller for battle number 1 to 44; any other number gives one equal to `NONE`.
    // Controllers are values: the level that fights keeps its own.
    static BattleSystem create(int battleNumber);
    // A battle number of the table (0 to 44); `create` is the checked way in.
    explicit BattleSystem(int battleNumber);

    bool isNone() const { return enemyStats.index == BattleTable::_NONE.ordinal(); }
    const BattleStats& getEnemyStats() const override { return enemyStats; }
    const BattleStats& getHeroStats() const { return heroStats; }
    const std::vector<BattleStats>& getEnemyMinions() const { return enemyMinions; }
    TurnHolder getTurnHolder() const { return turnHolder; }
    int getPlayerTurnCount() const { return playerTurnCount; }
    int getMaxPlayerTurns() const { return maxPlayerTurns; }
    int getBowAttackBonus() const { return bowAttackBonus; }
    int getCancelRalentizeCounter() const { return cancelRalentizeCounter; }
    bool isRestoringArrowExtraCount() const { return restoreArrowExtraCount; }
    bool isActive() const { return active; }
    bool isPlayerVictory() const override { return enemyStats.energy <= 0; }
    std::string getGoalText() const override;

    // ---- activation
    // What the battle is bound to. The portraits, minions, selector and window may be missing;
    // the host, the clock, the performer, the board and both random sources may not.
    struct Parts {
        BossBattleHost& host;
        BattleClock& clock;
        ui::AttackPerformer& performer;
        tessaria::boards::Board& board;
        platform::Random& game;
        platform::Random& display;
        BattleAvatarSide* heroAvatar = nullptr;
        BattleAvatarSide* enemyAvatar = nullptr;
        BattleMinionSide* minionAvatar = nullptr;
        ArrowSelectorSide* arrowSelector = nullptr;
        BattleLostSide* battleLost = nullptr;
        // The portraits' groups as the attack performer's animations aim at them (none headless).
        platform::scene::Actor* heroActor = nullptr;
        platform::scene::Actor* enemyActor = nullptr;
    };
    void activate(const Parts& parts);
    // The minions come in and, with `allowClicks`, the player takes the first turn.
    static void startBattle(BattleSystem& battle, bool allowClicks);
    BattleAvatarSide* getHeroAvatar() const { return heroAvatar; }
    BattleAvatarSide* getEnemyAvatar() const { return enemyAvatar; }

    // ---- hits on the boss
    void hitEnemyViaCombinations(const tessaria::boards::FindChainResults& results) override;
    void hitEnemy(int damage);
    // The damage floats up about (x, y), shifted by up to 100 on each axis.
    void showHitLabel(float x, float y, int damage);
    int getArrowOnBoardCount() const;
    void tryNewArrowGeneration();
    // Degrees of the line from (x, y) to the boss's aim point (or the visual's).
    float angleToBoss(float x, float y) const;
    float getRandomAttackAngle(float x, float y) const { return angleToBoss(x, y); }
    float angleToMinion(float x, float y, BossRect minion) const;
    // Arrows: one on the boss, one on minion visual i.
    void arrowHitBoss(Arrow arrow);
    void arrowHitMinion(int visual, Arrow arrow);
    static void explodeMinion(int visual, BattleSystem& battle);

    // ---- turns
    void countPlayerTurn() { ++playerTurnCount; }
    void cycleStart();
    // `done` once the enemy's turn is over; never when the boss is beaten or the hero falls.
    void enterEnemyTurn(BossCallback done);
    void enterPlayerTurn();
    bool inPlayerTurn() const { return turnHolder == TurnHolder::PLAYER; }
    bool isRequestingEnemyTurn() const { return playerTurnCount >= maxPlayerTurns && enemyStats.energy > 0; }

    // ---- the hero's energy
    void hitPlayer(int damage);
    void recoverPlayerEnergy(int amount);
    void recoverPlayerEnergyPct(float fraction);
    // The potion of `cell` heals the boss by 50, then releases the lock.
    void gotEnemyPotion(const tessaria::boards::Hexagon& cell, tessaria::decorations::Locks& locks, std::int32_t lock);

    // ---- the cards' and the bow's hooks
    void setExtraArrowCount(int n);
    void setHeroBarrier() { setHeroBarrier(1); }
    void setHeroBarrier(int n);
    void cancelHeroBarrier();
    void silenceEnemy();
    void ralentizeMinions();
    void cancelRalentizeMinions();
    void startHeroAttackPose(Arrow arrowKind);
    void cancelHeroAttackPose();
    bool canUseCard(tessaria::powers::CardType card) const;

    static constexpr int POTION_RECOVERY = 50;
    static constexpr int PIT_LEVEL = 100;
    static constexpr float DEFEAT_TALK_DELAY = 2.0f;
    // Sounds, music and message keys of the battle.
    static constexpr std::string_view SOUND_CHAIN_HIT = "battle-chain-hit";
    static constexpr std::string_view SOUND_ENEMY_TURN = "battle-enemy-turn";
    static constexpr std::string_view SOUND_PLAYER_TURN = "battle-player-turn";
    static constexpr std::string_view SOUND_DEFEAT = "battle-defeat";
    static constexpr std::string_view SOUND_DEFEAT_SHATTER = "battle-defeat-shatter";
    static constexpr std::string_view SOUND_BARRIER = "battle-barrier";
    static constexpr std::string_view SOUND_MINION_HIT = "battle-minion-hit";
    static constexpr std::string_view MUSIC_VICTORY = "victory.ogg";
    static constexpr std::string_view MUSIC_DEFEAT = "defeat.ogg";
    static constexpr std::string_view HERO_NAME = "battle.hero.name";
    // The armed portrait of a boss: its avatar's name with this suffix.
    static constexpr std::string_view ARMED_SUFFIX = "-armed";

private:
    void refreshArrowsOnBoard();
    void afterMinions(BossCallback done);
    void showBattleLost();
    void showEnergyGain(int amount);
    BossRect heroRect() const;
    BossRect bossRect() const;
    // Logs the missing part once per call site and answers whether it is there.
    bool bound(const void* part, const char* what) const;

    TurnHolder turnHolder = TurnHolder::PLAYER;
    int playerTurnCount = 0;
    int maxPlayerTurns = 0;
    BattleStats heroStats;
    BattleStats enemyStats;
    std::vector<BattleStats> enemyMinions;
    int cancelRalentizeCounter = 0;
    int bowAttackBonus = 0;
    float angleOriginX = 0.0f, angleOriginY = 0.0f;
    bool active = false;
    bool restoreArrowExtraCount = false;
    bool lostShown = false;

    BossBattleHost* host = nullptr;
    BattleClock* clock = nullptr;
    ui::AttackPerformer* performer = nullptr;
    tessaria::boards::Board* board = nullptr;
    platform::Random* game = nullptr;
    platform::Random* display = nullptr;
    BattleAvatarSide* heroAvatar = nullptr;
    BattleAvatarSide* enemyAvatar = nullptr;
    BattleMinionSide* minionAvatar = nullptr;
    ArrowSelectorSide* arrowSelector = nullptr;
    BattleLostSide* battleLost = nullptr;
    platform::scene::Actor* heroActor = nullptr;
    platform::scene::Actor* enemyActor = nullptr;
};

inline constexpr BattleSystem::Attack BattleSystem::Attack::NONE{0}, BattleSystem::Attack::INVISIBLE{1},
    BattleSystem::Attack::INVISIBLE_NON_ACCUMULATIVE{2}, BattleSystem::Attack::NONPLAYABLE{3},
    BattleSystem::Attack::NONPLAYABLE_NON_ACCUMULATIVE{4}, BattleSystem::Attack::POTION{5},
    BattleSystem::Attack::DESTROY_SINGLE{6}, BattleSystem::Attack::DESTROY_SLAYER{7},
    BattleSystem::Attack::DESTROY_BERSERK{8}, BattleSystem::Attack::RANDOM_SCALE{9}, BattleSystem::Attack::ROCKS{10},
    BattleSystem::Attack::DIRECT_HIT_BOSS{11}, BattleSystem::Attack::DIRECT_HIT_MINION{12},
    BattleSystem::Attack::COMBINED_SCALE{13}, BattleSystem::Attack::SCALE_STORM_MONSTER{14},
    BattleSystem::Attack::SCALE_STORM_HERO{15}, BattleSystem::Attack::SILENCE{16};

inline constexpr BattleSystem::Minion BattleSystem::Minion::BLACK{0}, BattleSystem::Minion::RED{1},
    BattleSystem::Minion::PURPLE{2};

inline constexpr BattleSystem::BattleTable BattleSystem::BattleTable::_NONE{0}, BattleSystem::BattleTable::_1{1},
    BattleSystem::BattleTable::_2{2}, BattleSystem::BattleTable::_3{3}, BattleSystem::BattleTable::_4{4},
    BattleSystem::BattleTable::_5{5}, BattleSystem::BattleTable::_6{6}, BattleSystem::BattleTable::_7{7},
    BattleSystem::BattleTable::_8{8}, BattleSystem::BattleTable::_9{9}, BattleSystem::BattleTable::_10{10},
    BattleSystem::BattleTable::_11{11}, BattleSystem::BattleTable::_12{12}, BattleSystem::BattleTable::_13{13},
    BattleSystem::BattleTable::_14{14}, BattleSystem::BattleTable::_15{15}, BattleSystem::BattleTable::_16{16},
    BattleSystem::BattleTable::_17{17}, BattleSystem::BattleTable::_18{18}, BattleSystem::BattleTable::_19{19},
    BattleSystem::BattleTable::_20{20}, BattleSystem::BattleTable::_21{21}, BattleSystem::BattleTable::_22{22},
    BattleSystem::BattleTable::_23{23}, BattleSystem::BattleTable::_C1{24}, BattleSystem::BattleTable::_C2{25},
    BattleSystem::BattleTable::_C3{26}, BattleSystem::BattleTable::_C4{27}, BattleSystem::BattleTable::_C5{28},
    BattleSystem::BattleTable::_C6{29}, BattleSystem::BattleTable::_C7{30}, BattleSystem::BattleTable::_C8{31},
    BattleSystem::BattleTable::_C9{32}, BattleSystem::BattleTable::_C10{33}, BattleSystem::BattleTable::_C11{34},
    BattleSystem::BattleTable::_C12{35}, BattleSystem::BattleTable::_C13{36}, BattleSystem::BattleTable::_C14{37},
    BattleSystem::BattleTable::_C15{38}, BattleSystem::BattleTable::_C16{39}, BattleSystem::BattleTable::_C17{40},
    BattleSystem::BattleTable::_C18{41}, BattleSystem::BattleTable::_C19{42}, BattleSystem::BattleTable::_C20{43},
    BattleSystem::BattleTable::_1000{44};

} // namespace tessaria6::scenes
