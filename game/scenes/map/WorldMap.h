#pragma once
// The world map's body: the 13 chapter entries along the road, the ten level entries of the open
// chapter, the preview panel and the tracker, the progress rules that give every entry its look
// from the active profile, and the launch of a level. The scene `SceneLevelSelection6` shows it
// and lends it the game through a MapHost, so that everything here also runs without a window.
//
// Holds: WorldMap, WorldMap::LevelEntry (a chapter, "world"), WorldMap::SublevelEntry (a level of
// a chapter). The scene names the two entry types as its own.
//
// What the map keeps across visits lives in the run's SceneArguments (the chapter last clicked),
// the shared widgets are the map's members, reached by the entries through their owner. Widgets
// are bound by the names below in the default stage; a missing one stops the set-up with an
// error naming it.
//
// Choices of this map:
//   - each chapter button keeps its own template's look; both get the raised caption;
//   - the preview hop always ends at the panel's home, (300, 240);
//   - the developer refresh (Ctrl+Shift held on a chapter, with U and L held) runs only in a build
//     with cheats;
//   - a level whose file is missing or unreadable shows a box naming it and the cause;
//   - the chapter last clicked is forgotten when another profile becomes active.

#include "framework/types/SimplePair.h"
#include "game/scenes/map/MapHost.h"
#include "platform/core/Log.h"
#include "platform/scene/Actions.h"
#include "platform/scene/Group.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zoltra::widgets {
class SuperGroup;
class SuperImage;
class SuperLabel;
class SuperParticles;
class SuperTextButton;
} // namespace zoltra::widgets
namespace zoltra::actors {
class ImagePartial2;
}

namespace tessaria6::scenes::map {

class WorldMap {
public:
    class SublevelEntry;

    // One chapter on the road: its button in two looks, its locked look, its caption, its star
    // gauge and its royal badge, in a group of its own (`root`).
    class LevelEntry {
    public:
        LevelEntry(WorldMap& owner, platform::scene::Group& root, int index, const zoltra::widgets::SuperTextButton& complete,
                   const zoltra::widgets::SuperTextButton& nonComplete, const zoltra::widgets::SuperImage& locked,
                   const zoltra::widgets::SuperLabel& lockedCaption, const zoltra::widgets::SuperImage& starBase,
                   const zoltra::widgets::SuperImage& starFill, const zoltra::widgets::SuperImage& gotRoyal,
                   const zoltra::widgets::SuperLabel& starCount);
        virtual ~LevelEntry() = default;
        LevelEntry(const LevelEntry&) = delete;
        LevelEntry& operator=(const LevelEntry&) = delete;

        virtual void attach(std::vector<SublevelEntry*> entries) { sublevels = std::move(entries); }
        virtual void lock();
        virtual void unlock(bool complete);
        // A chapter click: opens its levels, moves the tracker, fills the preview.
        void showSublevels();
        void updatePreview();
        void updateTracker();
        // The touch-down on any of the chapter's three faces.
        void clicked(platform::scene::Actor& touched);

        platform::scene::Group* root;
        int index;
        zoltra::widgets::SuperTextButton* btnComplete = nullptr;
        zoltra::widgets::SuperTextButton* btnNonComplete = nullptr;
        zoltra::widgets::SuperImage* imgLocked = nullptr;
        zoltra::widgets::SuperLabel* lblLockedCaption = nullptr;
        zoltra::widgets::SuperImage* starBase = nullptr;
        zoltra::actors::ImagePartial2* starFill = nullptr;
        // Beside the gauge, the chapter's stars found and hidden ("1/2"), which a part-filled star
        // alone does not say at a glance.
        zoltra::widgets::SuperLabel* lblStarCount = nullptr;
        zoltra::widgets::SuperImage* imgGotRoyal = nullptr;
        std::vector<SublevelEntry*> sublevels;
        bool hasSublevels() const { return !sublevels.empty(); }

    private:
        WorldMap& owner_;
    };

    // One level of a chapter: its button in two looks, its locked look and caption, its star and
    // boss marks, the keys and doors still to find, its royal badge and its frame, in a group of
    // its own (`local`) inside the chapter's level group (`root`).
    class SublevelEntry {
    public:
        struct Templates {
            const zoltra::widgets::SuperTextButton& complete;
            const zoltra::widgets::SuperTextButton& nonComplete;
            const zoltra::widgets::SuperImage& locked;
            const zoltra::widgets::SuperLabel& lockedCaption;
            const zoltra::widgets::SuperImage& starComplete;
            const zoltra::widgets::SuperImage& starNonComplete;
            const zoltra::widgets::SuperImage& boss;
            const zoltra::widgets::SuperImage& bossMax;
            const zoltra::widgets::SuperImage& key;
            const zoltra::widgets::SuperImage& door;
            const zoltra::widgets::SuperLabel& keyCount;
            const zoltra::widgets::SuperLabel& doorCount;
            const zoltra::widgets::SuperImage& gotRoyal;
            const zoltra::widgets::SuperImage& frame;
        };
        SublevelEntry(WorldMap& owner, platform::scene::Group& root, platform::scene::Group& local, int index,
                      const Templates& templates);
        virtual ~SublevelEntry() = default;
        SublevelEntry(const SublevelEntry&) = delete;
        SublevelEntry& operator=(const SublevelEntry&) = delete;

        virtual void hideBestTime();
        virtual void hideBoss();
        virtual void hideBossMax();
        virtual void hideStar();
        virtual void lock();
        virtual void showBestTime(bool shown);
        virtual void showBoss();
        virtual void showBossMax();
        virtual void showStar(bool taken);
        virtual void unlock(bool complete);
        // The keys and locked doors of the level the profile has still to find.
        void updateKeysAndArrows(const LevelEntry& world, const SublevelEntry& level);
        // The frame's height fitted to the mark, the button and `rows` rows of key and door counters.
        void fitFrame(int rows);
        // The rows of key and door counters the level shows (0 to 2), as the last update left them.
        int counterRows = 0;

        platform::scene::Group* root;
        platform::scene::Group* local;
        int index;
        zoltra::widgets::SuperTextButton* btnComplete = nullptr;
        zoltra::widgets::SuperTextButton* btnNonComplete = nullptr;
        zoltra::widgets::SuperImage* imgLocked = nullptr;
        zoltra::widgets::SuperLabel* lblLockedCaption = nullptr;
        zoltra::widgets::SuperImage* imgStarComplete = nullptr;
        zoltra::widgets::SuperImage* imgStarNonComplete = nullptr;
        zoltra::widgets::SuperImage* imgBoss = nullptr;
        zoltra::widgets::SuperImage* imgBossMax = nullptr;
        zoltra::widgets::SuperImage* imgKey = nullptr;
        zoltra::widgets::SuperImage* imgDoor = nullptr;
        zoltra::widgets::SuperLabel* lblKey = nullptr;
        zoltra::widgets::SuperLabel* lblDoor = nullptr;
        zoltra::widgets::SuperImage* imgGotRoyal = nullptr;
        zoltra::widgets::SuperImage* imgFrame = nullptr;

    private:
        WorldMap& owner_;
    };

    using Pair = zoltra::types::SimplePair<int, int>;

    static constexpr int WORLDS = 13;
    static constexpr int LEVELS_PER_WORLD = 10;

    // --- widget names of the stage layout --------------------------------------------------------
    static constexpr std::string_view BACK_NAME = "txtbtnBack";
    static constexpr std::string_view ACHIEVEMENTS_NAME = "txtbtnAchievements";
    static constexpr std::string_view PREVIEW_TITLE_NAME = "lblPreviewTitle";
    static constexpr std::string_view PREVIEW_SUBTITLE_NAME = "lblPreviewSubtitle";
    static constexpr std::string_view PREVIEW_PARTICLES_NAME = "partWorldPreview";
    static constexpr std::string_view PREVIEW_PICTURE_PREFIX = "imgPreview";
    // The preview picture of a chapter: "imgPreview3".
    static std::string previewPictureName(int world);

    // --- message keys ------------------------------------------------------------------------------
    static constexpr std::string_view KEY_PROMPT = "map.prompt";
    static constexpr std::string_view KEY_WORLD_CAPTION = "map.world.caption";
    static constexpr std::string_view KEY_FINAL_WORLD = "map.world.final";
    static constexpr std::string_view KEY_LEVEL_CAPTION = "map.level.caption";
    static constexpr std::string_view KEY_COUNT = "map.count";
    static constexpr std::string_view KEY_STAR_COUNT = "map.stars";
    static constexpr std::string_view KEY_PREVIEW_SUBTITLE = "map.preview.subtitle";
    static constexpr std::string_view KEY_UNPLAYABLE_TITLE = "map.unplayable.title";
    static constexpr std::string_view KEY_UNPLAYABLE_TEXT = "map.unplayable.text";
    // The box of a profile whose saved place the game could not go to (the scene arguments' world
    // map entry): a level the game does not have (chapter, level), or any other place.
    static constexpr std::string_view KEY_UNREACHABLE_TITLE = "map.unreachable.title";
    static constexpr std::string_view KEY_UNREACHABLE_LEVEL_TEXT = "map.unreachableLevel.text";
    static constexpr std::string_view KEY_UNREACHABLE_TEXT = "map.unreachable.text";

    // --- sounds and music (file names without extension) -----------------------------------------
    static constexpr std::string_view WORLD_CLICK_SOUND = "click";
    static constexpr std::string_view MUSIC_NAME = "menu";

    // The developer keys held with Ctrl+Shift on a chapter.
    static constexpr platform::app::Key DEVELOPER_KEY_1 = platform::app::Key::U;
    static constexpr platform::app::Key DEVELOPER_KEY_2 = platform::app::Key::L;

    explicit WorldMap(MapHost& host);
    ~WorldMap();
    WorldMap(const WorldMap&) = delete;
    WorldMap& operator=(const WorldMap&) = delete;

    // Once: binds the widgets and builds the entries.
    void setup();
    // Every entry into the map.
    void onRun();
    // Tells the saved place the player could not go on at, once.
    void tellUnreachablePlace();

    // --- building ------------------------------------------------------------------------------------
    std::vector<LevelEntry*> createLevelGroup(platform::scene::Group& parent, int count, int firstOffset);
    std::vector<SublevelEntry*> createSublevelGroup(platform::scene::Group& holder, int count);
    static void layoutLevelGroup(const std::vector<LevelEntry*>& entries, int perRow, float x0, float y0, float dx, float dy);
    static void layoutSublevelGroup(const std::vector<SublevelEntry*>& entries, int perRow, float x0, float y0, float dx,
                                    float dy);
    void showActiveLevel();

    // --- routes --------------------------------------------------------------------------------------
    void gotoModeSelection();
    void gotoAchievements();
    void playButtonSound();
    // Launches a level, or shows why it cannot be played.
    void playLevel(int world, int level);
    // The level of a click on a level entry's button, found by its two groups.
    void playLevel(const platform::scene::Group* levelGroup, const platform::scene::Group* ownGroup);
    platform::FileHandle getCurrentLevelFile(int world, int level) const;

    // --- progress rules ------------------------------------------------------------------------------
    void defineStarsAndBosses();
    bool isLevelLocked(const LevelEntry& world) const;
    bool isSublevelLocked(const LevelEntry& world, const SublevelEntry& level) const;
    bool isLevelComplete(const LevelEntry& world) const;
    bool isSublevelComplete(const LevelEntry& world, const SublevelEntry& level) const;
    bool hasStar(const LevelEntry& world, const SublevelEntry& level) const;
    bool isStarComplete(const LevelEntry& world, const SublevelEntry& level) const;
    bool isBoss(const LevelEntry& world, const SublevelEntry& level) const;
    bool hasRoyalTime(const LevelEntry& world, const SublevelEntry& level) const;
    static Pair star(int world, int level) { return Pair(world, level); }
    static Pair boss(int world, int level) { return Pair(world, level); }
    void updateLevels(const std::vector<LevelEntry*>& worlds);
    void updateAllLevels() { updateLevels(levelEntriesBasic); }
    void updateSublevels(LevelEntry& world);
    void updateStarFilling(LevelEntry& world);
    void updateBestTime(LevelEntry& world);
    // The developer refresh behind Ctrl+Shift on a chapter.
    void updateLevelsCheat();
    void updateSublevelsCheat(LevelEntry& world);

    // --- what the entries share ------------------------------------------------------------------------
    zoltra::widgets::SuperParticles& getPartWorldPreview() const { return *partWorldPreview; }
    zoltra::widgets::SuperLabel& getLblClickWorld() const { return *lblClickWorld; }
    zoltra::widgets::SuperImage& getImgClickWorldBg() const { return *imgClickWorldBg; }
    zoltra::widgets::SuperImage& getImgTrackerOver() const { return *imgTrackerOver; }
    zoltra::widgets::SuperGroup& getGroupPreview() const { return *groupPreview; }
    platform::scene::Group* activeSublevelGroup = nullptr;
    std::function<void()> cheatRunnable = [] {};
    // The chapter last clicked in this run, -1 before any.
    int getLastClickedWorld() const { return host_.getArguments().worldMap.lastClickedWorld; }
    void setLastClickedWorld(int world);
    std::string captionFinalLevel() const;
    std::string worldCaption(int world) const;
    // The chapter's name as its chapter card gives it ("The Whispering Woods"; the last chapter's own line).
    std::string chapterName(int world) const;

    const std::vector<LevelEntry*>& getLevelEntries() const { return levelEntriesBasic; }
    const std::vector<Pair>& getStars() const { return stars; }
    const std::vector<Pair>& getBosses() const { return bosses; }
    platform::scene::Group& getWorldRow() const { return *worldRow_; }
    MapHost& getHost() const { return host_; }
    platform::scene::Actions actions() const { return host_.getStage().actions(); }

private:
    class WorldListener;
    class LevelListener;

    template <class T> T& bind(std::string_view name) const;
    template <class T> T& bindHidden(std::string_view name) const;
    void setupButtons();
    void setupTemplates();
    void setupPrompt();
    void setupPreview();
    // The text of a pattern filled with one number, or the number alone when the pattern does
    // not fit (logged).
    std::string numbered(std::string_view key, int number) const;
    void forgetAnotherPlayersClick();
    User* player() const { return player_; }

    MapHost& host_;
    // Templates, cloned by the entries and never shown themselves.
    zoltra::widgets::SuperTextButton* btnLevelComplete = nullptr;
    zoltra::widgets::SuperTextButton* btnLevelNonComplete = nullptr;
    zoltra::widgets::SuperImage* imgLevelLocked = nullptr;
    zoltra::widgets::SuperLabel* lblLevelLockedCaption = nullptr;
    zoltra::widgets::SuperTextButton* btnSublevelComplete = nullptr;
    zoltra::widgets::SuperTextButton* btnSublevelNonComplete = nullptr;
    zoltra::widgets::SuperImage* imgSublevelLocked = nullptr;
    zoltra::widgets::SuperLabel* lblSublevelLockedCaption = nullptr;
    zoltra::widgets::SuperImage* imgSublevelStarComplete = nullptr;
    zoltra::widgets::SuperImage* imgSublevelStarNonComplete = nullptr;
    zoltra::widgets::SuperImage* imgSublevelBoss = nullptr;
    zoltra::widgets::SuperImage* imgSublevelBossMax = nullptr;
    zoltra::widgets::SuperImage* imgStarBase = nullptr;
    zoltra::widgets::SuperImage* imgStarFill = nullptr;
    zoltra::widgets::SuperImage* imgKeyBase = nullptr;
    zoltra::widgets::SuperImage* imgDoorBase = nullptr;
    zoltra::widgets::SuperImage* imgGotRoyalBase = nullptr;
    zoltra::widgets::SuperImage* imgGotRoyalSublevelBase = nullptr;
    zoltra::widgets::SuperImage* imgFrameBase = nullptr;
    zoltra::widgets::SuperLabel* lblKeyBase = nullptr;
    zoltra::widgets::SuperLabel* lblDoorBase = nullptr;
    User* player_ = nullptr;
    std::vector<LevelEntry*> levelEntriesBasic;
    std::vector<Pair> stars;
    std::vector<Pair> bosses;
    // The shared widgets.
    zoltra::widgets::SuperLabel* lblClickWorld = nullptr;
    zoltra::widgets::SuperImage* imgClickWorldBg = nullptr;
    zoltra::widgets::SuperGroup* groupPreview = nullptr;
    zoltra::widgets::SuperParticles* partWorldPreview = nullptr;
    zoltra::widgets::SuperImage* imgTrackerOver = nullptr;

    std::vector<std::unique_ptr<LevelEntry>> worlds_;
    std::vector<std::unique_ptr<SublevelEntry>> levels_;
    std::vector<platform::scene::Group*> levelGroups_;
    platform::scene::Group* worldRow_ = nullptr;
    float previewX_ = 300, previewY_ = 240;
    platform::Logger log_{"WorldMap"};
};

} // namespace tessaria6::scenes::map
