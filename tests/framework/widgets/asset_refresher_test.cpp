// Re-resolving widgets' images, fonts and effects by name, and the release gizmos.

#include "framework/widgets/WidgetFixture.h"

#include "framework/widgets/ReleaseGizmo.h"
#include "framework/widgets/SuperAnimation.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperImageButton.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/SuperTextButton.h"
#include "framework/widgets/SuperWidgetAssetRefresher.h"
#include "framework/widgets/properties/PropertyConverters.h"
#include "platform/fx/ParticleEffectData.h"

#include <gtest/gtest.h>

namespace {

using namespace widgettest;
using namespace zoltra::widgets;
using properties::DrawableRef;

// A World whose registry holds the two atlases the refresher tests look into. In each region entry
// the last two numbers are its width and height, and the tests recognise a resolved picture by
// that width: 64 for the logo, 8, 10 and 12 for the three coins, 20 for the star. A change to
// these sizes must be carried over to the expectations below.
struct Refreshing : World {
    Refreshing() {
        atlas("ui", {{"logo", -1, 0, 0, 64, 32},
                     {"coin", 0, 0, 40, 8, 8},
                     {"coin", 1, 8, 40, 10, 10},
                     {"coin", 2, 20, 40, 12, 12}});
        // An atlas whose own name holds the separator: "icons/big" is the file icons/big/icons/big.atlas.
        atlas("icons/big", {{"star", -1, 0, 0, 20, 20}});
    }
    // Asks the context again on each call, so a test that switches it with setEmpty or setDefault
    // gets the matching behaviour from its next refresh.
    const SuperWidgetAssetRefresher& refresher() { return ctx().refresher(); }
    // Refreshes one image state and answers what it became.
    std::pair<DrawableRef, std::string> refresh(DrawableRef current, std::string name) {
        // This local and the by-value parameter name stand in for the fields of a widget. The
        // lambdas capture them by reference, so what the refresher sets is what the function
        // returns.
        DrawableRef drawable = std::move(current);
        // The arguments are the registry lookup, then getter and setter of the drawable, then
        // getter and setter of the name. With ifLoaded, an atlas that is not loaded leads to the
        // placeholder instead of an error, as the shop/coin case below shows.
        refresher().refreshImage(
            SuperWidgetAssetRefresher::Lookup::ifLoaded(assets), [&] { return drawable; },
            [&](DrawableRef d) { drawable = std::move(d); }, [&] { return name; },
            [&](std::string n) { name = std::move(n); });
        return {drawable, name};
    }
    // A new plain drawable that is not the placeholder. The refresher leaves a placeholder state
    // alone, so a test has to start from something else to make it resolve the name.
    DrawableRef something() { return std::make_shared<platform::ui::BaseDrawable>(); }
};

TEST(SuperWidgetAssetRefresher, SplitsAnImageNameAtItsLastSeparatorLikeTheBuilder) {
    Refreshing world;
    // The name has two separators. Split at the last one it gives atlas "icons/big" and region
    // "star"; split at the first it would ask for an atlas "icons", which this world does not
    // have.
    const auto [drawable, name] = world.refresh(world.something(), "icons/big/star");
    ASSERT_NE(drawable, nullptr);
    EXPECT_FALSE(world.skin.isPlaceholder(*drawable));
    EXPECT_EQ(drawable->getMinWidth(), 20);
    EXPECT_EQ(name, "icons/big/star");
    // The converters read the same name the same way.
    const properties::DrawablePair pair =
        properties::PropertyConverters::string2drawablePair(world.ctx(), "icons/big/star");
    EXPECT_EQ(pair.first, "icons/big/star");
    EXPECT_EQ(pair.second->getMinWidth(), 20);
}

TEST(SuperWidgetAssetRefresher, ResolvesRegionsAndFallsBackToThePlaceholder) {
    Refreshing world;
    // The coins have the indices 0 to 2, so #1 finds the one 10 wide and #7 is answered with the
    // last, 12 wide, while the name keeps its #7. Where nothing is found the name is overwritten
    // with "none", so the old name is lost.
    const struct {
        const char* name;
        float width;       // 0: the placeholder
        const char* after; // the image name afterwards
    } cases[] = {
        {"ui/logo", 64, "ui/logo"},     {"ui/coin#1", 10, "ui/coin#1"},
        {"ui/coin#7", 12, "ui/coin#7"},                           // past the end: the last of the sequence
        {"ui/gem#0", 0, "none"},                                  // no such sequence
        {"ui/nothing", 0, "none"},      {"shop/coin", 0, "none"}, // an atlas that is not loaded
    };
    for (const auto& c : cases) {
        const auto [drawable, name] = world.refresh(world.something(), c.name);
        ASSERT_NE(drawable, nullptr) << c.name;
        if (c.width == 0) {
            EXPECT_TRUE(world.skin.isPlaceholder(*drawable)) << c.name;
        } else {
            EXPECT_EQ(drawable->getMinWidth(), c.width) << c.name;
        }
        EXPECT_EQ(name, c.after) << c.name;
    }
    // A malformed name is an error, unlike a well-formed one that finds nothing: a negative index
    // and a name without an atlas part both throw instead of giving the placeholder.
    EXPECT_THROW(world.refresh(world.something(), "ui/coin#-1"), platform::Error);
    EXPECT_THROW(world.refresh(world.something(), "logo"), platform::Error);
}

TEST(SuperWidgetAssetRefresher, APlaceholderStateIsLeftAloneWithoutALookup) {
    Refreshing world;
    // Counted after the world has put in its atlases, so the difference at the end comes from the
    // refresh alone.
    const int before = world.assets.lookups;
    const auto [drawable, name] = world.refresh(world.ctx().placeholder(), "ui/logo");
    EXPECT_TRUE(world.skin.isPlaceholder(*drawable));
    // The name stays although the placeholder is shown. It becomes "none" when a lookup fails, and
    // here no lookup took place.
    EXPECT_EQ(name, "ui/logo");
    EXPECT_EQ(world.assets.lookups, before);
    // Fresh widgets show the placeholder and refresh without error.
    SuperImage image(world.ctx());
    SuperTextButton button(world.ctx());
    image.onAssetsRefreshed(world.assets);
    button.onAssetsRefreshed(world.assets);
    EXPECT_TRUE(world.skin.isPlaceholder(*image.getDrawableRef()));
    EXPECT_TRUE(world.skin.isPlaceholder(*button.getActiveDrawable()));
}

// A picture that notes whether the button's image still showed it when it was freed.
struct WatchedPicture : platform::ui::BaseDrawable {
    // Both pointers are borrowed and stay null until the test sets them. Once set, what they point
    // to must still exist when the picture is freed, because the destructor reads the one and may
    // write through the other.
    const platform::ui::Image* image = nullptr;
    bool* freedWhileShown = nullptr;
    // Runs at the moment the last reference goes. If the image still points here then, it would be
    // left with a dangling pointer, so the owner has to show the new picture before it lets go of
    // the old one.
    ~WatchedPicture() override {
        if (image != nullptr && image->getDrawable() == this) *freedWhileShown = true;
    }
};

TEST(SuperWidgetAssetRefresher, AButtonPictureReplacedByNameOrByHandIsFreedOnlyOnceNoLongerShown) {
    Refreshing world;
    // Both ways of replacing a picture have to keep that order: the refresh by name and the plain
    // setter. A new button for each round keeps them apart.
    for (const bool byRefresh : {true, false}) {
        SuperImageButton button(world.ctx(), std::make_shared<platform::ui::BaseDrawable>());
        bool freedWhileShown = false;
        auto watched = std::make_shared<WatchedPicture>();
        // A width of 5 tells this picture from its successors, which are 64 wide after the refresh
        // and 0 wide after the setter.
        watched->setMinWidth(5);
        button.setInactiveDrawable(watched);
        watched->image = &button.getImage();
        watched->freedWhileShown = &freedWhileShown;
        // Makes sure the picture is really on display. Otherwise the destructor would have nothing
        // to notice and the test would pass without proving a thing.
        ASSERT_EQ(button.getImage().getDrawable(), watched.get());
        watched.reset(); // the button holds the last reference
        if (byRefresh) {
            button.setInactiveImageName("ui/logo");
            button.setActiveImageName("ui/logo");
            button.setOverImageName("ui/logo");
            button.onAssetsRefreshed(world.assets);
        } else {
            button.setInactiveDrawable(std::make_shared<platform::ui::BaseDrawable>());
        }
        EXPECT_FALSE(freedWhileShown) << (byRefresh ? "refresh" : "setter");
        EXPECT_EQ(button.getImage().getDrawable()->getMinWidth(), byRefresh ? 64 : 0);
    }
}

TEST(SuperWidgetAssetRefresher, FontsByNameAndTheBuiltInFontLeftAsItIs) {
    Refreshing world;
    // Both fonts are made with this id and registered under it in turn. The label stores no
    // separate name here, so the id is the link from the old font to its replacement.
    const std::string id = world.assets.getID("title.fnt", AssetTypeEngine::BITMAP_FONT);
    auto loaded = plainFont(id);
    world.assets.put(id, AssetTypeEngine::BITMAP_FONT, loaded);
    auto fresh = plainFont(id);

    SuperLabel label(world.ctx());
    // The label is handed a bare pointer. The local shared pointer keeps the old font alive after
    // the registry entry is replaced, so the label can still be asked about it during the refresh.
    label.setFont(loaded.get());
    world.assets.put(id, AssetTypeEngine::BITMAP_FONT, fresh); // the registry reloaded it
    label.onAssetsRefreshed(world.assets);
    // The two fonts are built alike, so their addresses are compared.
    EXPECT_EQ(label.getFont(), fresh.get());

    world.assets.remove(id);
    // Puts the old font back so that the label holds one whose id the registry no longer knows.
    label.setFont(loaded.get());
    label.onAssetsRefreshed(world.assets);
    EXPECT_EQ(label.getFont(), &world.ctx().defaultBitmapFont()) << "a missing font becomes the built-in one";

    const int before = world.assets.lookups;
    label.onAssetsRefreshed(world.assets);
    EXPECT_EQ(world.assets.lookups, before) << "the built-in font is not looked up";
}

TEST(SuperWidgetAssetRefresher, ParticleWidgetsTakeACopyOrClearTheirEffect) {
    Refreshing world;
    // Both emitters use the image "logo", which the lookup over the "ui" atlas can find. Two of
    // them let the test see that the whole effect is copied.
    const auto data = platform::fx::ParticleEffectData::parse(
        "{emitters: [{name: a, images: [logo], maxParticles: 4}, {name: b, images: [logo], maxParticles: 4}]}", "fx");
    platform::gfx::TextureAtlas& ui = world.assets.get<platform::gfx::TextureAtlas>(
        world.assets.getID("ui/ui.atlas", AssetTypeEngine::TEXTURE_ATLAS), AssetTypeEngine::TEXTURE_ATLAS);
    auto effect = std::make_shared<platform::fx::ParticleEffect>(data, platform::fx::ParticleEffect::atlasLookup(ui),
                                                                 world.random, "fx");
    world.assets.put(world.assets.getID("twin.json", AssetTypeEngine::PARTICLE), AssetTypeEngine::PARTICLE, effect);

    SuperParticles particles(world.ctx());
    // The name is given without its ending; the refresh finds the effect registered for
    // "twin.json".
    particles.setEffectName("twin");
    particles.onAssetsRefreshed(world.assets);
    ASSERT_EQ(particles.getEffect().getEmitters().size(), 2u);
    EXPECT_EQ(particles.getEffectName(), "twin");
    // Tints the widget's effect green. Were the emitters shared, the registry's effect would
    // change along with it and the two colour lists compared next would be equal.
    particles.colorize(platform::gfx::Color{0, 1, 0, 1});
    EXPECT_NE(particles.getEffect().getEmitters()[0].getTint().getColors(),
              effect->getEmitters()[0].getTint().getColors())
        << "the copy shares no emitter with the registry's";

    // No effect is registered as "smoke", so the refresh empties the widget's effect and sets its
    // name to "none". That name then stops the next refresh before it reaches the registry.
    particles.setEffectName("smoke");
    particles.onAssetsRefreshed(world.assets);
    EXPECT_TRUE(particles.getEffect().isEmpty());
    EXPECT_EQ(particles.getEffectName(), "none");
    const int before = world.assets.lookups;
    particles.onAssetsRefreshed(world.assets);
    EXPECT_EQ(world.assets.lookups, before) << "a widget without an effect name does nothing";
}

TEST(SuperWidgetAssetRefresher, AnimationsFindTheirFramesAgain) {
    Refreshing world;
    SuperAnimation animation(world.ctx());
    animation.onAssetsRefreshed(world.assets); // the placeholder frame: nothing to do
    EXPECT_EQ(animation.getFrameAtIndex(0), &world.ctx().placeholderRegion());

    platform::gfx::TextureAtlas& ui = world.assets.get<platform::gfx::TextureAtlas>(
        world.assets.getID("ui/ui.atlas", AssetTypeEngine::TEXTURE_ATLAS), AssetTypeEngine::TEXTURE_ATLAS);
    std::vector<platform::gfx::TextureRegion*> frames;
    for (auto* region : ui.findRegions("coin")) frames.push_back(region);
    // Real frames have to be in place first, because an animation still showing the placeholder
    // frame is skipped, as above.
    animation.setFrames(frames);
    // An animation's name has no index: it stands for the whole sequence, here the three coins.
    animation.setImageName("ui/coin");
    animation.onAssetsRefreshed(world.assets);
    EXPECT_EQ(animation.getFrameCount(), 3);
    animation.setImageName("ui/gem");
    animation.onAssetsRefreshed(world.assets);
    // A sequence that is not found leaves one frame, the placeholder region, so index 0 stays
    // valid.
    EXPECT_EQ(animation.getFrameCount(), 1);
    EXPECT_EQ(animation.getFrameAtIndex(0), &world.ctx().placeholderRegion());
    EXPECT_EQ(animation.getImageName(), "none");
}

TEST(SuperWidgetAssetRefresher, AnAnimationBuiltInCodeKeepsItsFramesAndTheGroupGoesOn) {
    Refreshing world;
    platform::gfx::TextureAtlas& ui = world.assets.get<platform::gfx::TextureAtlas>(
        world.assets.getID("ui/ui.atlas", AssetTypeEngine::TEXTURE_ATLAS), AssetTypeEngine::TEXTURE_ATLAS);
    std::vector<platform::gfx::TextureRegion*> frames;
    for (auto* region : ui.findRegions("coin")) frames.push_back(region);

    SuperGroup group(world.ctx());
    auto coded = std::make_unique<SuperAnimation>(world.ctx(), 0.1f, frames);
    // Taken before the pointer is moved into the group. The animation itself stays where it is in
    // memory, so the reference holds as long as the group keeps its child.
    SuperAnimation& animation = *coded;
    // This is the case that matters: real frames, but the name "none". It has no separator, and
    // image names without one are refused with an error, so the refresh must not try to resolve
    // it.
    ASSERT_EQ(animation.getImageName(), "none");
    group.addActor(SuperWidget::toActor(std::move(coded)));
    // A widget refreshed after it in the same group.
    auto named = std::make_unique<SuperAnimation>(world.ctx());
    SuperAnimation& later = *named;
    later.setFrames(frames);
    later.setImageName("ui/gem");
    group.addActor(SuperWidget::toActor(std::move(named)));

    EXPECT_NO_THROW(group.onAssetsRefreshed(world.assets));
    EXPECT_EQ(animation.getFrameCount(), 3);
    // The same region pointer as before shows that the frames were left alone, not found again.
    EXPECT_EQ(animation.getFrameAtIndex(0), frames[0]);
    EXPECT_EQ(later.getFrameAtIndex(0), &world.ctx().placeholderRegion()) << "the refresh reached the next child";
}

TEST(SuperWidgetAssetRefresher, TheEmptyRefresherChangesNothing) {
    Refreshing world;
    world.ctx().setEmpty();
    const DrawableRef mine = world.something();
    // The name would resolve to the logo under the normal refresher, so getting the same pointer
    // back is the work of the empty one.
    const auto [drawable, name] = world.refresh(mine, "ui/logo");
    EXPECT_EQ(drawable, mine);
    EXPECT_EQ(name, "ui/logo");
    const properties::DrawablePair pair = properties::PropertyConverters::string2drawablePair(world.ctx(), "ui/logo");
    // Under the empty context the converter gives the name "ui/placeholder", not the "none" of a
    // failed refresh.
    EXPECT_EQ(pair.first, "ui/placeholder");
    EXPECT_TRUE(world.skin.isPlaceholder(*pair.second));
    world.ctx().setDefault();
    // The same drawable and name now resolve, which shows that setEmpty can be undone.
    EXPECT_EQ(world.refresh(mine, "ui/logo").first->getMinWidth(), 64);
}

TEST(Gizmo, EveryWidgetSharesTheEmptyGizmoWhileEditingIsOff) {
    Refreshing world;
    // A gizmo type is registered on purpose: while debug mode is off it must not be used.
    world.ctx().gizmos().setGizmoClass([](platform::scene::Actor& a) { return std::make_unique<ReleaseGizmo>(a); });
    SuperLabel label(world.ctx());
    SuperImage image(world.ctx());
    SuperGroup group(world.ctx());
    EXPECT_EQ(&label.getGizmo(), &image.getGizmo());
    EXPECT_EQ(&label.getGizmo(), &group.getGizmo());
    // Goes through the label to the shared gizmo, so the image sees the result. That gizmo is not
    // visible, and its hit finds no actor.
    label.hideGizmo();
    EXPECT_FALSE(image.getGizmo().isVisible());
    EXPECT_EQ(image.getGizmo().hit(1, 1, false), nullptr);

    // With editing on, each widget gets its own, and a group a group gizmo.
    world.ctx().gizmos().setDebugMode(true);
    world.ctx().gizmos().setGizmoGroupClass(
        [](platform::scene::Actor& a) { return std::make_unique<ReleaseGizmoGroup>(a); });
    SuperLabel edited(world.ctx());
    SuperGroup editedGroup(world.ctx());
    EXPECT_NE(&edited.getGizmo(), &label.getGizmo());
    // getGizmo gives a plain Gizmo, so the cast is what tells a group gizmo from another.
    EXPECT_NE(dynamic_cast<GizmoGroup*>(&editedGroup.getGizmo()), nullptr);
    // A group gizmo type whose gizmos are no group gizmos gives the empty one.
    world.ctx().gizmos().setGizmoGroupClass(
        [](platform::scene::Actor& a) { return std::make_unique<ReleaseGizmo>(a); });
    SuperGroup fallback(world.ctx());
    EXPECT_EQ(&fallback.getGizmo(), &world.ctx().gizmos().getDefaultGizmo());
}

TEST(Gizmo, GroupSelectionClosesThePreviousGroup) {
    Refreshing world;
    world.ctx().gizmos().setDebugMode(true);
    world.ctx().gizmos().setGizmoGroupClass(
        [](platform::scene::Actor& a) { return std::make_unique<ReleaseGizmoGroup>(a); });
    SuperGroup first(world.ctx()), second(world.ctx());
    Gizmo::Group& selection = world.ctx().gizmos().group();
    // Opening a group for its children also makes it the selection of the context, which the
    // groups of this world share.
    first.setChildrenOnly(true);
    EXPECT_EQ(selection.getSelection(), &first);
    // Selecting the group that is already selected must not close it, although a change of
    // selection closes the previous one.
    selection.setSelection(&first);
    EXPECT_TRUE(first.isChildrenTouchable());
    second.setChildrenOnly(true);
    EXPECT_EQ(selection.getSelection(), &second);
    EXPECT_FALSE(first.isChildrenTouchable());
    // Clearing the selection does not close the group: its children stay touchable. The closing
    // happens when another group takes over.
    selection.nullifySelection();
    EXPECT_TRUE(second.isChildrenTouchable());
    EXPECT_EQ(selection.getSelection(), nullptr);
}

} // namespace
