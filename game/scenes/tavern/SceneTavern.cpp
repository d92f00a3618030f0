/*
 * Runs a wagering table on which the player stakes coins, stops three fruit reels and turns over
 * nine cards, and may cash in the pot at any point. setup() binds the fixed widgets and must come
 * before onRun(), which enters the visit and shows the bet panel through startPuzzle() and
 * startSlots(). A bet leads to startWithBet(), which deals the rows; each pick then passes from
 * select() through onPick() into visit_.game, whose outcome is shown as the pot. endMinigame()
 * merely displays the sums, and coins are settled in leaveTavern(). Picks, stake and the left
 * state live in visit_, while the reels and cards keep raw pointers to actors owned by the stage
 * groups.
 */
#include "game/scenes/tavern/SceneTavern.h"

#include "framework/app/GameHub.h"
#include "framework/app/assets/AssetTypeCustom.h"
#include "framework/app/assets/ResourceLayout.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperImageButton.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/SuperTextButton.h"
#include "game/GameServices.h"
#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/scenes/MessageBoxExt.h"
#include "game/scenes/SaveNotice.h"
#include "game/scenes/ui/UIClickListener.h"
#include "game/scenes/ui/UIListener.h"
#include "platform/core/Error.h"
#include "platform/core/Format.h"
#include "platform/scene/Actions.h"
#include "platform/gfx/Align.h"
#include "platform/scene/Interpolation.h"

#include <algorithm>

namespace tessaria6::scenes {

using platform::scene::Actions;
using platform::scene::Actor;
using platform::scene::Touchable;
using zoltra::widgets::SuperGroup;
using zoltra::widgets::SuperImage;
using zoltra::widgets::SuperLabel;
using zoltra::widgets::SuperParticles;
using zoltra::widgets::SuperTextButton;
using zoltra::widgets::SuperWidget;

namespace {

// The first four keys name patterns that go through format() with one number; the save messages
// are read as they stand.
constexpr std::string_view KEY_COINS = "tavern.coins";
constexpr std::string_view KEY_LEGEND = "tavern.legendLine";
constexpr std::string_view KEY_PICK = "tavern.pickLine";
constexpr std::string_view KEY_MATCH = "tavern.matchReward";
constexpr std::string_view KEY_SAVE_FAILED = "tavern.saveFailed";
// A visit left before any bet has no payout to take back: only leaving was not saved.
constexpr std::string_view KEY_LEAVE_SAVE_FAILED = "tavern.leaveSaveFailed";
// The caption of the failed payout's way out of the tavern.
constexpr std::string_view KEY_LEAVE_UNTAKEN = "tavern.leaveUntaken";

constexpr std::string_view SOUND_CLICK = "click";
constexpr std::string_view SOUND_FLY = "fly";
constexpr std::string_view SOUND_STOP = "goal";
constexpr std::string_view SOUND_WIN = "conquer";
constexpr std::string_view SOUND_WIN_2 = "coin";
constexpr std::string_view SOUND_LOSE = "cancel";
constexpr std::string_view SOUND_MATCH = "cascade";
constexpr std::string_view SOUND_SUMMARY = "open";

// The pot is written in black, so flyBet() fades the flying stake to this colour before it lands
// there. Red and green tell a losing summary from the others, and dark grey marks a losing card
// after its turn.
const platform::gfx::Color BLACK{0, 0, 0, 1};
const platform::gfx::Color RED{0.886f, 0.231f, 0.231f, 1};
const platform::gfx::Color FOREST_GREEN{0.3f, 0.78f, 0.3f, 1};
const platform::gfx::Color DARK_GREY{0.247f, 0.247f, 0.247f, 1};

// The clone belongs to the group, and the reference lasts only as long as the group keeps it. It
// starts hidden and without actions, so a template's own state or running animation does not show
// on the table before the caller asks for it.
template <class T> T& cloneInto(SuperGroup& into, const T& templ) {
    T& made = into.addActor(templ.superCloneKind());
    made.setVisible(false);
    made.clearActions();
    return made;
}

// Pointer over and away from a thumbnail: any pointer leaving hides the hint.
class HoverListener : public ui::UIListener {
public:
    HoverListener(std::function<void()> onEnter, std::function<void()> onExit)
        : onEnter_(std::move(onEnter)), onExit_(std::move(onExit)) {}
    void enter(platform::scene::InputEvent&, float, float, int, Actor*) override { onEnter_(); }
    void exit(platform::scene::InputEvent&, float, float, int, Actor*) override { onExit_(); }

private:
    std::function<void()> onEnter_, onExit_;
};

// Removing the earlier listeners first matters for buttons that are bound again on each
// startSlots(): otherwise one press could run the action of an earlier table as well.
void onPress(Actor& actor, std::function<void()> action) {
    ui::UIListener::removeListeners(actor);
    actor.addListener(std::make_unique<ui::UIPressListener>(std::move(action)));
}

// Resetting before starting lets the same effect be fired again from its beginning at a new place.
// It also comes to the front, so a caller that wants something above it must raise that
// afterwards.
void burst(SuperParticles& p, float x, float y) {
    p.setPosition(x, y);
    p.reset();
    p.start();
    p.setVisible(true);
    p.toFront();
}

} // namespace

// --- the reel ---------------------------------------------------------------------------------------------

class SceneTavern::Slot : public ModifierProvider {
public:
    // Clones the reel's widgets into the shared container and leaves them hidden until start() and
    // the first tick. The order of cloning is also the order of drawing, which puts the fruit
    // pictures above the background.
    Slot(SceneTavern& scene, SuperGroup& container) : scene_(scene) {
        frame_ = &cloneInto(container, scene.w<SuperImage>("imgSlotSelect"));
        bg_ = &cloneInto(container, scene.w<SuperImage>("imgSlotSelectBg"));
        // The reel's content comes from the game's random stream, not from the display stream that
        // drives the cosmetic effects.
        for (const SlotValue& v : newReel(scene.game().getRandom().game)) {
            SuperImage& image = cloneInto(container, scene.w<SuperImage>(v.getImageName()));
            image.setScale(0.6f);
            entries_.push_back({v, &image});
        }
        result_ = &cloneInto(container, scene.w<SuperLabel>("lblSlotResult"));
        pickHL_ = &cloneInto(container, scene.w<SuperImage>("imgPickHL"));
        pickHL_->setTouchable(Touchable::disabled);
        bubble_ = &cloneInto(container, scene.w<SuperParticles>("partBubble"));
        bubble_->setTouchable(Touchable::disabled);
        winHL_ = &cloneInto(container, scene.w<SuperParticles>("partWinHL"));
        for (std::string_view name : {"partFlyToBag1", "partFlyToBag2", "partFlyToBag3"})
            fly_.push_back(&cloneInto(container, scene.w<SuperParticles>(name)));
        ui::UIClickListener::replaceListeners(*frame_, [this] { select(); });
        // One fruit per step of game time: the wait is measured in the frames' own deltas.
        const Actions a = scene.getDefaultStage()->actions();
        // The loop hangs on the container, not on the reel's own actors, and captures this reel.
        // It therefore has to be cleared from the container before the reel is destroyed, as
        // startPuzzle() and startWithBet() do. The three reels of a table add one loop each.
        container.addAction(a.forever(platform::scene::ActionPtr(
            a.sequence(a.run([this] { nextSlot(); }), a.delay(REEL_STEP)))));
    }

    // While the reel still turns selectedEntry_ is -1, so NONE is reported and the list is not
    // indexed.
    BetModifier getSelectedModifier() const override {
        return selectedEntry_ < 0 ? BetModifier::NONE : entries_[static_cast<std::size_t>(selectedEntry_)].value.getModifier();
    }
    bool isRewardingMultipleInstances() const override { return true; }
    bool isSelected() const override { return selected_; }
    float getX() const override { return frame_->getX(); }
    float getY() const override { return frame_->getY(); }

    // The frame's corner is the reel's position; background and pictures sit at fixed offsets from
    // it. With the frame at (575, 762) the fruit is drawn at (644, 838). The pictures are hidden
    // here, and the next tick of nextSlot() shows one again.
    void setPosition(float x, float y) override {
        frame_->setPosition(x, y);
        bg_->setPosition(x + 45, y + 51);
        for (Entry& e : entries_) {
            e.image->setPosition(x + 69, y + 76);
            e.image->setVisible(false);
        }
        bubble_->setPosition(x + frame_->getWidth() / 2 - 15, y + frame_->getHeight() / 2 - 50);
    }

    // Setting selectedEntry_ back to -1 is what lets nextSlot() advance again; the frame is made
    // touchable because it is the click target that stops the reel.
    void start() override {
        currentEntry_ = 0;
        selectedEntry_ = -1;
        selected_ = false;
        bg_->setVisible(true);
        frame_->clearActions();
        frame_->setAlpha(1);
        frame_->setTouchable(Touchable::enabled);
        frame_->setVisible(true);
        frame_->toFront();
    }

    // Stops the reel on the fruit currently shown and hands it to the scene. The selected_ check
    // keeps a second call from counting the same reel twice, and selectedEntry_ must be set before
    // the scene is told, because both getSelectedModifier() and pictureOf() read it.
    void select() override {
        if (selected_) return;
        scene_.playSound(SOUND_STOP);
        selectedEntry_ = currentEntry_;
        selected_ = true;
        frame_->setTouchable(Touchable::disabled);
        frame_->setVisible(false);
        const float x = frame_->getX(), y = frame_->getY();
        burst(*bubble_, bubble_->getX(), bubble_->getY());
        // This effect plays at a fixed point beside the pot label, unlike the bubble, which plays
        // on the reel itself.
        burst(*winHL_, 420, 725);
        const Actions a = scene_.getDefaultStage()->actions();
        pickHL_->setOrigin(pickHL_->getWidth() / 2, pickHL_->getHeight() / 2);
        pickHL_->setPosition(x + 5, y + 10);
        pickHL_->clearActions();
        pickHL_->setAlpha(1);
        pickHL_->setRotation(0);
        pickHL_->setVisible(true);
        // The turn takes 1.5 s while scaling and fading take 0.5 + 0.5 + 0.3 = 1.3 s. The parallel
        // step ends with its longest part, so the coin sound comes at 1.5 s, when the highlight
        // has already vanished.
        pickHL_->addAction(a.sequence(
            a.parallel(a.rotateTo(360, 1.5f, platform::scene::Interpolation::sineOut),
                       a.sequence(a.scaleTo(1.5f, 1.5f, 0.5f), a.scaleTo(1, 1, 0.5f), a.alpha(0, 0.3f))),
            a.run([this] { scene_.playSound(SOUND_WIN_2); })));
        // The three effects start together at the reel and travel to the same point by the pot in
        // 2.3 s.
        for (SuperParticles* p : fly_) {
            burst(*p, x + 150, y + 120);
            p->addAction(a.moveTo(320, 725, 2.3f, platform::scene::Interpolation::pow2));
        }
        const SlotValue value = entries_[static_cast<std::size_t>(selectedEntry_)].value;
        result_->setAlignment(platform::gfx::Align::center);
        result_->setFontScale(0.7f);
        result_->setText(scene_.getPickDescription(value.getModifier()));
        scene_.showFloatingActor(*result_, x + 5, y + 120);
        // The scene is told last: if this was the final pick, the call opens the summary, which
        // must come to the front above everything raised here.
        scene_.onFruitPicked(*this, value);
    }

    // Valid only after the reel has stopped. The picture is found through selectedEntry_, and the
    // -1 of a turning reel would become a huge index in the cast.
    SuperImage& pictureOf(SlotValue) const { return *entries_[static_cast<std::size_t>(selectedEntry_)].image; }

private:
    // The image is owned by the container; the entry merely points at it.
    struct Entry {
        SlotValue value;
        SuperImage* image;
    };
    // Hides one fruit and shows the next, wrapping from the last entry to the first. The
    // container's loop keeps ticking after a pick, so the early return is what holds the chosen
    // fruit in place. The reel must not be empty, since its size is the divisor.
    void nextSlot() {
        if (selectedEntry_ > -1) return;
        entries_[static_cast<std::size_t>(currentEntry_)].image->setVisible(false);
        currentEntry_ = (currentEntry_ + 1) % static_cast<int>(entries_.size());
        entries_[static_cast<std::size_t>(currentEntry_)].image->setVisible(true);
    }

    SceneTavern& scene_;
    std::vector<Entry> entries_;
    int currentEntry_ = 0;
    // -1 means that the reel is still turning; otherwise it is the index of the chosen entry.
    int selectedEntry_ = -1;
    bool selected_ = false;
    // The container owns these widgets, so the pointers are valid until its children are cleared.
    SuperImage* frame_ = nullptr;
    SuperImage* bg_ = nullptr;
    SuperImage* pickHL_ = nullptr;
    SuperLabel* result_ = nullptr;
    SuperParticles* bubble_ = nullptr;
    SuperParticles* winHL_ = nullptr;
    std::vector<SuperParticles*> fly_;
};

// --- the card ---------------------------------------------------------------------------------------------

class SceneTavern::Card : public ModifierProvider {
public:
    // The result badge at this scale, its centre this high over the card's foot.
    static constexpr float BADGE_SCALE = 0.55f, BADGE_ABOVE_FOOT = 20;

    // Face and result badge are fixed at construction, so changing a card's value means building a
    // new card, as the scene's ensureNotAllWin() does. The value's modifier must be one that
    // getCardResultImage() knows, because an unknown one yields an empty widget name.
    Card(SceneTavern& scene, CardValue value, SuperGroup& container) : scene_(scene), value_(value) {
        front_ = &cloneInto(container, scene.w<SuperImage>(value.getImageName()));
        back_ = &cloneInto(container, scene.w<SuperImage>("imgCardBack"));
        winHL_ = &cloneInto(container, scene.w<SuperParticles>("partWinHL"));
        loseHL_ = &cloneInto(container, scene.w<SuperParticles>("partLoseHL"));
        result_ = &cloneInto(container, scene.w<SuperImage>(getCardResultImage(value.getModifier())));
        bagWin_ = &cloneInto(container, scene.w<SuperParticles>("partBagWin"));
        bagLose_ = &cloneInto(container, scene.w<SuperParticles>("partBagLose"));
        start();
        ui::UIClickListener::replaceListeners(*back_, [this] { select(); });
    }

    CardValue getCardValue() const { return value_; }
    // The visible back stands for "not turned yet": until then the card reports NONE. select()
    // must therefore swap face and back before it calls onPick(), or the pick would enter the game
    // as NONE.
    BetModifier getSelectedModifier() const override { return back_->isVisible() ? BetModifier::NONE : value_.getModifier(); }
    bool isRewardingMultipleInstances() const override { return false; }
    bool isSelected() const override { return selected_; }
    float getX() const override { return front_->getX(); }
    float getY() const override { return front_->getY(); }
    const Actor* getFace() const override { return front_; }
    const Actor* getResultBadge() const override { return result_; }
    // Only face and back are placed here. The effects and the badge take their positions from the
    // face when the card is turned.
    void setPosition(float x, float y) override {
        front_->setPosition(x, y);
        back_->setPosition(x, y);
    }
    void start() override {
        selected_ = false;
        front_->setVisible(false);
        back_->setVisible(true);
    }
    // Takes the card's widgets off the stage. The pointers must not be used afterwards, so the
    // position has to be read beforehand and the card itself dropped next.
    void remove() {
        for (Actor* a : std::initializer_list<Actor*>{front_, back_, winHL_, loseHL_, result_, bagWin_, bagLose_}) a->remove();
    }

    // Turns the card once, plays the winning or losing effects and then reports the pick. A card
    // that is already turned ignores further calls, so it cannot enter the game twice.
    void select() override {
        if (selected_) return;
        selected_ = true;
        front_->setVisible(true);
        back_->setVisible(false);
        const Actions a = scene_.getDefaultStage()->actions();
        front_->setOrigin(front_->getWidth() / 2, front_->getHeight() / 2);
        front_->clearActions();
        front_->setColor(platform::gfx::Color::WHITE);
        // The card swells and settles within 0.18 + 0.09 + 0.1 = 0.37 s, about its centre because
        // of the origin set above.
        front_->addAction(a.sequence(a.delay(0.18f), a.scaleTo(1.1f, 1.1f, 0.09f), a.scaleTo(1, 1, 0.1f)));
        const float x = front_->getX(), y = front_->getY();
        if (value_.wins()) {
            burst(*winHL_, x + 100, y + 90);
            burst(*bagWin_, 280, 725);
            scene_.playSound(SOUND_WIN);
            scene_.playSound(SOUND_WIN_2);
        } else {
            scene_.playSound(SOUND_LOSE);
            burst(*loseHL_, x + 100, y + 120);
            // The losing effect has just been brought to the front; raising the face again puts it
            // behind the card. On a win the effect stays above.
            front_->toFront();
            burst(*bagLose_, 280, 725);
            scene_.shake();
        }
        // The badge lands on the card's lower right corner, clear of the symbol in its middle.
        result_->clearActions();
        result_->setOrigin(result_->getWidth() / 2, result_->getHeight() / 2);
        // Positions name the lower left corner, so half the badge's size is subtracted to put its
        // centre on the card's right edge, 20 above the foot. For a card of the lowest row, at y
        // 254, the badge's centre lies at y 274. Scaling about the centre keeps it there.
        result_->setPosition(x + front_->getWidth() - result_->getWidth() / 2,
                             y - result_->getHeight() / 2 + BADGE_ABOVE_FOOT);
        // The badge jumps to 1.3 * 0.55 = 0.715 of its size and up by (30, 100), then drops back
        // in 0.1 s. The two moves cancel out, so it ends exactly where it was placed.
        result_->addAction(a.sequence(a.scaleTo(1.3f * BADGE_SCALE, 1.3f * BADGE_SCALE), a.moveBy(30, 100),
                                      a.parallel(a.scaleTo(BADGE_SCALE, BADGE_SCALE, 0.1f), a.moveBy(-30, -100, 0.1f))));
        result_->toFront();
        result_->setVisible(true);
        // A winning badge blinks 6 times for 0.3 s each, 1.8 s in all, and ends fully opaque. A
        // losing card turns grey after one second, when its swelling is over.
        if (value_.wins()) {
            auto blink = a.sequence(a.alpha(0.2f, 0.15f), a.alpha(1, 0.15f));
            result_->addAction(a.repeat(6, platform::scene::ActionPtr(std::move(blink))));
        } else {
            front_->addAction(a.sequence(a.delay(1.0f), a.color(DARK_GREY)));
        }
        // onPick() reads the face now showing and may open the summary; the thumbnail is then
        // dimmed by this card's identity.
        scene_.onPick(*this);
        scene_.markThumbAsSelected(*this);
    }

private:
    SceneTavern& scene_;
    CardValue value_;
    bool selected_ = false;
    SuperImage* front_ = nullptr;
    SuperImage* back_ = nullptr;
    SuperImage* result_ = nullptr;
    SuperParticles* winHL_ = nullptr;
    SuperParticles* loseHL_ = nullptr;
    SuperParticles* bagWin_ = nullptr;
    SuperParticles* bagLose_ = nullptr;
};

// --- the row ----------------------------------------------------------------------------------------------

class SceneTavern::GameTableRow {
public:
    GameTableRow(SceneTavern& scene, SuperGroup& container, float x, float y)
        : scene_(scene), container_(container), x_(x), y_(y) {}

    // Deals one reel and three cards from left to right. x_ moves on by 273 per place, so a row
    // can be filled only once: starting at 575, the reel stands at 575 and the cards at 906, 1179
    // and 1452, each shifted by 58 to the right and 40 up.
    void fill() {
        for (int i = 0; i < 4; ++i) {
            std::unique_ptr<ModifierProvider> p;
            float px = x_, py = y_;
            if (i == 0) {
                p = std::make_unique<Slot>(scene_, container_);
            } else {
                p = std::make_unique<Card>(scene_, drawCardValue(scene_.game().getRandom().game, card_prob), container_);
                px += 58;
                py += 40;
            }
            p->setPosition(px, py);
            p->start();
            modifierProviders.push_back(std::move(p));
            x_ += 273;
        }
        // Positions are already given, so this changes the order in the list and not the places on
        // the screen. Code that walks the providers must not take the list order for the column.
        scene_.game().getRandom().game.shuffle(modifierProviders);
    }

    std::vector<std::unique_ptr<ModifierProvider>> modifierProviders;
    // The odds used for the row's draws start from CARD_PROB, and each row holds its own copy.
    CardProbabilities card_prob = CARD_PROB;

private:
    SceneTavern& scene_;
    SuperGroup& container_;
    float x_, y_;
};

// --- the scene --------------------------------------------------------------------------------------------

SceneTavern::SceneTavern(zoltra::app::JynApplicationListener& listener) : SuperSceneQyr(listener) {}
// Defined here because destroying the rows needs the complete GameTableRow type, which is declared
// only in this source.
SceneTavern::~SceneTavern() = default;

// May be null, and callers have to allow for it: the bet panel and the summary then count 0 coins,
// and leaving skips the payout.
User* SceneTavern::activeUser() const {
    auto* users = getGameHub().getUsers();
    return users ? User::of(users->getActiveUser()) : nullptr;
}

// A pattern that cannot be formatted is logged and returned unformatted, so a faulty translation
// leaves readable text on the label instead of stopping the scene.
std::string SceneTavern::format(std::string_view key, int value) const {
    const std::string pattern = game().getMessages().get(key);
    try {
        return platform::CheckedFormat::format(pattern, {platform::FormatArg(static_cast<std::int64_t>(value))});
    } catch (const platform::Error& e) {
        log_.error("message {}: {}", key, e.what());
        return pattern;
    }
}

// The box is built on first use and kept. When the panel is absent the result is null and nothing
// is stored, so a later call looks for it again.
MessageBoxExt* SceneTavern::messageBox() {
    // The box's widgets come with the tavern's own stage, from the stage it builds on.
    if (!messageBox_) {
        if (!fw(MessageBoxExt::PANEL_NAME)) return nullptr;
        messageBox_ = std::make_unique<MessageBoxExt>(*getDefaultStage(), game().getMessages(),
                                                      getGameHub().getGraphics() == nullptr);
    }
    return messageBox_.get();
}

// Binds the widgets that stay the same over all tables. It must run once and before the scene is
// shown: display, overlay and btnBets are used without checks later, and a second run would append
// the bet buttons again.
void SceneTavern::setup() {
    const MessageBase& messages = game().getMessages();
    display = &w<SuperGroup>("display");
    for (std::string_view name : {"imgGreeny", "lblPlacedBet", "partPlacedBet", "groupInfo", "groupVictory"})
        w(name).setVisible(false);
    // The hint is drawn beside and above the thumbnails. If it took pointer events, it could come
    // between the pointer and the thumbnail and set off the exit that hides it.
    w("imgHint").setTouchable(Touchable::disabled);
    auto& hint = w<SuperLabel>("lblHint");
    hint.setTouchable(Touchable::disabled);
    hint.setWrap(true);
    w<SuperLabel>("lblQuestion").setWrap(true);
    w<SuperLabel>("lblInfoTitle").setText(messages.get("tavern.rulesTitle"));
    auto& body = w<SuperLabel>("lblInfoBody");
    body.setText(messages.get("tavern.rulesBody"));
    body.setWrap(true);
    onPress(w("btnInfoClose"), [this] {
        overlay->setVisible(false);
        w("groupInfo").setVisible(false);
    });
    // Leaving from the table goes through the summary, where the player can still continue. The
    // bet panel's leave button goes straight on, as nothing has been staked yet.
    onPress(w("btnExit"), [this] { endMinigame(); });
    onPress(w("btnShowInfo"), [this] { openRules(); });
    ui::UIClickListener::replaceListeners(w("btnVictoryOK"), [this] { gotoNextScene(); });
    ui::UIClickListener::replaceListeners(w("btnVictoryCancel"), [this] { cancelEndMinigame(); });
    overlay = &w("imgOverlay");
    overlayMatch = &w("imgOverlayMatch");
    for (Actor* o : {overlay, overlayMatch}) {
        o->setColor(0, 0, 0, 0.85f);
        o->setVisible(false);
    }
    // The order matters: startSlots() pairs button i with BETS[i].
    for (std::string_view name : {"btnBet100", "btnBet300", "btnBet500"}) btnBets.push_back(&w<SuperTextButton>(name));
    setupLegend();
}

// Rebuilds the panel from nothing, so running it again does not double the rows. Rows go downwards
// from y 370 in steps of 52: 370, 318, 266 and so on. Fruits whose modifier has no text in
// getDescription() keep their picture with an empty line.
void SceneTavern::setupLegend() {
    auto& legend = w<SuperGroup>("groupLegend");
    legend.clearActions();
    legend.clearListeners();
    legend.clearChildren();
    const auto& templ = w<SuperLabel>("lblLegendTemplate");
    // Every fruit's row inside the panel, under its title.
    constexpr float FIRST_ROW = 370, ROW_STEP = 52;
    float y = FIRST_ROW;
    for (const SlotValue& v : SlotValue::values()) {
        SuperImage& image = legend.addActor(w<SuperImage>(v.getImageName()).superCloneKind());
        image.setScale(0.25f);
        image.setPosition(0, y);
        image.setVisible(true);
        SuperLabel& line = legend.addActor(templ.superCloneKind());
        line.setText(getDescription(v.getModifier()));
        line.setColor(platform::gfx::Color::WHITE);
        line.setPosition(65, y + 2);
        line.setVisible(true);
        y -= ROW_STEP;
    }
}

// Enters the visit before any panel is shown, because startSlots() resets the game held in it. A
// failed save on entry is logged and play goes on. Without a profile a fresh Visit replaces the
// old one, so that an earlier left state does not block the buttons.
void SceneTavern::onRun() {
    getGameHub().getMusicPlayer().play(music(zoltra::app::assets::fileName(MUSIC_NAME, zoltra::app::assets::MUSIC_FOLDER)));
    if (User* user = activeUser()) {
        if (!visit_.enter(*user, [this] { return getGameHub().getUsers()->saveAll(); }))
            log_.error("the tavern's visit could not be saved on entry");
    } else {
        visit_ = Visit{};
    }
    summaryOpen_ = false;
    startPuzzle();
}

void SceneTavern::startPuzzle() {
    hideAll();
    display->clearActions();
    display->clearListeners();
    display->clearChildren();
    // The rows go after the display's actions and children, since the reel loops and click
    // listeners there hold raw pointers to the reels and cards destroyed here.
    gameTableRows.clear();
    display->setPosition(0, 0);
    display->setTouchable(Touchable::childrenOnly);
    display->toFront();
    display->setVisible(true);
    for (std::string_view name : {"imgBg", "lblTitle", "imgLegendPanel", "lblLegendTitle", "groupLegend", "imgBag",
                                  "imgPotPlate"}) {
        // Raising the widgets in list order puts the background lowest and the later names above
        // it.
        Actor& a = w(name);
        a.toFront();
        a.setVisible(true);
    }
    // The bet panel has its own rules and leave buttons: the table's come with the table, so
    // that the player never sees two of each.
    for (std::string_view name : TABLE_BUTTONS) w(name).setVisible(false);
    // The loop above has lifted the background over the display, so the display must be raised
    // again.
    display->toFront();
    startSlots();
}

// Shows the bet panel for a new game. Resetting the game clears the stake, which the bet buttons
// test before they accept a press.
void SceneTavern::startSlots() {
    visit_.game.reset();
    auto& pot = w<SuperLabel>("lblPot");
    pot.setPosition(343, 688);
    pot.setText("0");
    pot.setColor(BLACK);
    pot.setVisible(true);
    pot.toFront();
    auto& caption = w<SuperLabel>("lblPotCaption");
    caption.setColor(platform::gfx::Color::WHITE);
    caption.setPosition(246, 760);
    caption.toFront();
    caption.setVisible(true);
    auto& panel = w<SuperGroup>("groupPlaceBet");
    panel.setPosition(0, 0);
    panel.setTouchable(Touchable::childrenOnly);
    for (std::string_view name : {"partBetCentre", "partBetCorner1", "partBetCorner2", "partBetCorner3"})
        w(name).setVisible(false);
    // Without a profile the player counts as having no coins, and Game::canBet decides which
    // stakes are offered on that basis.
    const int coins = activeUser() ? activeUser()->getCoins() : 0;
    for (std::size_t i = 0; i < btnBets.size(); ++i) {
        SuperTextButton& button = *btnBets[i];
        const int amount = BETS[i];
        button.setText(std::to_string(amount));
        const bool offered = Game::canBet(amount, coins);
        button.setDisabled(!offered);
        button.setTouchable(offered ? Touchable::enabled : Touchable::disabled);
        button.setColor(1, 1, 1, offered ? 1.0f : 0.4f);
        // The stake doubles as a lock: once it is placed, further presses do nothing. flyBet()
        // goes first because it reads the button's place on the stage, while startWithBet() moves
        // the root back to the origin and hides the panel.
        onPress(button, [this, &button, amount] {
            if (visit_.game.getBet() != 0) return;
            flyBet(button, amount);
            startWithBet(amount);
        });
    }
    w<SuperLabel>("lblPlaceYourBet").setColor(platform::gfx::Color::WHITE);
    auto& before = w<SuperLabel>("lblCoinsBeforeBet");
    before.setColor(platform::gfx::Color::WHITE);
    before.setText(format(KEY_COINS, coins));
    onPress(w("btnLeave"), [this] { gotoNextScene(); });
    onPress(w("btnBetInfo"), [this] { openRules(); });

    // Cosmetic choices draw from the display stream, so they do not shift the sequence that
    // decides reels and cards.
    platform::Random& random = game().getRandom().display;
    burst(w<SuperParticles>("partBetCentre"), 960, 600);
    burst(w<SuperParticles>("partBetCorner" + std::to_string(1 + random.nextInt(3))), 0, 1200);
    auto& greeny = w("imgGreeny");
    greeny.clearActions();
    greeny.setVisible(false);
    auto& choice = w<SuperGroup>("groupBetChoice");
    choice.setTouchable(Touchable::childrenOnly);
    choice.clearActions();
    choice.toFront();
    const Actions a = getDefaultStage()->actions();
    choice.setOrigin(choice.getWidth() / 2, choice.getHeight() / 2);
    // The choice pops up from 0.3 of its size in 0.4 s, after earlier actions were cleared so that
    // loops from a former panel do not pile up.
    choice.addAction(a.sequence(a.scaleTo(0.3f, 0.3f), a.alpha(0), a.parallel(a.scaleTo(1, 1, 0.4f, platform::scene::Interpolation::smoother), a.alpha(1, 0.3f))));
    // Asks for a peek once a second, the first time after 1 + 1 = 2 s. Calls made while the figure
    // is out are ignored by showGreeny().
    choice.addAction(a.sequence(a.delay(1.0f), a.forever(platform::scene::ActionPtr(a.sequence(a.delay(1.0f), a.run([this] { showGreeny(); }))))));
    panel.toFront();
    panel.setVisible(true);
}

// Visibility serves as the busy flag: the sequence ends with hide(), which lets the next call
// through. One peek lasts 0.3 + 3.0 + 0.3 = 3.6 s.
void SceneTavern::showGreeny() {
    auto& greeny = w("imgGreeny");
    if (greeny.isVisible()) return;
    greeny.clearActions();
    greeny.setOrigin(greeny.getWidth() / 2, greeny.getHeight() / 2);
    platform::Random& random = game().getRandom().display;
    struct Peek {
        float x, y, rotation, dx, dy;
    };
    const float r = random.nextFloat(), r2 = random.nextFloat();
    // The four peeks come from above, below, right and left. For the first two, x runs from 650 to
    // 930, so r = 0.5 gives 790; the one from below is also turned by 160 to 200 degrees. dx and
    // dy are the way out, and the same values negated bring the figure back.
    const Peek peeks[] = {{650 + 280 * r, 650, 0, 0, 200}, {650 + 280 * r, 220, 160 + 40 * r2, 0, -200},
                          {1300, 500, -65, 200, 0}, {380, 500, 65, -200, 0}};
    const Peek& p = peeks[random.nextInt(4)];
    greeny.setPosition(p.x, p.y);
    greeny.setRotation(p.rotation);
    const Actions a = getDefaultStage()->actions();
    greeny.addAction(a.sequence(a.show(), a.moveBy(p.dx, p.dy, 0.3f, platform::scene::Interpolation::pow2Out), a.delay(3.0f),
                                a.moveBy(-p.dx, -p.dy, 0.3f, platform::scene::Interpolation::pow2Out), a.hide()));
}

// Sends a copy of the stake from the button to the pot. The real pot label is hidden meanwhile, so
// startWithBet() can already write the amount without the player seeing it before the label
// arrives.
void SceneTavern::flyBet(SuperTextButton& button, int amount) {
    playSound(SOUND_CLICK);
    auto& label = w<SuperLabel>("lblPlacedBet");
    label.clearActions();
    label.setText(std::to_string(amount));
    label.toFront();
    // The button's corner is converted to stage coordinates because its own position is relative
    // to its parent group.
    const platform::gfx::Vector2 at = button.localToStageCoordinates({0, 0});
    label.setPosition(at.x, at.y);
    label.setColor(platform::gfx::Color::WHITE);
    auto& pot = w("lblPot");
    pot.setVisible(false);
    const Actions a = getDefaultStage()->actions();
    // Rise 0.2 s, pause 0.1 s, flight 1.2 s and fade 0.1 s: the pot reappears after 1.6 s. That
    // last step is the one that shows it again, so cancelling this sequence leaves the pot hidden.
    label.addAction(a.sequence(
        a.alpha(1), a.moveBy(0, 100, 0.2f), a.delay(0.1f),
        a.parallel(a.run([this] { playSound(SOUND_FLY); }), a.moveTo(350, 672, 1.2f, platform::scene::Interpolation::pow2),
                   a.color(BLACK, 1.2f)),
        a.run([this] {
            auto& p = w<SuperParticles>("partPlacedBet");
            burst(p, 325, 715);
        }),
        a.alpha(0, 0.1f), a.hide(), a.run([&pot] { pot.setVisible(true); })));
    label.setVisible(true);
}

// Places the stake and deals the table. Old actions and children leave the display before the rows
// they point to are destroyed, and the thumbnails are made at the end because they refer to the
// final cards.
void SceneTavern::startWithBet(int bet) {
    visit_.game.placeBet(bet);
    display->clearActions();
    display->clearListeners();
    display->clearChildren();
    getDefaultStage()->getRoot().setPosition(0, 0);
    gameTableRows.clear();
    w<SuperLabel>("lblPot").setText(std::to_string(bet));
    std::vector<std::unique_ptr<GameTableRow>> rows;
    for (float y : {762.0f, 490.0f, 214.0f}) {
        rows.push_back(std::make_unique<GameTableRow>(*this, *display, 575.0f, y));
        rows.back()->fill();
    }
    // The check needs the whole table, so it comes after the last row is filled and before the
    // rows are published to the picks and thumbnails.
    ensureNotAllWin(rows);
    gameTableRows = std::move(rows);
    w("groupPlaceBet").setVisible(false);
    for (std::string_view name : TABLE_BUTTONS) {
        Actor& a = w(name);
        a.toFront();
        a.setVisible(true);
    }
    w("groupLegend").toFront();
    auto& pull = w("btnPull");
    // Wide enough for its caption, its right end short of the picks' thumbnails.
    pull.setPosition(100, 34);
    onPress(pull, [this] { endMinigame(); });
    pull.setVisible(true);
    pull.toFront();
    startThumbs();
    // The stake is still flying at this moment; raising it again keeps it above the widgets just
    // brought forward.
    w("lblPlacedBet").toFront();
}

// Collects the cards of the table, asks TavernGame which faces must change and replaces those
// cards where they lie. places and faces grow together, so an index k returned in swaps addresses
// the same card in both. Reels are left out.
void SceneTavern::ensureNotAllWin(std::vector<std::unique_ptr<GameTableRow>>& rows) {
    struct At {
        GameTableRow* row;
        std::size_t index;
    };
    std::vector<At> places;
    std::vector<CardValue> faces;
    for (auto& row : rows)
        for (std::size_t i = 0; i < row->modifierProviders.size(); ++i)
            if (auto* card = dynamic_cast<Card*>(row->modifierProviders[i].get())) {
                places.push_back({row.get(), i});
                faces.push_back(card->getCardValue());
            }
    const auto swaps = TavernGame::ensureNotAllWin(faces, game().getRandom().game);
    if (swaps.empty()) return;
    log_.info("too few losing cards on the table: {} replaced", swaps.size());
    // The new card takes the old one's position before the old widgets are removed. The assignment
    // at the end destroys the old card, so old must not be used after it. places holds cards
    // alone, which is why the cast needs no check.
    for (const auto& [k, face] : swaps) {
        auto& slot = places[k].row->modifierProviders[places[k].index];
        auto* old = static_cast<Card*>(slot.get());
        auto card = std::make_unique<Card>(*this, face, *display);
        card->setPosition(old->getX(), old->getY());
        card->start();
        old->remove();
        slot = std::move(card);
    }
}

// The order is row by row, shuffled within a row. The pointers are borrowed from the rows and end
// with them.
std::vector<SceneTavern::ModifierProvider*> SceneTavern::getProviders() const {
    std::vector<ModifierProvider*> out;
    for (const auto& row : gameTableRows)
        for (const auto& p : row->modifierProviders) out.push_back(p.get());
    return out;
}

// Tells a card's value even while it lies face down, unlike getSelectedModifier(). A reel has no
// face and gives NONE.
SceneTavern::BetModifier SceneTavern::faceOf(const ModifierProvider& provider) {
    const auto* card = dynamic_cast<const Card*>(&provider);
    return card ? card->getCardValue().getModifier() : BetModifier::NONE;
}

// True when each reel is stopped and each card turned. With no table dealt there is nothing left
// to pick, so the answer is also true.
bool SceneTavern::allRowsExhausted() const {
    for (const ModifierProvider* p : getProviders())
        if (!p->isSelected()) return false;
    return true;
}

// The provider must already show its result, because its modifier is what goes into the game. The
// twelfth pick of a table opens the summary by itself.
void SceneTavern::onPick(ModifierProvider& provider) {
    visit_.game.append(provider.getSelectedModifier());
    const int pot = getOutcome();
    w<SuperLabel>("lblPot").setText(std::to_string(pot));
    log_.info("pick {}: the pot holds {}", provider.getSelectedModifier().name(), pot);
    if (allRowsExhausted()) endMinigame();
}

void SceneTavern::onFruitPicked(Slot& slot, SlotValue value) {
    for (Actor* image : slotPickImages) image->remove();
    slotPickImages.clear();
    // The reward goes in ahead of the fruit; the row's callback then adds the fruit itself.
    const int earlier = visit_.game.rewardFruit(value);
    // earlier counts the same fruit among the previous picks: 1 makes a double and 2 a triple. The
    // loop runs from 0 to earlier, which gives 2 or 3 pictures, the fresh one included.
    if (earlier >= 1) {
        auto& root = getDefaultStage()->getRoot();
        for (int i = 0; i <= earlier; ++i) {
            // The copies belong to the root and not to the display, so dealing a new table leaves
            // them there; the next stopped reel removes them.
            SuperImage& copy = root.addActor(slot.pictureOf(value).superCloneKind());
            copy.setScale(0.6f);
            slotPickImages.push_back(&copy);
        }
        announceMatch(earlier);
        playSound(SOUND_MATCH);
    }
    onPick(slot);
}

// Shows the matching fruits, a blinking title and the reward over a dark overlay. Actions of a
// previous announcement are cleared first, so a quick second match starts afresh.
void SceneTavern::announceMatch(int earlier) {
    const Actions a = getDefaultStage()->actions();
    overlayMatch->toFront();
    overlayMatch->setVisible(true);
    float x = 0;
    for (Actor* image : slotPickImages) {
        image->setPosition(x, 900);
        x += image->getWidth() * image->getScaleX() + 50;
    }
    // The last gap is taken off to get the true width. Two pictures 100 wide start at 0 and 150, x
    // ends at 300 and width is 250. Moving them by 960 - 125 = 835 puts them at 835 to 1085,
    // centred on 960.
    const float width = x > 0 ? x - 50 : 0;
    for (Actor* image : slotPickImages) {
        image->clearActions();
        image->setVisible(false);
        image->addAction(a.sequence(a.show(), a.run([image] { image->toFront(); }), a.moveBy(960 - width / 2, 0, 0.5f),
                                    a.delay(2.3f), a.hide()));
    }
    auto& label = w<SuperLabel>(earlier == 1 ? "lblDoubleMatch" : "lblTripleMatch");
    label.clearActions();
    label.setVisible(false);
    label.toFront();
    label.setPosition(0, 700);
    auto blink = a.sequence(a.fadeOut(0.15f), a.fadeIn(0.15f));
    label.addAction(a.sequence(a.show(), a.alpha(1), a.repeat(7, platform::scene::ActionPtr(std::move(blink))),
                               a.alpha(0, 0.5f), a.hide()));
    auto& reward = w<SuperLabel>("lblMatchReward");
    reward.clearActions();
    reward.setVisible(false);
    reward.toFront();
    reward.setFontScale(0.7f);
    reward.setPosition(0, 400);
    reward.setText(format(KEY_MATCH, earlier == 1 ? doubleMatchReward : tripleMatchReward));
    // The reward's sequence also takes the overlay down, after 0.8 + 0.3 + 0.3 + 1.0 + 0.5 = 2.9
    // s. By then the pictures (2.8 s) and the title (2.6 s) are gone. Clearing this label's
    // actions without adding new ones would leave the overlay up.
    reward.addAction(a.sequence(a.delay(0.8f), a.alpha(0), a.show(), a.alpha(1, 0.3f), a.moveBy(0, 150, 0.3f), a.delay(1.0f),
                                a.alpha(0, 0.5f), a.run([this] { overlayMatch->setVisible(false); }), a.hide()));
}

// Every shake of one table returns to where the first began, so overlapping shakes cannot
// leave the stage offset.
void SceneTavern::shake() {
    Actor& root = getDefaultStage()->getRoot();
    // The home position is stored only when no shake is running; taken in the middle of a jolt, it
    // would make the offset permanent.
    if (!shaking_) {
        shakeX_ = root.getX();
        shakeY_ = root.getY();
        shaking_ = true;
    }
    // This cancels the running shake, including the step that resets shaking_; the new sequence
    // carries that step again. Other actions placed on the root would be cancelled here too.
    root.clearActions();
    root.setPosition(shakeX_, shakeY_);
    const Actions a = getDefaultStage()->actions();
    platform::Random& random = game().getRandom().display;
    auto seq = a.sequence();
    for (int i = 0; i < 5; ++i) {
        // Each jolt goes up to 22 units either way on both axes: 0 gives -22 and 0.5 gives 0. Five
        // jolts of 0.1 s, each with an instant return, last 0.5 s.
        const float dx = random.nextFloat() * 44 - 22, dy = random.nextFloat() * 44 - 22;
        seq->addAction(platform::scene::ActionPtr(a.moveBy(dx, dy, 0.1f)));
        seq->addAction(platform::scene::ActionPtr(a.moveTo(shakeX_, shakeY_)));
    }
    seq->addAction(platform::scene::ActionPtr(a.run([this] { shaking_ = false; })));
    root.addAction(std::move(seq));
}

float SceneTavern::rootX() const { return getDefaultStage()->getRoot().getX(); }
float SceneTavern::rootY() const { return getDefaultStage()->getRoot().getY(); }

// Flickers the actor for 0.6 s, then lifts it by 55 in one second while it fades over the second
// half. It ends transparent but still flagged visible. Earlier actions are dropped, so a new call
// restarts it cleanly.
void SceneTavern::showFloatingActor(Actor& actor, float x, float y) {
    actor.setPosition(x, y);
    actor.clearActions();
    actor.setOrigin(actor.getWidth() / 2, actor.getHeight() / 2);
    actor.toFront();
    const Actions a = getDefaultStage()->actions();
    actor.addAction(a.sequence(a.hide(), a.alpha(0), a.show(), a.alpha(1, 0.2f), a.alpha(0, 0.1f), a.alpha(1, 0.1f),
                               a.alpha(0, 0.1f), a.alpha(1, 0.1f),
                               a.parallel(a.moveBy(0, 55, 1.0f), a.sequence(a.delay(0.5f), a.alpha(0, 0.5f))),
                               a.alpha(0, 0.2f)));
}

// Shows which faces are on the table without showing where they lie, since the thumbnails are
// shuffled. It must run after the rows are final, because each thumbnail keeps a pointer to its
// card.
void SceneTavern::startThumbs() {
    auto& thumbs = w<SuperGroup>("groupCardThumbs");
    thumbs.clearActions();
    thumbs.clearListeners();
    thumbs.clearChildren();
    thumbs.setTouchable(Touchable::childrenOnly);
    thumbs.toFront();
    thumbs.setVisible(true);
    cardImages.clear();
    std::vector<std::unique_ptr<SuperImage>> made;
    for (ModifierProvider* p : getProviders()) {
        auto* card = dynamic_cast<Card*>(p);
        if (!card) continue;
        auto thumb = w<SuperImage>(card->getCardValue().getImageName()).superCloneKind();
        thumb->setScale(0.5f);
        thumb->setVisible(true);
        // The cast fixes the stored type: the readers ask for const Card*, and an any_cast for
        // that does not match a stored Card*.
        thumb->setUserObject(static_cast<const Card*>(card));
        // Taken before the thumbnail is moved into the list; moving the owner does not change the
        // object's address. The listener belongs to the thumbnail, so the captured pointer lasts
        // as long as the listener.
        SuperImage* raw = thumb.get();
        thumb->addListener(std::make_unique<HoverListener>([this, raw] { showThumbHint(*raw); }, [this] { hideThumbHint(); }));
        made.push_back(std::move(thumb));
    }
    game().getRandom().display.shuffle(made);
    float x = 0;
    // Placed after the shuffle at steps of 100, so nine cards take the positions 0 to 800.
    for (auto& thumb : made) {
        thumb->setPosition(x, 0);
        cardImages.push_back(&thumbs.addActor(std::move(thumb)));
        x += 100;
    }
}

// The thumbnail's position is relative to its group, so the group's own is added to place the
// hint. The user object must hold a const Card*, or the cast throws.
void SceneTavern::showThumbHint(SuperImage& thumb) {
    const Card* card = std::any_cast<const Card*>(thumb.getUserObject());
    auto& image = w("imgHint");
    auto& label = w<SuperLabel>("lblHint");
    image.setPosition(w("groupCardThumbs").getX() + thumb.getX() - 14, w("groupCardThumbs").getY() + thumb.getY() + 120);
    label.setPosition(image.getX(), image.getY() + 20);
    label.setText(getCardEffectText(card->getCardValue().getModifier()));
    image.toFront();
    label.toFront();
    image.setVisible(true);
    label.setVisible(true);
}

void SceneTavern::hideThumbHint() {
    w("imgHint").setVisible(false);
    w("lblHint").setVisible(false);
}

// Finds the thumbnail by the card's address and not by its face, so of two equal cards the one
// actually turned is dimmed. The pointer form of any_cast gives null for a child with another kind
// of user object, and such a child is skipped.
void SceneTavern::markThumbAsSelected(const Card& card) {
    for (Actor* child : w<SuperGroup>("groupCardThumbs").getChildren()) {
        const auto* owner = std::any_cast<const Card*>(&child->getUserObject());
        if (child->getColor().a == 1.0f && owner && *owner == &card) {
            child->setAlpha(0.4f);
            return;
        }
    }
}

void SceneTavern::openRules() {
    overlay->toFront();
    overlay->setVisible(true);
    auto& info = w<SuperGroup>("groupInfo");
    // Centres the panel on (960, 600); one 800 wide would start at x 560.
    info.setPosition(960 - info.getWidth() / 2, 600 - info.getHeight() / 2);
    info.toFront();
    info.setVisible(true);
    info.clearActions();
    info.setOrigin(info.getWidth() / 2, info.getHeight() / 2);
    const Actions a = getDefaultStage()->actions();
    info.addAction(a.sequence(a.scaleTo(0.3f, 0.3f), a.scaleTo(1, 1, 0.4f, platform::scene::Interpolation::smoother)));
}

bool SceneTavern::isSummaryShown() const { return w("groupVictory").isVisible(); }
bool SceneTavern::isBetPanelShown() const { return w("groupPlaceBet").isVisible(); }

// Opens the summary without moving any coins: the result is worked out from the current coins and
// the game, and payment waits for the OK button. It can be opened, cancelled and opened again,
// with the sums taken anew each time.
void SceneTavern::endMinigame() {
    if (visit_.hasLeft()) return;
    const MessageBase& messages = game().getMessages();
    const User* user = activeUser();
    const Result r = resultFor(user ? user->getCoins() : 0, visit_.game);
    w<SuperLabel>("lblOldCoins").setText(format("tavern.summary.oldCoins", r.oldCoins));
    w<SuperLabel>("lblBetCoins").setText(format("tavern.summary.bet", r.bet));
    w<SuperLabel>("lblCurrentBag").setText(format("tavern.summary.pot", r.pot));
    auto& newCoins = w<SuperLabel>("lblNewCoins");
    newCoins.setText(format("tavern.summary.newCoins", r.newCoins));
    newCoins.setColor(r.lost() ? RED : FOREST_GREEN);
    auto& group = w<SuperGroup>("groupVictory");
    auto& ok = w<SuperTextButton>("btnVictoryOK");
    auto& cancel = w<SuperTextButton>("btnVictoryCancel");
    auto& question = w<SuperLabel>("lblQuestion");
    const float half = group.getWidth() / 2;
    // With nothing left to pick, continuing makes no sense, so one centred button remains.
    // Otherwise the two buttons are centred 160 to either side of the middle: in a group 800 wide
    // their centres lie at 240 and 560.
    if (allRowsExhausted()) {
        ok.setPosition(half - ok.getWidth() / 2, ok.getY());
        ok.setText(messages.get("tavern.summary.close"));
        cancel.setVisible(false);
        question.setText(messages.get("tavern.summary.closeQuestion"));
    } else {
        ok.setPosition(half - 160 - ok.getWidth() / 2, ok.getY());
        ok.setText(messages.get("tavern.summary.stop"));
        cancel.setPosition(half + 160 - cancel.getWidth() / 2, cancel.getY());
        cancel.setText(messages.get("tavern.summary.continue"));
        cancel.setVisible(true);
        question.setText(messages.get("tavern.summary.stopQuestion"));
    }
    question.setVisible(true);
    const Actions a = getDefaultStage()->actions();
    overlay->toFront();
    overlay->setVisible(true);
    // The previous fade has to be cleared before the alpha is set to 0, or it could go on changing
    // the new one.
    overlay->clearActions();
    overlay->setAlpha(0);
    overlay->addAction(a.alpha(0.85f, 2.0f, platform::scene::Interpolation::smoother));
    group.clearActions();
    group.setPosition(960 - group.getWidth() / 2, 600 - group.getHeight() / 2);
    group.toFront();
    group.setOrigin(group.getWidth() / 2, group.getHeight() / 2);
    group.setScale(0.3f);
    group.setVisible(true);
    group.addAction(a.scaleTo(1, 1, 0.4f, platform::scene::Interpolation::smoother));
    summaryOpen_ = true;
    playSound(SOUND_SUMMARY);
}

// Play goes on where it stopped, as neither the table nor the visit was changed by opening the
// summary.
void SceneTavern::cancelEndMinigame() {
    w("groupVictory").setVisible(false);
    overlay->setVisible(false);
    summaryOpen_ = false;
}

void SceneTavern::gotoNextScene() { leaveTavern(true); }

// Settles the visit and changes the scene. With paid set, the payout must be saved before the
// player may go; without it, the player goes with the coins as they were. The hasLeft() check
// keeps a second press from settling the same visit again.
void SceneTavern::leaveTavern(bool paid) {
    if (visit_.hasLeft()) return;
    zoltra::app::GameHub& hub = getGameHub();
    SceneArguments& arguments = game().getSceneArguments();
    // A copy is taken because the argument is cleared further down, once the visit has been
    // settled.
    std::string next = arguments.tavern.nextScene;
    if (next.empty()) {
        log_.error("the tavern was entered without a scene to follow: on to the world map");
        next = std::string(SceneNames::WORLD_MAP);
    }
    User* user = activeUser();
    // Without a profile there are no coins to change or save, so the scene simply moves on.
    if (!user) {
        log_.error("the tavern without an active profile: on to {}", next);
        hub.getScenes().getGraph().gotoScene(next);
        return;
    }
    const std::string galleryID = hub.getAssets().getID(SceneNames::fileOf(SceneNames::ACHIEVEMENTS),
                                                        zoltra::app::assets::AssetTypeCustom::SCENE);
    // Tells the visit whether the achievements scene can be found, so that it can be taken into
    // account when the next scene is chosen.
    const bool hasGallery = hub.getScenes().findContext(galleryID) != nullptr;
    Visit::Leave leave;
    if (paid) {
        leave = visit_.leave(*user, next, hasGallery, [&hub] { return hub.getUsers()->saveAll(); });
        if (!leave.saved) {
            // The payout is taken back and the visit stays open on its summary, so that the file
            // and the coins shown agree; the failed save is told in the tavern's box with the game's
            // others, which also lets the player go without the payout while saves keep failing.
            const bool bet = leave.result.bet > 0;
            if (bet) log_.error("the tavern's payout of {} could not be saved: taken back", leave.result.pot);
            else log_.error("leaving the tavern without a bet could not be saved: the visit stays open");
            game().getSaveNotice().takenBack(game().getMessages().get(bet ? KEY_SAVE_FAILED : KEY_LEAVE_SAVE_FAILED),
                                             {KEY_LEAVE_UNTAKEN, [this] { leaveTavern(false); }});
            // Returning here keeps the stored next scene, so a new attempt or the box's own button
            // still finds the same destination.
            return;
        }
        log_.info("the tavern pays {} on a bet of {}: {} coins, on to {}", leave.result.pot, leave.result.bet,
                  leave.result.newCoins, leave.scene);
    } else {
        leave = visit_.leaveUntaken(*user, next, hasGallery);
        log_.info("the tavern is left without its payout of {} on a bet of {}: {} coins as before, on to {}",
                  leave.result.pot, leave.result.bet, user->getCoins(), leave.scene);
    }
    // When the visit names a scene to follow the gallery, it is handed to the achievements scene,
    // which would otherwise not learn where to go on.
    if (!leave.galleryNext.empty()) {
        arguments.achievements.nextScene = leave.galleryNext;
        arguments.achievements.nextSceneInLevels = true;
    }
    // Cleared so that a later visit does not follow an old destination; an entry without a new one
    // then falls back to the world map.
    arguments.tavern.nextScene.clear();
    hub.getScenes().getGraph().gotoScene(leave.scene);
}

// Gives a text only to modifiers with a positive amount and an ordinal up to that of ADD_150;
// others get an empty string. getPickDescription() uses the same condition with another pattern,
// so a change to one belongs in both.
std::string SceneTavern::getDescription(BetModifier m) const {
    return m.amount() > 0 && m.ordinal() <= BetModifier::ADD_150.ordinal() ? format(KEY_LEGEND, m.amount()) : std::string();
}

std::string SceneTavern::getPickDescription(BetModifier m) const {
    return m.amount() > 0 && m.ordinal() <= BetModifier::ADD_150.ordinal() ? format(KEY_PICK, m.amount()) : std::string();
}

// Covers the five card modifiers; anything else gives an empty hint.
std::string SceneTavern::getCardEffectText(BetModifier m) const {
    const MessageBase& messages = game().getMessages();
    if (m == BetModifier::X2) return messages.get("tavern.card.x2");
    if (m == BetModifier::X3) return messages.get("tavern.card.x3");
    if (m == BetModifier::DIV2) return messages.get("tavern.card.div2");
    if (m == BetModifier::DIV4) return messages.get("tavern.card.div4");
    if (m == BetModifier::NUL) return messages.get("tavern.card.nul");
    return {};
}

// The names returned are string literals, so the view stays valid. A new card modifier needs a
// badge here as well as a text in getCardEffectText(), because the Card constructor looks the
// widget up by this name.
std::string_view SceneTavern::getCardResultImage(BetModifier m) {
    if (m == BetModifier::X2) return "imgResultX2";
    if (m == BetModifier::X3) return "imgResultX3";
    if (m == BetModifier::DIV2) return "imgResultDiv2";
    if (m == BetModifier::DIV4) return "imgResultDiv4";
    if (m == BetModifier::NUL) return "imgResultNul";
    return {};
}

} // namespace tessaria6::scenes
