#pragma once
// A level's scripted tips: a sequence of speech-bubble boxes over the board screen, one at a
// time, each with a text, an optional picture, an optional arrow at a point or a board cell, and
// close buttons. Each box says how it is placed, whether it holds the board, what the player must
// do for the sequence to go on, what closing it does, and a condition for showing it at all.
//
// Holds: ComponentMultiBox with its nine enumerations and its Box record.
//
// The level file names every enumeration value by its ordinal (MultiBoxTag.h); a number out of
// range stands for the first value.
//
// A box for a cell the board does not show (no cell there, or a cell without a view) is skipped:
// the sequence goes on with the next box.
//
// The dimming backdrop belongs to the interface stage: a component built again over the same
// stage takes the stage's backdrop up again.

#include "game/levels/MultiBoxTag.h"
#include "game/scenes/ui/hud/Component.h"
#include "framework/types/SimplePair.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperImageButton.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperTextButton.h"
#include "framework/widgets/actors/Overlay.h"
#include "platform/gfx/Vector2.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessaria::boards {
class Hexagon;
}

namespace tessaria6::scenes::ui {

class ComponentMultiBox : public Component {
public:
    // The enumerations' values and names in ordinal order, and the value of a level file's number.
    template <class E, std::size_t N> struct Table {
        std::array<std::string_view, N> names;
        static constexpr std::size_t size() { return N; }
        std::array<E, N> values() const {
            std::array<E, N> all{};
            for (std::size_t i = 0; i < N; ++i) all[i] = static_cast<E>(i);
            return all;
        }
        std::string_view name(E value) const { return names.at(static_cast<std::size_t>(value)); }
        std::optional<E> valueOf(std::string_view name) const {
            for (std::size_t i = 0; i < N; ++i)
                if (names[i] == name) return static_cast<E>(i);
            return std::nullopt;
        }
        // The value of that ordinal; the first value for any other number.
        E convert(int ordinal) const {
            return ordinal >= 0 && static_cast<std::size_t>(ordinal) < N ? static_cast<E>(ordinal) : static_cast<E>(0);
        }
    };

    enum class BoxStyle { NORMAL, POINTING_LEFT, POINTING_TOP, POINTING_LEFT_BOTTOM, POINTING_LEFT_TOP, POINTING_BOTTOM,
                          POINTING_RIGHT };
    enum class BoxSize { S1, S2, S3, S4 };
    enum class EmbeddedImage { NONE, I1, I2, I3, I4, I5, I6 };
    enum class DisplayStyle { NORMAL, MODAL, MODAL_NO_OVERLAY, MODAL_NO_OVERLAY_NO_PLAYCHAIN_CLICK,
                              NORMAL_NO_OVERLAY_NO_PLAYCHAIN_CLICK };
    enum class UpdateStyle { NONE, BY_SCALE, BY_PLAY, BY_ARROW_LOADED, ENEMY_FIRST_HIT, CANCELLED_SCALE,
                             BY_IRON_ARROW_SELECTED, BY_SCALE_IN_PLAY, BY_PLAY_AND_WAIT };
    enum class LocationStyle { FREE, HEXAGON, HEXAGON_SINGLE_CLICK_BREAKABLE, HEXAGON_SWAP, HEXAGON_CHAIN_CLICK };
    enum class CloseButtonStyle { TOPRIGHT, CENTER, TOPRIGHT_AND_CENTER };
    enum class CloseAction { HIDE, NEXT_AND_SHOW };
    enum class Dependency { NONE, STAR, LEVEL_NON_COMPLETED, AT_LEAST_ONE_CARD_RELEASED, ZERO_PIT_VICTORIES,
                            AT_LEAST_ONE_DOOR };

    // As many values as a tip's numbers of the level file name (`MultiBoxEntry`).
    using Counts = levels::MultiBoxEntry;
    static constexpr Table<BoxStyle, Counts::STYLES> BOX_STYLES{{"NORMAL", "POINTING_LEFT", "POINTING_TOP",
                                                              "POINTING_LEFT_BOTTOM", "POINTING_LEFT_TOP",
                                                              "POINTING_BOTTOM", "POINTING_RIGHT"}};
    static constexpr Table<BoxSize, Counts::SIZES> BOX_SIZES{{"S1", "S2", "S3", "S4"}};
    static constexpr Table<EmbeddedImage, Counts::PICTURES> EMBEDDED_IMAGES{{"NONE", "I1", "I2", "I3", "I4", "I5", "I6"}};
    static constexpr Table<DisplayStyle, Counts::DISPLAY_STYLES> DISPLAY_STYLES{{"NORMAL", "MODAL", "MODAL_NO_OVERLAY",
                                                                                 "MODAL_NO_OVERLAY_NO_PLAYCHAIN_CLICK",
                                                                                 "NORMAL_NO_OVERLAY_NO_PLAYCHAIN_CLICK"}};
    static constexpr Table<UpdateStyle, Counts::UPDATE_STYLES> UPDATE_STYLES{{"NONE", "BY_SCALE", "BY_PLAY",
                                                                              "BY_ARROW_LOADED", "ENEMY_FIRST_HIT",
                                                                              "CANCELLED_SCALE", "BY_IRON_ARROW_SELECTED",
                                                                              "BY_SCALE_IN_PLAY", "BY_PLAY_AND_WAIT"}};
    static constexpr Table<LocationStyle, Counts::LOCATION_STYLES> LOCATION_STYLES{{"FREE", "HEXAGON",
                                                                                    "HEXAGON_SINGLE_CLICK_BREAKABLE",
                                                                                    "HEXAGON_SWAP", "HEXAGON_CHAIN_CLICK"}};
    static constexpr Table<CloseButtonStyle, Counts::CLOSE_BUTTON_STYLES> CLOSE_BUTTON_STYLES{{"TOPRIGHT", "CENTER",
                                                                                               "TOPRIGHT_AND_CENTER"}};
    static constexpr Table<CloseAction, Counts::CLOSE_ACTIONS> CLOSE_ACTIONS{{"HIDE", "NEXT_AND_SHOW"}};
    static constexpr Table<Dependency, Counts::DEPENDENCIES> DEPENDENCIES{{"NONE", "STAR", "LEVEL_NON_COMPLETED",
                                                                           "AT_LEAST_ONE_CARD_RELEASED",
                                                                           "ZERO_PIT_VICTORIES", "AT_LEAST_ONE_DOOR"}};

    // One tip box.
    struct Box {
        BoxStyle style;
        BoxSize size;
        EmbeddedImage image;
        DisplayStyle displayStyle;
        UpdateStyle updateStyle;
        std::string message;
        LocationStyle locationStyle;
        // FREE: x and y in design pixels; the cell styles: row and column.
        zoltra::types::SimplePair<int> location;
        CloseButtonStyle closeButtonStyle;
        CloseAction closeAction;
        Dependency dependency;

        Box(BoxStyle style, BoxSize size, EmbeddedImage image, DisplayStyle displayStyle, UpdateStyle updateStyle,
            std::string message, LocationStyle locationStyle, int first, int second, CloseButtonStyle closeButtonStyle,
            CloseAction closeAction, Dependency dependency)
            : style(style), size(size), image(image), displayStyle(displayStyle), updateStyle(updateStyle),
              message(std::move(message)), locationStyle(locationStyle), location(first, second),
              closeButtonStyle(closeButtonStyle), closeAction(closeAction), dependency(dependency) {}
        void setLocation(int first, int second) { location.set(first, second); }
        void setLocation(const zoltra::types::SimplePair<int>& pair) { location = pair; }
    };

    // Where the arrow of a style points on a cell's view, as shares of its width and height.
    struct CellShare {
        float fx, fy;
    };
    static CellShare cellShare(BoxStyle style);
    // How long a box waits after a play before the next one.
    static constexpr float PLAY_WAIT_SECONDS = 1.5f;
    static constexpr float OVERLAY_ALPHA = 0.85f;
    static constexpr float PICTURE_X = 50, PICTURE_Y = 80;

    explicit ComponentMultiBox(BoardUI& ui);
    // The locked-door message: one box over the clicked door, gone at the next cell click.
    static std::unique_ptr<ComponentMultiBox> createLockedDoorMessage(BoardUI& ui);

    void hide() override;
    void show() override;
    virtual void activate();
    ComponentMultiBox& addBox(BoxStyle style, BoxSize size, EmbeddedImage image, DisplayStyle displayStyle,
                              UpdateStyle updateStyle, std::string message, LocationStyle locationStyle, int first,
                              int second, CloseButtonStyle closeButtonStyle, CloseAction closeAction,
                              Dependency dependency);
    // A box of the level's multi-box tag, its message key looked up, its numbers read as ordinals.
    ComponentMultiBox& addBox(const levels::MultiBoxEntry& entry);
    // Every readable entry of a multi-box tag's argument, in order; those that cannot be read are
    // logged and left out. Answers the number of boxes added.
    int addBoxes(std::string_view parameters);
    virtual void clearBoxes() { boxes.clear(); }
    virtual void debug() const;
    virtual Box* getBox(int position);
    virtual int getBoxCount() const { return static_cast<int>(boxes.size()); }
    virtual void next();
    virtual void onClose();
    virtual void reset() { reset(true); }
    virtual void reset(bool allowClicks);
    // Once a frame, before the turn controller reads the clicked cell; `delta` is the frame's time.
    virtual void update(float delta);
    bool dependencyMet() const;
    // The locked-door message over this door.
    void showLockedDoor(const tessaria::boards::Hexagon& door);

    int getIndex() const { return index; }
    float getDependencyDelay() const { return dependencyDelay; }
    zoltra::widgets::SuperGroup& getGroup() const { return *group.at(BoxStyle::NORMAL); }
    zoltra::widgets::SuperLabel& getText() const { return *text.at(BoxStyle::NORMAL); }
    zoltra::widgets::SuperImageButton& getClose() const { return *btnClose1.at(BoxStyle::NORMAL); }
    zoltra::widgets::SuperTextButton& getOk() const { return *btnClose2.at(BoxStyle::NORMAL); }
    zoltra::widgets::SuperImage* getArrow(BoxStyle style) const;
    zoltra::widgets::SuperImage& getBg(const Box& box) const { return *bg.at(static_cast<std::size_t>(box.size)); }
    zoltra::widgets::SuperImage* getEmbedded(const Box& box) const;
    zoltra::actors::Overlay& getOverlay() const { return *overlay; }

private:
    void registerBoxStyle(BoxStyle style, std::string_view arrowName);
    // The anchor of the box at the index; none when its cell is not on the screen.
    std::optional<platform::gfx::Vector2> anchor(Box& box);
    std::optional<platform::gfx::Vector2> cellAnchor(BoxStyle style, const tessaria::boards::Hexagon* cell);
    void applyDisplayStyle(const Box& box);
    void placePicture(const Box& box, zoltra::widgets::SuperGroup& boxGroup);
    void placeArrow(const Box& box, zoltra::widgets::SuperGroup& boxGroup);
    // The rules' two outcomes.
    void advance();
    void abort();
    // A click on the box's cell moves on, a click elsewhere ends the sequence.
    void clickTest(const Box& box);
    void setClickAllowed(bool allowed);
    void setPlayChainTouchable(bool touchable);

    platform::scene::Stage* stage;
    std::map<BoxStyle, zoltra::widgets::SuperGroup*> group;
    std::vector<zoltra::widgets::SuperImage*> bg;
    std::vector<zoltra::widgets::SuperImage*> image;
    std::map<BoxStyle, zoltra::widgets::SuperImage*> arrow;
    std::map<BoxStyle, zoltra::widgets::SuperLabel*> text;
    std::map<BoxStyle, zoltra::widgets::SuperImageButton*> btnClose1;
    std::map<BoxStyle, zoltra::widgets::SuperTextButton*> btnClose2;
    std::vector<Box> boxes;
    int index = -1;
    int lastPlayCount = -1;
    // The cell whose click last moved the sequence on; null when none.
    const tessaria::boards::Hexagon* lastClickedHexagon = nullptr;
    float dependencyDelay = -1;
    zoltra::actors::Overlay* overlay = nullptr;
};

} // namespace tessaria6::scenes::ui
