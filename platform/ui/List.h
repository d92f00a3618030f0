#pragma once
// Lines of text, at most one selected. A press on a line selects it (a ChangeEvent fires on the
// list); the up and down keys move the selection while the list has the keyboard focus. With a
// required selection (the default) a list that has items always has one selected: setItems keeps
// the selected text when it is still there, else selects the first. Lines are laid out once per
// change; a Cullable list inside a scroll pane draws only the lines that show.

#include "platform/gfx/Align.h"
#include "platform/scene/InputListener.h"
#include "platform/scene/Widget.h"
#include "platform/ui/CachedText.h"
#include "platform/ui/Clipping.h"
#include "platform/ui/SkinKeys.h"
#include "platform/ui/Styles.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

class Skin;

class List : public scene::Widget, public Cullable {
public:
    explicit List(const ListStyle& style);
    explicit List(const Skin& skin, std::string_view styleName = skinkeys::DEFAULT_STYLE);
    ~List() override;

    const ListStyle& getStyle() const { return style_; }
    void setStyle(const ListStyle& style);

    void setItems(std::vector<std::string> items);
    void clearItems() { setItems({}); }
    const std::vector<std::string>& getItems() const { return items_; }
    int getItemCount() const { return static_cast<int>(items_.size()); }

    // -1 when nothing is selected.
    int getSelectedIndex() const { return selected_; }
    // The selected text; empty when nothing is selected.
    std::string_view getSelected() const;
    // Selects an item (-1: none, unless a selection is required). Fires a ChangeEvent when the
    // selection changes and programmatic change events are on; a listener that cancels it keeps
    // the old selection. False for an index out of range or a cancelled change.
    bool setSelectedIndex(int index);
    // Selects the first item equal to `item`; false when there is none.
    bool setSelected(std::string_view item);
    void setRequired(bool required);
    bool isRequired() const { return required_; }
    void setProgrammaticChangeEvents(bool fire) { programmaticChangeEvents_ = fire; }
    void setDisabled(bool disabled) { disabled_ = disabled; }
    bool isDisabled() const { return disabled_; }
    // How each line sits in the list's width.
    void setAlignment(int align);

    // The item at y in the list's coordinates, or -1.
    int getItemIndexAt(float y) const;
    float getItemHeight() const;
    int getOverIndex() const { return overIndex_; }
    int getPressedIndex() const { return pressedIndex_; }

    void setCullingArea(const std::optional<gfx::Rectangle>& area) override { cullingArea_ = area; }

    float getPrefWidth() const override;
    float getPrefHeight() const override;
    void invalidate() override;
    void layout() override;
    void draw(gfx::SpriteBatch& batch, float parentAlpha) override;

protected:
    // A selection the user made (by touch or key): fires a change event even when programmatic
    // events are off.
    bool selectByUser(int index);

private:
    class Input : public scene::InputListener {
    public:
        explicit Input(List& list) : list_(list) {}
        bool touchDown(scene::InputEvent& event, float x, float y, int pointer, int button) override;
        void touchUp(scene::InputEvent& event, float x, float y, int pointer, int button) override;
        void touchDragged(scene::InputEvent& event, float x, float y, int pointer) override;
        bool mouseMoved(scene::InputEvent& event, float x, float y) override;
        void exit(scene::InputEvent& event, float x, float y, int pointer, scene::Actor* toActor) override;
        bool keyDown(scene::InputEvent& event, app::Key key) override;

    private:
        List& list_;
    };

    bool changeSelection(int index, bool fireEvent);
    void computePrefSize() const;

    ListStyle style_;
    std::vector<std::string> items_;
    int selected_ = -1;
    bool required_ = true;
    bool programmaticChangeEvents_ = true;
    bool disabled_ = false;
    int align_ = gfx::Align::left;
    int overIndex_ = -1, pressedIndex_ = -1;
    std::optional<gfx::Rectangle> cullingArea_;
    std::vector<CachedText> texts_;
    Input input_{*this};

    mutable bool prefSizeInvalid_ = true;
    mutable float prefWidth_ = 0, prefHeight_ = 0, itemHeight_ = 0;
    mutable gfx::GlyphLayout measure_;
};

} // namespace platform::ui
