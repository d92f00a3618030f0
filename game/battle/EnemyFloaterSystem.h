#pragma once
// The battle against a column of enemy floaters beside the board, and the pit's variant of it
// with random enemies and holes punched in the board. Chains, zaps, boss arrows and the hero
// powers hurt the floaters; after every `maxPlayerTurns` moves one random floater attacks. The
// turn controller drives the cycle through its `EnemyFloaterSystem` seam, the enemies goal reads
// the counts, the HUD and the level are reached through the seams of FloaterBattleParts.h, and
// the board attacks and hit effects go to the level's attack performer, whose headless twin
// makes the same model changes: the whole battle plays headless too.
//
// Every rule draw (attack, critical hit, backup kind, random floater, the pit) takes the game's
// random source; the talk lines take the display's. Floaters never leave the list: a dead one
// keeps its place with energy 0 or less and is skipped by every selection. Every operation that
// takes a lock releases it once per capture, also when it finds nothing to do.

#include "game/battle/AttackPerformer.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/EnemyFloater.h"
#include "game/battle/FloaterBattleParts.h"
#include "game/battle/FloaterColumnLayout.h"
#include "platform/core/Random.h"
#include "series/boards/Board.h"
#include "series/boards/FindChainResults.h"
#include "series/boards/GoalEnemies.h"
#include "series/boards/PlayChain.h"
#include "series/boards/Target.h"
#include "series/controllers/Battles.h"
#include "series/decorations/headless/Locks.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaria6::scenes {

class EnemyFloaterSystem final : public tessaria::controllers::EnemyFloaterSystem,
                                 public tessaria::boards::GoalEnemies::Battle {
public:
    using Point = FloaterBattleView::Point;
    using TurnHolder = BattleSystem::TurnHolder;
    using Locks = tessaria::decorations::Locks;

    static constexpr int INFINITE_TURNS = -1;
    static constexpr int MAGE_HEALING = 250;
    static constexpr int POTION_RECOVERY = 50;
    static constexpr int MAX_ALIVE_FOR_BACKUP = 4;
    // Where the hero portrait settles in a boss battle.
    static constexpr float avatarX = 1500.0f, avatarY = 488.0f;

    class EnemyFloaterEntry {
    public:
        explicit EnemyFloaterEntry(EnemyFloater type);

        EnemyFloater type;
        int visualIndex = -1;
        int energy = 0;
        int maxEnergy = 0;
        int callForBackups = 0;
        std::vector<FloaterAttackChance> attacks;
        std::map<FloaterAttack, int> attackCounts;

        bool canBeTarget() const { return energy > 0; }
        int getEnergy() const { return energy; }
        float getEnergyRatio() const;
        void heal(int n);
        void addEnergy(int n) { energy += n; }
        int getAttackCount(FloaterAttack attack) const;
        int getMaxBackupCalls() const;
        // The set's draw with the uniform r; a backup call beyond the kind's limit becomes its
        // first other attack.
        FloaterAttack getRandomAttack(float r);
        void setAttacks(const FloaterAttackSet& set);
        void setVisualIndex(int index) { visualIndex = index; }
    };

    // Where the floaters stand: one position per alive floater, the first floater highest.
    class FloaterPositioner {
    public:
        virtual ~FloaterPositioner() = default;
        virtual Point getCurrent() const;
        virtual void next() { ++current_; }
        // Computes `n` positions and starts from the first.
        virtual void position(int n);
        virtual void preAllocate(int n);

    protected:
        virtual void compute(int n) { (void)n; }
        std::vector<Point> positions_;
        std::size_t current_ = 0;
    };

    class FloaterPositionerVertical final : public FloaterPositioner {
    public:
        FloaterPositionerVertical(Point center, float floaterHeight, float floaterGap)
            : center_(center), floaterHeight_(floaterHeight), floaterGap_(floaterGap) {}
        void setCenter(Point center) { center_ = center; }

    protected:
        void compute(int n) override;

    private:
        Point center_;
        float floaterHeight_;
        float floaterGap_;
    };

    // ---- creation
    // `random` is the game's source: every rule draw takes from it.
    explicit EnemyFloaterSystem(platform::Random& random);
    static std::unique_ptr<EnemyFloaterSystem> create(platform::Random& random);
    void add(int index);
    // A decimal ordinal; anything else adds nothing and is reported false.
    bool add(std::string_view text);
    void setMaxPlayerTurns(int n) { maxPlayerTurns_ = n; }
    void setPositioner(std::unique_ptr<FloaterPositioner> positioner) { floaterPositioner_ = std::move(positioner); }
    // The pit's column for a difficulty in [0, 1], with its holes punched in the board.
    static std::unique_ptr<EnemyFloaterSystem> createPit(platform::Random& random, float difficulty,
                                                         tessaria::boards::Board& board);
    void configurePitSystem(float difficulty);
    // Where the level lies: two levels have lines of their own for every attack.
    void setLevelPlace(int level, int sublevel) {
        level_ = level;
        sublevel_ = sublevel;
    }

    // ---- life cycle
    struct Parts {
        FloaterBattleView& view;
        // The level's performer, bound to the same board and lock table.
        ui::AttackPerformer& performer;
        FloaterBattleHost& host;
        tessaria::boards::Target& target;
        tessaria::boards::Board& board;
        tessaria::boards::PlayChain& playChain;
        // The display's source: talk lines.
        platform::Random& display;
        // Where the view stands the column: the floaters are spread over it on activation and
        // after every death or arrival, and a newcomer enters at its centre.
        FloaterColumnLayout layout;
    };
    void activate(const Parts& parts);
    void deactivate() { active_ = false; }
    bool isActive() const { return active_; }
    bool inStartSequence() const { return doingStartSequence_; }
    void clear() { floaters_.clear(); }

    // ---- the turn cycle (the controller's seam)
    void cycleStart() override {}
    bool inPlayerTurn() const override { return turnHolder_ == TurnHolder::PLAYER; }
    void countPlayerTurn() override;
    bool isRequestingEnemyTurn() const override;
    void enterEnemyTurn(Callback done) override;
    void enterPlayerTurn() override;

    // ---- queries
    int getAliveCount() const override;
    int getTotalCount() const override { return static_cast<int>(floaters_.size()); }
    bool isPlayerVictory() const override { return getAliveCount() == 0; }
    int getTurnsForNextAction() const;
    int getPlayerTurnCount() const { return playerTurnCount_; }
    int getMaxPlayerTurns() const { return maxPlayerTurns_; }
    int getPitEnemyTurns() const { return pitEnemyTurns_; }
    TurnHolder getTurnHolder() const { return turnHolder_; }
    void extendCounter(int n) { playerTurnCount_ -= n; }
    bool canUseFPU() const { return inPlayerTurn(); }
    EnemyFloaterEntry* getBoss();
    bool isBoss() { return getBoss() != nullptr; }
    static bool isBoss(const EnemyFloaterEntry& entry) { return entry.type.isBoss(); }
    EnemyFloaterEntry* getArrowSensibleEnemy();
    EnemyFloaterEntry* getFloater(int view);
    int getVisual(const EnemyFloaterEntry& entry) const { return entry.visualIndex; }
    EnemyFloaterEntry* getFirstAliveEnemy();
    EnemyFloaterEntry* getLastAliveEnemy();
    EnemyFloaterEntry* getRandomAliveEnemy();
    EnemyFloaterEntry* getRandomAliveEnemyNonBoss();
    EnemyFloaterEntry* getRandomDamagedEnemyNonBoss();
    static bool isDamaged(const EnemyFloaterEntry& entry) { return entry.energy < entry.maxEnergy; }
    bool inFloaters(EnemyFloater kind) const;
    static bool inFloaterSystem(EnemyFloater kind, const EnemyFloaterSystem& system) { return system.inFloaters(kind); }
    static bool isColoredSoldier(EnemyFloater kind);
    const std::vector<EnemyFloaterEntry>& getFloaters() const { return floaters_; }
    std::vector<EnemyFloaterEntry>& getFloaters() { return floaters_; }
    // The targeted view, -1 for none.
    int getTargetedView() const { return targetedView_; }
    // The boss arrows that have struck an enemy of the column.
    int getArrowHitsReceived() const { return arrowHitsReceived_; }

    // ---- hits and attacks
    void hitEnemyViaCombinations(Locks& locks, std::int32_t lock,
                                 const tessaria::boards::FindChainResults& results) override;
    void getTargets(const tessaria::boards::FindChainResults& results, std::vector<int>& targets);
    void hitEnemy(int view, int damage);
    void attackZap(Locks& locks, std::int32_t lock) override;
    void attackBigZap();
    void attackArrow(tessaria::boards::Hexagon& hexagon, Locks& locks, std::int32_t lock) override;
    void gotEnemyPotion(tessaria::boards::Hexagon& hexagon, Locks& locks, std::int32_t lock) override;
    void enemyAttack(int index, Callback done);
    FloaterAttack getEnemyAttack(EnemyFloaterEntry& entry);
    bool healRandom(int view, const Callback& done);
    bool healAll(int view, const Callback& done);
    bool chainAsStone(const Callback& done);
    bool chainAsGray(const Callback& done);
    bool canCallForBackup() const { return getAliveCount() < MAX_ALIVE_FOR_BACKUP; }
    void callForBackup(EnemyFloater kind, const Callback& done);
    EnemyFloater getBackupType(EnemyFloater kind);
    std::string getTalk(FloaterAttack attack);
    // A touch picked this view (any floater, the boss too).
    void setTarget(int view);
    EnemyFloaterEntry* getNextTargetFloater(const EnemyFloaterEntry* entry);
    EnemyFloaterEntry* getFirstTargetFloater();

    // The message keys of the talk lines: `floater.talk.<attack>.<n>`, n from 1; the two levels
    // with lines of their own use `floater.talk.level<level>-<sublevel>.<n>`.
    static std::string talkKey(FloaterAttack attack, int n);
    static int talkCount(FloaterAttack attack);
    static constexpr int SPECIAL_TALK_LEVELS = 2;
    struct SpecialTalk {
        int level;
        int sublevel;
        int lines;
    };
    static constexpr std::array<SpecialTalk, SPECIAL_TALK_LEVELS> SPECIAL_TALKS{{{12, 10, 4}, {13, 10, 3}}};

    // Sound identifiers of the battle.
    static constexpr std::string_view SOUND_CHAIN_HIT = "battle-chain-hit";
    static constexpr std::string_view SOUND_BOSS_ARROW = "boss-arrow";
    static constexpr std::string_view SOUND_ENEMY_TURN = "battle-enemy-turn";
    static constexpr std::string_view SOUND_PLAYER_TURN = "battle-player-turn";

private:
    bool bound() const { return parts_.has_value(); }
    // Bound, and its attack performer bound to the level: hits and attacks can be carried out.
    bool striking() const { return bound() && parts_->performer.isBound(); }
    platform::scene::Actor* avatar(int view) const { return parts_->view.getAvatar(view); }
    void showHealing(int fromView, int toView);
    int indexOf(const EnemyFloaterEntry* entry) const;
    // The scan of the random selections: from a drawn start to the end, then from the start.
    template <class Accept> EnemyFloaterEntry* randomEntry(Accept accept);
    void createVisual(EnemyFloaterEntry& entry);
    void positionFloaters(bool move);
    void markTarget(int view);
    int getDirection();
    bool isGravityBoard();
    // Every slot of the next dealt chain becomes a colourless token.
    bool changeNextChain(tessaria::boards::Trigger token, const Callback& done);

    platform::Random& random_;
    std::optional<Parts> parts_;
    std::vector<EnemyFloaterEntry> floaters_;
    std::unique_ptr<FloaterPositioner> floaterPositioner_;
    std::vector<int> targetsTmp_;
    int targetedView_ = -1;
    int arrowHitsReceived_ = 0;
    TurnHolder turnHolder_ = TurnHolder::PLAYER;
    int playerTurnCount_ = 0;
    int maxPlayerTurns_ = 0;
    int pitEnemyTurns_ = 0;
    bool pit_ = false;
    bool active_ = false;
    bool doingStartSequence_ = false;
    int level_ = 0;
    int sublevel_ = 0;
};

} // namespace tessaria6::scenes
