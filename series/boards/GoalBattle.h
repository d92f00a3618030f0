#pragma once
// What the two battle goals share: they count no cells and take over no progress; the battle
// systems hold their state. They are equal only to themselves.

#include "series/boards/Goal.h"

namespace tessaria::boards {

class GoalBattle : public Goal {
public:
    void copy(const Goal&) override {}
    bool equals(const Goal& other) const override { return &other == this; }
    int getCollectedScales() const override { return 0; }
    int getRequiredScaleCount() const override { return 0; }
    ScaleKind getScaleKind() const override { return ScaleKind::NONE; }
    Trigger getTrigger() const override { return Trigger::DEFAULT; }
    void hexagonConquered(const Hexagon&) override {}
    bool isCompatibleTarget(const Hexagon&) const override { return false; }
};

} // namespace tessaria::boards
