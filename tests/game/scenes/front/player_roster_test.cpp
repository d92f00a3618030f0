#include "game/scenes/front/PlayerRoster.h"

#include "TestFolders.h"
#include "framework/app/users/UserManager.h"
#include "game/profile/User.h"
#include "game/scenes/front/PlayerNames.h"
#include "platform/core/json/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tessaria6::scenes::PlayerRoster;
using zoltra::app::users::IProfileHost;
using zoltra::app::users::UserManager;
using Outcome = PlayerRoster::Outcome;

namespace {

// Stands in for the hub: remembers which options were applied last.
class FakeHost : public IProfileHost {
public:
    float music = 0.7f, sound = 0.8f;
    int optionsApplied = 0;
    bool windowed = false;

    void setMusicVolume(float v) override {
        music = v;
        ++optionsApplied;
    }
    void setSoundVolume(float v) override { sound = v; }
    void enterFullscreenMode() override { windowed = false; }
    void enterWindowedMode() override { windowed = true; }
    bool isWindowedMode() const override { return windowed; }
    void setWindowSize(int, int) override {}
    int getDefaultWindowWidth() const override { return 1600; }
    int getDefaultWindowHeight() const override { return 1000; }
    void enterNormalControl() override {}
    void enterTouchScreenControl() override {}
    float getSoundPlayerVolume() const override { return sound; }
    float getMusicPlayerVolume() const override { return music; }
    void setPlayerVolumes(float s, float m) override {
        sound = s;
        music = m;
    }
};

class Roster : public testing::Test {
protected:
    FakeHost host;
    platform::FileHandle file = testfolders::outputFolder("game/scenes/roster").child("profiles.json");
    UserManager users{host, file, tessaria6::User::userClass()};
    PlayerRoster roster{users};

    void SetUp() override {
        if (file.exists()) std::filesystem::remove(file.path());
    }

    void createAll(std::initializer_list<const char*> names) {
        for (const char* name : names) ASSERT_EQ(roster.create(name).outcome, Outcome::CREATED) << name;
    }
    std::string activeName() const { return users.getActiveUser() ? users.getActiveUser()->getName() : "-"; }
    // The profiles as the file holds them, the active one marked.
    std::vector<std::string> savedProfiles() {
        FakeHost readerHost;
        UserManager reread(readerHost, file, tessaria6::User::userClass());
        reread.readAll();
        std::vector<std::string> out;
        for (const auto& p : reread.getAllProfiles()) out.push_back(p->getName() + (p->isActive() ? "*" : ""));
        return out;
    }
};

TEST_F(Roster, CreatingSavesAndRefusesDuplicatesLetterCaseAside) {
    createAll({"Anna"});
    struct Case {
        const char* typed;
        Outcome outcome;
        const char* name;
    };
    const Case cases[] = {
        {"anna", Outcome::DUPLICATE, "Anna"}, // the existing profile, as it is written
        {"ANNA", Outcome::DUPLICATE, "Anna"},
        {"  Anna  ", Outcome::DUPLICATE, "Anna"},
        {"Ånna", Outcome::CREATED, "Ånna"},    // another letter, not another case
        {"ånna", Outcome::DUPLICATE, "Ånna"},  // case folding beyond ASCII
        {"Ωmega", Outcome::CREATED, "Ωmega"},
        {"ωMEGA", Outcome::DUPLICATE, "Ωmega"},
        {"Борис", Outcome::CREATED, "Борис"},
        {"БОРИС", Outcome::DUPLICATE, "Борис"},
        {"Anna2", Outcome::CREATED, "Anna2"},
        {"", Outcome::REFUSED, ""},
        {"NoNe", Outcome::REFUSED, ""},
        {"Anna Lena", Outcome::REFUSED, ""},
        {"1234567890123456", Outcome::REFUSED, ""},
    };
    for (const Case& c : cases) {
        const PlayerRoster::Creation result = roster.create(c.typed);
        EXPECT_EQ(result.outcome, c.outcome) << c.typed;
        EXPECT_EQ(result.name, c.name) << c.typed;
    }
    const std::vector<std::string> listOrder{"Anna", "Anna2", "Ånna", "Ωmega", "Борис"};
    EXPECT_EQ(roster.names(), listOrder);
    // Created profiles are saved at once; none of them was made active.
    EXPECT_EQ(savedProfiles(), (std::vector<std::string>{"Anna", "Ånna", "Ωmega", "Борис", "Anna2"}));
    EXPECT_EQ(users.getActiveUser(), nullptr);
}

// A name typed with spaces or a tab at an end is the name without them: the first spelling
// creates the player, the others find it; the file holds the one name, trimmed.
TEST_F(Roster, ANameTypedWithSpacesAtItsEndsIsTheNameWithoutThem) {
    struct Case {
        const char* typed;
        Outcome outcome;
    };
    const Case cases[] = {
        {" Hero", Outcome::CREATED},
        {"Hero", Outcome::DUPLICATE},
        {"Hero ", Outcome::DUPLICATE},
        {"Hero\t", Outcome::DUPLICATE},
    };
    for (const Case& c : cases) {
        const PlayerRoster::Creation result = roster.create(c.typed);
        EXPECT_EQ(result.outcome, c.outcome) << '"' << c.typed << '"';
        EXPECT_EQ(result.name, "Hero") << '"' << c.typed << '"';
    }
    // As written, not as a read would trim it.
    const platform::json::Value saved = platform::json::parse(file.readText(), file.pathString());
    ASSERT_EQ(saved.asArray().size(), 1u);
    EXPECT_EQ(saved.asArray()[0].find("name")->asString(), "Hero");
}

TEST_F(Roster, ARefusedNameTouchesNothing) {
    roster.create("");
    roster.create("none");
    EXPECT_FALSE(file.exists());
    EXPECT_EQ(users.getSize(), 0);
}

TEST_F(Roster, DeletingTheActiveProfileActivatesItsNeighbourInTheList) {
    // File order differs from list order, so the neighbour is taken from the list.
    createAll({"Dora", "Bert", "Anna", "Carl"});
    struct Case {
        const char* deleted;
        int selectedIndex;
        int expectedIndex;
        const char* expectedActive;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"Bert", 1, 1, "Carl", {"Anna", "Carl", "Dora"}}, // the one after it moves up to its place
        {"Dora", 2, 1, "Carl", {"Anna", "Carl"}},         // the last: the new last one
        {"Anna", 0, 0, "Carl", {"Carl"}},
        {"Carl", 0, -1, "-", {}},                          // the only one: nobody is active
    };
    for (const Case& c : cases) {
        users.setActiveUser(c.deleted);
        EXPECT_EQ(roster.remove(c.deleted, c.selectedIndex), c.expectedIndex) << c.deleted;
        EXPECT_EQ(activeName(), c.expectedActive) << c.deleted;
        EXPECT_EQ(roster.names(), c.left) << c.deleted;
        std::vector<std::string> saved = savedProfiles();
        for (auto& name : saved)
            if (name.back() == '*') name.pop_back();
        tessaria6::scenes::PlayerNames::sortForList(saved);
        EXPECT_EQ(saved, c.left) << c.deleted;
    }
}

TEST_F(Roster, TheNewActiveProfilesOptionsAreAppliedOnce) {
    createAll({"Anna", "Bert"});
    users.getUser(users.findUser("Bert"))->setMusicVolume(0.25f);
    users.setActiveUser("Anna");
    const int before = host.optionsApplied;
    roster.remove("Anna", 0);
    EXPECT_EQ(activeName(), "Bert");
    EXPECT_EQ(host.optionsApplied, before + 1);
    EXPECT_FLOAT_EQ(host.music, 0.25f);
    EXPECT_EQ(savedProfiles(), (std::vector<std::string>{"Bert*"}));
}

TEST_F(Roster, DeletingAnotherProfileActivatesTheOneThatTakesItsPlace) {
    // The profile the list then shows selected is the one played as: the list and the active
    // profile never disagree.
    createAll({"Anna", "Bert", "Carl", "Dora"});
    users.setActiveUser("Dora");
    EXPECT_EQ(roster.remove("Anna", 0), 0);
    EXPECT_EQ(activeName(), "Bert");
    EXPECT_EQ(savedProfiles(), (std::vector<std::string>{"Bert*", "Carl", "Dora"}));
    // With nobody active as well.
    users.setNoActiveUser();
    EXPECT_EQ(roster.remove("Bert", 0), 0);
    EXPECT_EQ(activeName(), "Carl");
    EXPECT_EQ(savedProfiles(), (std::vector<std::string>{"Carl*", "Dora"}));
}

TEST_F(Roster, ANeighbourAlreadyActiveKeepsItsOptionsAsTheyAre) {
    createAll({"Anna", "Bert"});
    users.setActiveUser("Anna");
    const int before = host.optionsApplied;
    EXPECT_EQ(roster.remove("Bert", 1), 0);
    EXPECT_EQ(activeName(), "Anna");
    EXPECT_EQ(host.optionsApplied, before);
    EXPECT_EQ(savedProfiles(), (std::vector<std::string>{"Anna*"}));
}

TEST_F(Roster, DeletingOneOfTwoNamesThatDifferOnlyInLetterCaseDeletesThatOne) {
    struct Case {
        const char* deleted;
        std::vector<std::string> saved;
    };
    const Case cases[] = {
        {"Anna (2)", {"anna*"}}, // the other one, active, stays active
        {"anna", {"Anna (2)*"}}, // the active one: the one left takes its place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleted);
        // Edited by hand: the game never writes two such names, and the read renames the later.
        file.parent().mkdirs();
        file.writeText("[{name: anna, active: true}, {name: Anna}]");
        users.readAll();
        const std::vector<std::string> list = roster.names();
        ASSERT_EQ(list, (std::vector<std::string>{"Anna (2)", "anna"}));
        roster.remove(c.deleted, PlayerRoster::indexOf(list, c.deleted));
        EXPECT_EQ(savedProfiles(), c.saved);
    }
}

TEST_F(Roster, TheDefaultNameSkipsTakenNames) {
    EXPECT_EQ(roster.defaultName("Hero", "%s%d"), "Hero");
    createAll({"Hero", "Hero1"});
    EXPECT_EQ(roster.defaultName("Hero", "%s%d"), "Hero2");
}

} // namespace
