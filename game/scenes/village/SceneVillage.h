#pragma once
// The power chamber: one row per offered power (its icon and a power meter with a buy button),
// the coins, a first-visit tutorial and a hint, and the exits. Its rules live in PowerChamber
// (game/scenes/village/PowerChamber.h) and, for the village's static side (the upgrade table and
// the power effects the boards read), in VillageRules (game/VillageRules.h), from which the scene
// derives; the scene draws them. Input: the run's SceneArguments::village.nextScene, the scene
// that follows the chamber.

#include "game/VillageRules.h"
#include "game/scenes/SuperSceneQyr.h"
#include "platform/core/Log.h"

#include <memory>
#include <string_view>
#include <vector>

namespace zoltra::widgets {
class SuperGroup;
class SuperImage;
class SuperLabel;
class SuperParticles;
} // namespace zoltra::widgets

namespace zoltra::actors {
class ImagePartial;
}

namespace tessaria6 {
class User;
}

namespace tessaria6::scenes {

class MessageBoxExt;

class SceneVillage : public SuperSceneQyr, public VillageRules {
public:
    // The text a meter's price label shows while an animated climb to the last level is on its way.
    static constexpr std::string_view PLACEHOLDER = "";
    // The price key pattern, formatted with the level; its message is itself a pattern taking the
    // price (the last level's message takes nothing).
    static constexpr std::string_view PRICE_KEY = "village.price.%d";
    static constexpr std::string_view MUSIC_NAME = "village";
    static constexpr std::string_view LEVEL_UP_SOUND = "village-level-up";
    static constexpr std::string_view MAX_LEVEL_SOUND = "village-max-level";
    // Seconds of a meter's climb, and of the opening and the tutorial's entrance.
    static constexpr float METER_SECONDS = 0.3f;
    static constexpr float CURTAIN_WAIT = 2.6f, CURTAIN_FADE = 0.5f, TUTORIAL_WAIT = 3.1f;

    // The template widgets a meter is made of, by name; a meter finds its own parts by the same names.
    struct MeterNames {
        static constexpr std::string_view BASE = "imgMeterBase", THUMB = "imgMeterThumb",
                                          TRAVEL = "partMeterTravel", MAX = "partMeterMax",
                                          ARRIVAL = "partMeterArrival", STEP2 = "imgMeterStep2",
                                          STEP3 = "imgMeterStep3", STEP4 = "imgMeterStep4",
                                          GLOW = "imgMeterGlow", BUY = "btnMeterBuy", FRAME = "imgMeterFrame",
                                          DESCRIPTION = "lblMeterDescription", PRICE = "lblMeterPrice",
                                          LEVEL = "lblMeterLevel", FULL = "imgMeterFull", BADGE = "imgMeterMax",
                                          FILL = "imgMeterFill";
    };
    // The parts of one meter.
    struct MeterParts {
        zoltra::widgets::SuperImage* thumb = nullptr;
        zoltra::widgets::SuperParticles* travel = nullptr;
        zoltra::widgets::SuperParticles* max = nullptr;
        zoltra::widgets::SuperParticles* arrival = nullptr;
        platform::scene::Actor* steps[3] = {nullptr, nullptr, nullptr};
        platform::scene::Actor* glow = nullptr;
        platform::scene::Actor* buy = nullptr;
        platform::scene::Actor* frame = nullptr;
        zoltra::widgets::SuperLabel* description = nullptr;
        zoltra::widgets::SuperLabel* price = nullptr;
        zoltra::widgets::SuperLabel* level = nullptr;
        platform::scene::Actor* full = nullptr;
        platform::scene::Actor* badge = nullptr;
        zoltra::actors::ImagePartial* fill = nullptr;
    };

    explicit SceneVillage(zoltra::app::JynApplicationListener& listener);
    ~SceneVillage() override;

    void onInit(const std::any&) override;
    void onRun() override;

    void positionMeters();
    void updateUpgradeButtons();
    // Buys the next step of the meter's power; false when nothing was bought.
    bool upgradePower(const zoltra::widgets::SuperGroup& meter);
    void showTutorial();
    void hideTutorial();
    void showUpgradeHint();
    void startSequence();
    void confirmExit();
    bool isTavernAvailable() const;
    bool isAchievementPending() const;
    int meter2Index(const platform::scene::Actor& meter) const;
    void updateCoinsWidget(int coins);
    void updateThumb(int index, bool animate);
    void refreshMeters();

    // What the tests look at.
    zoltra::widgets::SuperGroup& getMeter(int index) const { return *meters[static_cast<std::size_t>(index)]; }
    zoltra::widgets::SuperImage& getIcon(int index) const { return *icons[static_cast<std::size_t>(index)]; }
    MeterParts partsOf(int index) const;
    zoltra::widgets::SuperLabel& getCoinsLabel() const { return *lblCoins; }
    zoltra::widgets::SuperGroup& getTutorial() const { return *groupTutorial; }
    zoltra::widgets::SuperGroup& getUpgradeHint() const { return *groupUpgradeHint; }
    MessageBoxExt* getMessageBox() const { return messageBox_.get(); }
    MessageBoxExt* noticeBox() override { return messageBox_.get(); }
    // The touch on a meter's buy button, as the button's listener makes it.
    bool touchBuy(int index);
    // Where the last exit went (empty before one).
    const std::string& getExitTarget() const { return exitTarget_; }

protected:
    // A copy of a template placed where the template stands and named as it is.
    virtual std::unique_ptr<platform::scene::Actor> meterWidget(const platform::scene::Actor& widget);

private:
    void setup() override;
    void createMeter(zoltra::widgets::SuperGroup& meter);
    void setMeterLevel(int index, int level, bool animate, const MeterParts& parts);
    void completeLevel(int index, int level, const MeterParts& parts);
    void developerCoins();
    User* user() const;

    zoltra::widgets::SuperImage* imgCoinBase = nullptr;
    zoltra::widgets::SuperLabel* lblCoins = nullptr;
    zoltra::widgets::SuperImage* imgBlack = nullptr;
    zoltra::widgets::SuperImage* imgBlack2 = nullptr;
    zoltra::widgets::SuperLabel* lblStart = nullptr;
    zoltra::widgets::SuperGroup* groupTutorial = nullptr;
    zoltra::widgets::SuperGroup* groupUpgradeHint = nullptr;
    std::vector<zoltra::widgets::SuperImage*> icons;
    std::vector<zoltra::widgets::SuperGroup*> meters;
    std::unique_ptr<MessageBoxExt> messageBox_;
    bool keysAttached_ = false;
    bool leaving_ = false;
    std::string exitTarget_;
    platform::Logger log_{"SceneVillage"};
};

} // namespace tessaria6::scenes
