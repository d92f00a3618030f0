/*
 * Describes each card kind by one row of a constant table, with a card value acting as an index
 * into it. The getters read their column through row(), which comes from the NamedConstant base,
 * so a card carries no price or text of its own. A kind is spread over three places that must
 * agree: the declaration in the class, its row in ROWS, and the definition below the class that
 * gives the row's index. Text is turned back into a card by valueOf, which compares names.
 */
#pragma once
// The card kinds: single-use powers the player lays in the level's card deck and buys in the card
// shop, coin rewards, and markers that record a released piece of hero equipment. The player's
// stock in the profile is keyed by the constant names, so the names are part of that format.

#include "framework/types/NamedConstant.h"

#include <array>
#include <optional>
#include <string_view>

namespace tessaria::powers {

class CardType : public zoltra::types::NamedConstant<CardType> {
public:
    static constexpr std::string_view TYPE_NAME = "tessaria.powers.CardType";
    // Only declared here, because the class is still incomplete at this point and cannot hold
    // constants of its own type with their values. The definitions follow the class.
    static const CardType NONE, PRESCIENCE, ULTIMATE_PRESCIENCE, SLAYER, BERSERK, BANDIT_BLADE, CLAIRVOYANCE,
                          HEALTH_20, HEALTH_50, HEALTH_100, SILENCE, FURY_STORM, ARROW_EXTRA_COUNT_1,
                          ARROW_EXTRA_COUNT_2, ARROW_EXTRA_COUNT_3, BARRIER, RALENTIZE_MINIONS, GOLD_100,
                          GOLD_500, ARROW_IRON_RELEASED, ARROW_SILVER_RELEASED, ARROW_GOLD_RELEASED,
                          ARROW_ETHER_RELEASED, BOW_ELVEN_RELEASED, BOW_LEGENDARY_RELEASED, RING_RELEASED,
                          PENDANT_RELEASED;

    constexpr CardType() = default; // NONE: no card
    // The price in coins of one card; 0 for the kinds that cannot be bought.
    constexpr int getCost() const { return row().cost; }
    // The card-face image in the game's texture atlas.
    constexpr std::string_view getImgNormal() const { return row().imgNormal; }
    // The message keys of the card's title and description.
    constexpr std::string_view getTxtTitle() const { return row().txtTitle; }
    constexpr std::string_view getTxtDescription() const { return row().txtDescription; }
    // Gets a slot in the level's card deck.
    constexpr bool isDockable() const { return row().dockable; }
    // Is offered by the card shop.
    constexpr bool isPurchasable() const { return row().purchasable; }

    // The constant of exactly that name; none for any other text.
    static std::optional<CardType> valueOf(std::string_view name) {
        // The comparison is exact, including case: "SLAYER" gives the card with index 3 and cost
        // 500, while "slayer" gives no card. The card is returned by value, so the result does not
        // refer into the list.
        for (const CardType& card : values())
            if (card.name() == name) return card;
        // An empty result means that the text names no kind. It is not the same as CardType::NONE,
        // which is a constant with a row of its own, so callers have to tell the two apart.
        return std::nullopt;
    }

private:
    // The base needs this to reach the private table, as the inherited row() hands out its rows.
    friend zoltra::types::NamedConstant<CardType>;
    using NamedConstant::NamedConstant;
    // The table fills these fields by position, so their order is part of every row. The four
    // texts share one type and so do the two flags; swapping two of them in a row would still
    // compile and give the card wrong data.
    struct Row {
        std::string_view name;
        // In the table this is above 0 exactly for the purchasable kinds. The health cards cost 10
        // coins for each point in their name: 200, 500 and 1000.
        int cost;
        std::string_view imgNormal;
        std::string_view txtTitle;
        std::string_view txtDescription;
        // A flag separate from purchasable, although the two agree in every row: both are true for
        // rows 1 to 16 and false for the rest.
        bool dockable;
        bool purchasable;
    };
    // A row's place is its card's index, so NONE has to stay first, and a row put in the middle
    // shifts all later ones. The array size must grow with the table: too small a number does not
    // compile, while too large a one leaves rows with empty names at the end. Apart from NONE,
    // image and message keys follow the name, as FURY_STORM has card-fury-storm and
    // card.fury_storm.title, but each is written out and nothing checks the match.
    static constexpr std::array<Row, 27> ROWS{{
        {"NONE", 0, "", "", "", false, false},
        {"PRESCIENCE", 100, "card-prescience", "card.prescience.title", "card.prescience.description", true, true},
        {"ULTIMATE_PRESCIENCE", 600, "card-ultimate-prescience", "card.ultimate_prescience.title", "card.ultimate_prescience.description", true, true},
        {"SLAYER", 500, "card-slayer", "card.slayer.title", "card.slayer.description", true, true},
        {"BERSERK", 650, "card-berserk", "card.berserk.title", "card.berserk.description", true, true},
        {"BANDIT_BLADE", 900, "card-bandit-blade", "card.bandit_blade.title", "card.bandit_blade.description", true, true},
        {"CLAIRVOYANCE", 900, "card-clairvoyance", "card.clairvoyance.title", "card.clairvoyance.description", true, true},
        {"HEALTH_20", 200, "card-health-20", "card.health_20.title", "card.health_20.description", true, true},
        {"HEALTH_50", 500, "card-health-50", "card.health_50.title", "card.health_50.description", true, true},
        {"HEALTH_100", 1000, "card-health-100", "card.health_100.title", "card.health_100.description", true, true},
        {"SILENCE", 1000, "card-silence", "card.silence.title", "card.silence.description", true, true},
        {"FURY_STORM", 2000, "card-fury-storm", "card.fury_storm.title", "card.fury_storm.description", true, true},
        {"ARROW_EXTRA_COUNT_1", 400, "card-arrow-extra-count-1", "card.arrow_extra_count_1.title", "card.arrow_extra_count_1.description", true, true},
        {"ARROW_EXTRA_COUNT_2", 700, "card-arrow-extra-count-2", "card.arrow_extra_count_2.title", "card.arrow_extra_count_2.description", true, true},
        {"ARROW_EXTRA_COUNT_3", 1000, "card-arrow-extra-count-3", "card.arrow_extra_count_3.title", "card.arrow_extra_count_3.description", true, true},
        {"BARRIER", 1000, "card-barrier", "card.barrier.title", "card.barrier.description", true, true},
        {"RALENTIZE_MINIONS", 700, "card-ralentize-minions", "card.ralentize_minions.title", "card.ralentize_minions.description", true, true},
        {"GOLD_100", 0, "card-gold-100", "card.gold_100.title", "card.gold_100.description", false, false},
        {"GOLD_500", 0, "card-gold-500", "card.gold_500.title", "card.gold_500.description", false, false},
        {"ARROW_IRON_RELEASED", 0, "card-arrow-iron-released", "card.arrow_iron_released.title", "card.arrow_iron_released.description", false, false},
        {"ARROW_SILVER_RELEASED", 0, "card-arrow-silver-released", "card.arrow_silver_released.title", "card.arrow_silver_released.description", false, false},
        {"ARROW_GOLD_RELEASED", 0, "card-arrow-gold-released", "card.arrow_gold_released.title", "card.arrow_gold_released.description", false, false},
        {"ARROW_ETHER_RELEASED", 0, "card-arrow-ether-released", "card.arrow_ether_released.title", "card.arrow_ether_released.description", false, false},
        {"BOW_ELVEN_RELEASED", 0, "card-bow-elven-released", "card.bow_elven_released.title", "card.bow_elven_released.description", false, false},
        {"BOW_LEGENDARY_RELEASED", 0, "card-bow-legendary-released", "card.bow_legendary_released.title", "card.bow_legendary_released.description", false, false},
        {"RING_RELEASED", 0, "card-ring-released", "card.ring_released.title", "card.ring_released.description", false, false},
        {"PENDANT_RELEASED", 0, "card-pendant-released", "card.pendant_released.title", "card.pendant_released.description", false, false},
    }};
};

// Each number is the position of the kind's row, counted from 0: FURY_STORM is 11 and so reads the
// twelfth row, with cost 2000. A wrong number would compile and give the card another kind's name
// and price. Being inline, the constants can be defined in this header and still exist once in the
// whole program.
inline constexpr CardType CardType::NONE{0}, CardType::PRESCIENCE{1}, CardType::ULTIMATE_PRESCIENCE{2},
                          CardType::SLAYER{3}, CardType::BERSERK{4}, CardType::BANDIT_BLADE{5},
                          CardType::CLAIRVOYANCE{6}, CardType::HEALTH_20{7}, CardType::HEALTH_50{8},
                          CardType::HEALTH_100{9}, CardType::SILENCE{10}, CardType::FURY_STORM{11},
                          CardType::ARROW_EXTRA_COUNT_1{12}, CardType::ARROW_EXTRA_COUNT_2{13},
                          CardType::ARROW_EXTRA_COUNT_3{14}, CardType::BARRIER{15},
                          CardType::RALENTIZE_MINIONS{16}, CardType::GOLD_100{17}, CardType::GOLD_500{18},
                          CardType::ARROW_IRON_RELEASED{19}, CardType::ARROW_SILVER_RELEASED{20},
                          CardType::ARROW_GOLD_RELEASED{21}, CardType::ARROW_ETHER_RELEASED{22},
                          CardType::BOW_ELVEN_RELEASED{23}, CardType::BOW_LEGENDARY_RELEASED{24},
                          CardType::RING_RELEASED{25}, CardType::PENDANT_RELEASED{26};

} // namespace tessaria::powers
