#pragma once
// Full-screen messages that stand apart from the tips:
//  - ComponentOffBox: a message that slides in from the left over its own backdrop and slides out
//    to the right when its picture is touched; the board takes no clicks while it is up;
//  - ComponentControlScheme: the panel of the board's input scheme (pointer or touch), with the
//    place, rotate and fire buttons of the touch scheme.
// The level makes neither by itself: they are there for the scenes that ask for them.

#include "game/scenes/ui/hud/Component.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperTextButton.h"
#include "framework/widgets/actors/Overlay.h"

#include <functional>
#include <string>

namespace tessaria6::scenes::ui {

class ComponentOffBox : public Component {
public:
    static constexpr float SLIDE = 1920;
    static constexpr float OVERLAY_ALPHA = 0.65f;

    explicit ComponentOffBox(BoardUI& ui);

    void hide() override;
    using Component::show;
    virtual void show(const std::string& text);
    void hideFancy();

    zoltra::widgets::SuperGroup& getGroup() const { return *group; }
    zoltra::widgets::SuperImage& getPicture() const { return *imgOffBox; }
    zoltra::actors::Overlay& getOverlay() const { return *overlay; }

private:
    void setClickAllowed(bool allowed);

    platform::scene::Stage* stage;
    zoltra::widgets::SuperGroup* group;
    zoltra::widgets::SuperLabel* lblOffBox;
    zoltra::widgets::SuperLabel* lblClickToContinue;
    zoltra::widgets::SuperImage* imgOffBox;
    zoltra::actors::Overlay* overlay;
};

class ComponentControlScheme : public Component {
public:
    enum class ControlScheme { NORMAL, TOUCH };
    using Callback = std::function<void()>;
    static constexpr float X_POS = 1400, Y_POS = 300;

    explicit ComponentControlScheme(BoardUI& ui);

    void hide() override;
    using Component::show;
    virtual zoltra::widgets::SuperGroup& getGroup() const { return *group; }
    virtual void show(ControlScheme scheme, Callback onPlace, Callback onRotate, Callback onFire);
    virtual void update() {}
    virtual void updateHelp();
    void switchScheme();

private:
    platform::scene::Stage* stage;
    Callback onSchemeNormal = [] {}, onSchemeTouch = [] {}, onSchemeHelp = [] {};
    Callback onPlaceScales = [] {}, onRotateScales = [] {}, onFireArrow = [] {};
    zoltra::widgets::SuperGroup* group;
    zoltra::widgets::SuperLabel* lblSchemeHelp;
    zoltra::widgets::SuperTextButton* btnSchemeHelp;
    zoltra::widgets::SuperTextButton* btnScheme1;
    zoltra::widgets::SuperTextButton* btnScheme2;
    zoltra::widgets::SuperTextButton* btnPlaceScales;
    zoltra::widgets::SuperTextButton* btnRotateScales;
    zoltra::widgets::SuperTextButton* btnFireArrow;
};

} // namespace tessaria6::scenes::ui
