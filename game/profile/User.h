#pragma once
// The game's player profile: the framework's base profile extended by one player's progress,
// stock and statistics. Each field is one member of the player's object in the profile file,
// under the field's name, in declaration order; enumerations are stored by constant name.
//
// Values that the game cannot use are refused or mended when the file is read (`checkValues`),
// not when they are first used: a count that is no decimal number makes the file unreadable, the
// per-achievement list is padded to one entry per achievement.

#include "framework/app/users/BaseUser.h"
#include "framework/app/users/TimeRecord.h"
#include "game/profile/CountMap.h"
#include "game/campaign/FPU.h"
#include "game/campaign/AchievementTracker.h"
#include "game/campaign/HeroEquipBow.h"
#include "game/campaign/HeroEquipPendant.h"
#include "game/campaign/HeroEquipRing.h"
#include "game/campaign/Key.h"
#include "game/campaign/Level.h"
#include "game/campaign/LockedDoor.h"
#include "game/campaign/Mission.h"
#include "game/campaign/Star.h"
#include "platform/core/Saturating.h"
#include "series/powers/headless/CardType.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tessaria6 {

namespace scenes {
class StatTracker;
}

class User : public zoltra::app::users::BaseUser, public scenes::AchievementTracker::Profile {
public:
    using TimeRecord = zoltra::app::users::TimeRecord;
    using Level = scenes::Level;
    using Star = scenes::Star;
    using Key = scenes::Key;
    using LockedDoor = scenes::LockedDoor;
    using Mission = scenes::Mission;
    using Achievement = scenes::AchievementTracker::Achievement;
    using FPU = scenes::FPU;
    using HeroEquipBow = scenes::HeroEquipBow;
    using HeroEquipPendant = scenes::HeroEquipPendant;
    using HeroEquipRing = scenes::HeroEquipRing;
    using CardType = tessaria::powers::CardType;

    static constexpr std::string_view TYPE_NAME = "tessaria6.User";
    // Improvement levels are kept for the five powers and the heroine's own power.
    static constexpr int POWER_LEVEL_COUNT = 6;
    static constexpr int MAX_CARD_COUNT = 999;

    User();

    // The game's profile as the profile manager creates and reads it.
    static zoltra::app::users::UserClass userClass();
    // The game's profile behind a base profile, or null when it is of another type.
    static User* of(zoltra::app::users::BaseUser* profile);

    int getControlScheme() const override { return morphControlScheme; }
    void checkValues() override;

    // ---- coins and score
    int getCoins() const { return coins; }
    void setCoins(int value) { coins = value; }
    void accumulateTotalCoins(int n) { accumCoins = platform::addSaturated(accumCoins, n); }
    int getAccumCoins() const { return accumCoins; }
    int getScore() const { return score; }
    void setScore(int value) { score = value; }

    // ---- times, by chapter index (chapter - 1) and level index (level number - 1)
    TimeRecord getFirstTime(int chapterIndex, int levelIndex) const override;
    TimeRecord getRoyalTime(int chapterIndex, int levelIndex) const override;
    // A new time must not be worse than the stored one: callers compare first.
    void setFirstTime(int chapterIndex, int levelIndex, const TimeRecord& record);
    void setRoyalTime(int chapterIndex, int levelIndex, const TimeRecord& record);
    // The regular levels whose royal time is recorded and not worse than their first time.
    int getRoyalTimeCount() const override;
    void setRoyal() { royal_activated = true; }
    bool inRoyal() const { return royal_activated; }

    // ---- stars, keys, doors
    void setGotStar(Star star);
    bool hasStar(Star star) const;
    int getStars() const override { return static_cast<int>(hoshi.size()); }
    void setGotKey(Key key);
    bool hasKey(Key key) const;
    int getKeys() const { return static_cast<int>(keys.size()); }
    void setUnlockedDoor(LockedDoor door);
    bool hasUnlockedDoor(LockedDoor door) const;
    int getUnlockedDoorCount() const override { return static_cast<int>(unlockedDoors.size()); }
    // What the player owns, in the order it was taken.
    const std::vector<Star>& getOwnedStars() const { return hoshi; }
    const std::vector<Key>& getOwnedKeys() const { return keys; }
    const std::vector<LockedDoor>& getOwnedDoors() const { return unlockedDoors; }
    // Adds n to the keys spent.
    void setUsedKeys(int n) { usedKeys = platform::addSaturated(usedKeys, n); }
    int getUsedKeys() const { return usedKeys; }

    // ---- hero powers
    // The charge of a power; 0 while none is stored.
    int getFPUFill(FPU power) const;
    void setFPUFill(FPU power, int value);
    void setFPUAvailable(FPU power);
    bool isFPUAvailable(FPU power) const;
    // The improvement level of a power index (0 to 5); 1 while none is stored.
    int getPowerImprovementLevel(int index) const override;
    // An index outside 0 to 5 is refused with a log line.
    void setPowerImprovementLevel(int index, int value);

    // ---- tavern, pit and colosseum
    void registerVictoryAfterTavern() { victoriesAfterTavern = platform::addSaturated(victoriesAfterTavern, 1); }
    void clearVictoriesForTavern() { victoriesAfterTavern = 0; }
    int getVictoryCountAfterTavern() const { return victoriesAfterTavern; }
    void setGotCompletedPitBattle() { completedPit = platform::addSaturated(completedPit, 1); }
    int getCompletedPitBattles() const override { return completedPit; }
    void setGotCompletedColosseumBattle(int number);
    bool hasCompletedColosseumBattle(int number) const;
    int getCompletedColosseumCount() const { return static_cast<int>(completedColoss.size()); }
    void setColosseumAvailable(int number);
    bool isColosseumAvailable(int number) const;

    // ---- missions (never NONE)
    void setGotMission(Mission mission);
    bool hasMission(Mission mission) const;
    void setGotCompletedMission(Mission mission);
    bool hasCompletedMission(Mission mission) const;
    int getCompletedMissionCount() const { return static_cast<int>(completedMissions.size()); }
    void setNewMission(Mission mission);
    bool hasNewMission(Mission mission) const;
    void removeNewMission(Mission mission);
    int getNewMissionsCount() const { return static_cast<int>(newMissions.size()); }
    void setUnveiledMission(Mission mission);
    bool hasUnveiledMission(Mission mission) const;
    void setAnnounceMission(Mission mission);
    bool hasAnnounceMission(Mission mission) const;
    void removeAnnounceMission(Mission mission);
    int getAnnounceMissionsCount() const { return static_cast<int>(announceMissions.size()); }

    // ---- levels
    void setLevelCompleted(Level level);
    bool isLevelCompleted(Level level) const override;
    int getCompletedLevelsCount() const { return static_cast<int>(completedLevels.size()); }
    // The completed share of the campaign's levels.
    float getProgress() const;
    // A level not yet visited is recorded and may become the farthest level.
    void setLevelVisited(Level level);
    bool isLevelVisited(Level level) const;
    int getVisitedLevelsCount() const { return static_cast<int>(visitedLevels.size()); }
    Level getFarthestLevelVisited() const { return farthestLevel; }
    // Only a regular level further than the farthest one so far moves it.
    void updateFarthestLevel(Level level);
    Level getLastLevelVisited() const { return lastLevelVisited; }
    void setLastLevelVisited(Level level);
    Level getLastNonMissionLevelVisited() const { return lastNonMissionLevelVisited; }

    // ---- achievements
    // 0 not got, 1 got.
    int getAchievementStatus(Achievement achievement) const override;
    void setGotAchievement(Achievement achievement);
    void setPendingAchievement(Achievement achievement) { pendingAchievements.push_back(achievement.ordinal()); }
    const std::vector<int>& getPendingAchievements() const { return pendingAchievements; }
    void clearPendingAchievements() { pendingAchievements.clear(); }
    bool isGotAllAchievementsDisplayed() const { return gotAllAchievementsDisplayed; }
    void setGotAllAchievementsDisplayed(bool value) { gotAllAchievementsDisplayed = value; }

    // ---- story
    void setPreludeSeen(int chapter);
    bool isPreludeSeen(int chapter) const;
    void setCidiSeen(int number);
    bool isCidiSeen(int number) const;

    // ---- statistics
    int getPlays() const { return plays; }
    int getChains() const { return chains; }
    int getHexagons() const override { return hexagons; }
    int getCascades() const { return cascades; }
    int getCombos() const { return combos; }
    const CountMap& getTriggers() const { return triggers; }
    const CountMap& getTriggersPeriphery() const { return triggersPeriphery; }
    const CountMap& getTriggersFallFromBoard() const { return triggersFallFromBoard; }
    // Takes the level's statistics: the tracker's totals and token counts.
    void update(const scenes::StatTracker& statTracker);
    void registerMonsterDestroyed() { monstersDestroyed = platform::addSaturated(monstersDestroyed, 1); }
    int getMonstersDestroyed() const override { return monstersDestroyed; }
    void registerTavernCoins(int n) { earnedTavernCoins = platform::addSaturated(earnedTavernCoins, n); }
    int getTavernCoins() const override { return earnedTavernCoins; }
    void usedPowerUp() { powerUpUses = platform::addSaturated(powerUpUses, 1); }
    int getPowerUpUses() const override { return powerUpUses; }
    void registerFoundLuckyGolden() { luckyGoldenFound = platform::addSaturated(luckyGoldenFound, 1); }
    int getFoundLuckyGoldenCount() const override { return luckyGoldenFound; }
    void registerCoinBag() { coinBags = platform::addSaturated(coinBags, 1); }
    int getCoinBagsCount() const override { return coinBags; }
    int getMaxCombosInLevel() const override { return maxCombosInLevel; }
    void setMaxCombosInLevel(int value) { maxCombosInLevel = value; }

    // ---- cards
    // Adds a signed amount to the stock of a card kind, kept within 0 to 999.
    void accumCard(CardType card, int delta);
    int getCardCount(CardType card) const { return cards.get(card.name()); }
    // The stock has an entry for the kind, whatever its count.
    bool hasCardAvailable(CardType card) const { return cards.contains(card.name()); }
    const CountMap& getCards() const { return cards; }
    void increaseCountCardUsed() { countCardUsed = platform::addSaturated(countCardUsed, 1); }
    int getCountCardUsed() const { return countCardUsed; }
    int getPendingClairvoyance() const { return pendingClairvoyance; }
    void setPendingClairvoyance(int value) { pendingClairvoyance = value; }

    // ---- equipment
    HeroEquipBow getHeroEquipBow() const { return heroEquipBow; }
    void setHeroEquipBow(HeroEquipBow value) { heroEquipBow = value; }
    HeroEquipPendant getHeroEquipPendant() const { return heroEquipPendant; }
    void setHeroEquipPendant(HeroEquipPendant value) { heroEquipPendant = value; }
    HeroEquipRing getHeroEquipRing() const { return heroEquipRing; }
    void setHeroEquipRing(HeroEquipRing value) { heroEquipRing = value; }

    // ---- options and flags
    int getMorphControlScheme() const { return morphControlScheme; }
    void setMorphControlScheme(int value) { morphControlScheme = value; }
    int getMorphControlSchemeShowHelp() const { return morphControlSchemeShowHelp; }
    void setMorphControlSchemeShowHelp(int value) { morphControlSchemeShowHelp = value; }
    bool isShowingHoverHighlight() const { return showHoverHighlight; }
    void setShowHoverHighlight(bool value) { showHoverHighlight = value; }
    bool isDragonfanteActive() const { return dragonfanteActive; }
    void setDragonfanteActive(bool value) { dragonfanteActive = value; }
    int getDragonfanteStatsTotalFillings() const { return dragonfanteStatsTotalFillings; }
    void setDragonfanteStatsTotalFillings(int value) { dragonfanteStatsTotalFillings = value; }
    int getDragonfantePendingFillings() const { return dragonfantePendingFillings; }
    void setDragonfantePendingFillings(int value) { dragonfantePendingFillings = value; }
    int getDragonfantePendingPoints() const { return dragonfantePendingPoints; }
    void setDragonfantePendingPoints(int value) { dragonfantePendingPoints = value; }
    bool isAlreadyPlayedSlot() const { return aps; }
    void setAlreadyPlayedSlot(bool value) { aps = value; }
    bool isPowerChamberTutorialSeen() const { return powerChamberTutorialSeen; }
    void setPowerChamberTutorialSeen(bool value) { powerChamberTutorialSeen = value; }

    // Carries this profile's progress into another (a level's working copy back into the active
    // profile): every value but the farthest level and the base profile's, lists and maps copied
    // whole, so the two profiles share nothing afterwards.
    void copyValuesTo(User& target) const;

    // The profile file's fields: the base profile's, then the game's own (`ownFields`).
    template <class V> void fields(V& v) {
        BaseUser::fields(v);
        ownFields(v);
    }

    // The game's own fields, which every copy of the profile walks. `copyValuesTo` carries them
    // all but those it leaves out below (the base profile's are none of these); the statistics
    // tracker takes and gives back those of its own list (StatTracker::counts).
    static constexpr std::string_view NOT_COPIED[] = {
        "farthestLevel", // a level's working copy never moves the farthest level back
    };
    template <class V> void ownFields(V& v) {
        v("coins", coins);
        v("accumCoins", accumCoins);
        v("score", score);
        v("firstTimes", firstTimes);
        v("royalTimes", royalTimes);
        v("royal_activated", royal_activated);
        v("hoshi", hoshi);
        v("keys", keys);
        v("unlockedDoors", unlockedDoors);
        v("fpuFill", fpuFill);
        v("fpuAvailable", fpuAvailable);
        v("fpuLevel", fpuLevel);
        v("usedKeys", usedKeys);
        v("victoriesAfterTavern", victoriesAfterTavern);
        v("missions", missions);
        v("completedMissions", completedMissions);
        v("completedColoss", completedColoss);
        v("newMissions", newMissions);
        v("unveiledMissions", unveiledMissions);
        v("announceMissions", announceMissions);
        v("completedPit", completedPit);
        v("completedLevels", completedLevels);
        v("visitedLevels", visitedLevels);
        v("farthestLevel", farthestLevel);
        v("lastLevelVisited", lastLevelVisited);
        v("lastNonMissionLevelVisited", lastNonMissionLevelVisited);
        v("achievements", achievements);
        v("pendingAchievements", pendingAchievements);
        v("preludesSeen", preludesSeen);
        v("cidisSeen", cidisSeen);
        v("colosseumAvailable", colosseumAvailable);
        v("plays", plays);
        v("chains", chains);
        v("hexagons", hexagons);
        v("cascades", cascades);
        v("combos", combos);
        v("triggers", triggers);
        v("triggersPeriphery", triggersPeriphery);
        v("triggersFallFromBoard", triggersFallFromBoard);
        v("showHoverHighlight", showHoverHighlight);
        v("gotAllAchievementsDisplayed", gotAllAchievementsDisplayed);
        v("dragonfanteActive", dragonfanteActive);
        v("dragonfanteStatsTotalFillings", dragonfanteStatsTotalFillings);
        v("dragonfantePendingFillings", dragonfantePendingFillings);
        v("dragonfantePendingPoints", dragonfantePendingPoints);
        v("countCardUsed", countCardUsed);
        v("cards", cards);
        v("morphControlScheme", morphControlScheme);
        v("morphControlSchemeShowHelp", morphControlSchemeShowHelp);
        v("heroEquipBow", heroEquipBow);
        v("heroEquipPendant", heroEquipPendant);
        v("heroEquipRing", heroEquipRing);
        v("pendingClairvoyance", pendingClairvoyance);
        v("aps", aps);
        v("powerChamberTutorialSeen", powerChamberTutorialSeen);
        v("monstersDestroyed", monstersDestroyed);
        v("earnedTavernCoins", earnedTavernCoins);
        v("powerUpUses", powerUpUses);
        v("luckyGoldenFound", luckyGoldenFound);
        v("coinBags", coinBags);
        v("maxCombosInLevel", maxCombosInLevel);
    }

private:
    using TimeTable = std::vector<std::vector<TimeRecord>>;

    static void storeTime(TimeTable& table, int chapterIndex, int levelIndex, const TimeRecord& record);
    static TimeRecord storedTime(const TimeTable& table, int chapterIndex, int levelIndex);

    int coins = 0;
    int accumCoins = 0;
    int score = 0;
    TimeTable firstTimes;
    TimeTable royalTimes;
    bool royal_activated = false;
    std::vector<Star> hoshi;
    std::vector<Key> keys;
    std::vector<LockedDoor> unlockedDoors;
    std::vector<int> fpuFill;
    std::vector<FPU> fpuAvailable;
    std::vector<int> fpuLevel;
    int usedKeys = 0;
    int victoriesAfterTavern = 0;
    std::vector<Mission> missions;
    std::vector<Mission> completedMissions;
    std::vector<int> completedColoss;
    std::vector<Mission> newMissions;
    std::vector<Mission> unveiledMissions;
    std::vector<Mission> announceMissions;
    int completedPit = 0;
    std::vector<Level> completedLevels;
    std::vector<Level> visitedLevels;
    Level farthestLevel = Level::NONE;
    Level lastLevelVisited = Level::NONE;
    Level lastNonMissionLevelVisited = Level::NONE;
    std::vector<int> achievements;
    std::vector<int> pendingAchievements;
    std::vector<int> preludesSeen;
    std::vector<int> cidisSeen;
    std::vector<int> colosseumAvailable;
    int plays = 0;
    int chains = 0;
    int hexagons = 0;
    int cascades = 0;
    int combos = 0;
    CountMap triggers;
    CountMap triggersPeriphery;
    CountMap triggersFallFromBoard;
    bool showHoverHighlight = true;
    bool gotAllAchievementsDisplayed = false;
    bool dragonfanteActive = false;
    int dragonfanteStatsTotalFillings = 0;
    int dragonfantePendingFillings = 0;
    int dragonfantePendingPoints = 0;
    int countCardUsed = 0;
    CountMap cards;
    int morphControlScheme = 0;
    int morphControlSchemeShowHelp = 1;
    HeroEquipBow heroEquipBow = HeroEquipBow::STANDARD;
    HeroEquipPendant heroEquipPendant = HeroEquipPendant::NONE;
    HeroEquipRing heroEquipRing = HeroEquipRing::NONE;
    int pendingClairvoyance = 0;
    bool aps = false;
    bool powerChamberTutorialSeen = false;
    int monstersDestroyed = 0;
    int earnedTavernCoins = 0;
    int powerUpUses = 0;
    int luckyGoldenFound = 0;
    int coinBags = 0;
    int maxCombosInLevel = 0;
};

} // namespace tessaria6
