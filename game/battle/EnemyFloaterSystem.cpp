/*
 * Runs the column of enemies beside the board: who stands in it, whom the player aims at, what
 * hits do to them and what they do on their own turn. Entries are added first; activate then binds
 * the battle's parts and gives the entries their views, which hits and attacks rely on. Animations
 * end later, so callbacks carry view numbers or indices and look the entry up again. Player turns
 * are counted until isRequestingEnemyTurn answers true; enterEnemyTurn then picks an attacker and
 * enemyAttack carries out what it draws.
 */
#include "game/battle/EnemyFloaterSystem.h"

#include "platform/core/Log.h"
#include "series/boards/GravityStabilizer.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace tessaria6::scenes {

namespace {

const platform::Logger floatersLog{"EnemyFloaterSystem"};

using tessaria::boards::Board;
using tessaria::boards::Hexagon;
using tessaria::boards::ScaleKind;
using tessaria::boards::Trigger;
using Entry = EnemyFloaterSystem::EnemyFloaterEntry;

// A cumulative table: the first entry at or above `v` decides; the last when none does.
template <std::size_t N> std::size_t firstReaching(const std::array<float, N>& cumulative, float v) {
    // The comparison includes the bound itself, so over {0.4, 0.7, 1.0} a value of 0.4 gives index
    // 0 and 0.5 gives index 1.
    for (std::size_t i = 0; i < N; ++i)
        if (cumulative[i] >= v) return i;
    // A value above the last step, such as a difficulty over 1, lands in the last band instead of
    // running off the table.
    return N - 1;
}

// Difficulty bands. The index found here reads both turn tables below, so the three arrays must
// keep the same length and order.
constexpr std::array<float, 3> TURN_STEPS{0.4f, 0.7f, 1.0f};
constexpr std::array<int, 3> PIT_PLAYER_TURNS{5, 4, 3};
constexpr std::array<int, 3> PIT_ENEMY_TURNS{10, 8, 6};
// Bands for the enemy count, paired by index with PIT_COUNTS. The last two bands both give four
// enemies.
constexpr std::array<float, 4> COUNT_STEPS{0.2f, 0.4f, 0.8f, 1.0f};
constexpr std::array<int, 4> PIT_COUNTS{2, 3, 4, 4};
// One weight per pit kind in ordinal order, adding up to 1. The index found in their running sums
// is used directly as an enemy ordinal, so reordering the kinds without the weights changes the
// odds.
constexpr std::array<float, EnemyFloater::PIT_KINDS> PIT_WEIGHTS{0.10f, 0.09f, 0.05f, 0.05f, 0.05f, 0.05f,
                                                                  0.06f, 0.06f, 0.07f, 0.05f, 0.06f, 0.06f,
                                                                  0.06f, 0.08f, 0.06f, 0.05f};
constexpr float PIT_HOLES_FROM = 0.2f;
constexpr float PIT_HOLES_SCALE = 15.0f;

// Lines per attack, in the attacks' order.
constexpr std::array<int, FloaterAttackSet::ATTACKS> TALK_LINES{2, 2, 2, 2, 2, 3, 2, 2, 2, 2, 1, 2, 2, 1, 3, 6};

// Tells kinds that are not tied to one colour from the coloured ones. Target choice prefers the
// former, and getTargets lets a chain of any colour reach them while they are targeted.
bool hurtsAnything(ScaleKind kind) { return kind == ScaleKind::ANY || kind == ScaleKind::NONE; }

// Turns an attack name into the part of a message key: NONPLAYABLE_NON_ACCUMULATIVE becomes
// "nonplayable-non-accumulative".
std::string lowerName(FloaterAttack attack) {
    std::string name(FloaterAttackSet::name(attack));
    // std::tolower is undefined for negative values other than EOF, hence the step through
    // unsigned char.
    for (char& c : name) c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

} // namespace

// ---- entries

EnemyFloaterSystem::EnemyFloaterEntry::EnemyFloaterEntry(EnemyFloater kind)
    : type(kind), energy(kind.getEnergy()), maxEnergy(kind.getEnergy()) {
    setAttacks(kind.getAttacks());
}

float EnemyFloaterSystem::EnemyFloaterEntry::getEnergyRatio() const {
    // A kind such as NONE has no energy at all; this keeps the division away from zero and shows
    // an empty bar.
    if (maxEnergy <= 0) return 0.0f;
    // A last hit may push the energy below zero, and the clamp keeps the bar at 0 then.
    return std::clamp(static_cast<float>(energy) / static_cast<float>(maxEnergy), 0.0f, 1.0f);
}

// Healing stops at maxEnergy: an enemy at 150 of 200 that gets 100 ends at 200.
void EnemyFloaterSystem::EnemyFloaterEntry::heal(int n) { energy = std::clamp(energy + n, 0, maxEnergy); }

// An attack outside the entry's set, including the NONE drawn from an empty list, counts 0.
int EnemyFloaterSystem::EnemyFloaterEntry::getAttackCount(FloaterAttack attack) const {
    const auto it = attackCounts.find(attack);
    return it == attackCounts.end() ? 0 : it->second;
}

// The limit that getRandomAttack compares its counter with; that counter is raised before the
// comparison.
int EnemyFloaterSystem::EnemyFloaterEntry::getMaxBackupCalls() const {
    if (type == EnemyFloater::BOSS_12 || type == EnemyFloater::BOSS_13) return 4;
    if (type == EnemyFloater::GENERAL_1 || type == EnemyFloater::GENERAL_2 || type == EnemyFloater::GENERAL_3) return 2;
    return 1;
}

// Draws by weight, then limits calls for backup. The counter goes up with each such draw, even if
// the call is later refused for want of room. With a limit of 4, draws one to three return
// CALL_FOR_BACKUP and from the fourth on another attack takes its place.
FloaterAttack EnemyFloaterSystem::EnemyFloaterEntry::getRandomAttack(float r) {
    FloaterAttack attack = drawAttack(attacks, r);
    if (attack != FloaterAttack::CALL_FOR_BACKUP) return attack;
    ++callForBackups;
    if (callForBackups < getMaxBackupCalls()) return attack;
    // The replacement is the first other attack in the list, not a second draw by weight: for
    // BOSS_12 that is CHAIN_AS_STONE.
    for (const FloaterAttackChance& chance : attacks)
        if (chance.attack != FloaterAttack::CALL_FOR_BACKUP) return chance.attack;
    return attack;
}

// Turns weights into probabilities that add up to 1, as drawAttack expects, and keeps the counts
// apart by attack. For MONSTER_C the weights 2 and 1 become about 0.67 and 0.33, with counts 4 and
// 1. An empty set skips both loops, so nothing is divided by a total of zero.
void EnemyFloaterSystem::EnemyFloaterEntry::setAttacks(const FloaterAttackSet& set) {
    attacks.clear();
    attackCounts.clear();
    float total = 0.0f;
    for (int i = 0; i < set.count(); ++i) total += static_cast<float>(set.getWeight(i));
    for (int i = 0; i < set.count(); ++i) {
        const FloaterAttack attack = set.getAttack(i);
        // Counts are keyed by attack, so a second triple for the same attack would overwrite the
        // first one's count.
        assert(!attackCounts.contains(attack) && "an attack is listed once per kind");
        attacks.push_back({attack, static_cast<float>(set.getWeight(i)) / total});
        attackCounts[attack] = set.getCount(i);
    }
}

// ---- positioners

EnemyFloaterSystem::Point EnemyFloaterSystem::FloaterPositioner::getCurrent() const {
    // Past the last place, or before any were computed, the answer is the origin rather than a
    // read outside the vector.
    return current_ < positions_.size() ? positions_[current_] : Point{};
}

// The places must be allocated before compute, which writes them by index; the cursor then returns
// to the first one for the walk with getCurrent and next.
void EnemyFloaterSystem::FloaterPositioner::position(int n) {
    preAllocate(n);
    compute(n);
    current_ = 0;
}

void EnemyFloaterSystem::FloaterPositioner::preAllocate(int n) {
    positions_.assign(static_cast<std::size_t>(std::max(n, 0)), Point{});
    current_ = 0;
}

// Spreads n places evenly around the centre. The last gap is taken off because n floaters have n -
// 1 gaps between them. With height 100, gap 20 and n = 3 the step is 120 and the column 340 high,
// so the places start at centre - 170 and follow at - 50 and + 70.
void EnemyFloaterSystem::FloaterPositionerVertical::compute(int n) {
    const float step = floaterHeight_ + floaterGap_;
    const float top = center_.y - (static_cast<float>(n) * step - floaterGap_) / 2.0f;
    for (int i = 0; i < n; ++i) positions_[static_cast<std::size_t>(i)] = {center_.x, top + static_cast<float>(i) * step};
    // The stage's y grows upwards: the first floater takes the highest place.
    std::reverse(positions_.begin(), positions_.end());
}

// ---- creation

EnemyFloaterSystem::EnemyFloaterSystem(platform::Random& random)
    : random_(random), floaterPositioner_(std::make_unique<FloaterPositioner>()) {}

std::unique_ptr<EnemyFloaterSystem> EnemyFloaterSystem::create(platform::Random& random) {
    return std::make_unique<EnemyFloaterSystem>(random);
}

void EnemyFloaterSystem::add(int index) { floaters_.emplace_back(EnemyFloater::convert(index)); }

// Accepts a whole non-negative number and nothing else: "12" is added, while "12a", "-1" and an
// empty text are logged and left out. A number past the table passes this check and becomes NONE
// in convert.
bool EnemyFloaterSystem::add(std::string_view text) {
    int index = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (error != std::errc() || end != text.data() + text.size() || index < 0) {
        floatersLog.error("the enemy \"{}\" is no enemy ordinal; left out", text);
        return false;
    }
    add(index);
    return true;
}

// Builds the enemies first and then cuts holes into the board. Both steps draw from the same
// random source, so swapping them changes what a given seed produces.
std::unique_ptr<EnemyFloaterSystem> EnemyFloaterSystem::createPit(platform::Random& random, float difficulty,
                                                                  Board& board) {
    std::unique_ptr<EnemyFloaterSystem> system = create(random);
    system->configurePitSystem(difficulty);
    std::vector<Hexagon*> cells(board.getAllHexagons().begin(), board.getAllHexagons().end());
    random.shuffle(cells);
    // The number of cells tried, not of holes made: a cell that fails the checks below uses up its
    // try. Difficulty 0.5 gives (0.5 - 0.2) * 15 = 4.5, so four tries; 0.2 or less gives none.
    const int holes = static_cast<int>(std::floor(std::max(0.0f, difficulty - PIT_HOLES_FROM) * PIT_HOLES_SCALE));
    std::array<Hexagon*, Board::MAX_ADJACENT_HEXAGONS> around{};
    for (int i = 0; i < holes && i < static_cast<int>(cells.size()); ++i) {
        Hexagon* cell = cells[static_cast<std::size_t>(i)];
        if (!cell->isVisible() || cell->getTrigger() != Trigger::DEFAULT || cell->isTaken() || !cell->isPlayable())
            continue;
        board.getAdjacentHexagons(*cell, around);
        // A missing neighbour at the edge counts as visible. Since earlier holes are already
        // invisible when the next cell is checked, two holes cut here do not touch.
        const bool surrounded = std::all_of(around.begin(), around.end(), [](const Hexagon* next) {
            return next == nullptr || next->isVisible();
        });
        if (surrounded) cell->setVisible(false);
    }
    return system;
}

// Sets up a pit battle from a difficulty. At 0.5 the middle band applies: an enemy turn after 4
// player turns, and 8 enemy turns before the pit is lost.
void EnemyFloaterSystem::configurePitSystem(float difficulty) {
    pit_ = true;
    maxPlayerTurns_ = PIT_PLAYER_TURNS[firstReaching(TURN_STEPS, difficulty)];
    // The count is drawn from a window at most 0.4 wide that ends at the difficulty. At 0.5 v runs
    // from 0.1 to 0.5, which gives two, three or four enemies.
    const float low = std::max(difficulty - 0.4f, 0.0f);
    const float v = low + random_.nextFloat() * (difficulty - low);
    const int count = PIT_COUNTS[firstReaching(COUNT_STEPS, v)];
    std::array<float, EnemyFloater::PIT_KINDS> cumulative{};
    float sum = 0.0f;
    for (std::size_t i = 0; i < cumulative.size(); ++i) cumulative[i] = sum += PIT_WEIGHTS[i];
    for (int i = 0; i < count; ++i) {
        // Scaling by the difficulty cuts off the later kinds: at 0.4 r stays below 0.4, so no kind
        // after ROCKBOY, whose running sum is 0.45, can come out.
        const float r = random_.nextFloat() * difficulty;
        EnemyFloater kind = EnemyFloater::convert(static_cast<int>(firstReaching(cumulative, r)));
        // A colour already in the column is not repeated; the second soldier of that colour
        // becomes a SOLDIER_BIG. The check works because each kind is added before the next is
        // drawn.
        if (isColoredSoldier(kind) && inFloaters(kind)) kind = EnemyFloater::SOLDIER_BIG;
        add(kind.ordinal());
    }
    pitEnemyTurns_ = PIT_ENEMY_TURNS[firstReaching(TURN_STEPS, difficulty)];
}

// ---- life cycle

void EnemyFloaterSystem::activate(const Parts& parts) {
    parts_.emplace(parts);
    active_ = true;
    EnemyFloaterEntry* boss = getBoss();
    if (boss) parts.host.setBoardClicks(false);
    floaterPositioner_ = std::make_unique<FloaterPositionerVertical>(parts.layout.center, parts.layout.floaterHeight,
                                                                     parts.layout.floaterGap);
    parts.view.clear();
    targetedView_ = -1;
    for (EnemyFloaterEntry& entry : floaters_) {
        // Numbers from an earlier view no longer hold after the clear, so an entry counts as
        // having no view until createVisual gives it one.
        entry.visualIndex = -1;
        createVisual(entry);
    }
    positionFloaters(false);
    if (EnemyFloaterEntry* first = getFirstTargetFloater()) markTarget(first->visualIndex);
    parts.view.activateActionCounter();
    if (EnemyFloaterEntry* arrowed = getArrowSensibleEnemy()) {
        int arrows = 0;
        for (const Hexagon* cell : parts.board.getAllHexagons())
            if (cell->getTrigger() == Trigger::ARROW_BOSS_QYR6) ++arrows;
        // An arrow enemy's energy is the number of arrow cells on the board instead of the value
        // in the table. Each arrow takes 1 in attackArrow, so a board with 12 of them needs 12
        // hits.
        arrowed->energy = arrowed->maxEnergy = arrows;
    }
    parts.view.refreshTopBar();
    doingStartSequence_ = false;
    if (boss) {
        doingStartSequence_ = true;
        // The introduction ends later, when the battle may no longer be bound, hence the test of
        // parts_ before board clicks are turned on again.
        parts.view.startBossIntroduction(boss->visualIndex, [this] {
            doingStartSequence_ = false;
            if (parts_) parts_->host.setBoardClicks(true);
        });
    }
    // Without pit turns the flag must go off, or enterEnemyTurn would take the exhausted counter
    // for a lost pit on the first enemy turn.
    if (pitEnemyTurns_ > 0) parts.view.activatePitCounter(pitEnemyTurns_);
    else pit_ = false;
}

void EnemyFloaterSystem::createVisual(EnemyFloaterEntry& entry) {
    FloaterBattleView& view = parts_->view;
    entry.visualIndex = view.createVisual(entry.type);
    if (entry.visualIndex < 0) {
        // The entry stays in the list with no energy and a negative view number, so the other
        // entries keep their indices.
        floatersLog.error("the enemy {} has no portrait on the board HUD; it takes no part", entry.type.name());
        entry.energy = 0;
        return;
    }
    view.setEnergy(entry.visualIndex, 1.0f);
}

// Gives the living enemies their places in list order, sliding them there when move is set and
// otherwise putting them down and showing them. Called again after a death or a newcomer, since
// the places depend on how many are alive.
void EnemyFloaterSystem::positionFloaters(bool move) {
    int alive = getAliveCount();
    if (alive <= 0) return;
    floaterPositioner_->position(alive);
    for (EnemyFloaterEntry& entry : floaters_) {
        // An entry that is skipped must not advance the positioner, or its place would stay empty
        // in the column.
        if (!entry.canBeTarget() || entry.visualIndex < 0) continue;
        const Point at = floaterPositioner_->getCurrent();
        floaterPositioner_->next();
        if (move) parts_->view.movePosition(entry.visualIndex, at);
        else {
            parts_->view.setPosition(entry.visualIndex, at);
            parts_->view.show(entry.visualIndex);
        }
    }
}

// The target is remembered even before the battle is bound; -1 stands for no target.
void EnemyFloaterSystem::markTarget(int view) {
    targetedView_ = view;
    if (bound()) parts_->view.setTargetMarker(view);
}

void EnemyFloaterSystem::setTarget(int view) {
    // A view number that belongs to no entry would leave later zaps and chains without a target,
    // so the old one is kept.
    if (!getFloater(view)) {
        floatersLog.error("a touch picked view {}, which shows no floater; the target stays", view);
        return;
    }
    markTarget(view);
}

// ---- turns

void EnemyFloaterSystem::countPlayerTurn() {
    ++playerTurnCount_;
    if (bound()) parts_->view.refreshTopBar();
}

// With a limit of 4 this becomes true once the fourth player turn is counted, and stays so until
// enterPlayerTurn resets the counter. An empty column asks for no turn.
bool EnemyFloaterSystem::isRequestingEnemyTurn() const {
    return maxPlayerTurns_ != INFINITE_TURNS && playerTurnCount_ >= maxPlayerTurns_ && getAliveCount() > 0;
}

// Opens an enemy turn: counts down the pit, picks a living enemy at random and lets it build up
// its attack. The attack itself runs in enemyAttack when that animation ends, and done travels
// along with it.
void EnemyFloaterSystem::enterEnemyTurn(Callback done) {
    if (!bound()) {
        // Without a HUD there is nobody to show the turn: it passes.
        floatersLog.error("an enemy turn came before the battle was set up; skipped");
        done();
        return;
    }
    FloaterBattleView& view = parts_->view;
    view.clearTalk();
    if (pit_) {
        // The countdown comes before the attack, so the enemy turn that brings it to zero ends in
        // the loss check and no attack is made.
        if (pitEnemyTurns_ > 0) {
            --pitEnemyTurns_;
            view.refreshPitCounter(pitEnemyTurns_);
        }
        if (pitEnemyTurns_ <= 0) {
            Board& board = parts_->board;
            // The evaluator has to be in place before checkForGameLost, so that the check finds
            // the pit's turn limit as the reason.
            board.setLostEvaluator([] { return Board::LostCondition::PIT_MAX_TURNS_REACHED; });
            board.checkForGameLost();
            return;
        }
    }
    view.refreshTopBar();
    if (getAliveCount() == 0) return;
    turnHolder_ = TurnHolder::ENEMY;
    view.playSound(SOUND_ENEMY_TURN);
    EnemyFloaterEntry* attacker = getRandomAliveEnemy();
    if (!attacker) {
        done();
        return;
    }
    // The index outlives the build-up animation better than a pointer would: backups are appended
    // at the end, so it keeps naming the same entry even if the list grows.
    const int index = indexOf(attacker);
    view.startAttack(attacker->visualIndex, [this, index, done = std::move(done)] { enemyAttack(index, done); });
}

void EnemyFloaterSystem::enterPlayerTurn() {
    turnHolder_ = TurnHolder::PLAYER;
    // Starting again from zero gives the player the full number of turns before the next enemy
    // turn.
    playerTurnCount_ = 0;
    if (!bound()) return;
    parts_->view.playSound(SOUND_PLAYER_TURN);
    parts_->view.refreshTopBar();
}

// ---- queries

int EnemyFloaterSystem::getAliveCount() const {
    return static_cast<int>(std::count_if(floaters_.begin(), floaters_.end(),
                                          [](const EnemyFloaterEntry& entry) { return entry.canBeTarget(); }));
}

// -1 means that enemies take no turns in this battle, and 0 that none is left to act. With a limit
// of 5 and 2 turns counted the answer is 3.
int EnemyFloaterSystem::getTurnsForNextAction() const {
    if (maxPlayerTurns_ == INFINITE_TURNS) return -1;
    return getAliveCount() > 0 ? maxPlayerTurns_ - playerTurnCount_ : 0;
}

// Compares addresses, so the pointer must come from this list; null or a pointer to a copy gives
// -1.
int EnemyFloaterSystem::indexOf(const EnemyFloaterEntry* entry) const {
    for (std::size_t i = 0; i < floaters_.size(); ++i)
        if (&floaters_[i] == entry) return static_cast<int>(i);
    return -1;
}

Entry* EnemyFloaterSystem::getBoss() {
    for (EnemyFloaterEntry& entry : floaters_)
        if (isBoss(entry)) return &entry;
    return nullptr;
}

// The first living enemy that arrows can hurt. When it dies, the next one in the list takes the
// following arrows.
Entry* EnemyFloaterSystem::getArrowSensibleEnemy() {
    for (EnemyFloaterEntry& entry : floaters_)
        if (entry.canBeTarget() && entry.type.isArrowSensible()) return &entry;
    return nullptr;
}

Entry* EnemyFloaterSystem::getFloater(int view) {
    // Entries without a portrait hold a negative view number. Without this line a search for -1,
    // meaning no target, would find one of them.
    if (view < 0) return nullptr;
    for (EnemyFloaterEntry& entry : floaters_)
        if (entry.visualIndex == view) return &entry;
    return nullptr;
}

Entry* EnemyFloaterSystem::getFirstAliveEnemy() {
    for (EnemyFloaterEntry& entry : floaters_)
        if (entry.canBeTarget()) return &entry;
    return nullptr;
}

Entry* EnemyFloaterSystem::getLastAliveEnemy() {
    for (auto it = floaters_.rbegin(); it != floaters_.rend(); ++it)
        if (it->canBeTarget()) return &*it;
    return nullptr;
}

// Starts at a random entry and takes the first one accepted from there, wrapping round to the
// beginning. It needs one draw however many entries are refused. The odds favour an entry that
// follows refused ones: with three entries and the first refused, the second is chosen for starts
// 0 and 1, so twice as often as the third.
template <class Accept> Entry* EnemyFloaterSystem::randomEntry(Accept accept) {
    if (floaters_.empty()) return nullptr;
    const std::size_t start = static_cast<std::size_t>(random_.nextInt(static_cast<int>(floaters_.size())));
    for (std::size_t i = start; i < floaters_.size(); ++i)
        if (accept(floaters_[i])) return &floaters_[i];
    for (std::size_t i = 0; i < start; ++i)
        if (accept(floaters_[i])) return &floaters_[i];
    return nullptr;
}

Entry* EnemyFloaterSystem::getRandomAliveEnemy() {
    return randomEntry([](const EnemyFloaterEntry& entry) { return entry.canBeTarget(); });
}

Entry* EnemyFloaterSystem::getRandomAliveEnemyNonBoss() {
    return randomEntry([](const EnemyFloaterEntry& entry) { return entry.canBeTarget() && !isBoss(entry); });
}

// Narrows the draw to enemies that healing would change, so that healRandom does not spend a turn
// on one with full energy.
Entry* EnemyFloaterSystem::getRandomDamagedEnemyNonBoss() {
    return randomEntry([](const EnemyFloaterEntry& entry) {
        return entry.canBeTarget() && !isBoss(entry) && isDamaged(entry);
    });
}

bool EnemyFloaterSystem::inFloaters(EnemyFloater kind) const {
    return std::any_of(floaters_.begin(), floaters_.end(), [kind](const EnemyFloaterEntry& entry) {
        return entry.type == kind;
    });
}

bool EnemyFloaterSystem::isColoredSoldier(EnemyFloater kind) {
    return kind == EnemyFloater::SOLDIER_BLUE || kind == EnemyFloater::SOLDIER_GREEN ||
           kind == EnemyFloater::SOLDIER_PINK || kind == EnemyFloater::SOLDIER_RED;
}

// Looks for the next target after entry, going round the list: from index 1 of four the order is
// 2, 3, 0. An enemy open to any colour wins at once; the first coloured one found is the fallback.
// Null when no other living enemy is left.
Entry* EnemyFloaterSystem::getNextTargetFloater(const EnemyFloaterEntry* entry) {
    const int from = indexOf(entry);
    const std::size_t n = floaters_.size();
    if (n == 0) return nullptr;
    // An entry that is not in the list, or null, makes the search start at the front.
    const std::size_t start = from < 0 ? 0 : static_cast<std::size_t>(from) + 1;
    Entry* coloured = nullptr;
    for (std::size_t k = 0; k < n; ++k) {
        Entry& candidate = floaters_[(start + k) % n];
        if (&candidate == entry || !candidate.canBeTarget()) continue;
        if (hurtsAnything(candidate.type.getScaleSensibility())) return &candidate;
        if (!coloured) coloured = &candidate;
    }
    return coloured;
}

// The same preference as getNextTargetFloater, searched from the front of the list, for the start
// of a battle.
Entry* EnemyFloaterSystem::getFirstTargetFloater() {
    Entry* coloured = nullptr;
    for (EnemyFloaterEntry& entry : floaters_) {
        if (!entry.canBeTarget()) continue;
        if (hurtsAnything(entry.type.getScaleSensibility())) return &entry;
        if (!coloured) coloured = &entry;
    }
    return coloured;
}

// ---- hits

void EnemyFloaterSystem::hitEnemyViaCombinations(Locks& locks, std::int32_t lock,
                                                 const tessaria::boards::FindChainResults& results) {
    // This check comes before any damage, because one such token anywhere in the chains cancels it
    // for the whole move.
    for (const Hexagon* cell : results.getAllHexagons()) {
        const Trigger token = cell->getTrigger();
        if (token == Trigger::POTION || token == Trigger::ZAP) {
            // The controller turns those tokens into a heal or a zap: no chain damage this move.
            locks.release(lock);
            return;
        }
    }
    if (!striking()) {
        locks.release(lock);
        return;
    }
    // Targets are kept as view numbers: the hits land later, and hitEnemy looks the entry up
    // again.
    getTargets(results, targetsTmp_);
    bool sounded = false;
    const int chains = static_cast<int>(results.getChains().size());
    for (const int view : targetsTmp_) {
        EnemyFloaterEntry* entry = getFloater(view);
        if (!entry || !entry->type.isScalesSensible()) continue;
        if (!sounded) {
            parts_->view.playSound(SOUND_CHAIN_HIT);
            sounded = true;
        }
        // This is the damage of one cell, and each cell of the chains delivers it. One chain of 4
        // cells at 10 per scale makes 4 hits of 10, or 40; two chains with 7 cells make 7 hits of
        // 20, or 140.
        int damage = chains * parts_->host.getSingleScaleDamage();
        // Drawn once per target, so a critical doubles the damage of each cell that strikes it.
        if (random_.nextFloat() < parts_->host.getCriticalProb()) {
            damage *= 2;
            parts_->view.showCritical(view);
        }
        const ui::AttackPerformer::Views views = parts_->performer.getHost().getViews();
        bool first = true;
        for (const Hexagon* cell : results.getAllHexagons()) {
            // Each flying cell holds the lock on its own account until it has landed. Capturing
            // before the animation starts keeps the lock held even if its callback runs at once.
            locks.capture(lock);
            parts_->performer.getDecoration().scaleCombination(
                views.sfx, views.layer, *cell, avatar(view),
                [this, &locks, lock, view, damage] {
                    hitEnemy(view, damage);
                    locks.release(lock);
                },
                first);
            first = false;
        }
    }
    // Gives back the hold this method was called with; the captures made per cell keep the lock
    // until the last hit.
    locks.release(lock);
}

// Chooses who is struck by a chain: the marked target if any colour hurts it, and also the living
// coloured soldiers whose colour occurs in the chains, marked or not. A marked blue soldier is
// therefore hit by a blue cell and spared by a red one.
void EnemyFloaterSystem::getTargets(const tessaria::boards::FindChainResults& results, std::vector<int>& targets) {
    targets.clear();
    if (const EnemyFloaterEntry* targeted = getFloater(targetedView_);
        targeted && hurtsAnything(targeted->type.getScaleSensibility()))
        targets.push_back(targetedView_);
    for (const EnemyFloaterEntry& entry : floaters_) {
        if (!entry.canBeTarget() || !isColoredSoldier(entry.type)) continue;
        const ScaleKind colour = entry.type.getScaleSensibility();
        const bool matched = std::any_of(results.getAllHexagons().begin(), results.getAllHexagons().end(),
                                         [colour](const Hexagon* cell) { return cell->getScaleKind() == colour; });
        if (matched && std::find(targets.begin(), targets.end(), entry.visualIndex) == targets.end())
            targets.push_back(entry.visualIndex);
    }
}

// The point where chain, zap and arrow damage lands. It takes off energy and, on a kill, explodes
// the portrait, tells the host, moves the target on and closes up the column.
void EnemyFloaterSystem::hitEnemy(int view, int damage) {
    if (!bound()) return;
    parts_->view.clearTalk();
    EnemyFloaterEntry* entry = getFloater(view);
    if (!entry) {
        floatersLog.error("a hit reached view {}, which shows no floater", view);
        return;
    }
    // Several hits may be in flight at one enemy. Those that arrive after its death end here, so
    // it does not explode or get reported twice.
    if (!entry->canBeTarget()) return;
    entry->energy -= damage;
    parts_->view.setEnergy(view, entry->getEnergyRatio());
    if (entry->energy > 0) return;
    // Read before the explosion starts, while the portrait is still in its place.
    const Point avatar = parts_->view.getAvatarPosition(view);
    parts_->view.explode(view);
    parts_->host.floaterDestroyed(avatar);
    // A target on another enemy is the player's choice and stays. The marker moves when its own
    // enemy died or when there was none, and goes to -1 if nobody is left.
    if (targetedView_ < 0 || targetedView_ == view) {
        EnemyFloaterEntry* next = getNextTargetFloater(entry);
        markTarget(next ? next->visualIndex : -1);
    }
    positionFloaters(true);
}

void EnemyFloaterSystem::attackZap(Locks& locks, std::int32_t lock) {
    EnemyFloaterEntry* entry = getFloater(targetedView_);
    if (!striking() || !entry || !entry->type.isZapSensible()) {
        locks.release(lock);
        return;
    }
    // Copied because the target may change before the zap lands, for instance when another hit
    // kills this enemy; the damage must go where the zap was aimed.
    const int view = targetedView_;
    const int damage = parts_->host.getZapPower();
    const ui::AttackPerformer::Views views = parts_->performer.getHost().getViews();
    parts_->performer.getDecoration().zap(
        views.sfx, views.layer, avatar(view),
        [this, &locks, lock, view, damage] {
            hitEnemy(view, damage);
            locks.release(lock);
        },
        true);
}

// Sends a zap of full power at the enemies in list order, not a share of it to each. No lock is
// involved, so nothing here tells a caller when the hits have landed.
void EnemyFloaterSystem::attackBigZap() {
    if (!striking()) return;
    const int damage = parts_->host.getZapPower();
    const ui::AttackPerformer::Views views = parts_->performer.getHost().getViews();
    bool first = true;
    for (const EnemyFloaterEntry& entry : floaters_) {
        if (!entry.canBeTarget()) continue;
        if (!entry.type.isZapSensible()) break;
        const int view = entry.visualIndex;
        parts_->performer.getDecoration().zap(
            views.sfx, views.layer, avatar(view), [this, view, damage] { hitEnemy(view, damage); }, first);
        first = false;
    }
}

// Fires one arrow at the arrow enemy, whoever the marked target is. The impact does the damage and
// the end of the flight releases the lock, through two separate callbacks.
void EnemyFloaterSystem::attackArrow(Hexagon& hexagon, Locks& locks, std::int32_t lock) {
    EnemyFloaterEntry* entry = getArrowSensibleEnemy();
    if (!bound() || !entry) {
        locks.release(lock);
        return;
    }
    const int view = entry->visualIndex;
    parts_->view.playSound(SOUND_BOSS_ARROW);
    parts_->view.fireBossArrow(
        hexagon, view,
        [this, view] {
            parts_->view.arrowImpact(view);
            ++arrowHitsReceived_;
            // One arrow takes one point, which matches the energy that activate counted from the
            // arrow cells.
            hitEnemy(view, 1);
        },
        [&locks, lock] { locks.release(lock); });
}

// A potion taken by the enemies heals a random living one. The energy changes when the potion
// reaches the portrait, and the lock is held until then.
void EnemyFloaterSystem::gotEnemyPotion(Hexagon& hexagon, Locks& locks, std::int32_t lock) {
    EnemyFloaterEntry* entry = striking() ? getRandomAliveEnemy() : nullptr;
    if (!entry) {
        locks.release(lock);
        return;
    }
    const int index = indexOf(entry);
    const int view = entry->visualIndex;
    parts_->performer.gotPotion(hexagon, avatar(view), [this, index, view, &locks, lock] {
        // Looked up again by index, because a reference taken before the flight could be stale if
        // the list has grown since.
        EnemyFloaterEntry& healed = floaters_[static_cast<std::size_t>(index)];
        healed.heal(POTION_RECOVERY);
        parts_->view.setEnergy(view, healed.getEnergyRatio());
        locks.release(lock);
    });
    parts_->view.showPotion(view);
    parts_->view.talk(view, getTalk(FloaterAttack::POTION));
}

// ---- enemy attacks

FloaterAttack EnemyFloaterSystem::getEnemyAttack(EnemyFloaterEntry& entry) {
    return entry.getRandomAttack(random_.nextFloat());
}

// Any stabilizer other than the classic one counts as gravity, which decides between the two forms
// of the destroy and scale attacks.
bool EnemyFloaterSystem::isGravityBoard() {
    return dynamic_cast<tessaria::boards::Stabilizer::ClassicStabilizer*>(&parts_->board.getStabilizer()) == nullptr;
}

int EnemyFloaterSystem::getDirection() {
    const auto* gravity = dynamic_cast<tessaria::boards::Stabilizer::GravityStabilizer*>(&parts_->board.getStabilizer());
    // On a board without a GravityStabilizer the pointer is null and the step is the one for not
    // going down.
    return tessaria::boards::Cells::columnStep(gravity && gravity->goingDown());
}

// Carries out one enemy's attack. The early exits hand the turn back through done at once; after
// the draw, done goes to the attack that was chosen. The result tells whether the attack found
// something to do, and with that what the enemy says.
void EnemyFloaterSystem::enemyAttack(int index, Callback done) {
    // Each of these would be a fault of the battle's own: it is logged and the turn goes on.
    if (!striking()) {
        floatersLog.error("an enemy attack came before the battle and its attack performer were set up; skipped");
        done();
        return;
    }
    if (index < 0 || index >= static_cast<int>(floaters_.size())) {
        floatersLog.error("the attacking enemy {} is not in the column of {}; skipped", index, floaters_.size());
        done();
        return;
    }
    EnemyFloaterEntry& entry = floaters_[static_cast<std::size_t>(index)];
    if (entry.visualIndex < 0) {
        floatersLog.error("the attacking enemy {} has no view; skipped", entry.type.name());
        done();
        return;
    }
    // Killed while it built up its attack.
    if (!entry.canBeTarget()) {
        done();
        return;
    }
    // Copied out of the entry because a backup call appends to the list and may move it; after the
    // switch the view number is used and the entry is not.
    const int view = entry.visualIndex;
    const EnemyFloater kind = entry.type;
    const FloaterAttack attack = getEnemyAttack(entry);
    const int count = entry.getAttackCount(attack);
    floatersLog.info("enemy {} attacks: {} x {}", kind.name(), FloaterAttackSet::name(attack), count);
    ui::AttackPerformer& performer = parts_->performer;
    platform::scene::Actor* attacker = avatar(view);
    const bool gravity = isGravityBoard();
    // What the enemy says follows what its attack found to do.
    bool performed = true;
    // The performer takes done by move, so it must not be touched after such a case. The healing,
    // chain and backup cases borrow it and call it before they return, which means the enemy's
    // words come after done for them.
    switch (attack) {
    case FloaterAttack::CALL_FOR_BACKUP:
        if (canCallForBackup()) callForBackup(getBackupType(kind), done);
        else {
            performed = false;
            done();
        }
        break;
    case FloaterAttack::HEAL_RANDOM: performed = healRandom(view, done); break;
    case FloaterAttack::HEAL_ALL: performed = healAll(view, done); break;
    case FloaterAttack::CHAIN_AS_STONE: performed = chainAsStone(done); break;
    case FloaterAttack::CHAIN_AS_GRAY: performed = chainAsGray(done); break;
    case FloaterAttack::ROCKS: performed = performer.rocks(count, std::move(done)); break;
    case FloaterAttack::INVISIBLE: performed = performer.invisible(count, std::move(done)); break;
    case FloaterAttack::INVISIBLE_NON_ACCUMULATIVE:
        performed = performer.invisibleNonAccumulative(count, std::move(done));
        break;
    case FloaterAttack::NONPLAYABLE: performed = performer.nonPlayable(count, std::move(done)); break;
    case FloaterAttack::NONPLAYABLE_NON_ACCUMULATIVE:
        performed = performer.nonPlayableNonAccumulative(count, std::move(done));
        break;
    case FloaterAttack::POTION: performed = performer.potion(count, std::move(done)); break;
    case FloaterAttack::DESTROY_SINGLE:
        // Only the gravity form needs the direction in which the columns move.
        performed = gravity ? performer.destroySingleGravity(attacker, count, getDirection(), std::move(done))
                            : performer.destroySingle(attacker, count, std::move(done));
        break;
    case FloaterAttack::DESTROY_SLAYER:
        performed = gravity ? performer.destroySlayerGravity(getDirection(), std::move(done))
                            : performer.destroySlayer(std::move(done));
        break;
    case FloaterAttack::DESTROY_BERSERK: performed = performer.destroyBerserk(std::move(done)); break;
    case FloaterAttack::RANDOM_SCALE:
        performed = gravity ? performer.randomScaleGravity(attacker, count, getDirection(), std::move(done))
                            : performer.randomScale(attacker, count, std::move(done));
        break;
    case FloaterAttack::NONE:
        performed = false;
        done();
        break;
    }
    // An attack that found nothing to do gets the lines for NONE instead of its own.
    parts_->view.talk(view, getTalk(performed ? attack : FloaterAttack::NONE));
}

bool EnemyFloaterSystem::healRandom(int view, const Callback& done) {
    EnemyFloaterEntry* entry = getRandomDamagedEnemyNonBoss();
    if (!entry) {
        done();
        return false;
    }
    entry->heal(MAGE_HEALING);
    parts_->view.setEnergy(entry->visualIndex, entry->getEnergyRatio());
    showHealing(view, entry->visualIndex);
    done();
    return true;
}

// Heals the living enemies other than bosses by the same amount, provided at least one of them is
// damaged. Those at full energy stay at their maximum but show the effect too.
bool EnemyFloaterSystem::healAll(int view, const Callback& done) {
    const bool anyDamaged = std::any_of(floaters_.begin(), floaters_.end(), [](const EnemyFloaterEntry& entry) {
        return entry.canBeTarget() && !isBoss(entry) && isDamaged(entry);
    });
    if (!anyDamaged) {
        done();
        return false;
    }
    for (EnemyFloaterEntry& entry : floaters_) {
        if (!entry.canBeTarget() || isBoss(entry)) continue;
        entry.heal(MAGE_HEALING);
        parts_->view.setEnergy(entry.visualIndex, entry.getEnergyRatio());
        showHealing(view, entry.visualIndex);
    }
    done();
    return true;
}

void EnemyFloaterSystem::showHealing(int fromView, int toView) {
    const ui::AttackPerformer::Views views = parts_->performer.getHost().getViews();
    parts_->performer.getDecoration().healing(views.sfx, views.layer, avatar(fromView), avatar(toView));
}

bool EnemyFloaterSystem::chainAsGray(const Callback& done) { return changeNextChain(Trigger::GRAYBLOCK, done); }

bool EnemyFloaterSystem::chainAsStone(const Callback& done) { return changeNextChain(Trigger::ROCK_NON_GOAL, done); }

// Overwrites the chain the player would get next: each slot loses its colour and takes the token
// instead. Returns false when there is no chain to change.
bool EnemyFloaterSystem::changeNextChain(Trigger token, const Callback& done) {
    tessaria::boards::PlayChain& chain = parts_->playChain;
    if (chain.isNone()) {
        done();
        return false;
    }
    for (int i = 0; i < chain.getChainSize(); ++i) {
        chain.setScaleForNext(i, ScaleKind::NONE);
        chain.setItemForNext(i, token);
    }
    // The flag tells the view whether the pieces became stone or gray.
    parts_->view.chainChanged(token == Trigger::ROCK_NON_GOAL);
    done();
    return true;
}

// Which kind answers a call. GENERAL_2 and GENERAL_3 choose between two with even odds; other
// callers get a plain SOLDIER without a random draw.
EnemyFloater EnemyFloaterSystem::getBackupType(EnemyFloater kind) {
    if (kind == EnemyFloater::GENERAL_2)
        return random_.nextInt(2) == 0 ? EnemyFloater::SOLDIER : EnemyFloater::SOLDIER_BIG;
    if (kind == EnemyFloater::GENERAL_3)
        return random_.nextInt(2) == 0 ? EnemyFloater::SOLDIER_BIG : EnemyFloater::MAGE;
    return EnemyFloater::SOLDIER;
}

void EnemyFloaterSystem::callForBackup(EnemyFloater kind, const Callback& done) {
    add(kind.ordinal());
    // Fetched after the append, since adding may move the entries.
    EnemyFloaterEntry& entry = floaters_.back();
    createVisual(entry);
    if (entry.visualIndex >= 0) {
        // A newcomer enters at its place and the others make room.
        parts_->view.setPosition(entry.visualIndex, parts_->layout.center);
        parts_->view.show(entry.visualIndex);
    }
    // The newcomer already counts as alive here, so the places are computed for the larger column
    // and it slides from the centre to the last one.
    positionFloaters(true);
    parts_->target.hexagonConquered(Hexagon::NONE);
    done();
}

int EnemyFloaterSystem::talkCount(FloaterAttack attack) { return TALK_LINES[static_cast<std::size_t>(attack)]; }

// Line numbers start at 1: RANDOM_SCALE with n = 2 gives "floater.talk.random-scale.2".
std::string EnemyFloaterSystem::talkKey(FloaterAttack attack, int n) {
    return fmt::format("floater.talk.{}.{}", lowerName(attack), n);
}

// Picks what an enemy says. A level listed in SPECIAL_TALKS replaces the lines for the attack with
// its own, whatever the attack was.
std::string EnemyFloaterSystem::getTalk(FloaterAttack attack) {
    if (!bound()) return {};
    for (const SpecialTalk& special : SPECIAL_TALKS) {
        if (special.level != level_ || special.sublevel != sublevel_) continue;
        // nextInt starts at 0 and the message keys at 1, hence the addition. The draw comes from
        // the display's random source rather than random_, which the attacks use.
        const int n = parts_->display.nextInt(special.lines) + 1;
        return parts_->host.message(fmt::format("floater.talk.level{}-{}.{}", level_, sublevel_, n));
    }
    return parts_->host.message(talkKey(attack, parts_->display.nextInt(talkCount(attack)) + 1));
}

} // namespace tessaria6::scenes
