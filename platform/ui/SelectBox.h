#pragma once
// A closed box showing the selected item; a press opens a drop-down list (a scroll pane on the
// stage's root, below the box or above it when there is no room) in which the item under the
// pointer is highlighted and a click chooses. Choosing another item fires a ChangeEvent on the
// select box. A press outside the drop-down, or Escape, closes it without choosing; so does the
// box leaving the stage (at once) or being hidden (at the stage's next act).
// The select box holds the items and the selection; the drop-down only shows them.

#include "platform/gfx/Align.h"
#include "platform/scene/ClickListener.h"
#include "platform/scene/Widget.h"
#include "platform/ui/CachedText.h"
#include "platform/ui/SkinKeys.h"
#include "platform/ui/Styles.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

class List;
class ScrollPane;
class Skin;

class SelectBox : public scene::Widget {
public:
    explicit SelectBox(const SelectBoxStyle& style);
    explicit SelectBox(const Skin& skin, std::string_view styleName = skinkeys::DEFAULT_STYLE);
    ~SelectBox() override;

    const SelectBoxStyle& getStyle() const { return style_; }
    void setStyle(const SelectBoxStyle& style);

    void setItems(std::vector<std::string> items);
    const std::vector<std::string>& getItems() const { return items_; }
    // -1 only when there are no items.
    int getSelectedIndex() const { return selected_; }
    std::string_view getSelected() const;
    // Fires a ChangeEvent when the selection changes; a listener that cancels keeps the old one.
    bool setSelectedIndex(int index);
    bool setSelected(std::string_view item);

    void setDisabled(bool disabled);
    bool isDisabled() const { return disabled_; }
    // How many items the drop-down shows before it scrolls (0: as many as fit on the stage).
    void setMaxListCount(int count) { maxListCount_ = count; }
    int getMaxListCount() const { return maxListCount_; }
    void setAlignment(int align) { align_ = align; }

    void showList();
    void hideList();
    bool isListShown() const;
    // The drop-down's parts.
    ScrollPane& getScrollPane() const;
    List& getList() const;

    bool isOver() const { return click_.isOver(); }

    float getPrefWidth() const override;
    float getPrefHeight() const override;
    void invalidate() override;
    void draw(gfx::SpriteBatch& batch, float parentAlpha) override;

protected:
    void setStage(scene::Stage* stage) override;

private:
    class DropDown;
    class Click : public scene::ClickListener {
    public:
        explicit Click(SelectBox& box) : box_(box) {}
        bool touchDown(scene::InputEvent& event, float x, float y, int pointer, int button) override;

    private:
        SelectBox& box_;
    };

    // The drop-down chose an item.
    void choose(int index);
    void computePrefSize() const;

    SelectBoxStyle style_;
    std::vector<std::string> items_;
    int selected_ = -1;
    bool disabled_ = false;
    int maxListCount_ = 0;
    int align_ = gfx::Align::left;
    Click click_{*this};
    // Made when first needed (the drop-down's parts may be asked for before it ever opens).
    mutable std::unique_ptr<DropDown> dropDown_;
    CachedText text_;

    mutable bool prefSizeInvalid_ = true;
    mutable float prefWidth_ = 0, prefHeight_ = 0;
    mutable gfx::GlyphLayout measure_;
};

} // namespace platform::ui
