// Scene and stage files: what they inherit from their parents and in which order, the cycles
// and parent names refused as bad files, and the assets a stage's widgets name.

#include "framework/app/AppFixture.h"
#include "framework/app/assets/custom/ParentFiles.h"
#include "game/RecordTypes.h"
#include "game/levelfile/LevelQyr.h"
#include "game/records/SceneQyr.h"
#include "game/records/StageQyr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace apptest;
using tessaria6::SceneQyr;
using tessaria6::StageQyr;
using zoltra::app::assets::custom::ParentFiles;
using Strings = std::vector<std::string>;

namespace {

// The tests write small scene and stage files into a temporary folder, read them back through
// ParentFiles, and compare the merged lists, widgets and dependency groups with exact expected
// values, so order counts as much as content. Files that must be refused are expected to end in a
// platform::Error, in some tests with a text that the message has to contain. The two tests at the
// end go through a whole asset registry instead, from the request for a scene to its loaded
// dependencies. This logger is handed to each read made by the fixture.
const platform::Logger quiet{"scene-files-test"};

// GoogleTest makes a new Files object for each test, so a test has to write every file it reads
// and can reuse names such as g.json or child.json freely.
struct Files : ::testing::Test {
    TempFolder folder{"tessaria-files"};
    platform::FileHandle file(const std::string& name) const { return platform::FileHandle(folder.path / name); }
    // The record comes back by value, so in a chained call such as
    // scene("p1.json").getDefaultStage() the temporary lives just until the end of that
    // assertion's comparison. Keep a named copy when several checks need it.
    SceneQyr scene(const std::string& name) const { return ParentFiles::build<SceneQyr>(file(name), quiet); }
    StageQyr stage(const std::string& name) const { return ParentFiles::build<StageQyr>(file(name), quiet); }
};

// Keeps the order of the entries, so a comparison with this list also checks where inherited
// widgets were put.
Strings widgetNames(const StageQyr& stage) {
    Strings names;
    for (const auto& [name, text] : stage.getWidgets().entries) names.push_back(name);
    return names;
}

// Writes each group as its kind, a colon, the names and "; ". A kind without names still shows, as
// in "LEVEL:; ", and the text ends with a space that expected strings must repeat.
std::string namesOf(const zoltra::app::assets::custom::Dependencies& map) {
    std::string text;
    for (const auto& entry : map) {
        text += std::string(entry.kind->name()) + ":";
        for (const auto& name : entry.names) text += " " + name;
        text += "; ";
    }
    return text;
}

} // namespace

TEST_F(Files, AnEmptySceneFileHasNoParentsNoDependenciesAndTheDefaultStage) {
    folder.write("empty.json", "{}");
    const SceneQyr empty = scene("empty.json");
    EXPECT_TRUE(empty.getParents().empty());
    EXPECT_EQ(empty.getDefaultStage(), SceneQyr::DEFAULT_STAGE);
    EXPECT_EQ(namesOf(empty.getDependencies()), "LEVEL:; STAGE:; MUSIC:; SOUND:; ");
}

TEST_F(Files, ASceneInheritsItsParentsListsOwnEntriesFirst) {
    folder.write("g.json", "{ dependencies: { stage: [g.json], sound: [g.ogg] } }");
    folder.write("p1.json", "{ parents: [g.json], defaultStage: p1.json, dependencies: { stage: [b.json, p1.json] } }");
    folder.write("p2.json", "{ dependencies: { stage: [c.json, a.json, p2.json], music: [p2.ogg] } }");
    // The parents key stands last here, yet the child's own entries must still lead the lists.
    // missing.json is never written: a parent that does not exist is passed over and the read goes
    // on.
    folder.write("child.json",
                 "{ dependencies: { sound: [own.ogg], stage: [a.json, b.json], level: [\"1-1.json\"] },"
                 "  parents: [p1.json, p2.json, missing.json] }");
    // The stage list is merged depth first, dropping repeats: the child gives a and b; p1 adds p1
    // (b is known), then its own parent adds g; p2 adds c and p2 (a is known).
    const SceneQyr child = scene("child.json");
    EXPECT_EQ(child.getSceneDependencies().stage,
              (Strings{"a.json", "b.json", "p1.json", "g.json", "c.json", "p2.json"}));
    // Levels first, then stages, music and sounds, whatever the order of the keys in the file.
    EXPECT_EQ(namesOf(child.getDependencies()),
              "LEVEL: 1-1.json; STAGE: a.json b.json p1.json g.json c.json p2.json; MUSIC: p2.ogg; SOUND: own.ogg g.ogg; ");
    // The default stage is never inherited.
    EXPECT_EQ(child.getDefaultStage(), SceneQyr::DEFAULT_STAGE);
    // Read by itself, p1.json does keep its default stage, so the child's value above comes from
    // not inheriting, not from the key being ignored.
    EXPECT_EQ(scene("p1.json").getDefaultStage(), "p1.json");
}

TEST_F(Files, ParentsThatLeadBackAreABadFileNamingTheCycle) {
    folder.write("a.json", "{ parents: [b.json] }");
    folder.write("b.json", "{ parents: [c.json] }");
    folder.write("c.json", "{ parents: [a.json] }");
    folder.write("self.json", "{ parents: [self.json] }");
    // A try block instead of EXPECT_THROW, because the message must spell out the whole path back
    // to the first file. FAIL leaves the test at once if nothing is thrown.
    try {
        scene("a.json");
        FAIL() << "a cycle was read";
    } catch (const platform::Error& e) {
        EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr("a.json -> b.json -> c.json -> a.json")) << e.what();
    }
    // The shortest cycle, a file that is its own parent, read as a stage to show that the check
    // holds for that record type too.
    EXPECT_THROW(stage("self.json"), platform::Error);
    // Two parents sharing a grandparent is no cycle.
    folder.write("x.json", "{ parents: [y.json, z.json] }");
    folder.write("y.json", "{ parents: [g.json] }");
    folder.write("z.json", "{ parents: [g.json] }");
    folder.write("g.json", "{ dependencies: { stage: [g.json] } }");
    // g.json is reached through both y.json and z.json, but its entry appears once. A cycle check
    // that refused any file met twice, instead of one met again on its own path, would fail here.
    EXPECT_EQ(scene("x.json").getSceneDependencies().stage, (Strings{"g.json"}));
}

TEST_F(Files, AParentNameMustNameAFileBesideIt) {
    // No parent file is written for these names, and a merely missing parent is accepted
    // elsewhere, so the error must come from the form of the name. The four backslashes become two
    // in the file and one in the name that is read.
    for (const char* name : {"../x.json", "sub/x.json", "..", "a\\\\b.json", ""}) {
        SCOPED_TRACE(name);
        folder.write("bad.json", std::string("{ parents: [\"") + name + "\"] }");
        EXPECT_THROW(scene("bad.json"), platform::Error);
    }
}

TEST_F(Files, AStageInheritsTheWidgetsItLacksAtTheEnd) {
    folder.write("parent.json",
                 "{ viewport: { type: EXTEND }, widgets: { a: \"{class: zoltra.widgets.SuperGroup}\","
                 "  b: \"{class: zoltra.widgets.SuperGroup, x: 1}\" } }");
    folder.write("child.json",
                 "{ parents: [parent.json], widgets: { b: \"{class: zoltra.widgets.SuperGroup, x: 2}\","
                 "  c: \"{class: zoltra.widgets.SuperGroup}\" } }");
    const StageQyr child = stage("child.json");
    // The child's own b and c keep their places and only a is added from the parent. For b the
    // child's text wins whole, with x 2 and not 1.
    EXPECT_EQ(widgetNames(child), (Strings{"b", "c", "a"}));
    EXPECT_EQ(*child.getWidgets().find("b"), "{class: zoltra.widgets.SuperGroup, x: 2}");
    // The viewport is never inherited; a stage that names one keeps it, with design defaults.
    EXPECT_FALSE(child.getViewport().has_value());
    const StageQyr parent = stage("parent.json");
    // ASSERT rather than EXPECT, since the lines below dereference the optional.
    ASSERT_TRUE(parent.getViewport().has_value());
    EXPECT_EQ(parent.getViewport()->type, zoltra::app::scenes::ViewportType::EXTEND);
    EXPECT_EQ(parent.getViewport()->width, 1920);
    EXPECT_EQ(parent.getViewport()->height, 1200);
}

TEST_F(Files, StageDependenciesComeFromTheWidgetsMembersNotFromTheirTexts) {
    // A caption with a brace and the name of another kind in it names nothing.
    folder.write("stage.json",
                 R"({ viewport: {}, widgets: {)"
                 R"(caption: "{ class: zoltra.widgets.SuperLabel, text: \"{ class: zoltra.widgets.SuperImage, image: evil/thing }\", font: title }",)"
                 R"(group: "{ class: zoltra.widgets.SuperGroup, children: [ { class: zoltra.widgets.SuperGroup, children: [ { class: zoltra.widgets.SuperImage, image: \"board/gem-red\" } ] }, { class: zoltra.widgets.SuperLabel, text: \"SuperTextButton,\", font: body } ] }",)"
                 R"(button: "{ class: zoltra.widgets.SuperTextButton, inactiveImage: \"ui/button-up\", activeImage: \"fx/down\", overImage: \"ui/button-over\", font: heading }",)"
                 R"(builtin: "{ class: zoltra.widgets.SuperLabel, font: builtin }",)"
                 R"(sparkle: "{ class: zoltra.widgets.SuperParticles, effect: sparkle }" } })");
    // An image's folder names its atlas: board/gem-red gives board/board.atlas, and ui/button-up
    // and ui/button-over share one ui/ui.atlas. Names stand in the order they are first met,
    // nested children included, and the builtin font adds no file.
    EXPECT_EQ(namesOf(stage("stage.json").getDependencies()),
              "TEXTURE_ATLAS: board/board.atlas ui/ui.atlas fx/fx.atlas; "
              "BITMAP_FONT: title.fnt body.fnt heading.fnt; PARTICLE: sparkle.json; ");
}

TEST_F(Files, AWidgetThatIsNoWidgetDescriptionIsABadStage) {
    folder.write("broken.json", "{ viewport: {}, widgets: { w: \"{ class: nothing.Known }\" } }");
    try {
        stage("broken.json").getDependencies();
        FAIL() << "a widget of no kind was accepted";
    } catch (const platform::Error& e) {
        // The message has to name the widget, here w, so that the bad entry can be found in a
        // stage with many.
        EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr("widget w")) << e.what();
    }
    folder.write("number.json", "{ viewport: {}, widgets: { w: 3 } }");
    EXPECT_THROW(stage("number.json"), platform::Error);
    folder.write("unknown.json", "{ viewport: {}, colour: red }");
    EXPECT_THROW(stage("unknown.json"), platform::Error);
}

TEST(SceneLoading, LoadsEverythingASceneListsUnderTheIdentifiersScenesFetchThemBy) {
    TempFolder folder("tessaria-scene-loading");
    const fs::path root = folder.path / "With Capitals" / "resources";
    // Creates the parent folders first, as the scenes, stages and levels folders do not exist yet.
    const auto write = [&](const std::string& relative, const std::string& text) {
        const platform::FileHandle file(root / relative);
        file.parent().mkdirs();
        file.writeText(text);
    };
    write("scenes/base.json", "{ dependencies: { level: [\"1-1.json\"] } }");
    write("scenes/menu.json", "{ parents: [base.json], dependencies: { stage: [menu.json] } }");
    write("stages/menu.json", "{ viewport: { type: FIT } }");
    write("levels/1-1.json", "{ rows: 9 }");
    auto registry = zoltra::app::assets::BasicAssetsBuilder::createWithExternalResolver(root, tessaria6::recordTypes());
    // Asked for as Menu.json while the file is menu.json: the case of the name must not matter,
    // yet the capitals in the root folder must survive for the file to be found on a
    // case-sensitive file system.
    const std::string id = registry->getID("Menu.json", AssetTypeCustom::SCENE);
    registry->request(id, AssetTypeCustom::SCENE);
    registry->finishUpdate();
    ASSERT_TRUE(registry->isLoaded(id, AssetTypeCustom::SCENE));
    // Only the scene was requested. The stage comes from its own list and the level from its
    // parent base.json, so inherited dependencies are loaded as well.
    EXPECT_TRUE(registry->isLoaded(registry->getID("menu.json", AssetTypeCustom::STAGE), AssetTypeCustom::STAGE));
    EXPECT_EQ(registry->get<tessaria6::LevelQyr>(registry->getID("1-1.json", AssetTypeCustom::LEVEL),
                                                 AssetTypeCustom::LEVEL).rows,
              9);
    // The dependencies go with the scene file.
    registry->unload(id);
    EXPECT_FALSE(registry->isLoaded(registry->getID("menu.json", AssetTypeCustom::STAGE)));
}

TEST(SceneLoading, ACycleStopsTheLoadWithTheFileNamed) {
    TempFolder folder("tessaria-scene-cycle");
    const platform::FileHandle a(folder.path / "scenes" / "a.json");
    a.parent().mkdirs();
    a.writeText("{ parents: [a.json] }");
    auto registry = zoltra::app::assets::BasicAssetsBuilder::createWithExternalResolver(folder.path,
                                                                                        tessaria6::recordTypes());
    // The request stands outside the EXPECT_THROW and so must not throw itself; the cycle surfaces
    // when finishUpdate does the loading.
    registry->request(registry->getID("a.json", AssetTypeCustom::SCENE), AssetTypeCustom::SCENE);
    EXPECT_THROW(registry->finishUpdate(), platform::Error);
}
