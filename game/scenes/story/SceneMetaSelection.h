#pragma once
// The mode selection, after the campaign: royal mode (the world map and its levels) or the pit
// (Hulda's arena, board 100), each a large button with its title and description, beside the
// player's pit victories. Every entry saves the mode selection as the profile's place, so that
// the main menu's play comes back here. The back button leads to the main menu.
//
// Royal mode clicked with left Shift and D held opens the story launcher instead, in a build
// that allows cheats.

#include "game/scenes/SuperSceneQyr.h"

#include <string>

namespace zoltra::widgets {
class SuperLabel;
class SuperParticles;
class SuperImageButton;
} // namespace zoltra::widgets

namespace tessaria6::scenes {

class SceneMetaSelection : public SuperSceneQyr {
public:
    static constexpr std::string_view MUSIC_NAME = "modeselection";
    static constexpr std::string_view CHOICE_SOUND = "open";
    // Where the descriptions start and how far they slide in.
    static constexpr float DESC_X = 155, ROYAL_DESC_Y = 711, PIT_DESC_Y = 331, DESC_SLIDE = 90, DESC_SECONDS = 0.7f;

    explicit SceneMetaSelection(zoltra::app::JynApplicationListener& listener);

    void onInit(const std::any&) override { setUpOnce(); }
    void onRun() override;
    void update();
    void gotoRoyal();
    void gotoPit();
    void gotoMainMenu();

    // Whether the launcher's keys are held now (and the build allows it).
    bool launcherKeysHeld() const;
    std::string getPitVictoriesText() const;

private:
    void setup() override;
    void hover(zoltra::widgets::SuperImageButton& button, zoltra::widgets::SuperLabel& title,
               zoltra::widgets::SuperParticles& effect);

    zoltra::widgets::SuperImageButton* btnRoyal = nullptr;
    zoltra::widgets::SuperImageButton* btnPit = nullptr;
    zoltra::widgets::SuperParticles* partHover1 = nullptr;
    zoltra::widgets::SuperParticles* partHover2 = nullptr;
    zoltra::widgets::SuperLabel* lblRoyal = nullptr;
    zoltra::widgets::SuperLabel* lblPit = nullptr;
    zoltra::widgets::SuperLabel* lblRoyalDesc = nullptr;
    zoltra::widgets::SuperLabel* lblPitDesc = nullptr;
    zoltra::widgets::SuperLabel* lblPitVictories = nullptr;
};

} // namespace tessaria6::scenes
