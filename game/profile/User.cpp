/*
 * Keeps a player's progress: level times, collected items, hero powers, missions, levels,
 * achievements, cards and play totals. Membership lists are filled through addOnce, so repeating
 * such a call changes nothing. Lists read by index may be shorter than their range: the getters
 * answer a default for a missing slot, and the setters pad the list before they write. The play
 * totals make a round trip: a StatTracker starts from them, counts on, and update() stores its
 * values here.
 */
#include "game/profile/User.h"

#include "game/profile/FieldCopy.h"

#include "game/profile/StatTracker.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cassert>

namespace tessaria6 {

using zoltra::app::users::TimeRecord;

namespace {

// Built on first use, so it does not depend on the order in which static objects of different
// source files are initialized.
const platform::Logger& userLog() {
    static const platform::Logger logger("User");
    return logger;
}

template <class T> bool holds(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Membership lists hold every value at most once.
template <class T> void addOnce(std::vector<T>& list, const T& value) {
    if (!holds(list, value)) list.push_back(value);
}

// std::remove only moves the kept values to the front; the erase then cuts off the tail. A value
// that is not in the list leaves it unchanged.
template <class T> void removeValue(std::vector<T>& list, const T& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// Only ever lengthens: a longer list keeps its extra entries, and existing values stay untouched.
template <class T> void padTo(std::vector<T>& list, std::size_t length, const T& filler) {
    if (list.size() < length) list.resize(length, filler);
}

std::size_t achievementCount() { return scenes::AchievementTracker::Achievement::values().size(); }
std::size_t powerCount() { return scenes::FPU::values().size(); }

} // namespace

User::User() : achievements(achievementCount(), 0) {}

zoltra::app::users::UserClass User::userClass() {
    return zoltra::app::users::UserClass::of<User>(std::string(TYPE_NAME));
}

// Null when `profile` is null or an object of another class, so callers must test the result.
User* User::of(zoltra::app::users::BaseUser* profile) { return dynamic_cast<User*>(profile); }

void User::checkValues() {
    BaseUser::checkValues();
    // An older or hand-made file may hold fewer statuses than there are achievements.
    padTo(achievements, achievementCount(), 0);
    // A hand-edited improvement level outside 1 to 4 is read as the last level, as the power
    // effects already read it, so the chamber never looks past the end of its table.
    for (int& level : fpuLevel)
        if (level < 1 || level > 4) level = 4;
}

// ---- times

TimeRecord User::storedTime(const TimeTable& table, int chapterIndex, int levelIndex) {
    // The signs are tested before the casts, since -1 would turn into a huge size_t. Each
    // chapter's row has its own length, so the level is checked against its own row.
    if (chapterIndex < 0 || levelIndex < 0) return TimeRecord::NONE;
    const auto c = static_cast<std::size_t>(chapterIndex);
    const auto l = static_cast<std::size_t>(levelIndex);
    if (c >= table.size() || l >= table[c].size()) return TimeRecord::NONE;
    return table[c][l];
}

// The table grows on demand: storing chapter index 2, level index 3 in an empty table makes three
// rows, the first two empty and the third with four slots, of which the first three hold NONE.
void User::storeTime(TimeTable& table, int chapterIndex, int levelIndex, const TimeRecord& record) {
    userLog().info("time of chapter index {}, level index {}: {} by {}", chapterIndex, levelIndex, record.value,
               record.owner);
    if (chapterIndex < 0 || levelIndex < 0) {
        userLog().error("refused a time for chapter index {}, level index {}", chapterIndex, levelIndex);
        return;
    }
    const auto c = static_cast<std::size_t>(chapterIndex);
    const auto l = static_cast<std::size_t>(levelIndex);
    padTo(table, c + 1, {});
    padTo(table[c], l + 1, TimeRecord::NONE);
    // The caller compares the times first: where NDEBUG is defined this check is gone and the
    // record replaces the stored one regardless. A freshly padded slot is compared as NONE.
    assert(record.lowerOrEqualTo(table[c][l]) && "a new time must not be worse than the stored one");
    table[c][l] = record;
}

TimeRecord User::getFirstTime(int chapterIndex, int levelIndex) const {
    return storedTime(firstTimes, chapterIndex, levelIndex);
}

TimeRecord User::getRoyalTime(int chapterIndex, int levelIndex) const {
    return storedTime(royalTimes, chapterIndex, levelIndex);
}

void User::setFirstTime(int chapterIndex, int levelIndex, const TimeRecord& record) {
    storeTime(firstTimes, chapterIndex, levelIndex, record);
}

void User::setRoyalTime(int chapterIndex, int levelIndex, const TimeRecord& record) {
    storeTime(royalTimes, chapterIndex, levelIndex, record);
}

// Counts the regular levels whose royal time is recorded and no higher than the player's first
// time; an equal time counts. A level without a stored first time is compared with NONE.
int User::getRoyalTimeCount() const {
    int count = 0;
    for (std::size_t c = 0; c < royalTimes.size(); ++c) {
        // Slots past the regular sublevels are left out, and a shorter row ends the loop sooner.
        const std::size_t regular = std::min<std::size_t>(royalTimes[c].size(), Level::getMaxRegularSublevel());
        for (std::size_t s = 0; s < regular; ++s) {
            const TimeRecord& royal = royalTimes[c][s];
            if (royal.isRecorded() &&
                royal.lowerOrEqualTo(getFirstTime(static_cast<int>(c), static_cast<int>(s))))
                ++count;
        }
    }
    return count;
}

// ---- stars, keys, doors

void User::setGotStar(Star star) { addOnce(hoshi, star); }
bool User::hasStar(Star star) const { return holds(hoshi, star); }
void User::setGotKey(Key key) { addOnce(keys, key); }
bool User::hasKey(Key key) const { return holds(keys, key); }
void User::setUnlockedDoor(LockedDoor door) { addOnce(unlockedDoors, door); }
bool User::hasUnlockedDoor(LockedDoor door) const { return holds(unlockedDoors, door); }

// ---- hero powers

int User::getFPUFill(FPU power) const {
    const auto i = static_cast<std::size_t>(power.ordinal());
    return i < fpuFill.size() ? fpuFill[i] : 0;
}

// The list is padded to one slot per power before the write, so the ordinal is always in range,
// even on the first call for a new profile.
void User::setFPUFill(FPU power, int value) {
    padTo(fpuFill, powerCount(), 0);
    fpuFill[static_cast<std::size_t>(power.ordinal())] = value;
}

void User::setFPUAvailable(FPU power) { addOnce(fpuAvailable, power); }
bool User::isFPUAvailable(FPU power) const { return holds(fpuAvailable, power); }

// A missing slot reads as level 1, the lowest, not 0; setPowerImprovementLevel pads with the same
// value, so padding does not change what the other powers report.
int User::getPowerImprovementLevel(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= fpuLevel.size()) return 1;
    return fpuLevel[static_cast<std::size_t>(index)];
}

// Only the index is checked here. The caller keeps `value` within 1 to 4, the range checkValues
// enforces.
void User::setPowerImprovementLevel(int index, int value) {
    if (index < 0 || index >= POWER_LEVEL_COUNT) {
        userLog().error("refused an improvement level for power index {}", index);
        return;
    }
    padTo(fpuLevel, static_cast<std::size_t>(POWER_LEVEL_COUNT), 1);
    fpuLevel[static_cast<std::size_t>(index)] = value;
}

// ---- colosseum, missions, levels, story

void User::setGotCompletedColosseumBattle(int number) { addOnce(completedColoss, number); }
bool User::hasCompletedColosseumBattle(int number) const { return holds(completedColoss, number); }
void User::setColosseumAvailable(int number) { addOnce(colosseumAvailable, number); }
bool User::isColosseumAvailable(int number) const { return holds(colosseumAvailable, number); }

void User::setGotMission(Mission mission) {
    assert(mission != Mission::NONE);
    addOnce(missions, mission);
}
bool User::hasMission(Mission mission) const { return holds(missions, mission); }
void User::setGotCompletedMission(Mission mission) { addOnce(completedMissions, mission); }
bool User::hasCompletedMission(Mission mission) const { return holds(completedMissions, mission); }
void User::setNewMission(Mission mission) {
    assert(mission != Mission::NONE);
    addOnce(newMissions, mission);
}
bool User::hasNewMission(Mission mission) const { return holds(newMissions, mission); }
// The mission lists are independent of each other: a mission taken off this one stays in
// `missions` and the rest.
void User::removeNewMission(Mission mission) { removeValue(newMissions, mission); }
void User::setUnveiledMission(Mission mission) {
    assert(mission != Mission::NONE);
    addOnce(unveiledMissions, mission);
}
bool User::hasUnveiledMission(Mission mission) const { return holds(unveiledMissions, mission); }
void User::setAnnounceMission(Mission mission) { addOnce(announceMissions, mission); }
bool User::hasAnnounceMission(Mission mission) const { return holds(announceMissions, mission); }
void User::removeAnnounceMission(Mission mission) { removeValue(announceMissions, mission); }

void User::setLevelCompleted(Level level) { addOnce(completedLevels, level); }
bool User::isLevelCompleted(Level level) const { return holds(completedLevels, level); }

float User::getProgress() const {
    // Both sides are cast before dividing, as an integer division would give 0 until everything is
    // completed. A level completed again is not added twice, so replaying does not raise the
    // share.
    return static_cast<float>(completedLevels.size()) / static_cast<float>(Level::getCount());
}

// Only the first visit goes on to updateFarthestLevel; a repeated visit changes nothing.
void User::setLevelVisited(Level level) {
    if (level == Level::NONE || holds(visitedLevels, level)) return;
    visitedLevels.push_back(level);
    updateFarthestLevel(level);
}

bool User::isLevelVisited(Level level) const { return holds(visitedLevels, level); }

void User::updateFarthestLevel(Level level) {
    if (level.getSublevel() > Level::getMaxRegularSublevel()) return;
    // NONE is tested first, so its numbers are never compared. The level outranks the sublevel:
    // level 3, sublevel 1 lies beyond level 2 at any sublevel.
    if (farthestLevel == Level::NONE || level.getLevel() > farthestLevel.getLevel() ||
        (level.getLevel() == farthestLevel.getLevel() && level.getSublevel() > farthestLevel.getSublevel()))
        farthestLevel = level;
}

void User::setLastLevelVisited(Level level) {
    lastLevelVisited = level;
    // A level beyond the regular sublevels leaves the previous regular one in place, so the two
    // fields then differ.
    if (level.getSublevel() <= Level::getMaxRegularSublevel()) lastNonMissionLevelVisited = level;
}

void User::setPreludeSeen(int chapter) { addOnce(preludesSeen, chapter); }
bool User::isPreludeSeen(int chapter) const { return holds(preludesSeen, chapter); }
void User::setCidiSeen(int number) { addOnce(cidisSeen, number); }
bool User::isCidiSeen(int number) const { return holds(cidisSeen, number); }

// ---- achievements

int User::getAchievementStatus(Achievement achievement) const {
    const auto i = static_cast<std::size_t>(achievement.ordinal());
    return i < achievements.size() ? achievements[i] : 0;
}

// Callers check that the status is still 0 first. The padding keeps the index in range for a list
// shorter than the number of achievements.
void User::setGotAchievement(Achievement achievement) {
    padTo(achievements, achievementCount(), 0);
    int& status = achievements[static_cast<std::size_t>(achievement.ordinal())];
    assert(status == 0 && "an achievement is got once");
    status = 1;
}

// ---- cards and statistics

void User::accumCard(CardType card, int delta) {
    // Summed in long long so that a large delta cannot overflow before the clamp. With 2 cards, a
    // delta of -5 gives -3, which is stored as 0.
    const long long count = static_cast<long long>(cards.get(card.name())) + delta;
    cards.set(card.name(), static_cast<int>(std::clamp<long long>(count, 0, MAX_CARD_COUNT)));
}

// Overwrites the totals instead of adding to them, because the tracker's counts already include
// the profile's. The tracker must therefore have gone through initFrom, or the earlier totals
// would be lost.
void User::update(const scenes::StatTracker& statTracker) {
    auto& tracker = const_cast<scenes::StatTracker&>(statTracker);
    [[maybe_unused]] const auto copied = profile::copyFields([&tracker](auto& v) { tracker.counts(v); },
                                                             [this](auto& v) { ownFields(v); },
                                                             [](std::string_view) { return false; });
    // Here the tracker is the source, so `offered` is the number to match; in
    // StatTracker::initFrom it is the destination and `held` is compared.
    assert(copied.copied == copied.offered && "every count of the tracker is a field of the profile");
    // The combo total is kept by the level's rewarder, not the tracker.
    combos = statTracker.getCombos();
}

// Fields named in NOT_COPIED keep the target's own values; the other fields that ownFields lists
// are overwritten.
void User::copyValuesTo(User& target) const {
    // Lists and maps are values here, so the target gets copies of its own.
    auto& self = const_cast<User&>(*this);
    profile::copyFields([&self](auto& v) { self.ownFields(v); }, [&target](auto& v) { target.ownFields(v); },
                        [](std::string_view name) { return std::ranges::find(NOT_COPIED, name) != std::end(NOT_COPIED); });
}

} // namespace tessaria6
