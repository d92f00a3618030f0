#pragma once
// One slot of a play chain: the colour to lay, the token that travels with it onto the board,
// and the cell it was laid on (`Hexagon::NONE` while not laid).

#include "series/boards/Hexagon.h"
#include "series/boards/PlayChainItem.h"

namespace tessaria::boards {

class PlayChainScale {
public:
    void clear() {
        kind_ = ScaleKind::NONE;
        playLocation_ = &Hexagon::NONE;
        item_ = PlayChainItem::None;
        trigger_ = Trigger::DEFAULT;
    }
    void clearPlayLocation() { playLocation_ = &Hexagon::NONE; }

    ScaleKind getScaleKind() const { return kind_; }
    PlayChainItem getItem() const { return item_; }
    Trigger getTrigger() const { return trigger_; }
    const Hexagon* getPlayLocation() const { return playLocation_; }
    bool isLaid() const { return !playLocation_->isNone(); }

    // A new colour: the cell, item and token are cleared with it.
    void set(ScaleKind kind) { set(kind, &Hexagon::NONE); }
    void set(ScaleKind kind, const Hexagon* location) {
        kind_ = kind;
        playLocation_ = location ? location : &Hexagon::NONE;
        item_ = PlayChainItem::None;
        trigger_ = Trigger::DEFAULT;
    }
    void setItem(PlayChainItem item) { item_ = item; }
    void setTrigger(Trigger trigger) { trigger_ = trigger; }
    void setPlayLocation(const Hexagon* location) { playLocation_ = location ? location : &Hexagon::NONE; }

private:
    ScaleKind kind_;
    PlayChainItem item_;
    Trigger trigger_;
    const Hexagon* playLocation_ = &Hexagon::NONE;
};

} // namespace tessaria::boards
