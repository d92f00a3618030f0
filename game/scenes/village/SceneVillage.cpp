/*
 * Runs the power chamber's screen: a row of icon and meter for each offered power, raised a level
 * by a touch on its buy button. setup() builds the meters from template widgets, and onRun()
 * brings them in line with the profile at every visit. A touch goes through touchBuy() and
 * upgradePower() to PowerChamber::buy(); a bought level is then animated by setMeterLevel() and
 * finished by completeLevel(). The icon and meter of a power share its index in their two lists,
 * counted from 0, while their widget names count from 1. Actions left on a meter's thumb mark it
 * as moving, and it takes no purchase until they are done. confirmExit() picks the next scene and
 * hands the route on.
 */
#include "game/scenes/village/SceneVillage.h"

#include "framework/app/GameHub.h"
#include "framework/app/assets/AssetTypeCustom.h"
#include "framework/app/assets/ResourceLayout.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/SuperWidget.h"
#include "framework/widgets/actors/FillHorizontalAction.h"
#include "framework/widgets/actors/ImagePartial.h"
#include "game/GameServices.h"
#include "game/strings/MessageBase.h"
#include "game/SceneArguments.h"
#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/scenes/MessageBoxExt.h"
#include "game/scenes/SaveNotice.h"
#include "game/scenes/ui/UIClickListener.h"
#include "game/scenes/ui/UIListener.h"
#include "game/scenes/village/PowerChamber.h"
#include "platform/app/Keys.h"
#include "platform/core/Format.h"
#include "platform/scene/Actions.h"
#include "platform/scene/Interpolation.h"

#include <string>

namespace tessaria6::scenes {

using platform::scene::Actions;
using platform::scene::Actor;
using platform::scene::Interpolation;
using platform::scene::Touchable;
using zoltra::widgets::SuperGroup;
using zoltra::widgets::SuperImage;
using zoltra::widgets::SuperLabel;
using zoltra::widgets::SuperParticles;

namespace {

// Layout of the chamber and its meters (design coordinates, meter coordinates inside a meter).
constexpr float CURTAIN_X = -15, CURTAIN_Y = -10, CURTAIN_W = 1960, CURTAIN_H = 1300;
constexpr float CENTRE_X = 960, CENTRE_Y = 600;
// The hint stands in the strip right of the meters, clear of every row's Buy button: further
// left, it lay over the Buy buttons of the third and fourth rows and took their touches.
constexpr float HINT_X = 1610, HINT_Y = 400, HINT_RISE = 100, HINT_SECONDS = 0.6f;
// The tutorial panel starts at this scale and grows to full size in this time.
constexpr float TUTORIAL_POP_SCALE = 0.3f, TUTORIAL_POP_SECONDS = 0.4f;
// The tutorial dims the chamber as a message box dims its scene: the room stays in sight behind
// it, its dark floor too, which a near-black veil put out altogether.
constexpr float TUTORIAL_DIM = 0.6f;
constexpr float TITLE_FADE = 0.5f, TITLE_HOLD = 1.5f;
constexpr float LABEL_WIDTH = 900, PRICE_Y = 32.5f, DESCRIPTION_Y = 61.5f;
// The level number is kept this far right of the thumb's x, at rest and at the end of a move.
constexpr float LEVEL_LABEL_OFFSET = 2;
// Offsets from the thumb: the arrival effect stands 14 right and 9 up from where the thumb will
// stop, the travel effect moves along 15 above the thumb's y.
constexpr float ARRIVAL_DX = 14, ARRIVAL_DY = 9, TRAVEL_DY = 15;
// Place of the last level's particles, in the coordinates of their meter.
constexpr float MAX_PARTICLES_X = 50, MAX_PARTICLES_Y = 450;
// Five jolts of at most 12 each way, 0.15 seconds in all at the time below.
constexpr int SHAKES = 5, SHAKE_REACH = 12;
constexpr float SHAKE_SECONDS = 0.03f;
constexpr float ICON_PULSE = 1.5f, ICON_GROW_SECONDS = 0.3f, ICON_SHRINK_SECONDS = 0.1f;
constexpr int CENTRE = 1;
const platform::gfx::Color GOLD{1, 0.83f, 0.3f, 1};
const platform::gfx::Color GREEN{0.55f, 0.95f, 0.4f, 1};
const platform::gfx::Color INK{0.1f, 0.07f, 0.02f, 1};

// Filled with numbers from 1 to MAX_POWERS.
constexpr std::string_view ICON_PATTERN = "imgPower%d";
constexpr std::string_view METER_PATTERN = "groupMeter%d";
constexpr std::string_view TUTORIAL_TEXT = "lblTutorialText", TUTORIAL_OK = "btnTutorialOK";
constexpr std::string_view HINT_TEXT = "lblUpgradeHintText";
constexpr std::string_view EXIT_IMAGE = "btnExit", EXIT_TEXT = "btnExitText";
constexpr std::string_view SAVE_FAILED_TEXT = "village.saveFailed.text";

std::string numbered(std::string_view pattern, int n) { return platform::CheckedFormat::of(pattern, n); }

// The touch on a buy button: handled unless the meter is still moving.
class BuyListener : public ui::UIListener {
public:
    BuyListener(SceneVillage& scene, int index) : scene_(scene), index_(index) {}
    // A false answer leaves the touch unhandled.
    bool touchDown(platform::scene::InputEvent&, float, float, int, int) override { return scene_.touchBuy(index_); }

private:
    SceneVillage& scene_;
    int index_;
};

// The developer coin key; every key goes on to the others.
class CoinKeyListener : public ui::UIListener {
public:
    explicit CoinKeyListener(std::function<void()> onKey) : onKey_(std::move(onKey)) {}
    bool keyDown(platform::scene::InputEvent&, platform::app::Key key) override {
        if (key == platform::app::Key::R) onKey_();
        return false;
    }

private:
    std::function<void()> onKey_;
};

} // namespace

SceneVillage::SceneVillage(zoltra::app::JynApplicationListener& listener) : SuperSceneQyr(listener) {
    icons.reserve(MAX_POWERS);
    meters.reserve(MAX_POWERS);
}

SceneVillage::~SceneVillage() = default;

// Null when the hub has no user manager, so each caller here checks the result before reading the
// profile.
User* SceneVillage::user() const {
    zoltra::app::users::IUserManager* users = getGameHub().getUsers();
    return users ? User::of(users->getActiveUser()) : nullptr;
}

void SceneVillage::onInit(const std::any&) {
    resetStageFocus();
    setUpOnce();
}

// Looks the widgets up, puts them into their starting state, builds the meters and fills them from
// the profile. It has to run a single time, because it appends to the lists of icons and meters,
// whose positions are the power indices.
void SceneVillage::setup() {
    imgCoinBase = &w<SuperImage>("imgCoinBase");
    lblCoins = &w<SuperLabel>("lblCoins");
    lblCoins->setColor(INK);
    imgCoinBase->setVisible(true);
    lblCoins->setVisible(true);
    if (User* u = user()) updateCoinsWidget(u->getCoins());

    imgBlack = &w<SuperImage>("imgBlack");
    // While the veil is visible it catches the touches meant for the chamber beneath it.
    imgBlack->setTouchable(Touchable::enabled);
    imgBlack->setVisible(false);
    // Runs from -15 to 1945 across and from -10 to 1290 up, past the edges of the design area, so
    // no bright rim shows.
    imgBlack->setBounds(CURTAIN_X, CURTAIN_Y, CURTAIN_W, CURTAIN_H);
    imgBlack2 = &w<SuperImage>("imgBlack2");
    imgBlack2->setTouchable(Touchable::enabled);
    imgBlack2->setVisible(false);
    lblStart = &w<SuperLabel>("lblStart");
    lblStart->setVisible(false);

    groupTutorial = &w<SuperGroup>("groupTutorial");
    groupUpgradeHint = &w<SuperGroup>("groupUpgradeHint");
    const std::pair<SuperGroup*, std::string_view> panels[] = {{groupTutorial, TUTORIAL_TEXT},
                                                               {groupUpgradeHint, HINT_TEXT}};
    for (const auto& [group, textName] : panels) {
        auto* text = group->findActor<SuperLabel>(textName);
        // A panel without its text stops the set-up here with the widget's name, ahead of the
        // first use of the pointer.
        if (!text) throw platform::Error(getSceneID(), "the scene needs its widget '" + std::string(textName) + "'");
        text->setColor(INK);
        text->setWrap(true);
        group->setVisible(false);
    }
    Actor* ok = groupTutorial->findActor(TUTORIAL_OK);
    if (!ok) throw platform::Error(getSceneID(), "the scene needs its widget '" + std::string(TUTORIAL_OK) + "'");
    // The OK button ends the tutorial and brings up the hint, so a visit without the tutorial does
    // not show the hint.
    ui::UIClickListener::replaceListeners(*ok, [this] {
        hideTutorial();
        showUpgradeHint();
    });

    // The exit's picture and its text are separate widgets that both lead to confirmExit(), which
    // answers the first of them.
    for (std::string_view name : {EXIT_IMAGE, EXIT_TEXT}) {
        Actor& exit = w(name);
        ui::UIListener::removeListeners(exit);
        exit.addListener(std::make_unique<ui::UIPressListener>([this] { confirmExit(); }));
        exit.setVisible(true);
    }

    for (int n = 1; n <= MAX_POWERS; ++n) {
        icons.push_back(&w<SuperImage>(numbered(ICON_PATTERN, n)));
        // The meter has to be in the list before createMeter() runs, which takes the index of the
        // buy button from the list's size.
        meters.push_back(&w<SuperGroup>(numbered(METER_PATTERN, n)));
        createMeter(*meters.back());
    }
    // The templates are hidden after the last meter is built, so that no copy is taken from a
    // widget already hidden.
    for (std::string_view name :
         {MeterNames::BASE, MeterNames::THUMB, MeterNames::TRAVEL, MeterNames::MAX, MeterNames::ARRIVAL,
          MeterNames::STEP2, MeterNames::STEP3, MeterNames::STEP4, MeterNames::GLOW, MeterNames::BUY, MeterNames::FRAME,
          MeterNames::DESCRIPTION, MeterNames::PRICE, MeterNames::LEVEL, MeterNames::FULL, MeterNames::BADGE,
          MeterNames::FILL})
        w(name).setVisible(false);

    // A scene without the panel has no message box, which is why onRun() checks the pointer.
    if (fw<SuperGroup>(MessageBoxExt::PANEL_NAME))
        messageBox_ = std::make_unique<MessageBoxExt>(*getDefaultStage(), game().getMessages(),
                                                      getGameHub().getGraphics() == nullptr);
    positionMeters();
    refreshMeters();
    updateUpgradeButtons();
}

// Makes a meter's own copy of a template. Position and name are set explicitly: the place is the
// template's, now read in meter coordinates, and the name is how partsOf() finds the part again.
std::unique_ptr<Actor> SceneVillage::meterWidget(const Actor& widget) {
    const auto* super = dynamic_cast<const zoltra::widgets::SuperWidget*>(&widget);
    if (!super) throw platform::Error(getSceneID(), "the meter template '" + widget.getName() + "' is not a widget");
    std::unique_ptr<Actor> copy = zoltra::widgets::SuperWidget::toActor(super->superClone());
    copy->setPosition(widget.getX(), widget.getY());
    copy->setName(widget.getName());
    return copy;
}

// Empties the group and fills it with a copy of every template, so that each meter moves and shows
// its parts independently of the others.
void SceneVillage::createMeter(SuperGroup& meter) {
    meter.clearActions();
    meter.clearListeners();
    meter.clearChildren();
    for (std::string_view name :
         {MeterNames::BASE, MeterNames::THUMB, MeterNames::TRAVEL, MeterNames::MAX, MeterNames::ARRIVAL,
          MeterNames::STEP2, MeterNames::STEP3, MeterNames::STEP4, MeterNames::GLOW, MeterNames::BUY, MeterNames::FRAME,
          MeterNames::DESCRIPTION, MeterNames::PRICE, MeterNames::LEVEL, MeterNames::FULL, MeterNames::BADGE})
        meter.addActor(meterWidget(w(name)));
    const SuperImage& fillTemplate = w<SuperImage>(MeterNames::FILL);
    // The fill is the one part that is not a plain copy: it has to show a fraction of its width,
    // which setMeterLevel() sets or animates.
    auto fill = std::make_unique<zoltra::actors::ImagePartial>(fillTemplate);
    fill->setName(std::string(MeterNames::FILL));
    fill->setFlipY(false);
    fill->setHorizontalFillFactor(0);
    fill->setTouchable(Touchable::disabled);
    meter.addActor(std::move(fill));
    meter.onAutoSize();
    // The group reaches up to its celebration's particles, over the rows above: only its parts
    // take touches.
    meter.setTouchable(Touchable::childrenOnly);
    // Each call puts its part above the previous ones, so the last named ends on top: the level
    // number over the thumb, the thumb over the effects.
    for (std::string_view name : {MeterNames::TRAVEL, MeterNames::MAX, MeterNames::ARRIVAL, MeterNames::THUMB, MeterNames::LEVEL})
        meter.findActor(name)->toFront();
    // The meter being built is the last in the list; the third one gets index 2.
    const int index = static_cast<int>(meters.size()) - 1;
    Actor* buy = meter.findActor(MeterNames::BUY);
    ui::UIListener::removeListeners(*buy);
    buy->addListener(std::make_unique<BuyListener>(*this, index));
}

// Gathers a meter's parts by name, and throws when one is absent or of the wrong kind. The
// pointers do not own anything: they hold as long as the meter keeps its children.
SceneVillage::MeterParts SceneVillage::partsOf(int index) const {
    const SuperGroup& meter = *meters.at(static_cast<std::size_t>(index));
    MeterParts parts;
    const auto need = [&](std::string_view name) -> Actor* {
        Actor* part = meter.findActor(name);
        if (!part) throw platform::Error(getSceneID(), "the meter lacks its part '" + std::string(name) + "'");
        return part;
    };
    // The second parameter carries the wanted type alone; its value, a null pointer, is not used.
    const auto needAs = [&]<class T>(std::string_view name, T*) -> T* {
        T* part = dynamic_cast<T*>(need(name));
        if (!part) throw platform::Error(getSceneID(), "the meter's part '" + std::string(name) + "' is of another kind");
        return part;
    };
    parts.thumb = needAs(MeterNames::THUMB, static_cast<SuperImage*>(nullptr));
    parts.travel = needAs(MeterNames::TRAVEL, static_cast<SuperParticles*>(nullptr));
    parts.max = needAs(MeterNames::MAX, static_cast<SuperParticles*>(nullptr));
    parts.arrival = needAs(MeterNames::ARRIVAL, static_cast<SuperParticles*>(nullptr));
    // steps[k] is the marker of level k + 2, the relation setMeterLevel() counts on.
    parts.steps[0] = need(MeterNames::STEP2);
    parts.steps[1] = need(MeterNames::STEP3);
    parts.steps[2] = need(MeterNames::STEP4);
    parts.glow = need(MeterNames::GLOW);
    parts.buy = need(MeterNames::BUY);
    parts.frame = need(MeterNames::FRAME);
    parts.description = needAs(MeterNames::DESCRIPTION, static_cast<SuperLabel*>(nullptr));
    parts.price = needAs(MeterNames::PRICE, static_cast<SuperLabel*>(nullptr));
    parts.level = needAs(MeterNames::LEVEL, static_cast<SuperLabel*>(nullptr));
    parts.full = need(MeterNames::FULL);
    parts.badge = need(MeterNames::BADGE);
    parts.fill = needAs(MeterNames::FILL, static_cast<zoltra::actors::ImagePartial*>(nullptr));
    return parts;
}

void SceneVillage::positionMeters() {
    const User* u = user();
    if (!u) return;
    const auto rows = PowerChamber::rows(*u);
    for (int index = 0; index < MAX_POWERS; ++index) {
        const PowerChamber::Row& row = rows[static_cast<std::size_t>(index)];
        SuperImage& icon = *icons[static_cast<std::size_t>(index)];
        SuperGroup& meter = *meters[static_cast<std::size_t>(index)];
        icon.setVisible(row.offered);
        meter.setVisible(row.offered);
        // The y of a power that is not offered means nothing, so its hidden widgets stay where
        // they are.
        if (!row.offered) continue;
        icon.setPosition(PowerChamber::ICON_X, row.y);
        meter.setPosition(PowerChamber::METER_X, row.y);
    }
}

// Shows the buy button and its glow just where a purchase would go through now. Powers not offered
// are passed over, as positionMeters() hides their whole meter.
void SceneVillage::updateUpgradeButtons() {
    const User* u = user();
    if (!u) return;
    for (int index = 0; index < MAX_POWERS; ++index) {
        if (!isFpuAvailable(*u, index)) continue;
        const SuperGroup& meter = *meters[static_cast<std::size_t>(index)];
        Actor* buy = meter.findActor(MeterNames::BUY);
        Actor* glow = meter.findActor(MeterNames::GLOW);
        const bool buyable = PowerChamber::canBuy(*u, index);
        buy->setVisible(buyable);
        buy->setTouchable(buyable ? Touchable::enabled : Touchable::disabled);
        glow->setVisible(buyable);
        // The glow takes no touches itself, so it cannot catch one meant for the button.
        glow->setTouchable(Touchable::disabled);
    }
}

// Compares addresses, not names, and gives -1 for a group that is not one of the meters.
int SceneVillage::meter2Index(const Actor& meter) const {
    for (std::size_t i = 0; i < meters.size(); ++i)
        if (meters[i] == &meter) return static_cast<int>(i);
    return -1;
}

void SceneVillage::updateCoinsWidget(int coins) { lblCoins->setText(std::to_string(coins)); }

// Sets every meter to its level at once, the hidden ones included; one that is still moving
// finishes its move undisturbed.
void SceneVillage::refreshMeters() {
    for (int index = 0; index < MAX_POWERS; ++index) updateThumb(index, false);
}

// Handles a touch on a buy button. Bought or refused, the touch counts as handled and puts the
// hint away, as the player has found the button by then.
bool SceneVillage::touchBuy(int index) {
    const MeterParts parts = partsOf(index);
    // The profile already holds the new level while the meter still moves, and setMeterLevel()
    // does nothing during a move. A second purchase in that time would be paid for without being
    // shown.
    if (parts.thumb->hasActions()) return false;
    if (upgradePower(*meters[static_cast<std::size_t>(index)])) {
        updateThumb(index, true);
        // The coins spent here may leave another power too dear. With 500 coins and steps at 300
        // and 400, buying the first leaves 200, and the second button goes.
        updateUpgradeButtons();
    }
    if (groupUpgradeHint->isVisible()) groupUpgradeHint->setVisible(false);
    return true;
}

// Tries the purchase and tells whether the level went up. The caller animates the meter on true
// alone, so a refused or undone purchase leaves the meter as it stands.
bool SceneVillage::upgradePower(const SuperGroup& meter) {
    const int index = meter2Index(meter);
    User* u = user();
    if (index < 0 || !u) {
        log_.info("a purchase for a meter of no power");
        return false;
    }
    // Not null here: user() gives a profile only when there is a user manager.
    zoltra::app::users::IUserManager* users = getGameHub().getUsers();
    switch (PowerChamber::buy(*u, index, [users] { return users->saveAll(); })) {
    case PowerChamber::Purchase::BOUGHT:
        updateCoinsWidget(u->getCoins());
        return true;
    case PowerChamber::Purchase::REFUSED:
        log_.info("no step of power {} to buy at level {}", index, u->getPowerImprovementLevel(index));
        return false;
    case PowerChamber::Purchase::SAVE_FAILED:
        log_.error("the profiles could not be saved: the purchase of power {} is taken back", index);
        // The profile has been put back by now, so this writes the coins from before the purchase.
        updateCoinsWidget(u->getCoins());
        // The failed save is told in the chamber's box with the game's other failed saves.
        game().getSaveNotice().takenBack(game().getMessages().get(SAVE_FAILED_TEXT));
        return false;
    }
    return false;
}

void SceneVillage::updateThumb(int index, bool animate) {
    const User* u = user();
    if (!u || index < 0 || index >= static_cast<int>(meters.size())) return;
    setMeterLevel(index, u->getPowerImprovementLevel(index), animate, partsOf(index));
}

// Brings one meter to a level, at once or as a move. In a move the pictures that depend on the
// last level, which are fill, full and badge, are left for completeLevel(); the texts are set here
// in both cases.
void SceneVillage::setMeterLevel(int index, int level, bool animate, const MeterParts& parts) {
    // A running move has its own end, and setting the meter now would break it off halfway.
    if (parts.thumb->hasActions()) return;
    parts.level->setText(std::to_string(level));
    parts.level->setColor(platform::gfx::Color::WHITE);
    parts.level->toFront();
    parts.badge->toFront();
    // A marker shows while its level is still ahead: at level 2 the first is hidden and the other
    // two remain, at level 4 none is left.
    for (int k = 0; k < 3; ++k) parts.steps[k]->setVisible(level < k + 2);

    const float x2 = parts.steps[0]->getX(), x3 = parts.steps[1]->getX(), x4 = parts.steps[2]->getX();
    const float target = PowerChamber::thumbX(level, x2, x3, x4);
    const float fraction = PowerChamber::fillFraction(level, x2, x3, x4);
    // The fill's actions end in completeLevel(), so clearing them also drops a finish still
    // waiting to run.
    for (Actor* moving : std::initializer_list<Actor*>{parts.thumb, parts.travel, parts.arrival, parts.level, parts.fill})
        moving->clearActions();
    // The effects of an earlier move must not stay on screen beside the new state.
    for (Actor* effect : std::initializer_list<Actor*>{parts.travel, parts.arrival, parts.max}) effect->setVisible(false);

    if (animate) {
        const Actions a = getDefaultStage()->actions();
        playSound(game().soundID(LEVEL_UP_SOUND));
        const float thumbY = parts.thumb->getY();
        const float fromX = parts.thumb->getX();
        // Thumb, number, fill and travel effect share one duration and one curve, so they stay
        // together all the way.
        parts.thumb->addAction(a.moveTo(target, thumbY, METER_SECONDS, Interpolation::pow2In));
        parts.level->addAction(a.moveTo(target + LEVEL_LABEL_OFFSET, parts.level->getY(), METER_SECONDS, Interpolation::pow2In));
        // The lambda takes parts by value. The reference belongs to a temporary of updateThumb(),
        // which is gone long before the move ends.
        parts.fill->addAction(a.sequence(zoltra::actors::FillHorizontalAction::fillTo(a, fraction, METER_SECONDS, Interpolation::pow2In),
                                         a.run([this, index, level, parts] { completeLevel(index, level, parts); })));
        // The arrival effect is put at the goal now but stays hidden; the end of the travel
        // effect's move starts it.
        parts.arrival->setPosition(target + ARRIVAL_DX, thumbY + ARRIVAL_DY);
        parts.travel->setPosition(fromX, thumbY + TRAVEL_DY);
        parts.travel->toFront();
        parts.travel->reset();
        parts.travel->start();
        parts.travel->setVisible(true);
        SuperParticles* arrival = parts.arrival;
        parts.travel->addAction(a.sequence(a.moveTo(target, thumbY + TRAVEL_DY, METER_SECONDS, Interpolation::pow2In),
                                           a.run([arrival] {
                                               arrival->reset();
                                               arrival->start();
                                               arrival->setVisible(true);
                                           })));
    } else {
        // Without animation the end state is set directly, and there is no celebration: a power
        // already at its last level shows its badge from the start.
        parts.thumb->setX(target);
        parts.level->setX(parts.thumb->getX() + LEVEL_LABEL_OFFSET);
        parts.fill->setHorizontalFillFactor(fraction);
        parts.fill->setVisible(level < MAX_POWER_LEVEL);
        parts.full->setVisible(level >= MAX_POWER_LEVEL);
        parts.badge->setVisible(level >= MAX_POWER_LEVEL);
    }
    parts.frame->setVisible(true);

    // The clamp keeps the step and the price key within the known levels: a level of 0 is shown
    // with the texts of level 1.
    const PowerUpgrade* step = currentStep(index, std::clamp(level, 1, MAX_POWER_LEVEL));
    // During the move to the last level the badge is still hidden, so this is false and the price
    // waits for completeLevel().
    const bool maxShown = parts.badge->isVisible();
    parts.price->setColor(maxShown ? GREEN : platform::gfx::Color::WHITE);
    parts.price->setWidth(LABEL_WIDTH);
    // "Mastered" stands on the price line as a price does, clear of the description above it.
    parts.price->setY(PRICE_Y);
    parts.price->setAlignment(CENTRE);
    parts.description->setWidth(LABEL_WIDTH);
    parts.description->setAlignment(CENTRE);
    parts.description->setColor(GOLD);
    parts.description->setY(DESCRIPTION_Y);
    const MessageBase& messages = game().getMessages();
    // Without a step the description keeps the text it had.
    if (step) parts.description->setText(messages.get(step->descriptionID));
    const std::string priceKey = numbered(PRICE_KEY, std::clamp(level, 1, MAX_POWER_LEVEL));
    std::string price = messages.get(priceKey);
    // For a step with a cost, the message is a pattern that takes the number; for one without, it
    // is shown as it is.
    if (step && step->cost > 0) {
        try {
            price = platform::CheckedFormat::of(price, step->cost);
        } catch (const platform::Error& e) {
            // A pattern that does not fit the number costs the wording, not the price: the bare
            // number is shown.
            log_.error("{}", e.what());
            price = std::to_string(step->cost);
        }
    }
    // The closing text would give the result away while the thumb is still on its way, so a
    // placeholder stands on the line until then.
    if (level >= MAX_POWER_LEVEL && !maxShown) price = std::string(PLACEHOLDER);
    parts.price->setText(price);
}

// Ends an animated move: below the last level the fill stays, at the last level the full picture
// and the badge take its place.
void SceneVillage::completeLevel(int index, int level, const MeterParts& parts) {
    parts.fill->setVisible(level < MAX_POWER_LEVEL);
    parts.full->setVisible(!parts.fill->isVisible());
    const bool badgeWasVisible = parts.badge->isVisible();
    parts.badge->setVisible(!parts.fill->isVisible());
    // The celebration goes with the badge's first appearance; a lower level ends here.
    if (badgeWasVisible || !parts.badge->isVisible()) return;

    const Actions a = getDefaultStage()->actions();
    SuperGroup& meter = *meters[static_cast<std::size_t>(index)];
    platform::Random& display = game().getRandom().display;
    const float homeX = meter.getX(), homeY = meter.getY();
    // The jolts are relative and random, so they need not add up to nothing; up to 60 each way
    // could remain after five of them.
    auto shake = a.sequence();
    for (int k = 0; k < SHAKES; ++k)
        shake->addAction(a.moveBy(static_cast<float>(display.nextInt(-SHAKE_REACH, SHAKE_REACH)),
                                  static_cast<float>(display.nextInt(-SHAKE_REACH, SHAKE_REACH)), SHAKE_SECONDS));
    // Puts the meter back exactly on its row, whatever the jolts added up to.
    shake->addAction(a.moveTo(homeX, homeY));
    meter.addAction(std::move(shake));

    SuperImage& icon = *icons[static_cast<std::size_t>(index)];
    // Scaling works around the origin; in the middle, the icon swells evenly, where the corner
    // would push it sideways.
    icon.setOrigin(icon.getWidth() / 2, icon.getHeight() / 2);
    icon.addAction(a.sequence(a.scaleTo(ICON_PULSE, ICON_PULSE, ICON_GROW_SECONDS, Interpolation::smooth),
                              a.scaleTo(1, 1, ICON_SHRINK_SECONDS, Interpolation::smoother)));

    parts.price->setColor(GREEN);
    // Replaces the placeholder that setMeterLevel() left on the price line for the time of the
    // move.
    parts.price->setText(game().getMessages().get(numbered(PRICE_KEY, MAX_POWER_LEVEL)));
    parts.price->setY(PRICE_Y);
    parts.max->setPosition(MAX_PARTICLES_X, MAX_PARTICLES_Y);
    parts.max->toFront();
    parts.max->reset();
    parts.max->start();
    parts.max->setVisible(true);
    playSound(game().soundID(MAX_LEVEL_SOUND));
}

// Dims the room and, after a wait, lets the panel pop up in the middle. The veil stands at once,
// so the chamber beneath takes no touches during the wait.
void SceneVillage::showTutorial() {
    const Actions a = getDefaultStage()->actions();
    imgBlack->setAlpha(TUTORIAL_DIM);
    imgBlack->toFront();
    // Raised after the veil, as the panel would otherwise lie dimmed and out of reach behind it.
    groupTutorial->toFront();
    imgBlack->setVisible(true);
    groupTutorial->clearActions();
    groupTutorial->setVisible(false);
    groupTutorial->setPosition(CENTRE_X - groupTutorial->getWidth() / 2, CENTRE_Y - groupTutorial->getHeight() / 2);
    groupTutorial->setOrigin(groupTutorial->getWidth() / 2, groupTutorial->getHeight() / 2);
    // The panel is shrunk while still hidden and shown after that, so it does not flash up at full
    // size first.
    groupTutorial->addAction(a.sequence(a.delay(TUTORIAL_WAIT), a.scaleTo(TUTORIAL_POP_SCALE, TUTORIAL_POP_SCALE), a.show(),
                                        a.scaleTo(1, 1, TUTORIAL_POP_SECONDS, Interpolation::smoother)));
    // Marked as seen when it is shown, not when OK is touched.
    if (User* u = user()) u->setPowerChamberTutorialSeen(true);
}

void SceneVillage::hideTutorial() {
    groupTutorial->setVisible(false);
    imgBlack->setVisible(false);
}

void SceneVillage::showUpgradeHint() {
    const Actions a = getDefaultStage()->actions();
    groupUpgradeHint->clearActions();
    groupUpgradeHint->setVisible(false);
    // The rise below is relative, from 400 to 500. Without this line a second showing would start
    // at 500 and climb to 600.
    groupUpgradeHint->setPosition(HINT_X, HINT_Y);
    groupUpgradeHint->toFront();
    // It only tells; a touch on it goes to what lies below.
    groupUpgradeHint->setTouchable(Touchable::disabled);
    // Made transparent before it is shown, so it fades in from nothing while it rises.
    groupUpgradeHint->addAction(a.sequence(
        a.alpha(0), a.show(),
        a.parallel(a.moveBy(0, HINT_RISE, HINT_SECONDS, Interpolation::smooth2), a.alpha(1, HINT_SECONDS))));
}

// Opens the visit with a black curtain that fades away and a title that comes and goes over it.
// Both are set back to their starting state first, because an earlier visit may have left them
// faded or halfway.
void SceneVillage::startSequence() {
    const Actions a = getDefaultStage()->actions();
    imgBlack2->clearActions();
    imgBlack2->setBounds(CURTAIN_X, CURTAIN_Y, CURTAIN_W, CURTAIN_H);
    imgBlack2->toFront();
    imgBlack2->setAlpha(1);
    imgBlack2->setVisible(true);
    // The final hide matters: a curtain faded to nothing but still visible would go on catching
    // touches.
    imgBlack2->addAction(a.sequence(a.delay(CURTAIN_WAIT), a.fadeOut(CURTAIN_FADE), a.hide()));
    lblStart->clearActions();
    // Raised after the curtain, so the title can be read against the black.
    lblStart->toFront();
    lblStart->setAlpha(1);
    lblStart->setVisible(false);
    lblStart->setPosition(CENTRE_X - lblStart->getWidth() / 2, CENTRE_Y - lblStart->getHeight() / 2);
    // The title takes 2.5 seconds in all: 0.5 to appear, 1.5 to stand and 0.5 to go.
    lblStart->addAction(a.sequence(a.alpha(0), a.show(), a.fadeIn(TITLE_FADE), a.delay(TITLE_HOLD), a.fadeOut(TITLE_FADE), a.hide()));
}

// Starts a visit. The widgets last from one visit to the next, while the coins, the levels and the
// powers offered may have changed in between, so all of them are read from the profile again.
void SceneVillage::onRun() {
    // Left at true from the last visit, this would make both exits dead.
    leaving_ = false;
    exitTarget_.clear();
    getGameHub().getMusicPlayer().play(music(zoltra::app::assets::fileName(MUSIC_NAME, zoltra::app::assets::MUSIC_FOLDER)));
    User* u = user();
    if (u) updateCoinsWidget(u->getCoins());
    positionMeters();
    refreshMeters();
    updateUpgradeButtons();
    // Panels still open from an earlier visit are put away before the tutorial is considered; the
    // other way round, a tutorial just prepared would lose its veil.
    groupTutorial->setVisible(false);
    imgBlack->setVisible(false);
    groupUpgradeHint->setVisible(false);
    if (messageBox_) messageBox_->hide();
    if (u && !u->isPowerChamberTutorialSeen()) showTutorial();
    // The coin key is a developer's: only a cheat build has it, and it is attached once.
    if (getGameHub().allowsCheats && !keysAttached_) {
        getDefaultStage()->getRoot().addListener(std::make_unique<CoinKeyListener>([this] { developerCoins(); }));
        keysAttached_ = true;
    }
    // Comes last, so that the curtain is raised over the veil and the tutorial panel too.
    startSequence();
}

// Sets the purse to a fixed sum, not adding to it, and offers the buttons anew, as more steps may
// now be within reach.
void SceneVillage::developerCoins() {
    User* u = user();
    if (!u) return;
    u->setCoins(PowerChamber::DEVELOPER_COINS);
    updateCoinsWidget(u->getCoins());
    refreshMeters();
    updateUpgradeButtons();
}

bool SceneVillage::isTavernAvailable() const {
    const User* u = user();
    return u && PowerChamber::isTavernAvailable(*u);
}

bool SceneVillage::isAchievementPending() const {
    const User* u = user();
    return u && PowerChamber::isAchievementPending(*u);
}

// Picks the way out and passes the route along. With the tavern open and the chamber bound for
// scene X, the tavern is given X as its next scene, the chamber's own next scene becomes the
// tavern, and the tavern is where the player goes now.
void SceneVillage::confirmExit() {
    // Both exits answer once per visit: a second touch would send the chamber after its own detour.
    if (leaving_) return;
    const User* u = user();
    SceneArguments& arguments = game().getSceneArguments();
    // Scene contexts are kept by their asset identifiers, not by scene names.
    zoltra::app::GameHub& hub = getGameHub();
    const std::string galleryID = hub.getAssets().getID(SceneNames::fileOf(SceneNames::ACHIEVEMENTS),
                                                        zoltra::app::assets::AssetTypeCustom::SCENE);
    const bool gallery = hub.getScenes().findContext(galleryID) != nullptr;
    // Settled before the arguments below are overwritten; the result holds its own copies of the
    // names. Without a profile no detour is considered.
    PowerChamber::Exit exit = u ? PowerChamber::exit(*u, arguments.village.nextScene, gallery)
                                : PowerChamber::Exit{PowerChamber::Detour::NONE, arguments.village.nextScene, {}};
    if (exit.detour == PowerChamber::Detour::TAVERN) {
        arguments.tavern.nextScene = exit.handedOn;
        arguments.village.nextScene = exit.target;
    } else if (exit.detour == PowerChamber::Detour::GALLERY) {
        arguments.achievements.nextScene = exit.handedOn;
        arguments.achievements.nextSceneInLevels = true;
        arguments.village.nextScene = exit.target;
    }
    // Set before the scene change is asked for, so a touch on the other exit widget finds the
    // chamber already leaving.
    leaving_ = true;
    exitTarget_ = exit.target;
    getGameHub().getScenes().getGraph().gotoScene(exit.target);
}

} // namespace tessaria6::scenes
