// Asset identifiers and the registry: the global prefix keeps the resources folder's letters,
// identifiers are lower-cased below it, and the registry counts references per asset.

#include "framework/app/AppFixture.h"

#include <gtest/gtest.h>

using namespace apptest;
using zoltra::app::assets::AssetConstants;

TEST(AssetIds, AreThePrefixTheKindsDirectoryAndTheName) {
    const AssetConstants ids(fs::path("/opt/My Games/Tessaria/resources"));
    EXPECT_EQ(ids.getGlobalPrefix(), "/opt/My Games/Tessaria/resources/");
    EXPECT_EQ(ids.getID("Presentation.json", AssetTypeCustom::SCENE),
              "/opt/My Games/Tessaria/resources/scenes/Presentation.json");
    // Textures and atlases share a directory, and so do strings tables and string lists.
    EXPECT_EQ(ids.getID("ui/ui.atlas", AssetTypeEngine::TEXTURE_ATLAS), ids.getID("ui/ui.atlas", AssetTypeEngine::TEXTURE));
    EXPECT_EQ(ids.getID("story.txt", AssetTypeCustom::STRINGLIST), ids.getID("story.txt", AssetTypeCustom::STRINGSTABLE));
}

TEST(AssetIds, AreLowerCasedBelowTheRootOnly) {
    const AssetConstants ids(fs::path("/Home/Player/Tessaria/resources/"));
    EXPECT_EQ(ids.normalise("/Home/Player/Tessaria/resources/Scenes/Quit.JSON"),
              "/Home/Player/Tessaria/resources/scenes/quit.json");
    // A path below the root, as the data loaders name their dependencies.
    EXPECT_EQ(ids.normalise("Stages/Quit.json"), "stages/quit.json");
    EXPECT_EQ(AssetConstants::prefixOf("/a/B/./c//"), "/a/B/c/");
}

TEST(Registry, FindsFilesBelowARootWithCapitalLettersAndCountsReferences) {
    HeadlessRun run(false);
    run.write("strings/messages.txt", "hello=Hello\n");
    assets::IAssets& registry = *run.assets;
    const std::string id = registry.getID("Messages.TXT", AssetTypeCustom::STRINGSTABLE);
    const std::string same = registry.getID("messages.txt", AssetTypeCustom::STRINGSTABLE);

    EXPECT_TRUE(registry.isUpdated()); // nothing queued, before any update
    registry.request(id, AssetTypeCustom::STRINGSTABLE);
    registry.request(same, AssetTypeCustom::STRINGSTABLE);
    while (!registry.update()) {
    }
    ASSERT_TRUE(registry.isLoaded(same, AssetTypeCustom::STRINGSTABLE));
    EXPECT_EQ(registry.getReferenceCount(id), 2);
    EXPECT_EQ(registry.getReferenceCount(same), 2);
    EXPECT_EQ(*registry.get<TestTable>(id, AssetTypeCustom::STRINGSTABLE).get("hello"), "Hello");
    // The framework interface of the kind is handed out as well as the record.
    EXPECT_EQ(registry.get<assets::custom::StringsTable>(id, AssetTypeCustom::STRINGSTABLE).get("hello"),
              registry.get<TestTable>(id, AssetTypeCustom::STRINGSTABLE).get("hello"));

    // A force-load of a loaded asset adds no reference.
    registry.getForceLoad<TestTable>(id, AssetTypeCustom::STRINGSTABLE);
    EXPECT_EQ(registry.getReferenceCount(id), 2);

    registry.unload(id);
    EXPECT_TRUE(registry.isLoaded(id));
    EXPECT_EQ(registry.getReferenceCount(id), 1);
    registry.request(id, AssetTypeCustom::STRINGSTABLE);
    registry.finishUpdate();
    registry.unloadAbsolute(id);
    EXPECT_FALSE(registry.isLoaded(id));
}

TEST(Registry, RefusesWhatItCannotHandOut) {
    HeadlessRun run(false);
    run.write("strings/a.txt", "a=1\n");
    assets::IAssets& registry = *run.assets;
    const std::string id = registry.getID("a.txt", AssetTypeCustom::STRINGSTABLE);
    EXPECT_THROW(registry.get<TestTable>(id, AssetTypeCustom::STRINGSTABLE), platform::Error); // not loaded
    EXPECT_EQ(registry.getIfLoaded<TestTable>(id, AssetTypeCustom::STRINGSTABLE), nullptr);
    registry.getForceLoad<TestTable>(id, AssetTypeCustom::STRINGSTABLE);
    EXPECT_THROW(registry.get<TestLevel>(id, AssetTypeCustom::STRINGSTABLE), platform::Error); // another type
    EXPECT_TRUE(registry.getAll<TestLevel>(AssetTypeCustom::LEVEL).empty());
    EXPECT_EQ(registry.getAll<TestTable>(AssetTypeCustom::STRINGSTABLE).size(), 1u);
    // A data kind without a bound record has no loader and no type.
    EXPECT_FALSE(registry.hasAssetClass(AssetTypeCustom::STAGE));
    EXPECT_THROW(registry.request(registry.getID("a.json", AssetTypeCustom::STAGE), AssetTypeCustom::STAGE),
                 platform::Error);
    // Names never leave the resources folder.
    EXPECT_THROW(registry.request(registry.getID("../../x.txt", AssetTypeCustom::STRINGSTABLE),
                                  AssetTypeCustom::STRINGSTABLE),
                 platform::Error);
}

TEST(Registry, MakesNoLoaderForADataKindWithoutARecordType) {
    const assets::CustomAssetClasses none;
    const AssetConstants ids;
    struct NoFiles : platform::assets::FileHandleResolver {
        platform::FileHandle resolve(std::string_view name) const override { return platform::FileHandle(name); }
    } resolver;
    EXPECT_EQ(none.createDefaultLoader(AssetTypeCustom::SCENE, resolver, ids), nullptr);
    EXPECT_NE(testClasses().createDefaultLoader(AssetTypeCustom::SCENE, resolver, ids), nullptr);
}
