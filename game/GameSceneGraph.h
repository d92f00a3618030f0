#pragma once
// The game's routing between scenes.
//
// gotoScene(name), the first rule that applies:
//   1. a level name ("board3-7", not the board editor): the interlude due before that level (but
//      the one the story player has just skipped, unseen, as one the script cannot play), or
//      the chapter's title card before its first level while its prelude is unseen, or the
//      chapter's board scene on that level, read from its level file (a missing or broken file is
//      logged and nothing switches); "board3" without a level opens chapter 3's board scene on
//      level 1 with no interlude or card; a level name while no profile is active leads to the
//      player selection;
//   2. a world map name: the world map;
//   3. a pit name: the pit board (chapter 100, level 1), or the world map without its file;
//   4. a final story name: the final interlude;
//   5. any other name: the scene of that name.
// next(code) goes on from the running scene by its name and the code (the menus' tables).
// resume(savedWhere) goes on where a profile left off: at the first scene of a new player without
// a saved place, at the place when the game can go there (a name the game saves there; for a
// level, one whose file the game has), else on the world map, which tells the player.
//
// The arguments of the scene entered (board level, interlude, chapter) are written into the
// run's SceneArguments just before the switch.

#include "framework/app/newscenes/ISceneGraph.h"
#include "framework/types/SimplePair.h"
#include "game/SceneArguments.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zoltra::app {
class GameHub;
class JynApplicationListener;
} // namespace zoltra::app

namespace tessaria6 {

class User;

class GameSceneGraph : public zoltra::app::newscenes::ISceneGraph {
public:
    // Codes of `next` that no routing rule tests.
    static constexpr int DONE = 100;
    static constexpr int END_GAME = 101;

    using ChapterLevel = zoltra::types::SimplePair<int, int>;

    static std::unique_ptr<ISceneGraph> create(zoltra::app::JynApplicationListener& listener,
                                               SceneArguments& arguments);
    GameSceneGraph(zoltra::app::JynApplicationListener& listener, SceneArguments& arguments);

    // The interlude that opens that level and that the active profile has not seen, or -1.
    virtual int getNextCidi(int chapter, int level);
    // The level an interlude opens, or none.
    virtual std::optional<ChapterLevel> getCidiLocation(int cidi) const;
    // The world map's identifier, whatever the mission.
    virtual std::string getMissionID(int mission) const;
    void gotoScene(std::string_view name) override;
    void gotoScene(std::string_view name, const std::any& argument) override;
    void next(int code) override;
    void nextNewPlayer() override;
    void setDefault(std::string_view name) override { firstSceneForNewPlayer_ = std::string(name); }
    void setQuit(std::string_view name) override;
    void start(std::string_view name) override { gotoScene(name); }
    void resume(std::string_view savedWhere) override;
    // Level names and the scenes that save themselves (the mode selection, the world map).
    bool acceptsSavedScene(std::string_view name) const;
    // Whether a profile can go on at that saved place: a name the game saves there, and for a
    // level one whose file exists.
    bool canResumeAt(std::string_view name) const;

    // The level file of that chapter and level.
    platform::FileHandle getCurrentLevelFile(int chapter, int level) const;
    // The chapter's board scene on that level as read from `file`, not from the game's levels
    // folder (the level lab plays its own copies); no interlude or title card comes first. A file
    // that cannot be read opens the board, which says why; no active profile leads to the player
    // selection.
    void gotoLevelFile(int chapter, int level, const platform::FileHandle& file);
    // The identifier of a scene name.
    std::string sceneID(std::string_view name) const;
    const std::vector<std::pair<ChapterLevel, int>>& getCidis() const { return cidis_; }

    // A level name split into (chapter, level): level is absent when the name has no separator;
    // none when the name is no level name. Unreadable numbers after a separator read as 1, 1.
    struct LevelName {
        int chapter = 1;
        std::optional<int> level;
    };
    static std::optional<LevelName> parseLevelName(std::string_view name);

private:
    void defineCidis();
    zoltra::app::GameHub& hub() const;
    User* activeUser() const;
    void switchTo(std::string_view sceneName);
    // Has the scene's file loaded while the running scenes go on (SceneController::prepareScene).
    void prepare(std::string_view sceneName);
    // Prepares the scenes the way to that level opens with, as the profile stands now.
    void prepareLevel(int chapter, int level);
    // The chapter card (when the level opens the chapter and its prelude is unseen) and the board
    // of a level, loaded ahead.
    void prepareBoardOf(int chapter, int level);
    // Prepares where a scene most likely leads, for the scenes a player stays on a while.
    void prepareWayOn(std::string_view sceneName);
    void gotoLevel(const LevelName& level);
    void gotoLevelOfChapter(int chapter, int level);
    void gotoChapterBoard(int chapter);
    void gotoPit();
    void gotoFinalStory();
    void gotoStory(int cidi, int chapter, int level);
    // Reads the level into the board's arguments; false (logged, the cause in the arguments)
    // when it cannot be read.
    bool loadLevel(int chapter, int level);
    bool loadLevel(int chapter, int level, const platform::FileHandle& file);
    std::string runningSceneName() const;

    zoltra::app::JynApplicationListener& listener_;
    SceneArguments& arguments_;
    std::string firstSceneForNewPlayer_;
    std::vector<std::pair<ChapterLevel, int>> cidis_;
    platform::Logger log_{"GameSceneGraph"};
};

} // namespace tessaria6
