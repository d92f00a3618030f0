/*
 * Runs the asset manager through loading, reference counting, failures, name checks and shutdown,
 * using real files in a scratch folder. A test writes files, requests them by absolute path and
 * then drives update() or finishUpdate() on its own thread, while a loader thread does the
 * asynchronous part. Failures come out of those calls as Error, and updateUntilDone() gathers them
 * so that a test can go on to the end of the queue. Reference counts are the thread through most
 * of the checks: requests and dependents each hold references, and an asset goes when its last one
 * is released.
 */
#include "AssetFixtures.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <future>

namespace assets_test {
namespace {

using testing::HasSubstr;

TEST_F(AssetManagerTest, LoadsSynchronousAndAsynchronousAssetsWhileProgressRisesToOne) {
    const std::string a = write("texts/a.txt", "a");
    const std::string b = write("texts/b.txt", "b");
    const std::string c = write("texts/c.async", "c");
    const std::string d = write("texts/d.async", "d");
    const std::string bundle = write("bundles/one.bundle", "text:texts/a.txt\nasync:texts/e.async\n");
    const std::string e = id("texts/e.async");
    // This file is named by the bundle and not requested directly, so it can only be loaded as a
    // dependency. Writing it after the bundle is fine because nothing is read before the first
    // update.
    write("texts/e.async", "e");
    EXPECT_TRUE(manager->isUpdated());
    EXPECT_EQ(manager->getProgress(), 1.0f);

    // The order mixes both kinds, so synchronous and asynchronous loads have to take turns in the
    // queue.
    for (const std::string& name : {a, c, b, d}) {
        if (name.ends_with(".txt")) manager->request<Text>(name);
        else manager->request<AsyncText>(name);
    }
    manager->request<Bundle>(bundle);
    EXPECT_FALSE(manager->isUpdated());
    EXPECT_EQ(manager->getProgress(), 0.0f);

    std::vector<float> progress;
    EXPECT_TRUE(updateUntilDone(&progress).empty());

    // Progress must not fall when the bundle's dependency turns up during loading and adds to the
    // work.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << testing::PrintToString(progress);
    EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](float p) { return p > 0 && p < 1; }));
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(manager->isUpdated());

    // updateUntilDone() calls update() on this thread, so synchronous loads and the finishing step
    // of asynchronous ones must carry this id, while parsing must carry another.
    const std::thread::id frame = std::this_thread::get_id();
    EXPECT_EQ(manager->get<Text>(a).loadedOn, frame);
    EXPECT_EQ(manager->get<Text>(b).content, "b");
    for (const std::string& name : {c, d, e}) {
        const AsyncText& text = manager->get<AsyncText>(name);
        EXPECT_NE(text.parsedOn, frame) << name;
        EXPECT_EQ(text.finishedOn, frame) << name;
    }
    EXPECT_EQ(manager->get<Bundle>(bundle).content, "ae");
    // One entry means the bundle was asked for its dependencies once, and the id shows that this
    // happened off the frame thread.
    ASSERT_EQ(bundleLoader->dependencyThreads.size(), 1u);
    EXPECT_NE(bundleLoader->dependencyThreads[0], frame);
    // Five requested assets plus e, which came in through the bundle.
    EXPECT_EQ(manager->getLoadedCount(), 6u);
}

TEST_F(AssetManagerTest, TwoRequestsAndOneUnloadKeepAnAssetAndUnloadAbsoluteRemovesIt) {
    const std::string a = write("a.txt", "a");
    const std::string c = write("c.async", "c");
    for (int i = 0; i < 2; ++i) {
        manager->request<Text>(a);
        manager->request<AsyncText>(c);
    }
    EXPECT_TRUE(updateUntilDone().empty());

    for (const std::string& name : {a, c}) {
        EXPECT_EQ(manager->getReferenceCount(name), 2) << name;
        manager->unload(name);
        EXPECT_TRUE(manager->isLoaded(name)) << name;
        EXPECT_EQ(manager->getReferenceCount(name), 1) << name;
    }

    // A request of a loaded asset counts at once, without a trip through the queue.
    manager->request<Text>(a);
    EXPECT_TRUE(manager->isUpdated());
    EXPECT_EQ(manager->getReferenceCount(a), 2);
    manager->setReferenceCount(a, 5);
    EXPECT_EQ(manager->getReferenceCount(a), 5);

    // The count of 5 does not protect the text: without dependents, unloadAbsolute() drops it
    // whatever its count is.
    manager->unloadAbsolute(a);
    manager->unloadAbsolute(c);
    EXPECT_FALSE(manager->isLoaded(a));
    EXPECT_FALSE(manager->isLoaded(c));
    EXPECT_EQ(manager->getLoadedCount(), 0u);
    EXPECT_THROW(manager->unload(a), Error);
    EXPECT_THROW(manager->getReferenceCount(a), Error);
}

TEST_F(AssetManagerTest, UnloadAbsoluteLeavesWhatLoadedAssetsDependOn) {
    const std::string a = write("texts/a.txt", "a");
    const std::string bundle = write("bundles/one.bundle", "text:texts/a.txt\n");
    const std::string other = write("bundles/two.bundle", "text:texts/a.txt\n");
    manager->request<Text>(a);
    manager->request<Text>(a);
    manager->request<Bundle>(bundle);
    manager->request<Bundle>(other);
    ASSERT_TRUE(updateUntilDone().empty());
    // Two direct requests plus one reference from each of the two bundles.
    ASSERT_EQ(manager->getReferenceCount(a), 4);

    // The two requests go; the references of the two bundles stay.
    manager->unloadAbsolute(a);
    ASSERT_TRUE(manager->isLoaded(a));
    EXPECT_EQ(manager->getReferenceCount(a), 2);
    EXPECT_EQ(manager->get<Text>(a).content, "a");

    // A dependent removed outright releases its dependencies once.
    manager->unloadAbsolute(bundle);
    EXPECT_FALSE(manager->isLoaded(bundle));
    EXPECT_EQ(manager->getReferenceCount(a), 1);
    // The second bundle held the last reference of the text, so both go in one call.
    manager->unload(other);
    EXPECT_FALSE(manager->isLoaded(a));
    EXPECT_EQ(manager->getLoadedCount(), 0u);
}

// An asset that depends on one text and whose loader-thread step waits until the test opens
// its gate: it can be caught loading, holding its reference of the text.
struct Gated {
    std::string content;
};

// Works in the manager's usual steps, but loadAsync() blocks on the gate. getDependencies() does
// not wait, so the text can be acquired while the asset itself stays unfinished.
class GatedLoader : public AsynchronousAssetLoader<Gated, int> {
public:
    GatedLoader(const FileHandleResolver& resolver, std::string text)
        : AsynchronousAssetLoader(resolver), text_(std::move(text)) {}
    std::vector<AssetDescriptor> getDependencies(const std::string&, const FileHandle&,
                                                 const LoaderParameters*) override {
        return {AssetDescriptor(text_, typeid(Text))};
    }
    int loadAsync(const std::string&, const FileHandle&, const LoaderParameters*) override {
        // A promise hands out its future once, so one loader of this kind can load one asset; a
        // second get_future() would throw.
        gate.get_future().wait();
        return 0;
    }
    std::unique_ptr<Gated> loadSync(const AssetManager& manager, const std::string&, const FileHandle&,
                                    const LoaderParameters*, int) override {
        // The text is fetched from the manager here, which works only if the dependency is still
        // loaded after the gate opens.
        return std::make_unique<Gated>(Gated{manager.get<Text>(text_).content});
    }
    std::promise<void> gate;

private:
    std::string text_;
};

TEST_F(AssetManagerTest, UnloadAbsoluteLeavesWhatAnAssetStillLoadingHasAcquired) {
    const std::string a = write("texts/a.txt", "a");
    const std::string gated = write("gated.bin", "");
    auto loader = std::make_unique<GatedLoader>(manager->getFileHandleResolver(), a);
    // Taken before the move: the manager then owns the loader, but the object stays where it is
    // and the reference remains valid.
    GatedLoader& gate = *loader;
    manager->setLoader<Gated>(std::move(loader));
    // Opened on every way out, so that a failed check does not leave the loader thread waiting.
    struct Opener {
        std::promise<void>& gate;
        void open() {
            // A promise accepts one value and throws on a second, so the flag lets the destructor
            // run after the test has already opened the gate.
            if (!opened) gate.set_value();
            opened = true;
        }
        // Runs when the test body ends, before TearDown() destroys the manager, so the loader and
        // its promise still exist.
        ~Opener() { open(); }
        bool opened = false;
    } opener{gate.gate};
    manager->request<Text>(a);
    ASSERT_TRUE(updateUntilDone().empty());
    manager->request<Gated>(gated);
    // Step until the gated asset holds its reference of the text (it cannot finish before the
    // gate opens).
    for (int step = 0; step < 100000 && manager->getReferenceCount(a) < 2; ++step) manager->update();
    ASSERT_EQ(manager->getReferenceCount(a), 2);
    ASSERT_FALSE(manager->isLoaded(gated));

    // Removes the reference of the direct request, so the count goes from 2 to 1; what remains
    // belongs to the asset still waiting at the gate.
    manager->unloadAbsolute(a);
    EXPECT_TRUE(manager->isLoaded(a));
    EXPECT_EQ(manager->getReferenceCount(a), 1);
    opener.open();
    EXPECT_TRUE(updateUntilDone().empty());
    ASSERT_TRUE(manager->isLoaded(gated));
    EXPECT_EQ(manager->get<Gated>(gated).content, "a");
    manager->unload(gated);
    EXPECT_FALSE(manager->isLoaded(a));
    EXPECT_EQ(manager->getLoadedCount(), 0u);
}

TEST_F(AssetManagerTest, ReportsMissingAndBrokenFilesByNameThroughUpdateAndGoesOn) {
    struct Case {
        std::string name;
        bool async;
        std::string text; // empty: the file does not exist
        std::string cause;
    };
    // An empty cause means the wording for a missing file is not checked, only the file name.
    const std::vector<Case> cases = {
        {"missing.txt", false, "", ""},
        {"broken.txt", false, "broken text", "is broken"},
        {"missing.async", true, "", ""},
        {"broken.async", true, "broken parse", "is broken"},
    };
    const std::string good = write("good.txt", "fine");
    for (const Case& c : cases) {
        // id() builds the same path as write() without creating the file.
        const std::string name = c.text.empty() ? id(c.name) : write(c.name, c.text);
        if (c.async) manager->request<AsyncText>(name);
        else manager->request<Text>(name);
    }
    manager->request<Text>(good);

    const std::vector<Error> errors = updateUntilDone();

    ASSERT_EQ(errors.size(), cases.size());
    // Errors are expected in the order of the requests, so error i belongs to case i, even though
    // the cases mix both kinds of loader.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(errors[i].file(), id(cases[i].name));
        EXPECT_THAT(errors[i].what(), HasSubstr(cases[i].name));
        if (!cases[i].cause.empty()) {
            EXPECT_THAT(errors[i].cause(), HasSubstr(cases[i].cause));
        }
        EXPECT_FALSE(manager->isLoaded(id(cases[i].name)));
    }
    EXPECT_EQ(manager->get<Text>(good).content, "fine");
    // Failed requests count as finished work; otherwise progress would stay below 1.
    EXPECT_EQ(manager->getProgress(), 1.0f);
}

TEST_F(AssetManagerTest, LoadsDependenciesFirstCountsThemAndReleasesThemWithTheirAsset) {
    const std::string a = write("a.txt", "a");
    const std::string c = write("c.async", "c");
    // Names a.txt twice on purpose: the content repeats it, giving "aca", while the dependency
    // list and the reference count take it once.
    const std::string first = write("first.bundle", "text:a.txt\nasync:c.async\ntext:a.txt\n");
    const std::string second = write("second.list", "text:a.txt\nbundle:first.bundle\n");
    const std::string third = write("third.bundle", "list:second.list\n");
    manager->request<Text>(a);
    manager->request<Bundle>(third);
    EXPECT_TRUE(updateUntilDone().empty());

    // Each dependent holds one reference of what it names, however often it names it.
    EXPECT_EQ(manager->get<Bundle>(first).content, "aca");
    EXPECT_EQ(manager->get<List>(second).content, "aaca");
    // The list joins "a" and "aca" to "aaca", and the outer bundle passes that on unchanged.
    EXPECT_EQ(manager->get<Bundle>(third).content, "aaca");
    EXPECT_EQ(manager->getDependencies(first), (std::vector<std::string>{a, c}));
    EXPECT_EQ(manager->getDependencies(second), (std::vector<std::string>{a, first}));
    EXPECT_EQ(manager->getReferenceCount(a), 3); // the request, first, second
    EXPECT_EQ(manager->getReferenceCount(first), 1);
    EXPECT_EQ(manager->getReferenceCount(third), 1);

    // The release runs down the chain: third frees second, second frees first and one reference of
    // a, first frees c and another of a. The count of a drops from 3 to 1, the direct request.
    manager->unload(third);
    EXPECT_FALSE(manager->isLoaded(third));
    EXPECT_FALSE(manager->isLoaded(second));
    EXPECT_FALSE(manager->isLoaded(first));
    EXPECT_FALSE(manager->isLoaded(c));
    EXPECT_EQ(manager->getReferenceCount(a), 1);
    manager->unload(a);
    EXPECT_EQ(manager->getLoadedCount(), 0u);
}

TEST_F(AssetManagerTest, AFailedDependencyFailsItsAssetAndGivesBackWhatTheChainHeld) {
    const std::string a = write("a.txt", "a");
    const std::string c = write("c.async", "c");
    // c.async is listed before the missing file, so the failing bundle may already hold it and has
    // to give it back.
    write("inner.bundle", "async:c.async\ntext:missing.txt\n");
    const std::string outer = write("outer.list", "text:a.txt\nbundle:inner.bundle\n");
    manager->request<Text>(a);
    manager->request<List>(outer);

    const std::vector<Error> errors = updateUntilDone();

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file(), id("missing.txt"));
    // The cause names the dependents from the inside out, so a reader can follow a missing file
    // back to the asset that was requested.
    EXPECT_THAT(errors[0].cause(), HasSubstr("needed by " + id("inner.bundle") + ", needed by " + outer));
    EXPECT_EQ(manager->getReferenceCount(a), 1);
    EXPECT_FALSE(manager->isLoaded(c));
    EXPECT_FALSE(manager->isLoaded(outer));
    EXPECT_EQ(manager->getLoadedCount(), 1u);
}

TEST_F(AssetManagerTest, RefusesDependencyCycles) {
    write("x.bundle", "bundle:y.bundle\n");
    // a.txt stands before the line that closes the cycle, so the final count of 0 also shows that
    // nothing picked up on the way stays loaded.
    write("y.bundle", "text:a.txt\nbundle:x.bundle\n");
    write("a.txt", "a");
    // The shortest cycle, an asset that names itself.
    write("self.list", "list:self.list\n");
    manager->request<Bundle>(id("x.bundle"));
    manager->request<List>(id("self.list"));

    const std::vector<Error> errors = updateUntilDone();

    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0].what(), HasSubstr("depends on itself"));
    EXPECT_THAT(errors[1].what(), HasSubstr("self.list"));
    EXPECT_EQ(manager->getLoadedCount(), 0u);
}

TEST_F(AssetManagerTest, RefusesNamesThatCouldReachOutsideTheResourcesFolder) {
    // The path ending in "-other/a.txt" begins with the same characters as the root but lies in a
    // sibling folder, so comparing text prefixes is not enough. The last entry is the resources
    // folder itself, not a file below it.
    const std::vector<std::string> refused = {
        "../secret.txt", "texts/../../secret.txt", "..", "/etc/passwd", root.string() + "-other/a.txt",
        "texts\\a.txt", "", root.string() + "/",
    };
    for (const std::string& name : refused) {
        try {
            manager->request<Text>(name);
            ADD_FAILURE() << "accepted " << name;
        } catch (const Error& e) {
            EXPECT_EQ(e.file(), name);
        }
    }
    // A refused name throws from request() itself and leaves nothing in the queue.
    EXPECT_TRUE(manager->isUpdated());

    // A name that data files supply is refused when the loader reaches it.
    write("escape.bundle", "text:../../etc/passwd\n");
    manager->request<Bundle>(id("escape.bundle"));
    const std::vector<Error> errors = updateUntilDone();
    ASSERT_EQ(errors.size(), 1u);
    // The error carries the name as written in the list, not the path of the bundle that contains
    // it.
    EXPECT_EQ(errors[0].file(), "../../etc/passwd");
    EXPECT_THAT(errors[0].cause(), HasSubstr("'..'"));
}

TEST_F(AssetManagerTest, ResolvesNamesBelowTheResourcesFolder) {
    // Joining with an empty path leaves a trailing separator on the root, which must not change
    // how names resolve.
    const ResourceFolderResolver resolver(root / "");
    // Relative names, absolute names and a doubled slash lead to the same file. In "a..b" the dots
    // are part of a folder name, not a step to the parent.
    const struct {
        std::string name;
        std::filesystem::path file;
    } cases[] = {
        {"scenes/menu.json", root / "scenes/menu.json"},
        {root.string() + "/scenes/menu.json", root / "scenes/menu.json"},
        {root.string() + "//scenes/menu.json", root / "scenes/menu.json"},
        {"a..b/c.txt", root / "a..b/c.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(resolver.resolve(c.name).path(), c.file) << c.name;
    EXPECT_THROW(ResourceFolderResolver("relative/resources"), Error);
}

TEST_F(AssetManagerTest, ChoosesTheLoaderOfTheLongestMatchingSuffix) {
    // The fixture has already registered a Text loader without a suffix. It keeps serving
    // plain.txt, while loud.upper.txt goes to this one.
    manager->setLoader<Text>(".upper.txt", std::make_unique<UpperTextLoader>(manager->getFileHandleResolver()));
    const std::string plain = write("plain.txt", "quiet");
    const std::string loud = write("loud.upper.txt", "loud");
    manager->request<Text>(plain);
    manager->request<Text>(loud);
    EXPECT_TRUE(updateUntilDone().empty());
    EXPECT_EQ(manager->get<Text>(plain).content, "quiet");
    EXPECT_EQ(manager->get<Text>(loud).content, "LOUD");
}

TEST_F(AssetManagerTest, HandsTheFirstRequestsParametersToItsLoader) {
    const std::string a = write("a.txt", "a");
    const std::string b = write("b.txt", "b");
    manager->request<Text>(a, std::make_shared<TextParameters>(">"));
    // The asset is already queued, so this request adds a reference, but its parameters are not
    // used: the content is ">a" and the count 2.
    manager->request<Text>(a, std::make_shared<TextParameters>("ignored"));
    // Parameters of the wrong type are accepted here and reported when the asset is loaded, so the
    // error arrives through update().
    manager->request<Text>(b, std::make_shared<OtherParameters>());

    const std::vector<Error> errors = updateUntilDone();

    EXPECT_EQ(manager->get<Text>(a).content, ">a");
    EXPECT_EQ(manager->getReferenceCount(a), 2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file(), b);
    EXPECT_THAT(errors[0].cause(), HasSubstr("parameters"));
}

TEST_F(AssetManagerTest, AnswersQueriesAndRefusesMisuseByName) {
    const std::string a = write("a.txt", "a");
    EXPECT_TRUE(manager->getAll<Text>().empty());
    EXPECT_THROW(manager->get<Text>(a), Error);
    // Asking for an asset that is not loaded gives null here, where get() throws.
    EXPECT_EQ(manager->getIfLoaded<Text>(a), nullptr);
    EXPECT_THROW(manager->request<int>(a), Error); // no loader for the type

    manager->request<Text>(a);
    EXPECT_THROW(manager->request<AsyncText>(a), Error); // queued as another type
    manager->finishUpdate();

    const Text& text = manager->get<Text>(a);
    EXPECT_EQ(manager->getIfLoaded<Text>(a), &text);
    EXPECT_EQ(manager->getAll<Text>(), std::vector<Text*>{&manager->get<Text>(a)});
    EXPECT_EQ(manager->getAssetFileName(text), a);
    // An object the manager did not load has no asset name; the answer is nullopt, not an Error.
    EXPECT_EQ(manager->getAssetFileName(manager.get()), std::nullopt);
    EXPECT_TRUE(manager->isLoaded(a));
    EXPECT_TRUE(manager->isLoaded<Text>(a));
    EXPECT_FALSE(manager->isLoaded<AsyncText>(a));
    EXPECT_THROW(manager->get<AsyncText>(a), Error);
    EXPECT_THROW(manager->request<AsyncText>(a), Error); // loaded as another type
    // A count of 0 is refused, so an asset cannot be left loaded without a reference.
    EXPECT_THROW(manager->setReferenceCount(a, 0), Error);
    // Still one reference: neither the refused requests nor the refused count changed it.
    EXPECT_THAT(manager->getDiagnostics(), HasSubstr(a + " (assets_test::Text), references: 1"));
    // The loader makes AsyncText, so registering it for Text fails at once and not at the first
    // load.
    EXPECT_THROW(manager->setLoader<Text>(std::make_unique<AsyncTextLoader>(manager->getFileHandleResolver())), Error);
}

TEST_F(AssetManagerTest, UnloadTakesBackAQueuedRequestOrOneStillLoading) {
    const std::string a = write("a.txt", "a");
    const std::string c = write("c.async", "c");
    manager->request<Text>(a);
    manager->unload(a); // still queued: the request is simply dropped
    EXPECT_TRUE(manager->isUpdated());

    manager->request<AsyncText>(c);
    manager->update(); // its first step goes to the loader thread (and may even be done)
    // Whether c is still loading or already loaded, its one reference goes, so the checks below
    // hold in both cases.
    manager->unload(c);
    EXPECT_TRUE(updateUntilDone().empty());
    EXPECT_FALSE(manager->isLoaded(c));
    EXPECT_EQ(manager->getLoadedCount(), 0u);
}

TEST_F(AssetManagerTest, FinishUpdateBlocksUntilLoadedAndThrowsWhatFails) {
    const std::string a = write("a.bundle", "async:b.async\ntext:c.txt\n");
    write("b.async", "b");
    write("c.txt", "c");
    manager->request<Bundle>(a);
    manager->finishUpdate();
    EXPECT_EQ(manager->get<Bundle>(a).content, "bc");

    manager->request<AsyncText>(id("nothing.async"));
    // The only queued asset fails, so the queue is empty after the throw and the manager is up to
    // date again.
    EXPECT_THROW(manager->finishUpdate(), Error);
    EXPECT_TRUE(manager->isUpdated());
}

TEST_F(AssetManagerTest, ClearAndDisposeStopCleanlyInTheMiddleOfLoading) {
    // Eight files give the loader thread enough work that clear() probably meets some of it
    // unfinished. The bundle names t0.async as well, so that asset is both requested and depended
    // on.
    for (int i = 0; i < 8; ++i) manager->request<AsyncText>(write("t" + std::to_string(i) + ".async", "t"));
    manager->request<Bundle>(write("b.bundle", "async:t0.async\n"));
    manager->update();
    manager->clear();
    EXPECT_TRUE(manager->isUpdated());
    EXPECT_EQ(manager->getLoadedCount(), 0u);

    // Cleared, the manager loads again; disposed in the middle, it joins its thread and refuses more.
    manager->request<Bundle>(id("b.bundle"));
    manager->finishUpdate();
    EXPECT_EQ(manager->get<Bundle>(id("b.bundle")).content, "t");
    manager->request<AsyncText>(id("t1.async"));
    manager->update();
    manager->dispose();
    EXPECT_EQ(manager->getLoadedCount(), 0u);
    EXPECT_THROW(manager->request<AsyncText>(id("t2.async")), Error);
    // A second dispose() must do no harm; TearDown() destroys the disposed manager after this as
    // well.
    manager->dispose();

    // A manager destroyed while it loads does the same.
    AssetManager other(std::make_unique<ResourceFolderResolver>(root));
    other.setLoader<AsyncText>(std::make_unique<AsyncTextLoader>(other.getFileHandleResolver()));
    other.request<AsyncText>(id("t3.async"));
    other.update();
}

} // namespace
} // namespace assets_test
