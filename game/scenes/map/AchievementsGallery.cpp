/*
 * Shows which achievements the active profile holds and plays a timed reveal for the pending ones.
 * setup must run once before anything else, since it fills the per-slot lists, which share one
 * index from 0 to 15. On a visit, onRun lays out the grid, turns the profile's pending list into
 * newAchievements and starts the banner. The banner's last action calls startReveal, which starts
 * the fills, clears the pending list and saves. Meanwhile followSparks, called per frame, reads
 * each fill factor to place the sparks.
 */
#include "game/scenes/map/AchievementsGallery.h"

#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperImageButton.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/SuperTextButton.h"
#include "framework/widgets/actors/ImagePartial.h"
#include "game/strings/MessageBase.h"
#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/campaign/AchievementTracker.h"
#include "game/scenes/ui/UIListener.h"
#include "platform/core/Error.h"
#include "platform/scene/Interpolation.h"

#include <algorithm>
#include <cassert>

#include <fmt/format.h>

namespace tessaria6::scenes::map {

using platform::scene::Actor;
using platform::scene::Interpolation;
using platform::scene::Touchable;
using zoltra::widgets::SuperGroup;
using zoltra::widgets::SuperImage;
using zoltra::widgets::SuperLabel;
using zoltra::widgets::SuperParticles;
using Achievement = AchievementTracker::Achievement;

// Leaves as soon as the button is pressed, without waiting for the release.
class AchievementsGallery::LeaveListener : public ui::UIListener {
public:
    explicit LeaveListener(AchievementsGallery& gallery) : gallery_(gallery) {}
    bool touchDown(platform::scene::InputEvent&, float, float, int, int) override {
        gallery_.gotoNextScene();
        return false;
    }

private:
    AchievementsGallery& gallery_;
};

// A slot's picture and its empty medallion each get one with the same slot number, so the
// description appears whichever of the two is visible.
class AchievementsGallery::HoverListener : public ui::UIListener {
public:
    HoverListener(AchievementsGallery& gallery, int slot) : gallery_(gallery), slot_(slot) {}
    void enter(platform::scene::InputEvent&, float, float, int, Actor*) override { gallery_.showDescription(slot_); }
    void exit(platform::scene::InputEvent&, float, float, int, Actor*) override { gallery_.exitDescription(); }

private:
    AchievementsGallery& gallery_;
    int slot_;
};

AchievementsGallery::AchievementsGallery(MapHost& host) : host_(host) {}

AchievementsGallery::~AchievementsGallery() = default;

// The cast gives null both for a missing widget and for one of another type, so either case ends
// in the error with the widget's name.
template <class T> T& AchievementsGallery::bind(std::string_view name) const {
    T* found = dynamic_cast<T*>(host_.findWidget(name));
    if (!found) throw platform::Error("achievements", "the gallery needs its widget '" + std::string(name) + "'");
    return *found;
}

void AchievementsGallery::setup() {
    platform::scene::Stage& stage = host_.getStage();
    // Everything directly under the root is hidden first, so a widget added to the layout stays
    // invisible unless the code below shows it.
    for (Actor* child : stage.getRoot().getChildren()) child->setVisible(false);

    Actor& leaveText = bind<zoltra::widgets::SuperTextButton>(LEAVE_TEXT_BUTTON_NAME);
    Actor& leaveImage = bind<zoltra::widgets::SuperImageButton>(LEAVE_IMAGE_BUTTON_NAME);
    for (Actor* button : {&leaveText, &leaveImage}) {
        button->setVisible(true);
        button->setTouchable(Touchable::enabled);
        ui::UIListener::removeListeners(*button);
        button->addListener(std::make_unique<LeaveListener>(*this));
    }
    for (int i = 1; i <= DECORATIONS; ++i) bind<Actor>(fmt::format(fmt::runtime(DECORATION_NAME_FORMAT), i)).setVisible(true);

    partFire1 = &bind<SuperParticles>(FIRE_1_NAME);
    partFire2 = &bind<SuperParticles>(FIRE_2_NAME);
    allDone_ = &bind<SuperGroup>(ALL_DONE_NAME);
    for (Actor* hidden : {static_cast<Actor*>(partFire1), static_cast<Actor*>(partFire2), allDone_}) hidden->setVisible(false);
    auto& revealTemplate = bind<SuperParticles>(REVEAL_TEMPLATE_NAME);
    revealTemplate.setVisible(false);
    revealTemplate.setTouchable(Touchable::disabled);

    // Widget names count from 1 and slots from 0: imgAch1 becomes slot 0 and imgAch16 slot 15. The
    // lists grow by push_back, so their order is what makes an index equal its slot, and a second
    // set-up would append another 16 entries.
    for (int number = 1; number <= MAX_ACH; ++number) {
        auto& picture = bind<SuperImage>(fmt::format(fmt::runtime(ACHIEVEMENT_NAME_FORMAT), number));
        auto& empty = bind<SuperImage>(fmt::format(fmt::runtime(EMPTY_NAME_FORMAT), number));
        imgAch.push_back(&picture);
        imgEmpty.push_back(&empty);
        auto& sparks = stage.addActor(revealTemplate.superCloneKind());
        sparks.setVisible(false);
        partReveal.push_back(&sparks);
        // The stage takes ownership of the new actor; the list only keeps a pointer to it, valid
        // while the stage holds the actor.
        auto& partial = stage.addActor(std::make_unique<zoltra::actors::ImagePartial>(picture));
        // The partial picture lies over the slot during a reveal, so it must not take the pointer
        // from the hover listeners beneath it.
        partial.setTouchable(Touchable::disabled);
        partial.setVisible(false);
        imgAchPartial.push_back(&partial);
        for (SuperImage* hovered : {&picture, &empty}) {
            hovered->setTouchable(Touchable::enabled);
            hovered->addListener(std::make_unique<HoverListener>(*this, number - 1));
        }
    }
    // The actors added in the loop came later than the layout's own, so the trophy, the title and
    // then the leave button are raised above them.
    for (Actor* front : {static_cast<Actor*>(&bind<SuperImage>(FRONT_PICTURE_NAME)),
                         static_cast<Actor*>(&bind<SuperLabel>(FRONT_LABEL_NAME))}) {
        front->toFront();
        front->setVisible(true);
    }
    leaveImage.toFront();

    lblNewAchievement = &bind<SuperLabel>("lblNewAchievement");
    lblNewAchievementCongrats = &bind<SuperLabel>("lblNewAchievementCongrats");
    partHz = &bind<SuperParticles>("partHz");
    partNewAch1 = &bind<SuperParticles>("partNewAch1");
    partNewAch2 = &bind<SuperParticles>("partNewAch2");
    for (Actor* hidden : {static_cast<Actor*>(lblNewAchievement), static_cast<Actor*>(lblNewAchievementCongrats),
                          static_cast<Actor*>(partHz), static_cast<Actor*>(partNewAch1), static_cast<Actor*>(partNewAch2)})
        hidden->setVisible(false);
    imgOverlay = &bind<SuperImage>("imgOverlay");
    imgOverlay->setVisible(false);
    imgOverlay->setTouchable(Touchable::enabled);
    groupAchievementDescription = &bind<SuperGroup>("groupAchievementDescription");
    groupAchievementDescription->setVisible(false);
    // These two are looked up inside the panel rather than through bind, hence their own null
    // check.
    imgAchievementDescription = groupAchievementDescription->findActor<SuperImage>("imgAchievementDescription");
    lblAchievementDescription = groupAchievementDescription->findActor<SuperLabel>("lblAchievementDescription");
    if (!imgAchievementDescription || !lblAchievementDescription)
        throw platform::Error("achievements", "the description panel needs its picture and its label");
    imgAchievementDescription->setVisible(true);
    lblAchievementDescription->setPosition(imgAchievementDescription->getX(), imgAchievementDescription->getY() + 28);
    lblAchievementDescription->setVisible(true);

    // Keyed by ordinal, which showDescription receives as the slot number. Only the message key is
    // stored; the text is looked up when it is shown.
    for (const Achievement& a : Achievement::values())
        descriptions[static_cast<int>(a.ordinal())] = std::string(a.getDescriptionKey());
}

// The layout must come first: it hides the overlay and banner that checkNewReleases may show, and
// sets the picture positions that the reveal copies.
void AchievementsGallery::onRun() {
    host_.playMusic(MUSIC_NAME);
    layoutAchievements();
    checkNewReleases();
    lightFires();
}

// Pending entries are slot numbers. Without an active profile nothing is pending.
bool AchievementsGallery::gotAchievement(int slot) const {
    const User* user = player();
    if (!user) return false;
    const std::vector<int>& pending = user->getPendingAchievements();
    return std::find(pending.begin(), pending.end(), slot) != pending.end();
}

// False without a profile, for a slot that has no achievement, or when the stored status is 0 or
// less.
bool AchievementsGallery::hasAchievementReleased(int slot) const {
    const User* user = player();
    const auto achievement = AchievementTracker::getByIndex(slot);
    return user && achievement && user->getAchievementStatus(*achievement) > 0;
}

// Puts the slots in rows of four, 170 apart in x and 150 in y: slot 5 is column 1, row 1, so x is
// 620 + 170 = 790 and y is 870 - 150 = 720. It also hides the reveal parts, which may still be
// showing from an earlier visit.
void AchievementsGallery::layoutAchievements() {
    for (Actor* hidden : {static_cast<Actor*>(lblNewAchievement), static_cast<Actor*>(lblNewAchievementCongrats),
                          static_cast<Actor*>(partHz), static_cast<Actor*>(partNewAch1), static_cast<Actor*>(partNewAch2),
                          static_cast<Actor*>(imgOverlay)})
        hidden->setVisible(false);
    for (int slot = 0; slot < MAX_ACH; ++slot) {
        const float x = 620.0f + static_cast<float>(slot % 4) * 170.0f;
        const float y = 870.0f - static_cast<float>(slot / 4) * 150.0f;
        SuperImage& picture = *imgAch[static_cast<std::size_t>(slot)];
        SuperImage& empty = *imgEmpty[static_cast<std::size_t>(slot)];
        picture.setPosition(x, y);
        empty.setPosition(x, y);
        const bool held = hasAchievementReleased(slot);
        picture.setVisible(held);
        empty.setVisible(!held);
        imgAchPartial[static_cast<std::size_t>(slot)]->setVisible(false);
        partReveal[static_cast<std::size_t>(slot)]->setVisible(false);
        sparksBound_[static_cast<std::size_t>(slot)] = false;
    }
}

// Walks the slots, not the pending list, so a number pending twice is revealed once and one
// outside 0 to 15 is dropped.
void AchievementsGallery::checkNewReleases() {
    newAchievements.clear();
    for (int slot = 0; slot < MAX_ACH; ++slot)
        if (gotAchievement(slot)) newAchievements.push_back(slot);
    if (!newAchievements.empty()) releaseAchievements(newAchievements);
}

// Hides the fires and closing group first, so they stay dark as soon as one slot is found that is
// not held.
void AchievementsGallery::lightFires() {
    for (Actor* hidden : {static_cast<Actor*>(partFire1), static_cast<Actor*>(partFire2), allDone_}) hidden->setVisible(false);
    for (int slot = 0; slot < MAX_ACH; ++slot)
        if (!hasAchievementReleased(slot)) return;
    for (SuperParticles* fire : {partFire1, partFire2}) {
        fire->reset();
        fire->start();
        fire->setVisible(true);
    }
    allDone_->setPosition(498.5f, 1000);
    allDone_->setVisible(true);
}

// Sets up the whole banner at once as action sequences on separate actors. They are tied together
// only by their durations, so changing one delay shifts it against the others.
void AchievementsGallery::releaseAchievements(const std::vector<int>& list) {
    assert(!list.empty());
    if (list.empty()) return;
    const platform::scene::Actions a = host_.getStage().actions();
    const MessageBase& messages = host_.getMessages();
    lblNewAchievement->setText(messages.get(list.size() == 1 ? KEY_ONE_NEW : KEY_SEVERAL_NEW));

    // An earlier reveal faded the overlay to alpha 0 and hid it, so both are restored here.
    imgOverlay->clearActions();
    imgOverlay->setAlpha(1);
    // Each toFront puts its actor above those raised before it. The overlay therefore goes first
    // and the bursts, labels and sweep follow, or it would cover them.
    imgOverlay->toFront();
    partNewAch1->toFront();
    partNewAch2->toFront();
    imgOverlay->setTouchable(Touchable::enabled);
    imgOverlay->setVisible(true);

    for (SuperParticles* burst : {partNewAch1, partNewAch2}) {
        burst->setPosition(960, 500);
        burst->reset();
        burst->start();
        burst->setVisible(true);
    }
    partNewAch2->toFront();
    lblNewAchievement->setFontScale(0.8f);
    lblNewAchievementCongrats->setFontScale(0.6f);

    lblNewAchievement->clearActions();
    lblNewAchievement->setPosition(0, 450);
    lblNewAchievement->setVisible(false);
    lblNewAchievement->setWrap(true);
    lblNewAchievement->setAlpha(0);
    // The waits add up to 2 + 1.5 + 0.5 + 1.5 = 5.5 seconds, and then the reveal starts. It hangs
    // on this label's sequence, so clearing the label's actions also cancels the reveal and leaves
    // the achievements pending. The list is captured by copy because the caller's list,
    // newAchievements, is cleared on the next check.
    lblNewAchievement->addAction(a.sequence(a.delay(2.0f), a.alpha(0), a.show(), a.fadeIn(1.5f), a.delay(0.5f),
                                            a.fadeOut(1.5f), a.hide(), a.run([this, list] { startReveal(list); })));
    lblNewAchievement->toFront();

    lblNewAchievementCongrats->clearActions();
    lblNewAchievementCongrats->setPosition(0, 600);
    lblNewAchievementCongrats->setVisible(false);
    lblNewAchievementCongrats->setAlpha(0);
    // 1.5 + 2.5 + 1.5 seconds, so this line disappears at 5.5 seconds together with the other one.
    lblNewAchievementCongrats->addAction(
        a.sequence(a.alpha(0), a.show(), a.fadeIn(1.5f), a.delay(2.5f), a.fadeOut(1.5f), a.hide()));
    lblNewAchievementCongrats->toFront();

    partHz->toFront();
    partHz->clearActions();
    partHz->setPosition(0, 540);
    // The effect starts when it becomes visible at 2 seconds, crosses from x 0 to 1970 by 2.9
    // seconds and is hidden at 7.9, when the reveal is already under way.
    partHz->addAction(a.sequence(a.delay(2.0f), a.show(), a.run([this] {
                                     partHz->reset();
                                     partHz->start();
                                     host_.playSound(SWEEP_SOUND);
                                 }),
                                 a.moveBy(1970, 0, 0.9f, Interpolation::smooth), a.delay(5.0f), a.hide()));
    host_.playSound(BANNER_SOUND);
}

// The overlay stops taking touches at once, although its fade lasts another second, so the slots
// and buttons below respond during the reveal.
void AchievementsGallery::startReveal(const std::vector<int>& list) {
    if (list.empty()) return;
    const platform::scene::Actions a = host_.getStage().actions();
    imgOverlay->setTouchable(Touchable::disabled);
    imgOverlay->addAction(a.sequence(a.fadeOut(1.0f), a.hide()));
    partNewAch1->setVisible(false);
    partNewAch2->setVisible(false);
    revealAchievements(list);
}

// Clears the pending list after starting the fills, not after they end: the fills need only their
// slot numbers. One save covers the whole list; without a profile nothing is cleared, but the save
// still runs.
void AchievementsGallery::revealAchievements(const std::vector<int>& list) {
    host_.playSound(REVEAL_SOUND);
    for (int slot : list) revealAchievement(slot);
    if (User* user = player()) user->clearPendingAchievements();
    host_.saveAll();
}

// Grows a partial copy of the picture over the empty medallion, then swaps in the full picture.
// The range test repeats the assert because asserts disappear in builds with NDEBUG.
void AchievementsGallery::revealAchievement(int slot) {
    assert(slot >= 0 && slot < MAX_ACH);
    if (slot < 0 || slot >= MAX_ACH) return;
    const auto i = static_cast<std::size_t>(slot);
    const platform::scene::Actions a = host_.getStage().actions();
    SuperImage& picture = *imgAch[i];
    SuperImage& empty = *imgEmpty[i];
    zoltra::actors::ImagePartial& partial = *imgAchPartial[i];
    SuperParticles& sparks = *partReveal[i];

    partial.clearActions();
    partial.setPosition(picture.getX(), picture.getY());
    // Raised from back to front: the partial picture must cover the medallion, and the sparks must
    // cover both.
    picture.toFront();
    empty.toFront();
    partial.toFront();
    sparks.toFront();
    sparks.clearActions();
    sparks.setVisible(false);
    picture.setVisible(false);
    empty.setVisible(true);

    pct_[i] = 0;
    partial.setHorizontalFillFactor(0);
    partial.setFlipY(true);
    partial.setVisible(true);
    // Starts at the left edge, halfway up the picture; followSparks later changes only x.
    sparks.setPosition(picture.getX(), picture.getY() + picture.getHeight() / 2);
    sparks.reset();
    sparks.start();
    sparksBound_[i] = true;
    sparks.setVisible(true);

    // The step runs in the frame its wait ends, so a fill takes 100 frames when frames are longer
    // than the wait.
    partial.addAction(a.repeat(100, platform::scene::ActionPtr(a.delay(0.008f, platform::scene::ActionPtr(a.run([this, i, &partial] {
                                   // Counting whole steps and dividing avoids adding up rounding
                                   // errors: step 37 gives 0.37 and step 100 exactly 1. The 100
                                   // waits of 0.008 seconds take at least 0.8 seconds.
                                   ++pct_[i];
                                   partial.setHorizontalFillFactor(static_cast<float>(pct_[i]) / 100.0f);
                               }))))));
    // Added after the fill so that the swap follows it. The captured names refer to actors on the
    // stage, not to locals, so they remain usable after this method returns. The medallion stays
    // visible, so the picture has to be raised above it.
    partial.addAction(a.after(platform::scene::ActionPtr(a.run([&picture, &empty, &partial] {
        picture.setVisible(true);
        empty.toFront();
        picture.toFront();
        partial.setVisible(false);
    }))));
}

// Puts each visible spark effect at the right edge of its fill: a partial picture at x 790, 120
// wide and half filled, gives 790 + 60 = 850.
void AchievementsGallery::followSparks() {
    for (std::size_t i = 0; i < partReveal.size(); ++i) {
        SuperParticles& sparks = *partReveal[i];
        if (!sparks.isVisible() || !sparksBound_[i]) continue;
        const zoltra::actors::ImagePartial& partial = *imgAchPartial[i];
        const float fill = partial.getHorizontalFillFactor();
        // Step 98 is not above the limit, so the sparks go out at step 99, just before the full
        // picture appears. Once hidden they are skipped by the test above.
        if (!partial.isVisible() || fill > 0.98f) {
            sparks.setVisible(false);
            continue;
        }
        sparks.setX(partial.getX() + partial.getWidth() * fill);
    }
}

// A slot without a description leaves the panel as it is.
void AchievementsGallery::showDescription(int slot) {
    const auto it = descriptions.find(slot);
    if (it == descriptions.end()) return;
    lblAchievementDescription->setText(host_.getMessages().get(it->second));
    // Centres the panel on (960, 250): one of 400 x 100 is placed at (760, 200).
    groupAchievementDescription->setPosition(960 - groupAchievementDescription->getWidth() / 2,
                                             250 - groupAchievementDescription->getHeight() / 2);
    groupAchievementDescription->setVisible(true);
}

void AchievementsGallery::exitDescription() { groupAchievementDescription->setVisible(false); }

void AchievementsGallery::gotoNextScene() {
    // A copy, so falling back to the world map does not alter the caller's arguments.
    std::string next = host_.getArguments().achievements.nextScene;
    // A caller that forgot to name the way back must not leave the player nowhere.
    if (next == SceneArguments::Achievements::UNSET) {
        log_.error("the gallery was entered with no scene to go back to: the world map");
        next = std::string(SceneNames::WORLD_MAP);
    }
    log_.info("leaving the gallery for {}", next);
    host_.gotoScene(next);
}

} // namespace tessaria6::scenes::map
