#pragma once
// The window that closes a won level (registered as BoardUI::ComponentType::VICTORY): the level's
// figures, its time with a crown and a blinking record label when the player earned a royal time,
// and a small reward game of three slots of which the player picks one. A winning pick pays
// PICK_COINS into the profile. Continue and retry end the window through the session's callbacks.
//
// The first pick a profile ever makes wins; later picks win when a draw of the game's random
// source is above LOSING_DRAW. The profile remembers the first pick (its played-slot flag), and a
// pick that changed the profile runs the save callback, once.
//
// The dimming backdrop belongs to the interface stage it dims: a window built again over the same
// stage takes it up again.

#include "game/scenes/ui/hud/Component.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/SuperTextButton.h"
#include "framework/widgets/actors/Overlay.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tessaria6 {
class User;
}

namespace tessaria6::scenes::ui {

class ComponentVictoryWindow : public Component {
public:
    using Callback = std::function<void()>;

    static constexpr int SLOT_COUNT = 3;
    static constexpr int PICK_COINS = 300;
    // A later pick loses on a draw at or below this.
    static constexpr float LOSING_DRAW = 0.3f;
    static constexpr float BACKDROP_ALPHA = 0.65f;
    static constexpr std::string_view OVERLAY_NAME = "overlayVictory";

    // What the session hands over at the end of a won level. The counts are the level's own
    // (the running totals less those the profile held before the level); times are whole
    // seconds, a record of -1 meaning none.
    struct Figures {
        int level = 0;    // chapter number, from 1
        int sublevel = 0; // level in the chapter, from 1
        int plays = 0;
        int chains = 0;
        int cells = 0; // conquered cells: the scales laid to rest
        int cascades = 0;
        int combos = 0; // the performance figure
        std::int64_t currentTime = 0;
        std::int64_t firstTime = -1;
        std::int64_t royalTime = -1;
        bool gotRoyal = false; // a royal time was earned in this level
        int bonusCoins = 0;
        int achievements = 0; // new achievements unlocked by the level
    };

    explicit ComponentVictoryWindow(BoardUI& ui);

    void show() override { Component::show(); }
    // Fills and opens the window. `onSaveChanges` is run after a pick that changed `player` (the
    // level's working profile, which must outlive the window's opening). `buttons`: continue
    // first, retry second; a missing or empty entry leaves that button shown but inert.
    virtual void show(int level, int sublevel, int plays, int chains, int cells, int cascades, int combos,
                      std::int64_t currentTime, std::int64_t firstTime, std::int64_t royalTime, bool gotRoyal,
                      int bonusCoins, int achievements, Callback onSaveChanges, User& player,
                      std::vector<Callback> buttons);
    virtual void show(const Figures& figures, Callback onSaveChanges, User& player, std::vector<Callback> buttons);
    // Closes the window with its backdrop and effects.
    void hide() override;

    // Whether a pick wins: always the first a profile makes, later ones on a draw above LOSING_DRAW.
    static bool pickWins(bool alreadyPlayedSlot, float draw) { return !alreadyPlayedSlot || draw > LOSING_DRAW; }

    // The reward game, slot 0..2: one pick per opening.
    virtual void pickSlot(int slot);
    virtual void enterSlot(int slot);
    virtual void exitSlot(int slot);

    const Figures& getFigures() const { return figures; }
    bool isSlotPicked() const { return picked; }
    zoltra::widgets::SuperGroup& getGroup() const { return *group; }
    zoltra::actors::Overlay& getOverlay() const { return *overlay; }
    zoltra::widgets::SuperTextButton& getOK() const { return *btnOK; }
    zoltra::widgets::SuperTextButton& getRetry() const { return *btnRetry; }
    zoltra::widgets::SuperGroup& getSlotGroup() const { return *groupVictorySlot; }
    // The clones of one slot, index 0..2.
    zoltra::widgets::SuperImage& getSlot(int slot) const { return *imgSlot.at(static_cast<std::size_t>(slot)); }
    zoltra::widgets::SuperImage& getSlotCoins(int slot) const {
        return *imgSlotCoins.at(static_cast<std::size_t>(slot));
    }
    zoltra::widgets::SuperImage& getSlotEmpty(int slot) const {
        return *imgSlotEmpty.at(static_cast<std::size_t>(slot));
    }
    zoltra::widgets::SuperImage& getSlotHighlight(int slot) const {
        return *imgSlotHL.at(static_cast<std::size_t>(slot));
    }
    zoltra::widgets::SuperImage& getSlotOver(int slot) const { return *imgSlotOver.at(static_cast<std::size_t>(slot)); }
    zoltra::widgets::SuperLabel& getPlays() const { return *lblPlays; }
    zoltra::widgets::SuperLabel& getScales() const { return *lblScales; }
    zoltra::widgets::SuperLabel& getChains() const { return *lblChains; }
    zoltra::widgets::SuperLabel& getScore() const { return *lblNewScore; }
    zoltra::widgets::SuperLabel& getPerformance() const { return *lblPerformance; }
    zoltra::widgets::SuperLabel& getCoins() const { return *lblNewCoins; }
    zoltra::widgets::SuperLabel& getYourTime() const { return *lblYourTime; }
    zoltra::widgets::SuperLabel& getTitle() const { return *lblVictoryTitle; }
    zoltra::widgets::SuperLabel& getRecordLabel() const { return *lblNewBestTimeRecord; }
    zoltra::widgets::SuperImage& getCrown() const { return *imgTimeCrownVictory; }
    zoltra::widgets::SuperImage& getRoyalEmblem() const { return *imgVictoryGotRoyal; }
    zoltra::widgets::SuperLabel& getPickCoins() const { return *lblVictoryPickCoins; }
    zoltra::widgets::SuperLabel& getSlotCaption() const { return *lblSlotReference; }

private:
    void showFigures();
    void buildSlots();
    void showTime();
    void wireButton(zoltra::widgets::SuperTextButton& button, const std::vector<Callback>& buttons, std::size_t index);
    void open();
    std::string number(int value) const;
    // Shows the figure in its cell, drawn smaller when it is wider (a count at its largest value
    // has ten digits).
    void showNumber(zoltra::widgets::SuperLabel& label, int value) const;

    platform::scene::Stage* stage;
    zoltra::widgets::SuperGroup* group;
    zoltra::widgets::SuperLabel* lblVictoryTitle;
    zoltra::widgets::SuperLabel* lblPlays;
    zoltra::widgets::SuperLabel* lblScales;
    zoltra::widgets::SuperLabel* lblChains;
    zoltra::widgets::SuperLabel* lblNewScore;
    zoltra::widgets::SuperLabel* lblPerformance;
    zoltra::widgets::SuperLabel* lblNewCoins;
    zoltra::widgets::SuperLabel* lblYourTime;
    zoltra::widgets::SuperLabel* lblNewBestTimeRecord;
    zoltra::widgets::SuperLabel* lblSlotReference;
    zoltra::widgets::SuperImage* imgTimeCrownVictory;
    zoltra::widgets::SuperImage* imgVictoryGotRoyal;
    zoltra::widgets::SuperParticles* partVictoryGotRoyal;
    zoltra::widgets::SuperParticles* partVictoryWindow;
    zoltra::widgets::SuperLabel* lblVictoryPickCoins;
    zoltra::widgets::SuperTextButton* btnOK;
    zoltra::widgets::SuperTextButton* btnRetry;
    zoltra::widgets::SuperGroup* groupVictorySlot;
    zoltra::widgets::SuperImage* imgSlotBase;
    zoltra::widgets::SuperImage* imgSlotCoinsBase;
    zoltra::widgets::SuperImage* imgSlotEmptyBase;
    zoltra::widgets::SuperImage* imgSlotHLBase;
    zoltra::widgets::SuperImage* imgSlotOverBase;
    zoltra::widgets::SuperParticles* partVictorySlotCoinsBase;
    zoltra::actors::Overlay* overlay = nullptr;

    std::vector<zoltra::widgets::SuperImage*> imgSlot;
    std::vector<zoltra::widgets::SuperImage*> imgSlotCoins;
    std::vector<zoltra::widgets::SuperImage*> imgSlotEmpty;
    std::vector<zoltra::widgets::SuperImage*> imgSlotHL;
    std::vector<zoltra::widgets::SuperImage*> imgSlotOver;
    std::vector<zoltra::widgets::SuperParticles*> partSlotCoins;

    Figures figures;
    bool alreadyPlayedSlot = false;
    bool picked = false;
    Callback onSaveChanges;
    User* player = nullptr;
};

} // namespace tessaria6::scenes::ui
