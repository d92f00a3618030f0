/*
 * Builds the world map on the host's stage and keeps it in step with the active profile. setup()
 * binds the named widgets, clones chapter and level entries from hidden templates and lays them
 * out; it has to come before onRun(), which reads the player anew, refreshes the map and reopens
 * the last chapter. A press on a chapter runs LevelEntry::clicked, which shows its levels and its
 * preview; a click on a level runs playLevel, which puts the level into the scene arguments and
 * switches scene. The entries share the owner's player, tracker, preview panel and one open level
 * group.
 */
#include "game/scenes/map/WorldMap.h"

#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/SuperTextButton.h"
#include "framework/widgets/actors/ImagePartial.h"
#include "game/GameSceneGraph.h"
#include "game/levelfile/LevelQyr.h"
#include "game/strings/MessageBase.h"
#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/campaign/ChapterTexts.h"
#include "game/campaign/Key.h"
#include "game/campaign/Level.h"
#include "game/campaign/LockedDoor.h"
#include "game/campaign/Star.h"
#include "game/scenes/ui/UIClickListener.h"
#include "game/scenes/ui/UIListener.h"
#include "platform/core/Error.h"
#include "platform/core/Format.h"
#include "platform/scene/Interpolation.h"
#include "series/views/SFXActions.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace tessaria6::scenes::map {

using platform::scene::Actor;
using platform::scene::Group;
using platform::scene::Interpolation;
using platform::scene::Touchable;
using zoltra::widgets::SuperGroup;
using zoltra::widgets::SuperImage;
using zoltra::widgets::SuperLabel;
using zoltra::widgets::SuperParticles;
using zoltra::widgets::SuperTextButton;

namespace {

// A widget cloned from its template, added to a group.
template <class T> T* cloneInto(Group& group, const T& templ) { return &group.addActor(templ.superCloneKind()); }

// Without a touchable value the actor keeps the touch state it already has.
void place(Actor& actor, float x, float y, bool shown, std::optional<bool> touchable) {
    actor.setPosition(x, y);
    actor.setVisible(shown);
    if (touchable) actor.setTouchable(*touchable ? Touchable::enabled : Touchable::disabled);
}

// Between a chapter's caption and the sides of its medallion, whose stone is drawn inside its box.
constexpr float CAPTION_MARGIN = 16;

// A caption wider than the medallion it stands on ("Final" beside the numbers) is drawn smaller,
// to stand inside it.
void fitCaption(platform::ui::Label& label, float width) {
    // The text has to be set before this call, as its present width is measured. On a medallion
    // 132 wide there is room for 100, so a caption 150 wide is drawn at two thirds of its scale;
    // one that fits is left as it is, not enlarged.
    const float room = width - 2 * CAPTION_MARGIN, wide = label.getPrefWidth();
    if (room > 0 && wide > room) label.setFontScale(label.getFontScaleX() * room / wide);
}

void setCaption(SuperTextButton& button, const std::string& caption) { button.setText(caption); }

// The chapter buttons draw their caption a little higher, clear of the gauge's notch.
void raiseCaption(SuperTextButton& button) {
    // The three states get the same offset, so the caption does not jump when the button is
    // pressed or checked.
    platform::ui::TextButtonStyle style = button.getStyle();
    style.pressedOffsetY = 5;
    style.unpressedOffsetY = 5;
    style.checkedOffsetY = 5;
    button.setStyle(style);
}

// A chapter and a level show their faces alike: locked, or one of their two buttons.
template <class Entry> void showFaces(Entry& entry, bool locked, bool complete) {
    // One of the three faces is visible afterwards. The complete flag counts only when the entry
    // is not locked, which is why lock() can pass false for it.
    entry.imgLocked->setVisible(locked);
    entry.lblLockedCaption->setVisible(locked);
    entry.btnComplete->setVisible(!locked && complete);
    entry.btnNonComplete->setVisible(!locked && !complete);
}

} // namespace

// --- listeners ---------------------------------------------------------------------------------------

class WorldMap::WorldListener : public ui::UIListener {
public:
    explicit WorldListener(LevelEntry& entry) : entry_(entry) {}
    // The chapter answers at the press, without waiting for a release. The actor that carries the
    // listener is passed on, so the whole face is animated wherever on it the press fell.
    bool touchDown(platform::scene::InputEvent& event, float, float, int, int) override {
        Actor* touched = event.getListenerActor();
        if (touched) entry_.clicked(*touched);
        return false;
    }

private:
    // A plain reference: the entry, owned by the map, has to outlive the face that owns this
    // listener.
    LevelEntry& entry_;
};

class WorldMap::LevelListener : public ui::UIClickListener {
public:
    // The two groups serve as the level's identity: playLevel finds the chapter by the first and
    // the level by the second.
    LevelListener(WorldMap& owner, Group& root, Group& local)
        : UIClickListener([&owner, &root, &local] { owner.playLevel(&root, &local); }) {}
};

// --- the chapter entry -----------------------------------------------------------------------------------

WorldMap::LevelEntry::LevelEntry(WorldMap& owner, Group& root, int index, const SuperTextButton& complete,
                                 const SuperTextButton& nonComplete, const SuperImage& locked,
                                 const SuperLabel& lockedCaption, const SuperImage& starBaseTemplate,
                                 const SuperImage& starFillTemplate, const SuperImage& gotRoyal,
                                 const SuperLabel& starCount)
    : root(&root), index(index), owner_(owner) {
    // Chapters count from 1: the lock rules take chapter 1 as the open one, and lookups that count
    // from 0 subtract 1.
    assert(index > 0);
    // The group owns the clones; the members are plain pointers that hold as long as the group
    // lives.
    btnComplete = cloneInto(root, complete);
    btnNonComplete = cloneInto(root, nonComplete);
    imgLocked = cloneInto(root, locked);
    lblLockedCaption = cloneInto(root, lockedCaption);
    starBase = cloneInto(root, starBaseTemplate);
    starFill = &root.addActor(std::make_unique<zoltra::actors::ImagePartial2>(starFillTemplate));
    imgGotRoyal = cloneInto(root, gotRoyal);
    lblStarCount = cloneInto(root, starCount);

    // Both buttons share one spot, since showFaces leaves at most one of them visible.
    place(*btnComplete, 0, 0, true, true);
    place(*btnNonComplete, 0, 0, true, true);
    place(*imgLocked, 0, -50, true, true);
    place(*lblLockedCaption, 22, 51, true, false);
    place(*starBase, 41, 104, true, false);
    place(*starFill, starBase->getX(), starBase->getY(), true, false);
    starFill->setHeight(starFillTemplate.getHeight() - 1);
    // Half full is only a starting value. updateStarFilling, reached from the end of setup(), sets
    // the real share or hides the gauge.
    starFill->setVerticalFillFactor(0.5f);
    starFill->clearActions();
    place(*imgGotRoyal, 13, 140, false, false);
    // Reckoned from the star's own place and width, so starBase has to be placed first. It stays
    // hidden until updateStarFilling has a count for it.
    place(*lblStarCount, starBase->getX() + starBase->getWidth() + 3, starBase->getY() + 2, false, false);
    root.setVisible(true);

    for (Actor* face : {static_cast<Actor*>(btnComplete), static_cast<Actor*>(btnNonComplete),
                        static_cast<Actor*>(imgLocked)}) {
        // UI listeners already on the face go first, so one press runs clicked() once. The locked
        // picture gets a listener too: the levels of a locked chapter can be looked at.
        ui::UIListener::removeListeners(*face);
        face->addListener(std::make_unique<WorldListener>(*this));
    }
    // The chapter with index WORLDS carries the text for the final one, the chapters before it
    // their number.
    const std::string caption = index >= WORLDS ? owner.captionFinalLevel() : owner.worldCaption(index);
    lblLockedCaption->setText(caption);
    fitCaption(*lblLockedCaption, imgLocked->getWidth());
    for (SuperTextButton* button : {btnComplete, btnNonComplete}) {
        setCaption(*button, caption);
        // Each face is fitted to its own width, after its text is set, because fitCaption measures
        // the text in place.
        fitCaption(button->getLabel(), button->getWidth());
        raiseCaption(*button);
    }
}

void WorldMap::LevelEntry::lock() { showFaces(*this, true, false); }

void WorldMap::LevelEntry::unlock(bool complete) { showFaces(*this, false, complete); }

void WorldMap::LevelEntry::clicked(Actor& touched) {
    MapHost& host = owner_.getHost();
#ifdef __APPLE__
    // The Command keys stand where the others have Ctrl.
    const bool ctrl = host.isKeyPressed(platform::app::Key::SuperLeft) || host.isKeyPressed(platform::app::Key::SuperRight);
#else
    const bool ctrl = host.isKeyPressed(platform::app::Key::ControlLeft) || host.isKeyPressed(platform::app::Key::ControlRight);
#endif
    const bool shift = host.isKeyPressed(platform::app::Key::ShiftLeft) || host.isKeyPressed(platform::app::Key::ShiftRight);
    // The cheat runs before the levels are shown, so the group that opens already has its new
    // faces. The press then goes on as an ordinary one.
    if (ctrl && shift && owner_.cheatRunnable) owner_.cheatRunnable();
    // The prompt has done its work at the first press; the fade that onRun() gave it is dropped
    // with it.
    for (Actor* prompt : {static_cast<Actor*>(&owner_.getLblClickWorld()), static_cast<Actor*>(&owner_.getImgClickWorldBg())}) {
        prompt->clearActions();
        prompt->setVisible(false);
    }
    owner_.playButtonSound();
    const platform::scene::Actions a = owner_.actions();
    touched.addAction(tessaria::views::SFXActions::press(a, touched, true));
    // The two parts of the gauge are siblings of the pressed face, not its children, so they need
    // their own press animation.
    starBase->addAction(tessaria::views::SFXActions::press(a, *starBase, false));
    starFill->addAction(tessaria::views::SFXActions::press(a, *starFill, false));
    showSublevels();
    // Kept in the scene arguments, where the next onRun() finds the chapter to reopen.
    owner_.setLastClickedWorld(index);
}

void WorldMap::LevelEntry::showSublevels() {
    // At most one level group is open. The old one is closed even when this chapter has no levels,
    // and then none is open.
    if (owner_.activeSublevelGroup) {
        owner_.activeSublevelGroup->setVisible(false);
        owner_.activeSublevelGroup = nullptr;
    }
    if (!hasSublevels()) return;
    updateTracker();
    updatePreview();
    // The levels of a chapter share one root group, so showing it through the first entry shows
    // them together.
    SublevelEntry& first = *sublevels.front();
    first.local->setVisible(true);
    owner_.activeSublevelGroup = first.root;
    first.root->setVisible(true);
}

void WorldMap::LevelEntry::updateTracker() {
    SuperImage& tracker = owner_.getImgTrackerOver();
    // showActiveLevel uses the same offsets, 16 and 20, and both places have to agree. Chapter 3
    // stands at 430, 880, so its tracker goes to 446, 900.
    const float x = root->getX() + 16, y = root->getY() + 20;
    if (tracker.isVisible()) {
        // A glide still under way is stopped, so that it cannot pull against the new one.
        tracker.clearActions();
        const platform::scene::Actions a = owner_.actions();
        // The chapters stand in a single row and share one y, so x alone tells that the tracker is
        // already here. It is then pressed in place instead of moved.
        if (std::abs(x - tracker.getX()) < 0.000001f) tracker.addAction(tessaria::views::SFXActions::press(a, tracker, false));
        else tracker.addAction(a.moveTo(x, y, 0.2f, Interpolation::circleOut));
    } else {
        tracker.setPosition(x, y);
        tracker.setVisible(true);
    }
    // setup() adds the row of chapters to the stage last, so the tracker is raised to be drawn
    // over it.
    tracker.toFront();
}

void WorldMap::LevelEntry::updatePreview() {
    SuperGroup& panel = owner_.getGroupPreview();
    // The panel always comes home to its laid-out place, so quick clicks cannot walk it away.
    const float x = owner_.previewX_, y = owner_.previewY_;
    const float w = panel.getWidth(), h = panel.getHeight();
    SuperParticles& particles = owner_.getPartWorldPreview();
    // The particles stay out of sight while the panel starts to move; the delayed action below
    // restarts them from the panel's middle.
    particles.setVisible(false);
    particles.setPosition(w / 2, h / 2);

    // The card names the chapter as its chapter card does: its number, then its name.
    if (auto* title = panel.findActor<SuperLabel>(PREVIEW_TITLE_NAME)) {
        // fitCaption multiplies the scale it finds. Without going back to 1, the shrinking of one
        // long name would carry over to the chapters shown after it.
        title->setFontScale(1);
        title->setText(owner_.chapterName(index));
        // The label is fitted to its own box less the margins, so a box 400 wide leaves 368 for
        // the name.
        fitCaption(*title, title->getWidth());
        title->setVisible(true);
    }
    if (auto* subtitle = panel.findActor<SuperLabel>(PREVIEW_SUBTITLE_NAME)) {
        subtitle->setText(owner_.numbered(KEY_PREVIEW_SUBTITLE, index));
        subtitle->setVisible(true);
    }

    const std::string pictureName = previewPictureName(index);
    Actor* picture = nullptr;
    for (Actor* child : panel.getChildren()) {
        // Only pictures are touched here; the labels and the particles are children of the same
        // panel and keep their state.
        if (!child->getName().starts_with(PREVIEW_PICTURE_PREFIX)) continue;
        child->setVisible(false);
        // The whole name is compared, as the picture name of chapter 1 is also the beginning of
        // that of chapter 10.
        if (child->getName() == pictureName) picture = child;
    }
    if (picture) {
        picture->setPosition(w / 2 - picture->getWidth() / 2, h / 2 - picture->getHeight() / 2);
        picture->setVisible(true);
    } else {
        // A missing picture is only logged: the panel still moves and shows its title and
        // particles.
        owner_.log_.error("the preview panel has no picture {}", pictureName);
    }

    panel.clearActions();
    const platform::scene::Actions a = owner_.actions();
    // The particles are a child of the panel that runs this action, so the reference held by the
    // lambda stays good while the action lives.
    auto restartParticles = a.sequence(a.delay(0.1f), a.run([&particles] {
                                           particles.reset();
                                           particles.start();
                                           particles.setVisible(true);
                                       }));
    if (panel.isVisible()) {
        // A visible panel hops in place: x is put right at once, while y rises from wherever an
        // interrupted move left it to 20 above home and comes back.
        panel.setPosition(x, panel.getY());
        panel.addAction(a.parallel(a.sequence(a.moveTo(x, y + 20, 0.1f, Interpolation::sineIn),
                                              a.moveTo(x, y, 0.1f, Interpolation::sineOut)),
                                   std::move(restartParticles)));
    } else {
        // A hidden panel slides in from x 0 instead; show() makes it visible as the slide begins.
        panel.setPosition(0, y);
        panel.addAction(a.parallel(a.sequence(a.show(), a.moveTo(x, y, 0.3f, Interpolation::sineOut)),
                                   std::move(restartParticles)));
    }
}

// --- the level entry ---------------------------------------------------------------------------------------

WorldMap::SublevelEntry::SublevelEntry(WorldMap& owner, Group& root, Group& local, int index, const Templates& t)
    : root(&root), local(&local), index(index), owner_(owner) {
    assert(index > 0);
    // The frame is cloned first, so it lies behind the other pieces of the level.
    imgFrame = cloneInto(local, t.frame);
    btnComplete = cloneInto(local, t.complete);
    btnNonComplete = cloneInto(local, t.nonComplete);
    imgLocked = cloneInto(local, t.locked);
    lblLockedCaption = cloneInto(local, t.lockedCaption);
    imgStarComplete = cloneInto(local, t.starComplete);
    imgStarNonComplete = cloneInto(local, t.starNonComplete);
    imgBoss = cloneInto(local, t.boss);
    imgBossMax = cloneInto(local, t.bossMax);
    imgKey = cloneInto(local, t.key);
    imgDoor = cloneInto(local, t.door);
    lblKey = cloneInto(local, t.keyCount);
    lblDoor = cloneInto(local, t.doorCount);
    imgGotRoyal = cloneInto(local, t.gotRoyal);

    // Only x lasts from this place: fitFrame sets the lower edge and the height from the counter
    // rows.
    place(*imgFrame, -4, -90, true, std::nullopt);
    for (Actor* face : {static_cast<Actor*>(btnComplete), static_cast<Actor*>(btnNonComplete),
                        static_cast<Actor*>(imgLocked)})
        place(*face, 0, 0, true, std::nullopt);
    place(*lblLockedCaption, 24.5f, 19, true, std::nullopt);
    // The four marks stand at almost the same spot and start visible. showMarks hides them and
    // then shows at most one, so a level needs updateSublevels before it is seen.
    place(*imgStarComplete, 23, 70, true, std::nullopt);
    place(*imgStarNonComplete, 23, 70, true, std::nullopt);
    place(*imgBoss, 24, 70, true, std::nullopt);
    place(*imgBossMax, 24, 70, true, std::nullopt);
    // The counters wait hidden and untouchable; updateKeysAndArrows gives them their places once
    // it knows which of them are needed.
    for (Actor* counter : {static_cast<Actor*>(imgKey), static_cast<Actor*>(imgDoor), static_cast<Actor*>(lblKey),
                           static_cast<Actor*>(lblDoor)})
        place(*counter, counter->getX(), counter->getY(), false, false);
    place(*imgGotRoyal, 28, 115, false, false);
    // The level groups are left visible by this; onRun() hides them before showActiveLevel opens
    // one.
    root.setVisible(true);
    local.setVisible(true);

    // The locked picture is given no listener here, so a click on a locked level starts nothing.
    for (SuperTextButton* button : {btnComplete, btnNonComplete}) {
        ui::UIClickListener::removeListeners(*button);
        button->addListener(std::make_unique<LevelListener>(owner, root, local));
    }
    const std::string caption = owner.numbered(KEY_LEVEL_CAPTION, index);
    lblLockedCaption->setText(caption);
    setCaption(*btnComplete, caption);
    setCaption(*btnNonComplete, caption);
}

void WorldMap::SublevelEntry::lock() { showFaces(*this, true, false); }

void WorldMap::SublevelEntry::unlock(bool complete) { showFaces(*this, false, complete); }

// This only switches a mark on. hideStar has to come first, as in showMarks, or the mark of
// earlier progress would stay beside the new one.
void WorldMap::SublevelEntry::showStar(bool taken) {
    if (taken) imgStarComplete->setVisible(true);
    else imgStarNonComplete->setVisible(true);
}

void WorldMap::SublevelEntry::hideStar() {
    imgStarComplete->setVisible(false);
    imgStarNonComplete->setVisible(false);
}

void WorldMap::SublevelEntry::showBoss() { imgBoss->setVisible(true); }
void WorldMap::SublevelEntry::hideBoss() { imgBoss->setVisible(false); }
void WorldMap::SublevelEntry::showBossMax() { imgBossMax->setVisible(true); }
void WorldMap::SublevelEntry::hideBossMax() { imgBossMax->setVisible(false); }
void WorldMap::SublevelEntry::showBestTime(bool shown) { imgGotRoyal->setVisible(shown); }
void WorldMap::SublevelEntry::hideBestTime() { imgGotRoyal->setVisible(false); }

// Counts the keys and doors the player still has to deal with on this level, not the ones it
// holds. The counters are hidden first, because a refresh after progress may need fewer of them.
void WorldMap::SublevelEntry::updateKeysAndArrows(const LevelEntry& world, const SublevelEntry& level) {
    for (Actor* counter : {static_cast<Actor*>(imgKey), static_cast<Actor*>(imgDoor), static_cast<Actor*>(lblKey),
                           static_cast<Actor*>(lblDoor)})
        counter->setVisible(false);
    const User* user = owner_.player();
    // Without a player each key and door counts as left.
    int keysLeft = 0, doorsLeft = 0;
    for (const Key& key : Key::get(world.index, level.index))
        if (!user || !user->hasKey(key)) ++keysLeft;
    for (const LockedDoor& door : LockedDoor::get(world.index, level.index))
        if (!user || !user->hasUnlockedDoor(door)) ++doorsLeft;
    lblKey->setText(owner_.numbered(KEY_COUNT, keysLeft));
    lblDoor->setText(owner_.numbered(KEY_COUNT, doorsLeft));
    const auto show = [](Actor& actor, float x, float y) {
        actor.setPosition(x, y);
        actor.setVisible(true);
    };
    // updateSublevels reads this after the whole chapter is counted, to size the frames.
    counterRows = (keysLeft > 0 ? 1 : 0) + (doorsLeft > 0 ? 1 : 0);
    // Keys take the upper row. Doors stand 40 lower when both are left and move up into the keys'
    // row when no key is left, so there is no gap under the button.
    if (keysLeft > 0) {
        show(*imgKey, 0, -35);
        show(*lblKey, 40, -35);
        if (doorsLeft > 0) {
            show(*imgDoor, 0, -75);
            show(*lblDoor, 40, -70);
        }
    } else if (doorsLeft > 0) {
        show(*imgDoor, 0, -35);
        show(*lblDoor, 40, -30);
    }
}

void WorldMap::SublevelEntry::fitFrame(int rows) {
    // The frame holds the level's mark, its button and as many counter rows as the chapter's
    // fullest level shows (a row is 38 high, under the button), and no empty room beside them.
    static constexpr float TOP = 120, BUTTON_BOTTOM = -12, ROW = 38;
    // No row gives a lower edge of -12 and a height of 132, one row -50 and 170, two rows -88 and
    // 208. Other values are clamped to this range.
    const float bottom = BUTTON_BOTTOM - ROW * static_cast<float>(std::clamp(rows, 0, 2));
    imgFrame->setBounds(imgFrame->getX(), bottom, imgFrame->getWidth(), TOP - bottom);
}

// --- the map ---------------------------------------------------------------------------------------------

WorldMap::WorldMap(MapHost& host) : host_(host) {}

WorldMap::~WorldMap() = default;

std::string WorldMap::previewPictureName(int world) { return std::string(PREVIEW_PICTURE_PREFIX) + std::to_string(world); }

template <class T> T& WorldMap::bind(std::string_view name) const {
    // The cast gives null both for a missing widget and for one of another type, so either stops
    // the setup with the widget's name in the error.
    T* found = dynamic_cast<T*>(host_.findWidget(name));
    if (!found) throw platform::Error("worldmap", "the world map needs its widget '" + std::string(name) + "'");
    return *found;
}

template <class T> T& WorldMap::bindHidden(std::string_view name) const {
    T& widget = bind<T>(name);
    // Templates are only there to be cloned. They are hidden on the stage, and place() sets the
    // visibility of each clone itself.
    widget.setVisible(false);
    return widget;
}

std::string WorldMap::numbered(std::string_view key, int number) const {
    // A text whose pattern does not fit must not stop the map: the error is logged and the bare
    // number is shown, so chapter 4 still reads 4.
    try {
        return platform::CheckedFormat::of(host_.getMessages().get(key), number);
    } catch (const platform::Error& e) {
        log_.error("{}", e.what());
        return std::to_string(number);
    }
}

std::string WorldMap::captionFinalLevel() const { return host_.getMessages().get(KEY_FINAL_WORLD); }

std::string WorldMap::worldCaption(int world) const { return numbered(KEY_WORLD_CAPTION, world); }

void WorldMap::setLastClickedWorld(int world) {
    // The click is kept in the scene arguments, not in the map, together with the player's name,
    // so that forgetAnotherPlayersClick can tell whose it was. No player is stored as an empty
    // name.
    SceneArguments::WorldMap& memory = host_.getArguments().worldMap;
    memory.lastClickedWorld = world;
    memory.lastClickedBy = player_ ? player_->getName() : std::string();
}

void WorldMap::forgetAnotherPlayersClick() {
    SceneArguments::WorldMap& memory = host_.getArguments().worldMap;
    const std::string name = player_ ? player_->getName() : std::string();
    // -1 means no chapter was clicked. After a click by one player, another player's name differs
    // and the click is dropped; a click made without a profile is kept while there still is none,
    // as both names are empty.
    if (memory.lastClickedWorld != -1 && memory.lastClickedBy != name) memory.lastClickedWorld = -1;
}

// The order counts: updateLevels needs the player, the star and boss lists and the attached
// levels, and the entries can be cloned only once the templates are bound.
void WorldMap::setup() {
    player_ = host_.getPlayer();
    defineStarsAndBosses();
    setupButtons();
    setupTemplates();
    setupPrompt();

    auto row = std::make_unique<Group>();
    // At 0, 0 a chapter's position inside the row can be used for the tracker without conversion.
    row->setPosition(0, 0);
    worldRow_ = row.get();
    levelEntriesBasic = createLevelGroup(*row, WORLDS, 0);
    // As many per row as there are chapters, so they stand in one line, 115 apart, which
    // updateTracker counts on.
    layoutLevelGroup(levelEntriesBasic, WORLDS, 200, 880, 115, 180);

    platform::scene::Stage& stage = host_.getStage();
    for (LevelEntry* world : levelEntriesBasic) {
        auto holder = std::make_unique<Group>();
        std::vector<SublevelEntry*> entries = createSublevelGroup(*holder, LEVELS_PER_WORLD);
        // Five to a row, 140 apart, with the next row 260 lower: the first level stands at 965,
        // 590 and the seventh at 1105, 330.
        layoutSublevelGroup(entries, 5, 965, 590, 140, 260);
        // Has to happen before updateLevels, as the lock rules use the number of levels a chapter
        // holds.
        world->attach(std::move(entries));
        // Only ownership moves to the stage; the groups stay where they are in memory, so the
        // pointers in levelGroups_ and in the entries remain good.
        stage.addActor(std::move(holder));
    }
    setupPreview();
    imgTrackerOver = &bind<SuperImage>("imgTrackerOver");
    imgTrackerOver->setTouchable(Touchable::disabled);
    imgTrackerOver->setVisible(false);

    updateLevels(levelEntriesBasic);
    // The first chapter's group counts as the open one, so the next chapter opened closes it.
    activeSublevelGroup = levelGroups_.empty() ? nullptr : levelGroups_.front();
    cheatRunnable = [this] {
        // Unlocking the whole campaign on screen is a developer's tool, never a player's.
        if (host_.hasCheats()) updateLevelsCheat();
    };
    // Joining last, the chapters are drawn over the level groups.
    stage.addActor(std::move(row));
}

void WorldMap::setupButtons() {
    auto& back = bind<SuperTextButton>(BACK_NAME);
    ui::UIClickListener::replaceListeners(back, [this] { gotoModeSelection(); });
    // Centres the button on x 960: one 300 wide starts at 810.
    back.setX(960 - back.getWidth() * 0.5f);
    auto& achievements = bind<SuperTextButton>(ACHIEVEMENTS_NAME);
    ui::UIClickListener::replaceListeners(achievements, [this] { gotoAchievements(); });
}

void WorldMap::setupTemplates() {
    btnLevelComplete = &bindHidden<SuperTextButton>("btnLevelComplete");
    btnLevelNonComplete = &bindHidden<SuperTextButton>("btnLevelNonComplete");
    imgLevelLocked = &bindHidden<SuperImage>("imgLevelLocked");
    lblLevelLockedCaption = &bindHidden<SuperLabel>("lblLevelLockedCaption");
    btnSublevelComplete = &bindHidden<SuperTextButton>("btnSublevelComplete");
    btnSublevelNonComplete = &bindHidden<SuperTextButton>("btnSublevelNonComplete");
    imgSublevelLocked = &bindHidden<SuperImage>("imgSublevelLocked");
    lblSublevelLockedCaption = &bindHidden<SuperLabel>("lblSublevelLockedCaption");
    imgSublevelStarComplete = &bindHidden<SuperImage>("imgSublevelStarComplete");
    imgSublevelStarNonComplete = &bindHidden<SuperImage>("imgSublevelStarNonComplete");
    imgSublevelBoss = &bindHidden<SuperImage>("imgSublevelBoss");
    imgSublevelBossMax = &bindHidden<SuperImage>("imgSublevelBossMax");
    // The gauge of a chapter is drawn with the level's star marks.
    imgStarBase = imgSublevelStarNonComplete;
    imgStarFill = imgSublevelStarComplete;
    imgKeyBase = &bindHidden<SuperImage>("imgKeyBase");
    imgDoorBase = &bindHidden<SuperImage>("imgDoorBase");
    // This label is also the template of the chapters' star count, so a change to it shows there
    // too.
    lblKeyBase = &bindHidden<SuperLabel>("lblKeyBase");
    lblDoorBase = &bindHidden<SuperLabel>("lblDoorBase");
    imgGotRoyalBase = &bindHidden<SuperImage>("imgGotRoyalBase");
    imgGotRoyalSublevelBase = &bindHidden<SuperImage>("imgGotRoyalSublevelBase");
    imgFrameBase = &bindHidden<SuperImage>("imgFrameBase");
}

void WorldMap::setupPrompt() {
    lblClickWorld = &bind<SuperLabel>("lblClickWorld");
    lblClickWorld->setText(host_.getMessages().get(KEY_PROMPT));
    lblClickWorld->setPosition(0, 490);
    lblClickWorld->setColor(platform::gfx::Color{1, 1, 1, 1});
    imgClickWorldBg = &bind<SuperImage>("imgClickWorldBg");
    imgClickWorldBg->setPosition(135, 430);
}

void WorldMap::setupPreview() {
    groupPreview = &bind<SuperGroup>("groupPreview");
    for (Actor* child : groupPreview->getChildren()) child->setVisible(false);
    partWorldPreview = groupPreview->findActor<SuperParticles>(PREVIEW_PARTICLES_NAME);
    // Later code uses the particles without a check, so their absence has to stop the setup here.
    if (!partWorldPreview) throw platform::Error("worldmap", "the preview panel needs its particles");
    partWorldPreview->setVisible(false);
    groupPreview->setPosition(previewX_, previewY_);
    // The panel itself is visible and only its children are hidden. While nothing hides it,
    // updatePreview finds it visible and lets it hop instead of sliding it in.
    groupPreview->setVisible(true);
    for (std::string_view name : {PREVIEW_TITLE_NAME, PREVIEW_SUBTITLE_NAME}) {
        auto* label = groupPreview->findActor<SuperLabel>(name);
        if (!label) throw platform::Error("worldmap", "the preview panel needs its label '" + std::string(name) + "'");
        label->setColor(platform::gfx::Color{0, 0, 0, 1});
        label->setVisible(false);
    }
}

std::string WorldMap::chapterName(int world) const {
    // The same limit as for the medallion's caption, so both name the last chapter by a text of
    // its own. The name of chapter 4 is found under the title prefix followed by 4.
    if (world >= WORLDS) return host_.getMessages().get(ChapterTexts::CHAPTER_FINAL);
    return host_.getMessages().get(std::string(ChapterTexts::CHAPTER_TITLE_PREFIX) + std::to_string(world));
}

std::vector<WorldMap::LevelEntry*> WorldMap::createLevelGroup(Group& parent, int count, int firstOffset) {
    std::vector<LevelEntry*> created;
    for (int k = 1; k <= count; ++k) {
        Group& group = parent.addActor(std::make_unique<Group>());
        // worlds_ holds the entries by unique_ptr, so the pointers handed out and the references
        // in the listeners stay good when the vector grows.
        worlds_.push_back(std::make_unique<LevelEntry>(*this, group, firstOffset + k, *btnLevelComplete,
                                                       *btnLevelNonComplete, *imgLevelLocked, *lblLevelLockedCaption,
                                                       *imgStarBase, *imgStarFill, *imgGotRoyalBase, *lblKeyBase));
        created.push_back(worlds_.back().get());
    }
    return created;
}

std::vector<WorldMap::SublevelEntry*> WorldMap::createSublevelGroup(Group& holder, int count) {
    auto levelGroup = std::make_unique<Group>();
    const SublevelEntry::Templates templates{*btnSublevelComplete, *btnSublevelNonComplete, *imgSublevelLocked,
                                             *lblSublevelLockedCaption, *imgSublevelStarComplete,
                                             *imgSublevelStarNonComplete, *imgSublevelBoss, *imgSublevelBossMax,
                                             *imgKeyBase, *imgDoorBase, *lblKeyBase, *lblDoorBase,
                                             *imgGotRoyalSublevelBase, *imgFrameBase};
    std::vector<SublevelEntry*> created;
    for (int k = 1; k <= count; ++k) {
        Group& local = levelGroup->addActor(std::make_unique<Group>());
        // The levels of a chapter get the same root and each its own local group, the pair by
        // which playLevel recognises a click. Numbering starts again at 1 in each chapter.
        levels_.push_back(std::make_unique<SublevelEntry>(*this, *levelGroup, local, k, templates));
        created.push_back(levels_.back().get());
    }
    // Chapters are built in order, so the group of chapter w lies at w - 1. The pointer is taken
    // before the group is handed to its holder.
    levelGroups_.push_back(levelGroup.get());
    holder.addActor(std::move(levelGroup));
    return created;
}

namespace {
template <class Entry, class GroupOf>
void layoutGrid(const std::vector<Entry*>& entries, int perRow, float x0, float y0, float dx, float dy, GroupOf group) {
    // Rows fill from the left and go downwards as y falls: entry n, counted from 0, stands n %
    // perRow steps to the right and n / perRow rows down.
    int column = 0;
    float x = x0, y = y0;
    for (Entry* entry : entries) {
        group(*entry).setPosition(x, y);
        ++column;
        if (column < perRow) {
            x += dx;
        } else {
            column = 0;
            x = x0;
            y -= dy;
        }
    }
}
} // namespace

void WorldMap::layoutLevelGroup(const std::vector<LevelEntry*>& entries, int perRow, float x0, float y0, float dx, float dy) {
    layoutGrid(entries, perRow, x0, y0, dx, dy, [](LevelEntry& e) -> Group& { return *e.root; });
}

void WorldMap::layoutSublevelGroup(const std::vector<SublevelEntry*>& entries, int perRow, float x0, float y0, float dx,
                                   float dy) {
    // A level is moved by its local group. Its root is shared, and moving that would shift the
    // whole chapter.
    layoutGrid(entries, perRow, x0, y0, dx, dy, [](SublevelEntry& e) -> Group& { return *e.local; });
}

// --- every entry -------------------------------------------------------------------------------------------

void WorldMap::onRun() {
    host_.playMusic(MUSIC_NAME);
    // The active profile may have changed since setup() or the last visit, and the rules below
    // read player_.
    player_ = host_.getPlayer();
    // Needs the new player, and has to come before showActiveLevel reads the click.
    forgetAnotherPlayersClick();

    for (Actor* child : groupPreview->getChildren())
        if (child->getName().starts_with(PREVIEW_PICTURE_PREFIX)) child->setVisible(false);
    for (std::string_view name : {PREVIEW_TITLE_NAME, PREVIEW_SUBTITLE_NAME})
        if (Actor* label = groupPreview->findActor(name)) label->setVisible(false);
    partWorldPreview->setVisible(false);
    imgTrackerOver->setVisible(false);

    const platform::scene::Actions a = actions();
    for (Actor* prompt : {static_cast<Actor*>(lblClickWorld), static_cast<Actor*>(imgClickWorldBg)}) {
        prompt->clearActions();
        // The prompt fades in from nothing over 0.7 seconds at each entry; actions left from an
        // earlier visit are cleared first.
        prompt->setAlpha(0);
        prompt->setVisible(true);
        prompt->addAction(a.sequence(a.alpha(1.0f, 0.7f, Interpolation::linear)));
    }

    updateAllLevels();
    if (player_) {
        // The resume point is set before saving, so that it is part of what is written. Without a
        // profile nothing is saved.
        player_->setSavedWhere(std::string(SceneNames::WORLD_MAP));
        host_.saveAll();
    }
    tellUnreachablePlace();
    for (LevelEntry* world : levelEntriesBasic) world->root->setVisible(true);
    for (Group* group : levelGroups_) group->setVisible(false);
    // Named as the open group although it is hidden: whoever opens a chapter next hides it once
    // more, which changes nothing.
    activeSublevelGroup = levelGroups_.empty() ? nullptr : levelGroups_.front();
    showActiveLevel();
}

void WorldMap::showActiveLevel() {
    const int prepared = host_.getArguments().board.level;
    int w = prepared >= 1 && prepared <= WORLDS ? prepared : -1;
    // The chapter clicked last wins over the one of the prepared level: with 3 prepared and 5
    // clicked, chapter 5 opens. With neither, w is -1 and the prompt stays for the player to
    // choose.
    if (getLastClickedWorld() != -1) w = getLastClickedWorld();
    if (w < 1 || w > WORLDS || w > static_cast<int>(levelEntriesBasic.size())) return;

    for (Actor* prompt : {static_cast<Actor*>(lblClickWorld), static_cast<Actor*>(imgClickWorldBg)}) {
        prompt->clearActions();
        prompt->setVisible(false);
    }
    // The group is closed before the check for levels, so a chapter without any leaves none open.
    if (activeSublevelGroup) {
        activeSublevelGroup->setVisible(false);
        activeSublevelGroup = nullptr;
    }
    LevelEntry& world = *levelEntriesBasic[static_cast<std::size_t>(w - 1)];
    if (!world.hasSublevels()) return;
    // Put in place at once, without updateTracker's glide or press, since no one has clicked.
    imgTrackerOver->setPosition(world.root->getX() + 16, world.root->getY() + 20);
    imgTrackerOver->setVisible(true);
    imgTrackerOver->toFront();
    world.updatePreview();
    SublevelEntry& first = *world.sublevels.front();
    first.local->setVisible(true);
    activeSublevelGroup = first.root;
    first.root->setVisible(true);
}

// --- routes ---------------------------------------------------------------------------------------------

void WorldMap::gotoModeSelection() {
    // Without a profile the way back is the main menu.
    const bool royal = player_ && player_->inRoyal();
    host_.gotoScene(royal ? SceneNames::MODE_SELECTION : SceneNames::MAIN_MENU);
}

void WorldMap::gotoAchievements() {
    SceneArguments::Achievements& gallery = host_.getArguments().achievements;
    gallery.nextScene = std::string(SceneNames::WORLD_MAP);
    // Written on this way too, because the arguments may still hold true from a visit out of play.
    gallery.nextSceneInLevels = false;
    host_.gotoScene(SceneNames::ACHIEVEMENTS);
}

void WorldMap::playButtonSound() { host_.playSound(WORLD_CLICK_SOUND); }

platform::FileHandle WorldMap::getCurrentLevelFile(int world, int level) const { return host_.getLevelFile(world, level); }

void WorldMap::tellUnreachablePlace() {
    std::string& place = host_.getArguments().worldMap.unreachablePlace;
    if (place.empty()) return;
    const MessageBase& messages = host_.getMessages();
    const auto level = GameSceneGraph::parseLevelName(place);
    // The name counts as a level only if writing the parsed numbers again gives the same text.
    // Another name that merely parses gets the general message.
    const bool levelName = level && level->level && place == SceneNames::level(level->chapter, *level->level);
    std::string text;
    try {
        text = levelName
                   ? platform::CheckedFormat::of(messages.get(KEY_UNREACHABLE_LEVEL_TEXT), level->chapter, *level->level)
                   : std::string(messages.get(KEY_UNREACHABLE_TEXT));
    } catch (const platform::Error& e) {
        log_.error("{}", e.what());
        // If the text's pattern fails, the player still sees the bare name of the place.
        text = place;
    }
    host_.showMessage(messages.get(KEY_UNREACHABLE_TITLE), text);
    // The reference points into the scene arguments, so clearing it makes the message appear once
    // and not at each entry. It comes last, as the text is made from it.
    place.clear();
}

void WorldMap::playLevel(int world, int level) {
    log_.info("level {}-{} chosen on the map", world, level);
    const std::string name = SceneNames::level(world, level);
    const std::string shown = std::to_string(world) + "-" + std::to_string(level);
    const platform::FileHandle file = getCurrentLevelFile(world, level);
    const MessageBase& messages = host_.getMessages();
    // Each refusal is logged and shown to the player, and the map stays open. If the pattern
    // itself fails, the text is put together plainly, as in "3-7: cause".
    const auto refuse = [&](const std::string& cause) {
        log_.error("level {} cannot be played: {}", shown, cause);
        std::string text;
        try {
            text = platform::CheckedFormat::of(messages.get(KEY_UNPLAYABLE_TEXT), shown, cause);
        } catch (const platform::Error& e) {
            log_.error("{}", e.what());
            text = shown + ": " + cause;
        }
        host_.showMessage(messages.get(KEY_UNPLAYABLE_TITLE), text);
    };
    if (!file.exists()) {
        refuse("its file " + file.name() + " is missing");
        return;
    }
    try {
        // Read into a local record first: a file that fails to read throws before the board
        // arguments are touched, so they keep their former level.
        LevelQyr record = LevelQyr::read(file);
        SceneArguments::BoardLevel& board = host_.getArguments().board;
        board.data = std::move(record);
        board.file = file;
        board.level = world;
        board.sublevel = level;
    } catch (const platform::Error& e) {
        refuse(e.what());
        return;
    }
    // Reached only with the arguments filled, as the switch comes after data, file, chapter and
    // level have been set together.
    host_.gotoScene(name);
}

void WorldMap::playLevel(const Group* levelGroup, const Group* ownGroup) {
    const auto world = std::find_if(levelEntriesBasic.begin(), levelEntriesBasic.end(), [&](const LevelEntry* e) {
        // Groups are compared by address. Chapters without levels are passed over before front()
        // is called, which needs at least one entry.
        return e->hasSublevels() && e->sublevels.front()->root == levelGroup;
    });
    if (world == levelEntriesBasic.end()) {
        log_.error("a level click from a group of no chapter");
        return;
    }
    // A group that belongs to no level of the chapter starts nothing.
    for (const SublevelEntry* level : (*world)->sublevels)
        if (level->local == ownGroup) {
            playLevel((*world)->index, level->index);
            return;
        }
}

// --- progress rules --------------------------------------------------------------------------------------

void WorldMap::defineStarsAndBosses() {
    // Both lists are emptied first, so a repeated call does not double them.
    stars.clear();
    bosses.clear();
    for (const Level& level : Level::values()) {
        if (level == Level::NONE) continue;
        // The pair of chapter and level is turned into one key by star(), the same key hasStar
        // searches for.
        if (!level.getStars().empty()) stars.push_back(star(level.getLevel(), level.getSublevel()));
    }
    for (const Level& level : Level::values()) {
        if (level == Level::NONE) continue;
        // Levels of the Floaters kind are the ones marked as bosses.
        if (level.getKind() == LevelKind::Floaters) bosses.push_back(boss(level.getLevel(), level.getSublevel()));
    }
    log_.info("{} stars in the star table", Star::getCount());
}

namespace {
// Without a player nothing is completed or visited, so only the first level of chapter 1 is open.
bool completed(const User* user, int w, int s) { return user && user->isLevelCompleted(Level::get(w, s)); }
bool visited(const User* user, int w, int s) { return user && user->isLevelVisited(Level::get(w, s)); }
} // namespace

bool WorldMap::isLevelLocked(const LevelEntry& world) const {
    const int w = world.index;
    if (w <= 1) return false;
    const int n = static_cast<int>(world.sublevels.size());
    // The last level of the chapter before opens this one. Its number is taken from this chapter's
    // own count, which holds because setup() gives each chapter LEVELS_PER_WORLD levels.
    if (completed(player_, w - 1, n)) return false;
    // A chapter whose first level was visited stays open even if the chapter before is not
    // finished.
    return !visited(player_, w, 1);
}

bool WorldMap::isSublevelLocked(const LevelEntry& world, const SublevelEntry& level) const {
    const int w = world.index, s = level.index;
    if (w == 1 && s == 1) return false;
    const int n = static_cast<int>(world.sublevels.size());
    // Level 3-4 waits for 3-3. With ten levels to a chapter, 3-1 waits for 2-10. The very first
    // level has none before it and is let through above.
    const bool before = s - 1 > 0 ? completed(player_, w, s - 1) : completed(player_, w - 1, n);
    return !before && !visited(player_, w, s);
}

bool WorldMap::isLevelComplete(const LevelEntry& world) const {
    // One unfinished level is enough to say no; a chapter without levels counts as complete.
    for (const SublevelEntry* level : world.sublevels)
        if (!completed(player_, world.index, level->index)) return false;
    return true;
}

bool WorldMap::isSublevelComplete(const LevelEntry& world, const SublevelEntry& level) const {
    return completed(player_, world.index, level.index);
}

bool WorldMap::hasStar(const LevelEntry& world, const SublevelEntry& level) const {
    return std::find(stars.begin(), stars.end(), star(world.index, level.index)) != stars.end();
}

bool WorldMap::isStarComplete(const LevelEntry& world, const SublevelEntry& level) const {
    // The callers here ask hasStar first, so Star::get is given only levels that have one.
    return player_ && player_->hasStar(Star::get(world.index, level.index));
}

bool WorldMap::isBoss(const LevelEntry& world, const SublevelEntry& level) const {
    return std::find(bosses.begin(), bosses.end(), boss(world.index, level.index)) != bosses.end();
}

bool WorldMap::hasRoyalTime(const LevelEntry& world, const SublevelEntry& level) const {
    if (!player_ || !player_->inRoyal()) return false;
    // Royal times are counted from 0, so level 3-7 is read at 2, 6.
    const zoltra::app::users::TimeRecord record = player_->getRoyalTime(world.index - 1, level.index - 1);
    // A record that is empty, zero or negative counts as no time.
    return record != zoltra::app::users::TimeRecord::NONE && record.value > 0;
}

void WorldMap::updateLevels(const std::vector<LevelEntry*>& worlds) {
    for (LevelEntry* world : worlds) {
        if (isLevelLocked(*world)) world->lock();
        else world->unlock(isLevelComplete(*world));
        updateStarFilling(*world);
        updateBestTime(*world);
        updateSublevels(*world);
    }
}

void WorldMap::updateStarFilling(LevelEntry& world) {
    int total = 0, got = 0;
    for (const SublevelEntry* level : world.sublevels) {
        if (!hasStar(world, *level)) continue;
        ++total;
        if (isStarComplete(world, *level)) ++got;
    }
    // A chapter without stars shows no gauge, and leaving here also keeps the division below from
    // meeting a zero.
    if (total == 0) {
        world.starBase->setVisible(false);
        world.starFill->setVisible(false);
        world.lblStarCount->setVisible(false);
        return;
    }
    // This plain form, such as 2/3, is shown if the text's pattern fails.
    std::string count = std::to_string(got) + "/" + std::to_string(total);
    try {
        count = platform::CheckedFormat::of(host_.getMessages().get(KEY_STAR_COUNT), got, total);
    } catch (const platform::Error& e) {
        log_.error("{}", e.what());
    }
    world.lblStarCount->setText(count);
    world.lblStarCount->setVisible(true);
    // The base is raised before the fill, so that the fill ends up on top.
    world.starBase->toFront();
    world.starFill->toFront();
    // The gauge stays below full until the chapter's last star, so the last one fills it at once.
    const float fill = got == total ? 1.0f : 0.8f * static_cast<float>(got) / static_cast<float>(total);
    // Two of three stars fill 0.8 * 2 / 3, about 0.53 of the mark; with the third it jumps to 1.
    world.starFill->setVerticalFillFactor(fill);
    world.starBase->setVisible(true);
    world.starFill->setVisible(true);
}

void WorldMap::updateBestTime(LevelEntry& world) {
    // The chapter's mark needs a royal time on each of its levels. Outside royal mode hasRoyalTime
    // says no, so a chapter with levels shows none.
    bool all = true;
    for (const SublevelEntry* level : world.sublevels)
        if (!hasRoyalTime(world, *level)) all = false;
    world.imgGotRoyal->setVisible(all);
}

namespace {
// The star and boss marks of a level, as the progress shows them.
template <class Map, class World, class Entry> void showMarks(const Map& map, const World& world, Entry& level) {
    // Marks of the last refresh are taken off first, as the show methods do not hide one another.
    level.hideStar();
    level.hideBoss();
    level.hideBossMax();
    if (map.hasStar(world, level)) {
        level.showStar(map.isStarComplete(world, level));
    } else if (map.isBoss(world, level)) {
        // The chapter's last level gets the greater boss mark, a boss level before it the ordinary
        // one.
        if (level.index < WorldMap::LEVELS_PER_WORLD) level.showBoss();
        else level.showBossMax();
    }
}
} // namespace

void WorldMap::updateSublevels(LevelEntry& world) {
    for (SublevelEntry* level : world.sublevels) {
        // A star and a boss mark would take the same spot, so the tables may give a level only one
        // of them.
        assert(!(hasStar(world, *level) && isBoss(world, *level)));
        if (isSublevelLocked(world, *level)) level->lock();
        else level->unlock(isSublevelComplete(world, *level));
        showMarks(*this, world, *level);
        level->updateKeysAndArrows(world, *level);
        level->showBestTime(hasRoyalTime(world, *level));
    }
    int rows = 0;
    // A second pass, because the fullest level is known only when each has counted its rows. One
    // level with two rows makes the chapter's frames 208 high, so they stay equal.
    for (const SublevelEntry* level : world.sublevels) rows = std::max(rows, level->counterRows);
    for (SublevelEntry* level : world.sublevels) level->fitFrame(rows);
}

void WorldMap::updateLevelsCheat() {
    // Besides Ctrl and Shift from clicked(), both developer keys have to be held. Without them the
    // press redraws the real progress, which takes back an earlier unlocking on screen.
    if (!host_.isKeyPressed(DEVELOPER_KEY_1) || !host_.isKeyPressed(DEVELOPER_KEY_2)) {
        updateLevels(levelEntriesBasic);
        return;
    }
    for (LevelEntry* world : levelEntriesBasic) {
        // Only the faces change; nothing is written to the profile. The levels show their complete
        // button, which carries the click listener, so they can be played.
        world->unlock(true);
        updateSublevelsCheat(*world);
    }
}

void WorldMap::updateSublevelsCheat(LevelEntry& world) {
    for (SublevelEntry* level : world.sublevels) {
        level->unlock(true);
        // The marks still follow the player's real stars. Key and door counters, frames and royal
        // marks stay as the last ordinary refresh left them.
        showMarks(*this, world, *level);
    }
}

} // namespace tessaria6::scenes::map
