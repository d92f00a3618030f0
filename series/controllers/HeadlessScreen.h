#pragma once
// The board screen without a display: a board view that holds one click and a touch flag, and
// silent hover, preview, strip and goal panel. A test or a player "clicks" with `click`.

#include "series/controllers/BoardScreen.h"

#include <vector>

namespace tessaria::controllers {

class HeadlessScreen final : public BoardScreen::BoardView,
                             public BoardScreen::HoverHighlight,
                             public BoardScreen::MorphologyHighlight,
                             public BoardScreen::PlayChainView,
                             public BoardScreen::TargetView {
public:
    HeadlessScreen() = default;
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    // The screen with every part pointing here.
    BoardScreen screen() {
        return BoardScreen{this, this, nullptr, this, this, this};
    }

    // A click on the cell, taken only while the view is touchable, as a real view would.
    bool click(const boards::Hexagon& hexagon) {
        if (!touchable_) return false;
        clicked_ = &hexagon;
        return true;
    }
    bool isTouchable() const { return touchable_; }
    int getRowsAdded() const { return rowsAdded_; }
    int getRescales() const { return static_cast<int>(rescales_.size()); }
    // The `compact` argument of every smooth refit, in order.
    const std::vector<bool>& getRescaleCompacts() const { return rescales_; }
    float getUpdateDelay() const { return updateDelay_; }

    const boards::Hexagon& getLastClickedHexagon() const override { return *clicked_; }
    void clearLastClickedHexagon() override { clicked_ = &boards::Hexagon::NONE; }
    void enableTouch() override { touchable_ = true; }
    void disableTouch() override { touchable_ = false; }
    void addRowTop(const boards::Board&) override { ++rowsAdded_; }
    void resizeToCells(bool) override {}
    void autoScaleSmooth(bool compact) override { rescales_.push_back(compact); }

    void clearLastHoveredHexagon() override {}
    void update() override {}

    bool isLocked() const override { return false; }
    void attach(boards::PlayChain&) override {}
    void placedOnBoard() override {}
    void clearLastHighlight() override {}

    void setUpdateDelay(float seconds) override { updateDelay_ = seconds; }

private:
    const boards::Hexagon* clicked_ = &boards::Hexagon::NONE;
    // A level's board view is touchable once the level has started; the headless one from the start.
    bool touchable_ = true;
    int rowsAdded_ = 0;
    std::vector<bool> rescales_;
    float updateDelay_ = 0;
};

} // namespace tessaria::controllers
