#pragma once
// The Dragonfante charge gauge: every chain search that finds chains feeds it points, every 1000
// points make one filling. The turn controller holds the inert `Dragonfante::NONE`; the gauge
// model below is what the gauge component would run, and `DragonfanteAward` the table a filling
// would draw its card from (no part of the game draws from it).

#include "series/controllers/Battles.h"
#include "series/powers/headless/CardType.h"

#include <array>
#include <string_view>

namespace tessaria6::scenes::ui {

using Dragonfante = tessaria::controllers::Dragonfante;

class DragonfanteAward : public zoltra::types::NamedConstant<DragonfanteAward> {
public:
    static constexpr std::string_view TYPE_NAME = "tessaria6.scenes.ui.DragonfanteAward";
    using CardType = tessaria::powers::CardType;
    static const DragonfanteAward PRESCIENCE_2, ULTIMATE_PRESCIENCEx1, ULTIMATE_PRESCIENCEx2, BANDIT_BLADE_1,
        SLAYER_1, CLAIRVOYANCE_1, HEALTH_20x3, HEALTH_50x2, HEALTH_100x1, ARROW_EXTRA_COUNT_1x1,
        ARROW_EXTRA_COUNT_2x1, ARROW_EXTRA_COUNT_3x1, BERSERKx1, BERSERKx2, SILENCEx1, FURY_STORM_x1, FURY_STORM_x2,
        RALENTIZE_MINIONSx1;

    constexpr DragonfanteAward() = default;
    constexpr CardType getCardType() const { return row().cardType; }
    constexpr int getCount() const { return row().count; }
    constexpr int getProb() const { return row().prob; }

private:
    friend zoltra::types::NamedConstant<DragonfanteAward>;
    using NamedConstant::NamedConstant;
    struct Row {
        std::string_view name;
        CardType cardType;
        int count;
        int prob;
    };
    static constexpr std::array<Row, 18> ROWS{{
        {"PRESCIENCE_2", CardType::PRESCIENCE, 2, 10},
        {"ULTIMATE_PRESCIENCEx1", CardType::ULTIMATE_PRESCIENCE, 1, 10},
        {"ULTIMATE_PRESCIENCEx2", CardType::ULTIMATE_PRESCIENCE, 2, 5},
        {"BANDIT_BLADE_1", CardType::BANDIT_BLADE, 1, 8},
        {"SLAYER_1", CardType::SLAYER, 1, 10},
        {"CLAIRVOYANCE_1", CardType::CLAIRVOYANCE, 1, 8},
        {"HEALTH_20x3", CardType::HEALTH_20, 3, 8},
        {"HEALTH_50x2", CardType::HEALTH_50, 2, 7},
        {"HEALTH_100x1", CardType::HEALTH_100, 1, 5},
        {"ARROW_EXTRA_COUNT_1x1", CardType::ARROW_EXTRA_COUNT_1, 1, 7},
        {"ARROW_EXTRA_COUNT_2x1", CardType::ARROW_EXTRA_COUNT_2, 1, 3},
        {"ARROW_EXTRA_COUNT_3x1", CardType::ARROW_EXTRA_COUNT_3, 1, 1},
        {"BERSERKx1", CardType::BERSERK, 1, 10},
        {"BERSERKx2", CardType::BERSERK, 2, 5},
        {"SILENCEx1", CardType::SILENCE, 1, 10},
        {"FURY_STORM_x1", CardType::FURY_STORM, 1, 10},
        {"FURY_STORM_x2", CardType::FURY_STORM, 2, 2},
        {"RALENTIZE_MINIONSx1", CardType::RALENTIZE_MINIONS, 1, 8},
    }};
};

inline constexpr DragonfanteAward DragonfanteAward::PRESCIENCE_2{0}, DragonfanteAward::ULTIMATE_PRESCIENCEx1{1},
    DragonfanteAward::ULTIMATE_PRESCIENCEx2{2}, DragonfanteAward::BANDIT_BLADE_1{3}, DragonfanteAward::SLAYER_1{4},
    DragonfanteAward::CLAIRVOYANCE_1{5}, DragonfanteAward::HEALTH_20x3{6}, DragonfanteAward::HEALTH_50x2{7},
    DragonfanteAward::HEALTH_100x1{8}, DragonfanteAward::ARROW_EXTRA_COUNT_1x1{9},
    DragonfanteAward::ARROW_EXTRA_COUNT_2x1{10}, DragonfanteAward::ARROW_EXTRA_COUNT_3x1{11},
    DragonfanteAward::BERSERKx1{12}, DragonfanteAward::BERSERKx2{13}, DragonfanteAward::SILENCEx1{14},
    DragonfanteAward::FURY_STORM_x1{15}, DragonfanteAward::FURY_STORM_x2{16},
    DragonfanteAward::RALENTIZE_MINIONSx1{17};

// The gauge's numbers: points towards the next filling, the fillings made, and the points the fill
// animation has still to show.
class DragonfanteGauge final : public Dragonfante {
public:
    static constexpr int DEFAULT_THRESHOLD = 1000;
    static constexpr int DEFAULT_HEXAGON_MULTIPLIER = 1;
    static constexpr int DEFAULT_COMBO_MULTIPLIER = 2;
    // The fill follows the points at this many per second.
    static constexpr float FILL_SPEED = 100.0f;

    int computePoints(const tessaria::boards::FindChainResults& results) const;
    // Only while the gauge shows.
    void update(const tessaria::boards::FindChainResults& results) override;
    void update(int points);
    void init(int points);
    void show() {
        accumPoints = 0.0f;
        visible = true;
    }
    void hide() { visible = false; }
    bool isActive() const { return visible; }
    // One frame of the fill animation: true when it completed a filling (the bar starts again).
    bool updateFillFactor2(float delta);

    int getFillingCount() const { return fillingCount; }
    int getPoints() const { return points; }
    float getAccumPoints() const { return accumPoints; }
    float getFillFactor() const { return static_cast<float>(points) / static_cast<float>(threshold); }
    // What the bar shows now (it trails the points).
    float getShownFill() const { return shownFill; }

private:
    int fillingCount = 0;
    int threshold = DEFAULT_THRESHOLD;
    int points = 0;
    float accumPoints = 0.0f;
    int hexagonMultiplier = DEFAULT_HEXAGON_MULTIPLIER;
    int comboMultiplier = DEFAULT_COMBO_MULTIPLIER;
    float shownFill = 0.0f;
    bool visible = false;
};

} // namespace tessaria6::scenes::ui
