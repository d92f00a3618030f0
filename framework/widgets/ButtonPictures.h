#pragma once
// What the two button widget kinds share: their three pictures (inactive: at rest, active:
// pressed, over: under the pointer), each with the image name it came from, and the click
// offsets. The button's style points at the drawables; the references here keep them alive.
// Setting a picture or an offset re-applies the style, so it shows at once.
//
// Holds: ButtonPictures, SuperButtonBase.

#include "framework/widgets/SuperWidget.h"
#include "framework/widgets/SuperWidgetAssetRefresher.h"
#include "framework/widgets/WidgetContext.h"
#include "framework/widgets/WidgetKeys.h"
#include "framework/widgets/properties/PropertyValue.h"

#include <string>

namespace zoltra::widgets {

struct ButtonPictures {
    enum State { INACTIVE, ACTIVE, OVER };

    std::string activeImageName{keys::EMPTY_IMAGE_NAME};
    std::string inactiveImageName{keys::EMPTY_IMAGE_NAME};
    std::string overImageName{keys::EMPTY_IMAGE_NAME};
    properties::DrawableRef inactive;
    properties::DrawableRef active;
    properties::DrawableRef over;

    std::string& name(State state) {
        return state == INACTIVE ? inactiveImageName : state == ACTIVE ? activeImageName : overImageName;
    }
    const std::string& name(State state) const {
        return state == INACTIVE ? inactiveImageName : state == ACTIVE ? activeImageName : overImageName;
    }
    properties::DrawableRef& drawable(State state) {
        return state == INACTIVE ? inactive : state == ACTIVE ? active : over;
    }
    const properties::DrawableRef& drawable(State state) const {
        return state == INACTIVE ? inactive : state == ACTIVE ? active : over;
    }
};

// `Self` names the style field of each state's picture: static Drawable*& picture(Style&, State).
template <class Self, class Base, class Style> class SuperButtonBase : public SuperWidgetBase<Self, Base> {
public:
    const properties::DrawableRef& getInactiveDrawable() const { return pictures.inactive; }
    void setInactiveDrawable(properties::DrawableRef d) { setPicture(ButtonPictures::INACTIVE, std::move(d)); }
    const properties::DrawableRef& getActiveDrawable() const { return pictures.active; }
    void setActiveDrawable(properties::DrawableRef d) { setPicture(ButtonPictures::ACTIVE, std::move(d)); }
    const properties::DrawableRef& getOverDrawable() const { return pictures.over; }
    void setOverDrawable(properties::DrawableRef d) { setPicture(ButtonPictures::OVER, std::move(d)); }
    float getClickOffsetX() const { return this->getStyle().pressedOffsetX; }
    void setClickOffsetX(float offset) {
        changeStyle([offset](Style& style) { style.pressedOffsetX = offset; });
    }
    float getClickOffsetY() const { return this->getStyle().pressedOffsetY; }
    void setClickOffsetY(float offset) {
        changeStyle([offset](Style& style) { style.pressedOffsetY = offset; });
    }

    const std::string& getActiveImageName() const { return pictures.activeImageName; }
    void setActiveImageName(std::string name) { pictures.activeImageName = std::move(name); }
    const std::string& getInactiveImageName() const { return pictures.inactiveImageName; }
    void setInactiveImageName(std::string name) { pictures.inactiveImageName = std::move(name); }
    const std::string& getOverImageName() const { return pictures.overImageName; }
    void setOverImageName(std::string name) { pictures.overImageName = std::move(name); }

protected:
    using SuperWidgetBase<Self, Base>::SuperWidgetBase;

    template <class F> void changeStyle(F change) {
        Style style = this->getStyle();
        change(style);
        this->setStyle(style);
    }
    void setPicture(ButtonPictures::State state, properties::DrawableRef drawable) {
        // The button's image may still show the old picture and reads it while the style changes,
        // so the old one lives until the new style is in place.
        properties::DrawableRef old = std::exchange(pictures.drawable(state), std::move(drawable));
        platform::ui::Drawable* shown = pictures.drawable(state).get();
        changeStyle([state, shown](Style& style) { Self::picture(style, state) = shown; });
    }
    // Refreshes the active, inactive and over pictures, in that order.
    void refreshPictures(const SuperWidgetAssetRefresher::Lookup& lookup) {
        for (ButtonPictures::State state : {ButtonPictures::ACTIVE, ButtonPictures::INACTIVE, ButtonPictures::OVER}) {
            this->context_.refresher().refreshImage(
                lookup, [this, state] { return pictures.drawable(state); },
                [this, state](properties::DrawableRef d) { setPicture(state, std::move(d)); },
                [this, state] { return pictures.name(state); },
                [this, state](std::string n) { pictures.name(state) = std::move(n); });
        }
    }
    // The rows of the three pictures and the two click offsets, in that order.
    static void addPictureProperties(properties::PropertySet& set) {
        using properties::DrawablePair;
        using properties::Property;
        const auto picture = [](ButtonPictures::State state) {
            return Property::of<Self, DrawablePair>(
                [state](const Self& w) { return DrawablePair(w.pictures.name(state), w.pictures.drawable(state)); },
                [state](Self& w, const DrawablePair& pair) {
                    w.pictures.name(state) = pair.first;
                    w.setPicture(state, pair.second);
                });
        };
        set.add(keys::INACTIVE_IMAGE, picture(ButtonPictures::INACTIVE));
        set.add(keys::ACTIVE_IMAGE, picture(ButtonPictures::ACTIVE));
        set.add(keys::OVER_IMAGE, picture(ButtonPictures::OVER));
        set.add(keys::CLICK_OFFSET_X, Property::of<Self, float>([](const Self& w) { return w.getClickOffsetX(); },
                                                                [](Self& w, float v) { w.setClickOffsetX(v); }));
        set.add(keys::CLICK_OFFSET_Y, Property::of<Self, float>([](const Self& w) { return w.getClickOffsetY(); },
                                                                [](Self& w, float v) { w.setClickOffsetY(v); }));
    }

    ButtonPictures pictures;
};

} // namespace zoltra::widgets
