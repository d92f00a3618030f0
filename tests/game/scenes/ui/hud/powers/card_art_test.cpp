// Every card kind's face, and every playable kind's glyph, is a region of the baked cards atlas
// under the name the code asks for; a name the atlas splits into a name and an index would draw
// the placeholder instead.

#include "../HudFixture.h"
#include "series/powers/headless/CardType.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace {

using tessaria::powers::CardType;

std::set<std::string> cardRegions() {
    const platform::FileHandle file(viewstest::BoardStage::baked() / zoltra::app::assets::atlasPath("cards"));
    std::istringstream lines(file.readText());
    std::set<std::string> regions;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind, name, index;
        words >> kind >> name >> index;
        if (kind == "region" && index == "-1") regions.insert(name);
    }
    return regions;
}

TEST(CardArt, EveryFaceAndGlyphIsARegionOfItsOwnName) {
    const std::set<std::string> regions = cardRegions();
    for (const CardType& card : CardType::values()) {
        if (card == CardType::NONE) continue;
        EXPECT_TRUE(regions.count(std::string(card.getImgNormal()))) << card.name();
        if (!card.isDockable()) continue;
        std::string glyph(card.getImgNormal());
        glyph.replace(0, 4, "glyph");
        EXPECT_TRUE(regions.count(glyph)) << card.name();
    }
    for (const char* part : {"card-border", "card-count", "card-disabled", "card-unavailable", "blade"})
        EXPECT_TRUE(regions.count(part)) << part;
}

} // namespace
