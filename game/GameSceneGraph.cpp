/*
 * Turns scene names, level numbers and menu codes into scene switches. A name is tested against
 * the level, map, pit and final story rules in turn; a level then leads to its interlude, its
 * chapter's card or its board, according to what the active profile has seen. The level file is
 * read into the shared arguments before a board is entered, because the switch itself passes
 * nothing but the scene's identifier. Scenes likely to follow are loaded ahead by calls that leave
 * those arguments untouched.
 */
#include "game/GameSceneGraph.h"

#include "framework/app/GameHub.h"
#include "framework/app/JynApplicationListener.h"
#include "framework/app/assets/AssetTypeCustom.h"
#include "framework/app/assets/ResourceLayout.h"
#include "game/SceneNames.h"
#include "game/profile/User.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <charconv>

namespace tessaria6 {

using zoltra::app::assets::AssetTypeCustom;

namespace {

// The interludes that open a level: (chapter, level) -> interlude.
constexpr std::array<std::array<int, 3>, 20> CIDIS{{
    {1, 2, 1},   {1, 9, 2},   {2, 3, 3},   {3, 1, 4},   {3, 5, 5},   {4, 1, 6},   {4, 3, 7},
    {4, 5, 8},   {4, 9, 9},   {4, 10, 10}, {5, 1, 11},  {6, 1, 12},  {6, 10, 13}, {7, 1, 14},
    {8, 1, 15},  {9, 1, 16},  {12, 10, 17}, {13, 1, 18}, {13, 2, 19}, {13, 10, 20},
}};

// The whole text must be one non-negative int: "7" gives 7, while "", "7a", "-3" and a number too
// large for int give none.
std::optional<int> decimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// The result is a view into the caller's characters, so it must not outlive them.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

std::string withoutMarker(std::string_view name) {
    std::string s(name);
    const std::string marker(SceneNames::LEVEL_MARKER);
    // The search resumes at the start of the replacement, so NO_SCENE must not contain the marker,
    // or the loop would not end.
    for (auto at = s.find(marker); at != std::string::npos; at = s.find(marker, at))
        s.replace(at, marker.size(), zoltra::app::users::BaseUser::NO_SCENE);
    return s;
}

} // namespace

std::unique_ptr<zoltra::app::newscenes::ISceneGraph> GameSceneGraph::create(
    zoltra::app::JynApplicationListener& listener, SceneArguments& arguments) {
    return std::make_unique<GameSceneGraph>(listener, arguments);
}

// Both arguments are kept as references and must outlive the graph. The hub is not touched here,
// so the listener may still be without one.
GameSceneGraph::GameSceneGraph(zoltra::app::JynApplicationListener& listener, SceneArguments& arguments)
    : listener_(listener), arguments_(arguments) {
    defineCidis();
}

void GameSceneGraph::defineCidis() {
    cidis_.reserve(CIDIS.size());
    for (const auto& [chapter, level, cidi] : CIDIS) cidis_.emplace_back(ChapterLevel(chapter, level), cidi);
}

zoltra::app::GameHub& GameSceneGraph::hub() const {
    assert(listener_.gameHub);
    return *listener_.gameHub;
}

// May be null, so callers check it or rely on a caller that did.
User* GameSceneGraph::activeUser() const {
    auto* users = hub().getUsers();
    return users ? User::of(users->getActiveUser()) : nullptr;
}

std::string GameSceneGraph::sceneID(std::string_view name) const {
    return hub().getAssets().getID(SceneNames::fileOf(name), AssetTypeCustom::SCENE);
}

// The scene entered is requested first, and what may follow it only afterwards.
void GameSceneGraph::switchTo(std::string_view sceneName) {
    hub().getScenes().gotoScene(sceneID(sceneName));
    prepareWayOn(sceneName);
}

void GameSceneGraph::prepareWayOn(std::string_view sceneName) {
    // The story page stands until the player has read it, and then leads to the first level.
    if (sceneName == SceneNames::STORY_SO_FAR) prepareLevel(1, 1);
    // From the map a player most often goes on where they were: the board of that chapter.
    if (sceneName == SceneNames::WORLD_MAP) {
        const User* user = activeUser();
        // getLevel() supplies the chapter here. Without a profile it counts as 0, and a value
        // outside the board chapters falls back to chapter 1, not to the nearest bound.
        const int chapter = user ? user->getFarthestLevelVisited().getLevel() : 0;
        prepare(SceneNames::boardContext(chapter >= 1 && chapter <= SceneNames::BOARD_CHAPTERS ? chapter : 1));
    }
}

void GameSceneGraph::prepare(std::string_view sceneName) { hub().getScenes().prepareScene(sceneID(sceneName)); }

// Follows the same order as gotoLevelOfChapter (interlude, then card, then board), so a change to
// the order there belongs here too. After an interlude nothing more is prepared, because gotoStory
// prepares the board when it starts.
void GameSceneGraph::prepareLevel(int chapter, int level) {
    const User* user = activeUser();
    if (!user) return;
    if (const int cidi = getNextCidi(chapter, level); cidi > 0) {
        prepare(SceneNames::story(cidi));
        return;
    }
    prepareBoardOf(chapter, level);
}

void GameSceneGraph::prepareBoardOf(int chapter, int level) {
    const User* user = activeUser();
    // gotoFinalStory comes here without checking for a profile; with none, the card is left out
    // and the board is still prepared.
    if (user && level == 1 && !user->isPreludeSeen(chapter)) prepare(SceneNames::CHAPTER);
    prepare(SceneNames::boardContext(chapter));
}

void GameSceneGraph::setQuit(std::string_view name) { hub().getScenes().setQuitScene(sceneID(name)); }

// Skips the routing rules: a level name given with an argument is not parsed, no level file is
// read and nothing is prepared ahead.
void GameSceneGraph::gotoScene(std::string_view name, const std::any& argument) {
    hub().getScenes().gotoScene(sceneID(name), argument);
}

// setDefault must have named a scene before this is called. The name goes through the routing
// rules, so it may also be a level name.
void GameSceneGraph::nextNewPlayer() {
    assert(firstSceneForNewPlayer_ != zoltra::app::users::BaseUser::NO_SCENE);
    gotoScene(firstSceneForNewPlayer_);
}

// --- interludes ----------------------------------------------------------------------------------

int GameSceneGraph::getNextCidi(int chapter, int level) {
    // For level 3-5 the row gives interlude 5, returned until the profile has seen it and -1 from
    // then on; 3-6 has no row and gives -1 at once.
    const auto row = std::find_if(cidis_.begin(), cidis_.end(), [&](const auto& entry) {
        return entry.first.first == chapter && entry.first.second == level;
    });
    if (row == cidis_.end()) return -1;
    const User* user = activeUser();
    if (!user) return -1;
    return user->isCidiSeen(row->second) ? -1 : row->second;
}

// The reverse lookup: 17 gives (12, 10). Each number stands in one row of the table, so the first
// match is the only one.
std::optional<GameSceneGraph::ChapterLevel> GameSceneGraph::getCidiLocation(int cidi) const {
    for (const auto& [where, number] : cidis_)
        if (number == cidi) return where;
    return std::nullopt;
}

std::string GameSceneGraph::getMissionID(int) const { return sceneID(SceneNames::WORLD_MAP); }

// --- levels ----------------------------------------------------------------------------------------

std::optional<GameSceneGraph::LevelName> GameSceneGraph::parseLevelName(std::string_view name) {
    if (!name.starts_with(SceneNames::LEVEL_PREFIX) || name.starts_with(SceneNames::BOARD_EDITOR)) return std::nullopt;
    // The views below point into this string, so it has to live until the numbers are read.
    const std::string s = withoutMarker(name);
    const std::string_view rest = std::string_view(s).substr(SceneNames::LEVEL_PREFIX.size());
    const auto separator = rest.find(SceneNames::LEVEL_SEPARATOR);
    if (separator == std::string_view::npos) {
        const auto chapter = decimal(rest);
        // With no separator, an unreadable chapter means the name is no level name, and gotoScene
        // goes on to its other rules.
        if (!chapter) return std::nullopt;
        return LevelName{*chapter, std::nullopt};
    }
    // The chapter and the level are the first two parts; any further part is not read.
    const std::string_view afterChapter = rest.substr(separator + SceneNames::LEVEL_SEPARATOR.size());
    const auto chapter = decimal(rest.substr(0, separator));
    // In "board3-7-2" the text after the chapter is "7-2", cut at its separator to 7. Without a
    // third part, find returns npos and substr takes all that is left.
    const auto level = decimal(afterChapter.substr(0, afterChapter.find(SceneNames::LEVEL_SEPARATOR)));
    if (!chapter || !level) return LevelName{1, 1};
    return LevelName{*chapter, *level};
}

// Builds the path without looking whether the file exists: canResumeAt asks that itself, and
// loadLevel handles a failed read.
platform::FileHandle GameSceneGraph::getCurrentLevelFile(int chapter, int level) const {
    return hub().levels
        .child(std::to_string(chapter) + "-" + std::to_string(level) +
               std::string(zoltra::app::assets::LEVEL_FOLDER.extension));
}

bool GameSceneGraph::loadLevel(int chapter, int level) { return loadLevel(chapter, level, getCurrentLevelFile(chapter, level)); }

bool GameSceneGraph::loadLevel(int chapter, int level, const platform::FileHandle& file) {
    // In these arguments `level` holds the chapter and `sublevel` the level within it.
    arguments_.board.level = chapter;
    arguments_.board.sublevel = level;
    // Cleared before reading, so that the cause of an earlier failure is not shown for this level.
    arguments_.board.problem.clear();
    arguments_.board.file = file;
    try {
        arguments_.board.data = LevelQyr::read(file);
        return true;
    } catch (const platform::Error& e) {
        log_.error("level {}-{} cannot be played: {}", chapter, level, e.what());
        // A failed read leaves the previous level's data in place, so it is replaced by an empty
        // level to match the new numbers.
        arguments_.board.data = LevelQyr{};
        arguments_.board.problem = e.what();
        return false;
    }
}

void GameSceneGraph::gotoStory(int cidi, int chapter, int level) {
    arguments_.story.ID = cidi;
    // Here too the LEVEL field takes the chapter and the SUBLEVEL field the level.
    arguments_.story.AT_END_GOTO_LEVEL = chapter;
    arguments_.story.AT_END_GOTO_SUBLEVEL = level;
    arguments_.story.do_recompile = false;
    switchTo(SceneNames::story(cidi));
    // The story leads on to its level, read or skipped: that board loads while it plays.
    prepareBoardOf(chapter, level);
}

void GameSceneGraph::gotoLevelOfChapter(int chapter, int level) {
    // Read and reset in one step, so a skip counts for this entry only.
    const int passedOver = std::exchange(arguments_.story.passedOver, 0);
    int cidi = getNextCidi(chapter, level);
    log_.info("level {}-{}: interlude {}", chapter, level, cidi);
    // A skipped interlude is still unseen, so getNextCidi returns it again; without this test the
    // player would be sent straight back to the story.
    if (cidi > 0 && cidi == passedOver) {
        log_.info("interlude {} was skipped as one the script cannot play: on to its level", cidi);
        cidi = -1;
    }
    if (cidi > 0) {
        gotoStory(cidi, chapter, level);
        return;
    }
    // gotoLevel has already checked that there is a profile. This point is reached when no
    // interlude is due, so at level 3-1 an unseen interlude 4 comes before the card.
    if (level == 1 && !activeUser()->isPreludeSeen(chapter)) {
        // The level is not read yet; the board's arguments stay as they were until the level is
        // entered again.
        arguments_.chapter.ID = chapter;
        switchTo(SceneNames::CHAPTER);
        // The card stands for seconds before the board opens: the board loads meanwhile.
        prepare(SceneNames::boardContext(chapter));
        return;
    }
    // A level that cannot be read still opens its board, which says why in its message box.
    loadLevel(chapter, level);
    switchTo(SceneNames::boardContext(chapter));
}

void GameSceneGraph::gotoChapterBoard(int chapter) {
    loadLevel(chapter, 1);
    switchTo(SceneNames::boardContext(chapter));
}

void GameSceneGraph::gotoLevel(const LevelName& level) {
    // gotoLevelOfChapter uses the profile unchecked, so this test must come first.
    if (!activeUser()) {
        log_.error("a level without an active profile: the player selection");
        switchTo(SceneNames::PLAYERS);
        return;
    }
    if (level.level) gotoLevelOfChapter(level.chapter, *level.level);
    else gotoChapterBoard(level.chapter);
}

void GameSceneGraph::gotoLevelFile(int chapter, int level, const platform::FileHandle& file) {
    if (!activeUser()) {
        log_.error("a level without an active profile: the player selection");
        switchTo(SceneNames::PLAYERS);
        return;
    }
    // The chapter still picks the board scene, even though the content comes from the given file.
    loadLevel(chapter, level, file);
    switchTo(SceneNames::boardContext(chapter));
}

void GameSceneGraph::gotoPit() {
    // Unlike the other boards, the pit opens only if its level could be read.
    if (loadLevel(SceneNames::PIT_CHAPTER, 1)) switchTo(SceneNames::boardContext(SceneNames::PIT_CHAPTER));
    else switchTo(SceneNames::WORLD_MAP);
}

// The 1, 1 sets the level the story ends at and makes chapter 1's board the one loaded ahead.
void GameSceneGraph::gotoFinalStory() { gotoStory(SceneArguments::Story::FINAL_CIDI, 1, 1); }

void GameSceneGraph::gotoScene(std::string_view name) {
    // The later tests compare prefixes, so a longer name still leads to their one fixed target;
    // the last branch takes the name as it stands.
    if (const auto level = parseLevelName(name)) gotoLevel(*level);
    else if (name.starts_with(SceneNames::WORLD_MAP_PREFIX)) switchTo(SceneNames::WORLD_MAP);
    else if (name.starts_with(SceneNames::PIT_PREFIX)) gotoPit();
    else if (name.starts_with(SceneNames::FINAL_STORY_PREFIX)) gotoFinalStory();
    else switchTo(name);
}

bool GameSceneGraph::acceptsSavedScene(std::string_view name) const {
    if (name == SceneNames::MODE_SELECTION || name == SceneNames::WORLD_MAP) return true;
    const auto level = parseLevelName(name);
    // The name must equal the one rebuilt from its numbers. That refuses "board03-7", which parses
    // as 3 and 7, and "board3-x", which parses as 1 and 1; "board3" fails earlier for want of a
    // level.
    return level && level->level && name.find(SceneNames::LEVEL_MARKER) == std::string_view::npos &&
           name == SceneNames::level(level->chapter, *level->level);
}

bool GameSceneGraph::canResumeAt(std::string_view name) const {
    if (!acceptsSavedScene(name)) return false;
    const auto level = parseLevelName(name);
    // No parsed level means the mode selection or the world map, which need no file. Otherwise
    // acceptsSavedScene has made sure that the level number is present.
    return !level || getCurrentLevelFile(level->chapter, *level->level).exists();
}

void GameSceneGraph::resume(std::string_view savedWhere) {
    const std::string_view place = trimmed(savedWhere);
    if (place == zoltra::app::users::BaseUser::NO_SCENE) {
        nextNewPlayer();
        return;
    }
    if (canResumeAt(place)) {
        gotoScene(place);
        return;
    }
    // Sent to the same place again, the player would never get on; the map saves itself as the
    // place to go on from, so this is told once.
    log_.error("the saved place '{}' is no place the game can go to: the world map instead", place);
    arguments_.worldMap.unreachablePlace = std::string(place);
    switchTo(SceneNames::WORLD_MAP);
}

// --- next ------------------------------------------------------------------------------------------

std::string GameSceneGraph::runningSceneName() const {
    const auto* context = hub().getScenes().getRunningContext();
    return context ? SceneNames::nameOf(context->getAssetID()) : std::string();
}

// The running scene's name picks the rule. The code matters only in the main menu, where unlisted
// codes do nothing, and in the mode selection, where -1 goes back and any other code, DONE
// included, opens the world map. A scene with no rule stays.
void GameSceneGraph::next(int code) {
    if (!hub().getScenes().getRunningContext()) {
        log_.error("next({}) with no running scene", code);
        return;
    }
    const std::string name = runningSceneName();
    if (name == SceneNames::MAIN_MENU) {
        switch (code) {
        case 0: gotoScene(SceneNames::PLAY); break;
        case 1: gotoScene(SceneNames::OPTIONS); break;
        case 2: gotoScene(SceneNames::PLAYERS); break;
        case 3: gotoScene(SceneNames::MODE); break;
        default: break;
        }
    } else if (name == SceneNames::PLAYERS || name == SceneNames::OPTIONS) {
        gotoScene(SceneNames::MAIN_MENU);
    } else if (name == SceneNames::WORLD_MAP || name == SceneNames::MISSIONS) {
        gotoScene(SceneNames::MODE_SELECTION);
    } else if (name == SceneNames::MODE_SELECTION) {
        gotoScene(code != -1 ? SceneNames::WORLD_MAP : SceneNames::MAIN_MENU);
    } else if (name.starts_with(SceneNames::COLOSSEUM)) {
        gotoScene(SceneNames::MODE_SELECTION);
    } else if (name.starts_with(SceneNames::MENU_RETURN_PREFIX)) {
        gotoScene(SceneNames::MAIN_MENU);
    }
}

} // namespace tessaria6
