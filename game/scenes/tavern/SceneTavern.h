#pragma once
// The tavern's betting game on screen: the bet panel, the table of three rows (a fruit reel and
// three face-down cards each), the pot by the coin bag, the summary window and the rules panel.
// The rules themselves (modifiers, draws, the reel order, the payout) are TavernGame's.
//
// Entering saves the cleared victory count at once; leaving pays out and saves once per visit.
// A payout whose save fails is taken back and the tavern stays on its summary, the failed save
// told in the tavern's message box (SaveNotice), so that leaving can be tried again; the box also
// offers to leave without the payout, so that a folder that stays unwritable cannot keep the
// player in the tavern. Closed before any bet, there is no payout: the box says that leaving
// was not saved, and offers the same two ways. A reel shows 20 fruits per second of game time,
// whatever the frame rate. A losing card's shake always ends where the first shake of the table
// began.

#include "game/scenes/SuperSceneQyr.h"
#include "game/scenes/tavern/TavernGame.h"
#include "platform/core/Log.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zoltra::widgets {
class SuperGroup;
class SuperImage;
class SuperLabel;
class SuperTextButton;
} // namespace zoltra::widgets

namespace tessaria6::scenes {

class MessageBoxExt;

class SceneTavern : public SuperSceneQyr, public TavernGame {
public:
    static constexpr std::string_view MUSIC_NAME = "tavern";
    // Seconds a reel shows each fruit.
    static constexpr float REEL_STEP = 0.05f;
    // The game table's own rules and exit buttons, shown with the table only: the bet panel
    // has its own pair.
    static constexpr std::array<std::string_view, 3> TABLE_BUTTONS{"btnShowInfo", "lblShowInfo", "btnExit"};

    // What a reel or a card yields when the player picks it.
    class ModifierProvider {
    public:
        virtual ~ModifierProvider() = default;
        virtual BetModifier getSelectedModifier() const = 0;
        virtual bool isRewardingMultipleInstances() const = 0;
        virtual bool isSelected() const = 0;
        virtual void setPosition(float x, float y) = 0;
        virtual void start() = 0;
        // Picks it as a click would (also used by scripted play).
        virtual void select() = 0;
        virtual float getX() const = 0;
        virtual float getY() const = 0;
        // The face shown once picked, and the badge of what the pick did (null for a reel).
        virtual const platform::scene::Actor* getFace() const { return nullptr; }
        virtual const platform::scene::Actor* getResultBadge() const { return nullptr; }
    };
    class Slot;
    class Card;
    class GameTableRow;

    explicit SceneTavern(zoltra::app::JynApplicationListener& listener);
    ~SceneTavern() override;

    void onInit(const std::any&) override { setUpOnce(); }
    void onRun() override;

    void startPuzzle();
    void startSlots();
    void startWithBet(int bet);
    int getOutcome() const { return visit_.game.getOutcome(); }
    bool allRowsExhausted() const;
    void endMinigame();
    void cancelEndMinigame();
    void gotoNextScene();

    std::string getDescription(BetModifier m) const;
    std::string getPickDescription(BetModifier m) const;
    std::string getCardEffectText(BetModifier m) const;
    static std::string_view getCardResultImage(BetModifier m);

    // For scripted play and tests: the rows as dealt, and the state of the visit.
    // Every reel and card on the table: rows in order, each row's providers in its list order.
    std::vector<ModifierProvider*> getProviders() const;
    // What a card yields once turned, face down or not; NONE for a reel.
    static BetModifier faceOf(const ModifierProvider& provider);
    // The stage root's place, which a shake must give back.
    float rootX() const;
    float rootY() const;
    const TavernGame::Game& getGame() const { return visit_.game; }
    bool isSummaryShown() const;
    bool isBetPanelShown() const;
    // The tavern's box, where a failed save is told; none before the first.
    MessageBoxExt* getMessageBox() const { return messageBox_.get(); }
    MessageBoxExt* noticeBox() override { return messageBox(); }

private:
    void setup() override;
    void setupLegend();
    void startThumbs();
    void markThumbAsSelected(const Card& card);
    void showThumbHint(zoltra::widgets::SuperImage& thumb);
    void hideThumbHint();
    void openRules();
    void showGreeny();
    void flyBet(zoltra::widgets::SuperTextButton& button, int amount);
    void ensureNotAllWin(std::vector<std::unique_ptr<GameTableRow>>& rows);
    void onPick(ModifierProvider& provider);
    void onFruitPicked(Slot& slot, SlotValue value);
    void announceMatch(int earlier);
    void shake();
    void showFloatingActor(platform::scene::Actor& actor, float x, float y);
    std::string format(std::string_view key, int value) const;
    User* activeUser() const;
    MessageBoxExt* messageBox();
    // Leaves the visit towards the scene it was entered for: with the payout, saved, or without.
    void leaveTavern(bool paid);

    Visit visit_;
    std::vector<std::unique_ptr<GameTableRow>> gameTableRows;
    std::vector<platform::scene::Actor*> slotPickImages;
    std::vector<zoltra::widgets::SuperImage*> cardImages;
    std::vector<zoltra::widgets::SuperTextButton*> btnBets;
    zoltra::widgets::SuperGroup* display = nullptr;
    platform::scene::Actor* overlay = nullptr;
    platform::scene::Actor* overlayMatch = nullptr;
    bool summaryOpen_ = false;
    // Where the stage root stood before the running shake began; set while one runs.
    bool shaking_ = false;
    float shakeX_ = 0, shakeY_ = 0;
    std::unique_ptr<MessageBoxExt> messageBox_;
    platform::Logger log_{"SceneTavern"};
};

} // namespace tessaria6::scenes
