#pragma once
// A level's models built from its level file record: the board with its cells, tokens and
// settling rule, the play chain and its dealer, the goals (the record's and those the tokens
// imply), the hazard generators, the level tags, the victory and loss rules, and the lucky
// golden's random place. The game's level hub wraps the result with its views and HUD; the level
// runner and the level lab play it headless. Nothing here draws.
//
// A record that cannot be played as written is refused with platform::Error naming the level file
// and the cause: a board size out of bounds, a cell list naming a value of the wrong kind, a
// star, key or locked door the campaign tables do not know at that level and cell, a special play
// mode whose chain type offers fewer than six colours, a boss battle tag, an enemy column tag that
// adds no enemy, names one outside the table, comes twice, or brings a boss onto a board without
// a boss-arrow token to hurt it (LevelTags.h). A cell list entry naming no cell is only logged and
// skipped.
//
// The enemy column is built here with its enemies goal; in the pit's chapter a random one is drawn
// (harder with the player's won pit battles, `Collected`) when no tag set one.

#include "game/battle/EnemyFloaterSystem.h"
#include "game/campaign/Key.h"
#include "game/campaign/LockedDoor.h"
#include "game/campaign/Star.h"
#include "game/levelfile/LevelQyr.h"
#include "game/levels/LevelRules.h"
#include "game/levels/MultiBoxTag.h"
#include "game/levels/SpecialClickModes.h"
#include "series/boards/Board.h"
#include "series/boards/BoardContext.h"
#include "series/boards/PlayChain.h"
#include "series/boards/Target.h"
#include "series/controllers/MainVM.h"
#include "series/decorations/headless/DecorationsGenerators.h"
#include "series/generators/Generator.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessaria6::levels {

// Where a level lies in the campaign: its chapter and sublevel.
struct LevelPlace {
    int chapter = 0;
    int sublevel = 0;
};

// The place of a level file named as the game names them, CHAPTER-SUBLEVEL.json; chapter 0 level 0
// for any other name.
LevelPlace placeOfFile(std::string_view path);

// What the player has already taken from the campaign: such stars, keys and doors are not placed.
struct Collected {
    std::span<const scenes::Star> stars;
    std::span<const scenes::Key> keys;
    std::span<const scenes::LockedDoor> doors;
    // The pit grows harder with every battle won there.
    int completedPitBattles = 0;
};

// The tips and boxes the tags ask for, read by the HUD when the level starts.
struct LevelTips {
    // Cell tutorial: the cells and their message keys side by side, and the one dependence.
    std::vector<tessaria::boards::Hexagon*> tutorialHexagons;
    std::vector<std::string> tutorialMessages;
    int tutorialDependence = 0;
    // Free message box: styles, points (x, y) and message keys side by side.
    std::vector<int> freeStyles;
    std::vector<std::pair<int, int>> freeLocations;
    std::vector<std::string> freeMessages;
    std::vector<std::string> infoMessages;
    // Empty: the multi-page box keeps its default parameters.
    std::string multiBoxParameters;
    // The multi-box tips read from them, in order; entries that cannot be read are logged and left out.
    std::vector<MultiBoxEntry> multiBoxEntries;

    // Logs each multi-box tip whose message key `known` says has no text, naming the file, the
    // tag, the entry and the field: the tip shows the key itself.
    void logUnknownMessageKeys(std::string_view source, const std::function<bool(std::string_view)>& known) const;
};

// What the level hands on to the player's record while it plays: the hub writes it into the
// working copy of the profile, the headless runner counts it.
class LevelRecorder {
public:
    virtual void gotCoins(int coins) = 0;
    virtual void gotStar(scenes::Star star) = 0;
    virtual void gotKey(scenes::Key key) = 0;
    virtual void unlockedDoor(scenes::LockedDoor door) = 0;
    // The lucky golden was found; the chests are already on the board.
    virtual void foundLuckyGolden(std::span<tessaria::boards::Hexagon* const> chests) = 0;

protected:
    ~LevelRecorder() = default;
};

// The models of one level. Generators go after the board, which only points at them.
class LevelModels {
public:
    LevelModels(const LevelModels&) = delete;
    LevelModels& operator=(const LevelModels&) = delete;
    ~LevelModels();

    std::string source;
    LevelPlace place;
    tessaria::boards::PlayChainDescription description;
    tessaria::boards::PlayMode playMode = tessaria::boards::PlayMode::STANDARD;
    std::vector<std::unique_ptr<tessaria::generators::Generator>> generators;
    std::unique_ptr<tessaria::boards::Board> board;
    std::unique_ptr<tessaria::boards::PlayChain> playChain;
    tessaria::boards::Target target;
    LevelRules rules;
    // The rules of a special play mode; null for the standard one.
    std::unique_ptr<scenes::SpecialClickModeRules> specialClickMode;
    LevelTips tips;
    bool showGravitySwitch = false;
    // The battle against a column of enemies (an enemy tag, or the pit); null without one.
    std::unique_ptr<scenes::EnemyFloaterSystem> enemyFloaterSystem;

    bool hasMorphology() const {
        return description.getMorphology() == tessaria::boards::PlayChainDescription::Morphology::FULL_PREALLOC_4;
    }
    // The player turns the dealt piece one step about its first cell (LevelRules::rotate). Only a
    // shaped level's piece turns, and only before any of it is laid: false, nothing changed,
    // otherwise.
    bool rotatePlayChain();

    // The pit's chapter: its column is drawn at random, harder with each battle won there.
    static constexpr int PIT_CHAPTER = 100;
    static constexpr int PIT_DIFFICULTY_STEPS = 10;
    bool inPit() const { return place.chapter == PIT_CHAPTER; }
    // 0 with no pit battle won, one tenth more for each, 1 from ten on.
    static float getPitDifficulty(int completedPitBattles);
    // In the pit and without a column yet: the random column, its holes and its goal.
    void setupPit(int completedPitBattles);

    // Installs the controller's five hooks and the enemy column: coins, stars, keys and doors go to the recorder with
    // their campaign entries; a lucky golden turns up to seven free cells into chests first. A
    // special play mode is switched on in the controller.
    void wire(tessaria::controllers::MainVM& mainVM, LevelRecorder& recorder);

private:
    friend class LevelBuilder;
    explicit LevelModels(tessaria::boards::BoardContext& context) : context_(context) {}
    tessaria::boards::BoardContext& context_;
};

class LevelBuilder {
public:
    static constexpr int MAX_ROWS = 64;
    static constexpr int MAX_COLS = 64;

    // Builds the level; `source` names its file in errors and logs. The context and the generator
    // decorations must outlive the models.
    static std::unique_ptr<LevelModels> build(const LevelQyr& level, std::string_view source, LevelPlace place,
                                              const Collected& collected, tessaria::boards::BoardContext& context,
                                              tessaria::decorations::DecorationsGenerators& decorations);

    // Applies one tag; throws for the tags a level cannot be played with.
    static void parseTag(LevelModels& models, std::string_view tag);

    // The board editor's level: the board holds the record's cells, tokens, hidden tokens, scales
    // and restrictions exactly as written and settles by nothing, so that saving it writes back
    // what was read. Nothing is drawn at random (no lucky golden moves), and no generator, tag,
    // battle, special play mode or campaign check adds to it; only a bad board size is refused.
    // A chain description the game cannot deal falls back to the default chain.
    static std::unique_ptr<LevelModels> buildForEdition(const LevelQyr& level, std::string_view source,
                                                        LevelPlace place, tessaria::boards::BoardContext& context);
    static std::unique_ptr<tessaria::boards::Board> buildEditionBoard(const LevelQyr& level, std::string_view source,
                                                                      tessaria::boards::BoardContext& context);
};

} // namespace tessaria6::levels
