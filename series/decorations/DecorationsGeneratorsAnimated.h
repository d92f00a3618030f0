#pragma once
// The hazard generators' animations drawn on the board screen: chests and skulls falling into
// their cells, rocks smashing scales, flood waves with their warnings and the overflow that loses
// the level, a fleeing capture scale and a turning ring. They share the board decorations'
// toolkit and lock table.
//
// The overflow of a flooded level keeps blinking until the level goes: `restart` (or the end of
// this object) takes its surrogates back to their pool and shows the cells again.

#include "series/decorations/DecorationsAnimated.h"
#include "series/decorations/headless/DecorationsGenerators.h"

#include <vector>

namespace tessaria::decorations {

class DecorationsGeneratorsAnimated final : public DecorationsGenerators {
public:
    // How far above the board's visible top a fall starts.
    static constexpr float BoardTopOffset = 70;

    explicit DecorationsGeneratorsAnimated(DecorationsAnimated& toolkit);
    ~DecorationsGeneratorsAnimated();
    DecorationsGeneratorsAnimated(const DecorationsGeneratorsAnimated&) = delete;
    DecorationsGeneratorsAnimated& operator=(const DecorationsGeneratorsAnimated&) = delete;

    Fall& fall() override { return fall_; }
    FallAggressive& fallAggressive() override { return fallAggressive_; }
    CollectionLoop& collectionLoop() override { return collectionLoop_; }
    Flood& flood() override { return flood_; }
    Movement& movement() override { return movement_; }
    void restart() override;

    // The stage height at which falls start: 70 units above the visible top of the board area.
    static float computeStartY(const views::BoardView& boardView);
    // The columns the last wave found about to overflow.
    const std::vector<int>& getAlerts() const { return flood_.alerts; }
    // The overflow still shown.
    std::size_t getFloodedCount() const { return flood_.flooded.size(); }

private:
    template <class Interface> struct Part : Interface {
        explicit Part(DecorationsAnimated& toolkit) : toolkit(toolkit), views(toolkit.getContext()) {}
        DecorationsAnimated& toolkit;
        views::SurrogateHexagonViews views;
    };

    struct AnimatedFall final : Part<Fall> {
        using Part::Part;
        void run(const Views&, boards::Hexagon& hexagon, boards::Trigger trigger, float duration, float delay,
                 Callback onDone) override;
    };
    struct AnimatedFallAggressive final : Part<FallAggressive> {
        using Part::Part;
        void runRock(const Views&, boards::Hexagon& hexagon, boards::Trigger trigger, float duration, float delay,
                     Callback onDone) override;
    };
    struct AnimatedCollectionLoop final : Part<CollectionLoop> {
        using Part::Part;
        void run(const Views&, std::span<boards::Hexagon* const> cells, float duration, float delay,
                 Callback onDone) override;
    };
    struct AnimatedFlood final : Part<Flood> {
        using Part::Part;
        void run(const Views&, boards::Board& board, std::span<boards::Hexagon* const> overflow, float speed,
                 float delay, Callback onDone) override;
        void runFlooded(const Views&, boards::Board& board, std::span<boards::Hexagon* const> overflow, float speed,
                        float delay) override;
        // Flashes the alerted columns red; `onDone` when the flashes end.
        void runAlmostFlooded(const Views&, boards::Board& board, float speed, float delay, Callback onDone);
        // The columns whose topmost visible cell is occupied.
        void computeAlerts(const boards::Board& board);
        // The overflow's surrogates back to their pool, and with `showCells` the cells shown again.
        void clearFlooded(bool showCells);
        std::vector<int> alerts;
        std::vector<int> blinkingColumns;
        // The overflow's surrogates and the cells they hide.
        std::vector<std::pair<views::HexagonView*, views::HexagonView*>> flooded;
    };
    struct AnimatedMovement final : Part<Movement> {
        using Part::Part;
        void run(const Views&, boards::Hexagon& from, boards::Hexagon& to, float duration, float delay,
                 Callback onDone) override;
    };

    AnimatedFall fall_;
    AnimatedFallAggressive fallAggressive_;
    AnimatedCollectionLoop collectionLoop_;
    AnimatedFlood flood_;
    AnimatedMovement movement_;
};

} // namespace tessaria::decorations
