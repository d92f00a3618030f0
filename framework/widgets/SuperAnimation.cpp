/*
 * Binds the frame player to stage files: it exposes the animation's state as named properties and
 * finds its frames again after assets change. The stored image name links the two jobs. The frames
 * property sets name and frames together, and onAssetsRefreshed later splits that name into atlas
 * and region to look the frames up anew. Frames must be set before offsets, because reading the
 * offsets text checks its length against the current frame count. Timing, drawing and offset
 * storage stay in the base class.
 */
#include "framework/widgets/SuperAnimation.h"

#include "framework/app/assets/AssetTypeEngine.h"
#include "framework/widgets/AssetNames.h"
#include "framework/widgets/SuperAnimationOffset.h"
#include "framework/widgets/SuperType.h"
#include "framework/widgets/WidgetContext.h"
#include "framework/widgets/WidgetProperties.h"
#include "platform/gfx/TextureAtlas.h"

namespace zoltra::widgets {

using platform::fx::PlayMode;
using properties::FramesPair;
using properties::Property;
using properties::PropertySet;

// The frame is the context's own placeholder region, so onAssetsRefreshed can recognise it by
// address and leave such a widget alone.
SuperAnimation::SuperAnimation(WidgetContext& context)
    : SuperAnimation(context, DEFAULT_FRAME_DURATION, &context.placeholderRegion()) {}

SuperAnimation::SuperAnimation(WidgetContext& context, float frameDuration, platform::gfx::TextureRegion* region)
    : SuperAnimation(context, TextureRegionAnimation(frameDuration, region)) {}

SuperAnimation::SuperAnimation(WidgetContext& context, float frameDuration, const Regions& regions, PlayMode mode)
    : SuperAnimation(context, TextureRegionAnimation(frameDuration, regions), mode) {}

// The other constructors end here. The image name starts as the empty name even when real frames
// are passed in, which marks them as frames without a source, so a refresh does not replace them.
// A caller that wants them refreshed must call setImageName afterwards.
SuperAnimation::SuperAnimation(WidgetContext& context, TextureRegionAnimation animation, PlayMode mode)
    : SuperWidgetBase(context, context.clock(), context.placeholderRegion(), &context.random(), std::move(animation),
                      mode),
      imageName(keys::EMPTY_IMAGE_NAME) {
    makeGizmo();
    setSize(50, 50);
}

const SuperType& SuperAnimation::type() { return SuperType::ANIMATION; }

// Built on the first call and then shared by the widgets of this kind. The accessors receive the
// widget as an argument, so the set itself holds no widget state.
const PropertySet& SuperAnimation::propertySet() {
    static const PropertySet set = createPropertySet();
    return set;
}

PropertySet SuperAnimation::createPropertySet() {
    using W = SuperAnimation;
    PropertySet set;
    addGeometry<W>(set);
    set.add(keys::FRAMES,
            Property::of<W, FramesPair>([](const W& w) { return FramesPair(w.imageName, w.getFramesCopy()); },
                                        [](W& w, const FramesPair& pair) {
                                            // setFrames leaves the image name alone, so the name
                                            // has to be stored here too; otherwise a refresh would
                                            // look for the previous image.
                                            w.setImageName(pair.first);
                                            w.setFrames(pair.second);
                                        }));
    set.add(keys::OFFSETS, Property::of<W, std::string>(
                               [](const W& w) {
                                   std::vector<float> xs, ys;
                                   // Runs over the frames, not the stored offsets: a frame without
                                   // an offset reads as 0, so the text holds one value per frame,
                                   // as unformatOffsets demands.
                                   for (int i = 0; i < w.getFrameCount(); ++i) {
                                       xs.push_back(w.getOffsetXAtIndex(i));
                                       ys.push_back(w.getOffsetYAtIndex(i));
                                   }
                                   return SuperAnimationOffset::formatOffsets(xs, ys);
                               },
                               [](W& w, const std::string& text) { SuperAnimationOffset::unformatOffsets(text, w); }));
    // Setting the duration rebuilds the animation and restarts it, but keeps frames, play mode and
    // offsets.
    set.add(keys::FRAME_DURATION, Property::of<W, float>([](const W& w) { return w.getFrameDuration(); },
                                                         [](W& w, float seconds) { w.setFrameDuration(seconds); }));
    set.add(keys::PLAY_MODE, Property::of<W, PlayMode>([](const W& w) { return w.getPlayMode(); },
                                                       [](W& w, PlayMode mode) { w.setPlayMode(mode); }));
    addColor<W>(set);
    set.add(keys::FLIP_X,
            Property::of<W, bool>([](const W& w) { return w.getFlipX(); }, [](W& w, bool f) { w.setFlipX(f); }));
    set.add(keys::FLIP_Y,
            Property::of<W, bool>([](const W& w) { return w.getFlipY(); }, [](W& w, bool f) { w.setFlipY(f); }));
    addScale<W>(set);
    addRotation<W>(set);
    addVisible<W>(set);
    return set;
}

void SuperAnimation::draw(platform::gfx::SpriteBatch& batch, float parentAlpha) {
    // The gizmo goes first, so the frame is painted over it.
    gizmo_->draw(batch, parentAlpha);
    SuperAnimationBase::draw(batch, parentAlpha);
}

void SuperAnimation::onAutoSize() { setSize(getPrefWidth(), getPrefHeight()); }

void SuperAnimation::onAssetsRefreshed(app::assets::IAssets& assets) {
    // The count test must come first, because getFrameAtIndex(0) throws when there are no frames.
    if (getFrameCount() == 0 || getFrameAtIndex(0) == &placeholderRegion()) return;
    // Frames given in code have no name to find them again by: they stay as they are.
    if (imageName == keys::EMPTY_IMAGE_NAME) return;
    const ImageName split = AssetNames::splitImageName(imageName);
    auto* atlas = assets.getIfLoaded<platform::gfx::TextureAtlas>(AssetNames::atlasId(assets, split.atlas),
                                                                  app::assets::AssetTypeEngine::TEXTURE_ATLAS);
    if (atlas != nullptr) {
        Regions frames;
        // The regions are added one by one because the atlas hands out AtlasRegion pointers while
        // the animation's list is of another type.
        for (platform::gfx::AtlasRegion* region : atlas->findRegions(split.region)) frames.push_back(region);
        if (!frames.empty()) {
            // Restarts the animation with the same duration and play mode. The offsets stay,
            // matched to the new frames by index.
            setFrames(frames);
            return;
        }
    }
    // Reached when the atlas is not loaded or has no region of that name. The name is dropped with
    // the frames, so later refreshes return early until new frames are set.
    setFrames(Regions{&placeholderRegion()});
    imageName = std::string(keys::EMPTY_IMAGE_NAME);
}

} // namespace zoltra::widgets
