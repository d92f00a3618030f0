#pragma once
// The three simpler tip mechanisms, which share one widget pattern (a group holding a text, a
// bubble picture and a close button):
//  - ComponentTutorialBox: a tip at a point, with a close callback and, if asked, a delay after
//    which it closes itself; the base of the others;
//  - ComponentHexagonTutorialBox: a sequence of tips, each at a board cell; a click on the cell
//    shown moves on, a click elsewhere or a scale taken back ends the sequence;
//  - ComponentFreeBox with its three ComponentFreeBoxSingle boxes (arrows pointing down, left and
//    up): a sequence of tips at fixed points; every play of the player moves on.
//
// The tips come from the level's tags; the level sets them on the components before play starts
// (`setTips`). A tip for a cell the board does not show is passed over.

#include "game/scenes/ui/hud/Component.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperImageButton.h"
#include "framework/widgets/SuperLabel.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaria::boards {
class Hexagon;
}

namespace tessaria6::scenes::ui {

class ComponentTutorialBox : public Component {
public:
    using Callback = std::function<void()>;
    struct Names {
        std::string_view group, label, image, close;
    };
    static const Names DEFAULT_NAMES;

    explicit ComponentTutorialBox(BoardUI& ui) : ComponentTutorialBox(ui, DEFAULT_NAMES) {}
    ComponentTutorialBox(BoardUI& ui, const Names& names);

    void hide() override;
    using Component::show;
    // The box with its group's bottom-left corner at (x, y); the first callback, when there is
    // one, runs on a touch of the close button (the box stays: the callback decides).
    virtual void show(const std::string& text, float x, float y, const std::vector<Callback>& onClose);
    // The same, closing itself after the delay.
    virtual void show(const std::string& text, float x, float y, float delay, Callback onClose);

    zoltra::widgets::SuperGroup& getGroup() const { return *group; }
    zoltra::widgets::SuperLabel& getLabel() const { return *lblTutorialBox; }
    zoltra::widgets::SuperImageButton& getClose() const { return *btnClose; }

protected:
    platform::scene::Stage* stage;
    zoltra::widgets::SuperGroup* group;
    zoltra::widgets::SuperLabel* lblTutorialBox;
    zoltra::widgets::SuperImage* imgTutorialBox;
    zoltra::widgets::SuperImageButton* btnClose;
};

class ComponentHexagonTutorialBox : public ComponentTutorialBox {
public:
    // The tip's corner stands at this point of its cell's view.
    static constexpr float CELL_FX = 1.5f, CELL_FY = 0.7f;

    explicit ComponentHexagonTutorialBox(BoardUI& ui) : ComponentTutorialBox(ui) {}

    // The level's tips: the cells (null where the level names none) and their message keys side
    // by side, and the dependence: 0 none, 1 only with a star on the board, more never.
    void setTips(std::vector<tessaria::boards::Hexagon*> cells, std::vector<std::string> keys, int dependence);

    using ComponentTutorialBox::show;
    void show() override;
    virtual void activate();
    virtual void deactivate();
    virtual void reset();
    // Once a frame, with the board view's last clicked cell (null when none).
    virtual void update(const tessaria::boards::Hexagon* clicked);
    bool dependenceMet() const;

    int getIndex() const { return index; }
    bool isActivated() const { return activated; }

private:
    int index = -1;
    const tessaria::boards::Hexagon* lastClickedHexagon = nullptr;
    bool activated = false;
    std::vector<tessaria::boards::Hexagon*> hexagons;
    std::vector<std::string> messages;
    int dependence = 0;
};

class ComponentFreeBox;

class ComponentFreeBoxSingle : public ComponentTutorialBox {
public:
    // The tip stands this far right of and above its point.
    static constexpr float OFFSET = 30;

    ComponentFreeBoxSingle(BoardUI& ui, const Names& names, const ComponentFreeBox& owner)
        : ComponentTutorialBox(ui, names), owner(owner) {}
    static std::unique_ptr<ComponentFreeBoxSingle> createPointingDown(BoardUI& ui, const ComponentFreeBox& owner);
    static std::unique_ptr<ComponentFreeBoxSingle> createPointingLeft(BoardUI& ui, const ComponentFreeBox& owner);
    static std::unique_ptr<ComponentFreeBoxSingle> createPointingUp(BoardUI& ui, const ComponentFreeBox& owner);

    using ComponentTutorialBox::show;
    // Tip i of the free-box lists; an index outside them hides the box.
    virtual void show(int i, Callback onClose);

private:
    const ComponentFreeBox& owner;
};

class ComponentFreeBox : public Component {
public:
    explicit ComponentFreeBox(BoardUI& ui);

    // The level's tips: points in design pixels, message keys and styles side by side (style 0
    // the box pointing down, 1 left, any other up).
    void setTips(std::vector<std::pair<int, int>> locations, std::vector<std::string> keys, std::vector<int> styles);
    const std::vector<std::pair<int, int>>& getLocations() const { return locations; }
    const std::vector<std::string>& getMessages() const { return messages; }

    void show() override;
    void hide() override;
    virtual void activate();
    virtual void next();
    virtual void reset();
    virtual void update();

    int getIndex() const { return index; }
    bool isActivated() const { return activated; }
    ComponentFreeBoxSingle* getActiveBox() const { return activeBox; }
    ComponentFreeBoxSingle& getBox(int style) const;

private:
    bool validIndex() const { return index >= 0 && index < static_cast<int>(locations.size()); }
    // Hides the active box and makes the box of the current tip's style the active one (none past
    // the tips).
    void chooseActiveBox();

    bool activated = false;
    int index = -1;
    int lastPlayCount;
    ComponentFreeBoxSingle* activeBox = nullptr;
    std::unique_ptr<ComponentFreeBoxSingle> freeBox, freeBoxLeft, freeBoxUp;
    std::vector<std::pair<int, int>> locations;
    std::vector<std::string> messages;
    std::vector<int> styles;
};

} // namespace tessaria6::scenes::ui
