#pragma once
// A button with a caption: a Label in one cell that fills the button inside the background's
// padding, centred, in the style's font and the font colour of the state (first that is set:
// disabled; pressed: down; over: checkedOver when checked, over when not; checked: focused,
// checked, over; focused; fontColor; else white).

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform::ui {

class TextButton : public Button {
public:
    TextButton(std::string_view text, const TextButtonStyle& style);
    TextButton(std::string_view text, const Skin& skin, std::string_view styleName = skinkeys::DEFAULT_STYLE);

    const ButtonStyle& getButtonStyle() const override { return style_; }
    const TextButtonStyle& getStyle() const { return style_; }
    // Re-applies the whole style (font and backgrounds).
    void setStyle(const TextButtonStyle& style);

    Label& getLabel() const { return *label_; }
    Cell& getLabelCell() const { return *labelCell_; }
    const std::string& getText() const { return label_->getText(); }
    void setText(std::string_view text) { label_->setText(text); }

    // The font colour of the current state (none: white).
    std::optional<gfx::Color> getFontColor() const;

    void draw(gfx::SpriteBatch& batch, float parentAlpha) override;

protected:
    // For buttons that place the label themselves: it is made but not added (see takeLabel).
    TextButton(std::string_view text, const TextButtonStyle& style, bool addLabel);
    std::unique_ptr<Label> takeLabel() { return std::move(pendingLabel_); }
    void setLabelCell(Cell& cell) { labelCell_ = &cell; }

private:
    TextButtonStyle style_;
    Label* label_ = nullptr;
    Cell* labelCell_ = nullptr;
    std::unique_ptr<Label> pendingLabel_;
};

} // namespace platform::ui
