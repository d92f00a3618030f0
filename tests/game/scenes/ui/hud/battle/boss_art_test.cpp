// The one-on-one battle's pictures as baked: one portrait per boss the battle table names (rows
// that share a boss share it), a picture per minion kind, the hero's gear, the arrow buttons, the
// firing pad and the lost window's emblem, each a region of the interface atlas under the name
// the table or the stage asks for, all on pages of their own so that no other screen uploads
// them; and the interface stage's battle groups show those pictures, not the enemy column's.

#include "../HudFixture.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/boss/BattleAvatarModel.h"
#include "game/scenes/ui/hud/battle/ComponentBattleAvatar.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using tessaria6::scenes::BattleSystem;
using Table = BattleSystem::BattleTable;

// Each plain region of the interface atlas and the page it lies on.
std::map<std::string, int> uiRegionPages() {
    const platform::FileHandle file(viewstest::BoardStage::baked() / zoltra::app::assets::atlasPath("ui"));
    std::istringstream lines(file.readText());
    std::map<std::string, int> regions;
    int page = -1;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind, name, index;
        words >> kind >> name >> index;
        if (kind == "page") ++page;
        if (kind == "region" && index == "-1") regions[name] = page;
    }
    return regions;
}

bool battleArt(const std::string& region) {
    return region.starts_with("boss-") && !region.starts_with("boss-crest") && !region.starts_with("boss-title");
}

std::set<std::string> bossAvatars() {
    std::set<std::string> avatars;
    for (const auto& entry : Table::values())
        if (entry != Table::_NONE) avatars.insert(std::string(entry.getImgAvatarName()));
    return avatars;
}

TEST(BossArt, OnePortraitPerBossSharedAsTheTableSharesTheirNames) {
    std::map<std::string, std::string> avatarOfName, nameOfAvatar;
    for (const auto& entry : Table::values()) {
        if (entry == Table::_NONE) continue;
        const std::string name(entry.getName()), avatar(entry.getImgAvatarName());
        // A boss keeps one face wherever it fights, and no two bosses wear the same one.
        const auto [byName, newName] = avatarOfName.emplace(name, avatar);
        EXPECT_EQ(byName->second, avatar) << name;
        const auto [byAvatar, newAvatar] = nameOfAvatar.emplace(avatar, name);
        EXPECT_EQ(byAvatar->second, name) << avatar;
    }
    EXPECT_EQ(bossAvatars().size(), 24u);
    EXPECT_EQ(Table::_C1.getImgAvatarName(), Table::_1.getImgAvatarName());
    EXPECT_EQ(Table::_C2.getImgAvatarName(), Table::_23.getImgAvatarName());
    EXPECT_NE(Table::_C20.getImgAvatarName(), Table::_C19.getImgAvatarName());
}

TEST(BossArt, EveryPortraitMinionAndPieceIsARegionOnTheBattlesOwnPages) {
    const std::map<std::string, int> regions = uiRegionPages();
    std::set<std::string> wanted = bossAvatars();
    for (const auto& kind : BattleSystem::Minion::values()) wanted.insert(std::string(kind.getImgName()));
    for (const char* piece : {"boss-arrow-wood", "boss-arrow-iron", "boss-arrow-silver", "boss-arrow-gold",
                              "boss-arrow-ether", "boss-arrow-selected", "boss-arrow-plate", "boss-badge-multiplier",
                              "boss-badge-arrows", "boss-gear-frame", "boss-bow-standard", "boss-bow-elven",
                              "boss-bow-legendary", "boss-ring-mystical", "boss-pendant-defender", "boss-pad",
                              "boss-pad-glow", "boss-bow", "boss-lost-emblem"})
        wanted.insert(piece);
    std::set<int> battlePages;
    for (const std::string& name : wanted) {
        const auto found = regions.find(name);
        ASSERT_NE(found, regions.end()) << name << " is not in the interface atlas";
        battlePages.insert(found->second);
    }
    // Nothing of another screen shares those pages: the battle's art is uploaded by the battle alone.
    for (const auto& [name, page] : regions) {
        if (battlePages.contains(page)) {
            EXPECT_TRUE(battleArt(name)) << name << " shares a page with the battle's art";
        }
    }
}

TEST(BossArt, TheStagesBattleGroupsShowTheBattlesPictures) {
    hudtest::Hud hud;
    using zoltra::widgets::SuperImage;
    auto& root = hud.stage.getRoot();
    auto* bossGroup = root.findActor<zoltra::widgets::SuperGroup>(
        tessaria6::scenes::ui::ComponentBattleAvatar::bossNames()[0]);
    ASSERT_NE(bossGroup, nullptr);
    // The battle binds the boss's portrait by its avatar's name inside the boss's group.
    for (const std::string& avatar : bossAvatars()) {
        auto* portrait = bossGroup->findActor<SuperImage>(avatar);
        ASSERT_NE(portrait, nullptr) << avatar;
        EXPECT_EQ(portrait->getImageName(), "ui/" + avatar);
    }
    auto* minions = root.findActor<zoltra::widgets::SuperGroup>("groupBattleMinions");
    ASSERT_NE(minions, nullptr);
    for (const auto& kind : BattleSystem::Minion::values()) {
        auto* picture = minions->findActor<SuperImage>(std::string(kind.getImgName()));
        ASSERT_NE(picture, nullptr) << kind.getImgName();
        EXPECT_EQ(picture->getImageName(), "ui/" + std::string(kind.getImgName()));
    }
    // The hero fights as herself, in her portraits of the enemy column's battle.
    const auto hero = tessaria6::scenes::ui::ComponentBattleAvatar::heroNames();
    auto* heroGroup = root.findActor<zoltra::widgets::SuperGroup>(hero[0]);
    ASSERT_NE(heroGroup, nullptr);
    EXPECT_EQ(heroGroup->findActor<SuperImage>(hero[1])->getImageName(), "ui/hero-zarya");
    EXPECT_EQ(heroGroup->findActor<SuperImage>(hero[2])->getImageName(), "ui/hero-zarya-armed");
    // No enemy of the column stands in for a fighter (the column's bar fill is only a bar).
    for (auto* group : {bossGroup, heroGroup, minions})
        for (platform::scene::Actor* child : group->getChildren()) {
            if (auto* image = dynamic_cast<SuperImage*>(child)) {
                const std::string& picture = image->getImageName();
                EXPECT_FALSE(picture.starts_with("ui/floater-") && !picture.starts_with("ui/floater-bar"))
                    << child->getName();
            }
        }
}

// The baked message table: the text of every key the battle reads.
std::map<std::string, std::string> messages() {
    std::istringstream lines(platform::FileHandle(viewstest::BoardStage::baked() / "strings" / "messages.txt").readText());
    std::map<std::string, std::string> texts;
    for (std::string line; std::getline(lines, line);)
        if (const auto eq = line.find('='); eq != std::string::npos && !line.starts_with("#"))
            texts[line.substr(0, eq)] = line.substr(eq + 1);
    return texts;
}

TEST(BossTexts, EveryBossHasANameOfItsOwnAndEveryLineFamilyIsWhole) {
    const auto texts = messages();
    auto text = [&](const std::string& key) {
        const auto found = texts.find(key);
        return found == texts.end() ? std::string() : found->second;
    };
    // The 24 names the portrait tells its bosses by, each the name of a row of the table.
    std::set<std::string> names;
    for (std::string_view key : tessaria6::scenes::ui::BattleAvatarModel::bossHits) {
        EXPECT_FALSE(text(std::string(key)).empty()) << key;
        names.insert(text(std::string(key)));
    }
    EXPECT_EQ(names.size(), 24u);
    for (const auto& entry : Table::values()) EXPECT_FALSE(text(std::string(entry.getName())).empty()) << entry.getName();
    // The numbered families the portraits draw their lines from, with no gap.
    const struct {
        const char* family;
        int last;
    } families[] = {{"battle.talk.enemy.start", 8},      {"battle.talk.enemy.attack", 8},
                    {"battle.talk.enemy.defeat", 8},     {"battle.talk.enemy.impacted", 20},
                    {"battle.talk.special.impacted", 10}};
    for (const auto& [family, last] : families)
        for (int i = 1; i <= last; ++i) {
            const std::string key = std::string(family) + "." + std::to_string(i);
            EXPECT_FALSE(text(key).empty()) << key;
        }
    for (const char* key : {"battle.hero.name", "battle.talk.hero.start", "battle.talk.hero.turn", "battle.talk.hero.defeat",
                            "battle.talk.hero.hurt", "battle.talk.hero.hurt.badly", "battle.talk.enemy.recovered",
                            "battle.talk.special.start", "battle.talk.special.attack", "battle.talk.special.defeat",
                            "battle.minion", "battle.minion.attack", "battle.lost.title", "battle.lost.text",
                            "battle.lost.retry", "battle.lost.skip", "battle.lost.leave", "battle.arrows.notEnough",
                            "equip.bow.none", "equip.bow.standard", "equip.bow.elven", "equip.bow.legendary",
                            "equip.ring.none", "equip.ring.mystical", "equip.pendant.none", "equip.pendant.defender"})
        EXPECT_FALSE(text(key).empty()) << key;
    // The numbers the battle fills in: one for a hit, a gain and the multiplier, two for the
    // arrows on the board.
    const struct {
        const char* key;
        int numbers;
    } formats[] = {{"battle.hit", 1},           {"battle.gotEnergy", 1},           {"battle.hint.multiplier", 1},
                   {"battle.arrowsOnBoard", 2}, {"battle.hint.arrowsOnBoard", 2}};
    for (const auto& [key, numbers] : formats) {
        const std::string pattern = text(key);
        int found = 0;
        for (std::size_t at = pattern.find("%d"); at != std::string::npos; at = pattern.find("%d", at + 2)) ++found;
        EXPECT_EQ(found, numbers) << key << ": " << pattern;
    }
}

} // namespace
