#pragma once
// The achievements gallery's body: the 16 achievements in a 4 x 4 grid, each slot showing its
// picture once the active profile holds it and an empty medallion until then; the banner and the
// reveal of the achievements won since the last visit (after which the pending list is cleared
// and every profile saved, once); the description of the slot under the pointer; the fires and
// the closing line once all 16 are held; and the two buttons that leave for the scene the caller
// named. The scene `SceneAchievements` shows it and lends it the game through a MapHost.
//
// Widgets are bound by the names below in the default stage; a missing one stops the set-up with
// an error naming it. The gallery leaves only by its buttons. Left with no scene named by the
// caller, it goes to the world map.
//
// Timeline of a banner, from the visit's start: 0 s banner sound, overlay up, bursts, the
// congratulation line fades in; 2 s the new-achievement line fades in and the sweep crosses;
// 4 s both lines fade out; 5.5 s the reveal starts (fills of 100 steps of at least 8 ms each),
// the overlay fades out over 1 s.

#include "game/scenes/map/MapHost.h"
#include "platform/core/Log.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zoltra::widgets {
class SuperGroup;
class SuperImage;
class SuperImageButton;
class SuperLabel;
class SuperParticles;
class SuperTextButton;
} // namespace zoltra::widgets
namespace zoltra::actors {
class ImagePartial;
}

namespace tessaria6::scenes::map {

class AchievementsGallery {
public:
    static constexpr int MAX_ACH = 16;

    // --- widget names of the stage layout ------------------------------------------------------------
    static constexpr std::string_view LEAVE_TEXT_BUTTON_NAME = "txtbtnLeave";
    static constexpr std::string_view LEAVE_IMAGE_BUTTON_NAME = "imgbtnLeave";
    static constexpr std::string_view DECORATION_NAME_FORMAT = "imgDecoration{}";
    static constexpr int DECORATIONS = 5;
    static constexpr std::string_view FIRE_1_NAME = "partFire1";
    static constexpr std::string_view FIRE_2_NAME = "partFire2";
    static constexpr std::string_view ALL_DONE_NAME = "groupAllDone";
    static constexpr std::string_view REVEAL_TEMPLATE_NAME = "partRevealBase";
    static constexpr std::string_view ACHIEVEMENT_NAME_FORMAT = "imgAch{}";
    static constexpr std::string_view EMPTY_NAME_FORMAT = "imgEmpty{}";
    static constexpr std::string_view FRONT_PICTURE_NAME = "imgTrophy";
    static constexpr std::string_view FRONT_LABEL_NAME = "lblGalleryTitle";

    // --- message keys ----------------------------------------------------------------------------------
    static constexpr std::string_view KEY_ONE_NEW = "achievements.new.one";
    static constexpr std::string_view KEY_SEVERAL_NEW = "achievements.new.several";

    // --- sounds and music (file names without extension) -----------------------------------------
    static constexpr std::string_view MUSIC_NAME = "achievements";
    static constexpr std::string_view BANNER_SOUND = "achievements-banner";
    static constexpr std::string_view SWEEP_SOUND = "achievements-sweep";
    static constexpr std::string_view REVEAL_SOUND = "achievements-reveal";

    explicit AchievementsGallery(MapHost& host);
    ~AchievementsGallery();
    AchievementsGallery(const AchievementsGallery&) = delete;
    AchievementsGallery& operator=(const AchievementsGallery&) = delete;

    // Once: binds the widgets and builds the slots' reveal parts.
    void setup();
    // Every visit.
    void onRun();
    // Every frame, before the stages are stepped: the sparks follow their fill fronts.
    void followSparks();

    void layoutAchievements();
    void checkNewReleases();
    void releaseAchievements(const std::vector<int>& list);
    void revealAchievements(const std::vector<int>& list);
    void revealAchievement(int slot);
    void lightFires();
    void showDescription(int slot);
    void exitDescription();
    // The active profile holds the slot's achievement as pending.
    bool gotAchievement(int slot) const;
    // The active profile holds the slot's achievement.
    bool hasAchievementReleased(int slot) const;
    void gotoNextScene();

    // --- what a test reads -------------------------------------------------------------------------------
    zoltra::widgets::SuperImage& getAchievementPicture(int slot) const { return *imgAch[static_cast<std::size_t>(slot)]; }
    zoltra::widgets::SuperImage& getEmptyPicture(int slot) const { return *imgEmpty[static_cast<std::size_t>(slot)]; }
    zoltra::actors::ImagePartial& getPartial(int slot) const { return *imgAchPartial[static_cast<std::size_t>(slot)]; }
    zoltra::widgets::SuperParticles& getSparks(int slot) const { return *partReveal[static_cast<std::size_t>(slot)]; }
    zoltra::widgets::SuperImage& getOverlay() const { return *imgOverlay; }
    zoltra::widgets::SuperLabel& getBanner() const { return *lblNewAchievement; }
    zoltra::widgets::SuperLabel& getCongratulation() const { return *lblNewAchievementCongrats; }
    zoltra::widgets::SuperGroup& getDescriptionPanel() const { return *groupAchievementDescription; }
    zoltra::widgets::SuperLabel& getDescriptionText() const { return *lblAchievementDescription; }
    zoltra::widgets::SuperParticles& getFire(int i) const { return i == 0 ? *partFire1 : *partFire2; }
    platform::scene::Actor& getAllDone() const { return *allDone_; }
    const std::vector<int>& getNewAchievements() const { return newAchievements; }
    int getRevealStep(int slot) const { return pct_[static_cast<std::size_t>(slot)]; }

private:
    class LeaveListener;
    class HoverListener;

    template <class T> T& bind(std::string_view name) const;
    User* player() const { return host_.getPlayer(); }
    void startReveal(const std::vector<int>& list);

    MapHost& host_;
    std::vector<zoltra::widgets::SuperImage*> imgAch;
    std::vector<zoltra::widgets::SuperImage*> imgEmpty;
    std::vector<zoltra::actors::ImagePartial*> imgAchPartial;
    std::vector<zoltra::widgets::SuperParticles*> partReveal;
    zoltra::widgets::SuperImage* imgOverlay = nullptr;
    zoltra::widgets::SuperParticles* partNewAch1 = nullptr;
    zoltra::widgets::SuperParticles* partNewAch2 = nullptr;
    zoltra::widgets::SuperLabel* lblNewAchievement = nullptr;
    zoltra::widgets::SuperLabel* lblNewAchievementCongrats = nullptr;
    zoltra::widgets::SuperParticles* partHz = nullptr;
    zoltra::widgets::SuperGroup* groupAchievementDescription = nullptr;
    zoltra::widgets::SuperImage* imgAchievementDescription = nullptr;
    zoltra::widgets::SuperLabel* lblAchievementDescription = nullptr;
    std::map<int, std::string> descriptions;
    std::vector<int> newAchievements;
    // Each reveal's own step counter, 0 to 100, and whether its sparks follow its fill.
    std::array<int, MAX_ACH> pct_{};
    std::array<bool, MAX_ACH> sparksBound_{};
    zoltra::widgets::SuperParticles* partFire1 = nullptr;
    zoltra::widgets::SuperParticles* partFire2 = nullptr;
    platform::scene::Actor* allDone_ = nullptr;
    platform::Logger log_{"AchievementsGallery"};
};

} // namespace tessaria6::scenes::map
