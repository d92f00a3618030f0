#include "game/scenes/front/SceneMainMenu.h"
#include "game/scenes/front/ScenePlayers.h"

#include "platform/ui/TextField.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using tessaria6::scenes::SceneMainMenu;
using tessaria6::scenes::ScenePlayers;

namespace {

// A name entry as the profiles scene sets it up, without a font (every character drawable).
struct NameEntry {
    ScenePlayers::MyTextFieldFilter filter;
    platform::ui::TextField field{"", platform::ui::TextFieldStyle{}};
    NameEntry() {
        field.setFilter(&filter);
        field.setMaxLength(ScenePlayers::MAX_PLAYER_NAME_LEN);
    }
};

TEST(ProfilesNameEntry, TakesOnlyNameCharactersUpToFifteen) {
    struct Case {
        std::string typed;
        std::string kept;
    };
    const Case cases[] = {
        {"Anna", "Anna"},
        {"An na", "Anna"},
        {"Anna-Lena_B.", "AnnaLenaB"},
        {"../../etc/passwd", "etcpasswd"},
        {"Zoë 2", "Zoë2"},
        {"Ωμέγα٣", "Ωμέγα٣"},
        {"★Star☆", "Star"},
        {"x²½", "x"},
        {"abcdefghijklmnopqrst", "abcdefghijklmno"},
    };
    for (const Case& c : cases) {
        NameEntry entry;
        entry.field.setText(c.typed);
        EXPECT_EQ(entry.field.getText(), c.kept) << c.typed;
        // Appending after what is there follows the same rules.
        NameEntry appended;
        appended.field.appendText(c.typed);
        EXPECT_EQ(appended.field.getText(), c.kept) << c.typed;
    }
}

TEST(ProfilesNameEntry, NoControlCharacterOrSpaceEntersAName) {
    // Enter (carriage return, line feed) creates the profile instead of being typed.
    ScenePlayers::MyTextFieldFilter filter;
    platform::ui::TextField field{"", platform::ui::TextFieldStyle{}};
    for (char32_t c : {U'\r', U'\n', U'\t', U' '}) EXPECT_FALSE(filter.acceptChar(field, c));
}

TEST(MainMenuPlay, TheChoicesCarryTheCodesTheSceneGraphKeysOn) {
    EXPECT_EQ(SceneMainMenu::NextScene::BOARD.code, 0);
    EXPECT_EQ(SceneMainMenu::NextScene::OPTIONS.code, 1);
    EXPECT_EQ(SceneMainMenu::NextScene::PLAYERS.code, 2);
    EXPECT_EQ(SceneMainMenu::NextScene::MODE_SELECT.code, 3);
}

} // namespace
