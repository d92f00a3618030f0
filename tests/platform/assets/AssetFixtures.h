#pragma once
// Small loaders and a scratch resources folder for the asset manager's tests.
//
// Text files load synchronously (`Text`), ".async" files asynchronously (`AsyncText`), and two
// kinds of list files name other assets, one per line as "<kind>:<name>", and become the
// concatenation of what they name: `Bundle` (asynchronous, its dependencies found on the loader
// thread) and `List` (synchronous). A file whose text begins with "broken" is refused.

#include "platform/assets/AssetLoader.h"
#include "platform/assets/AssetManager.h"
#include "platform/assets/ResourceFolderResolver.h"
#include "platform/core/Error.h"
#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace assets_test {

using platform::Error;
using platform::FileHandle;
using namespace platform::assets;

struct Text {
    std::string content;
    std::thread::id loadedOn;
};

struct AsyncText {
    std::string content;
    std::thread::id parsedOn;
    std::thread::id finishedOn;
};

struct Bundle {
    std::string content;
};

struct List {
    std::string content;
};

struct TextParameters : LoaderParameters {
    explicit TextParameters(std::string prefix) : prefix(std::move(prefix)) {}
    std::string prefix;
};

struct OtherParameters : LoaderParameters {};

inline std::string checkedText(const FileHandle& file) {
    std::string text = file.readText();
    if (text.starts_with("broken")) throw Error(file.pathString(), "is broken");
    return text;
}

class TextLoader : public SynchronousAssetLoader<Text, TextParameters> {
public:
    using SynchronousAssetLoader::SynchronousAssetLoader;
    std::unique_ptr<Text> load(const AssetManager&, const std::string&, const FileHandle& file,
                               const TextParameters* parameters) override {
        const std::string prefix = parameters ? parameters->prefix : "";
        return std::make_unique<Text>(Text{prefix + checkedText(file), std::this_thread::get_id()});
    }
};

// A second text loader, for the files of one suffix only.
class UpperTextLoader : public SynchronousAssetLoader<Text> {
public:
    using SynchronousAssetLoader::SynchronousAssetLoader;
    std::unique_ptr<Text> load(const AssetManager&, const std::string&, const FileHandle& file,
                               const LoaderParameters*) override {
        std::string text = checkedText(file);
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return std::make_unique<Text>(Text{text, std::this_thread::get_id()});
    }
};

struct ParsedText {
    std::string content;
    std::thread::id parsedOn;
};

class AsyncTextLoader : public AsynchronousAssetLoader<AsyncText, ParsedText> {
public:
    using AsynchronousAssetLoader::AsynchronousAssetLoader;
    ParsedText loadAsync(const std::string&, const FileHandle& file, const LoaderParameters*) override {
        return {checkedText(file), std::this_thread::get_id()};
    }
    std::unique_ptr<AsyncText> loadSync(const AssetManager&, const std::string&, const FileHandle&,
                                        const LoaderParameters*, ParsedText parsed) override {
        return std::make_unique<AsyncText>(AsyncText{parsed.content, parsed.parsedOn, std::this_thread::get_id()});
    }
};

// The dependencies a list file names, resolved as a scene file's are.
inline std::vector<AssetDescriptor> listedAssets(const AssetLoader& loader, const FileHandle& file) {
    std::vector<AssetDescriptor> dependencies;
    for (const std::string& line : file.readLines()) {
        if (line.empty()) continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) throw Error(file.pathString(), "line without a kind: " + line);
        const std::string kind = line.substr(0, colon);
        const FileHandle named = loader.resolve(line.substr(colon + 1));
        if (kind == "text") dependencies.emplace_back(named, typeid(Text));
        else if (kind == "async") dependencies.emplace_back(named, typeid(AsyncText));
        else if (kind == "bundle") dependencies.emplace_back(named, typeid(Bundle));
        else if (kind == "list") dependencies.emplace_back(named, typeid(List));
        else throw Error(file.pathString(), "unknown kind " + kind);
    }
    return dependencies;
}

// What a list becomes: the contents of what it names, which must be loaded by now.
inline std::string listedContent(const AssetManager& manager, const std::vector<AssetDescriptor>& listed) {
    std::string content;
    for (const AssetDescriptor& d : listed) {
        if (d.type == typeid(Text)) content += manager.get<Text>(d.fileName).content;
        else if (d.type == typeid(AsyncText)) content += manager.get<AsyncText>(d.fileName).content;
        else if (d.type == typeid(Bundle)) content += manager.get<Bundle>(d.fileName).content;
        else content += manager.get<List>(d.fileName).content;
    }
    return content;
}

class BundleLoader : public AsynchronousAssetLoader<Bundle, std::vector<AssetDescriptor>> {
public:
    using AsynchronousAssetLoader::AsynchronousAssetLoader;
    std::vector<AssetDescriptor> getDependencies(const std::string&, const FileHandle& file,
                                                 const LoaderParameters*) override {
        dependencyThreads.push_back(std::this_thread::get_id());
        return listedAssets(*this, file);
    }
    std::vector<AssetDescriptor> loadAsync(const std::string&, const FileHandle& file, const LoaderParameters*) override {
        return listedAssets(*this, file);
    }
    std::unique_ptr<Bundle> loadSync(const AssetManager& manager, const std::string&, const FileHandle&,
                                     const LoaderParameters*, std::vector<AssetDescriptor> listed) override {
        return std::make_unique<Bundle>(Bundle{listedContent(manager, listed)});
    }
    std::vector<std::thread::id> dependencyThreads;
};

class ListLoader : public SynchronousAssetLoader<List> {
public:
    using SynchronousAssetLoader::SynchronousAssetLoader;
    std::vector<AssetDescriptor> getDependencies(const std::string&, const FileHandle& file,
                                                 const LoaderParameters*) override {
        return listedAssets(*this, file);
    }
    std::unique_ptr<List> load(const AssetManager& manager, const std::string&, const FileHandle& file,
                               const LoaderParameters*) override {
        return std::make_unique<List>(List{listedContent(manager, listedAssets(*this, file))});
    }
};

// A manager over a scratch resources folder with the test loaders registered.
class AssetManagerTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        root = std::filesystem::temp_directory_path() / ("tessaria-assets-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        manager = std::make_unique<AssetManager>(std::make_unique<ResourceFolderResolver>(root));
        const FileHandleResolver& resolver = manager->getFileHandleResolver();
        manager->setLoader<Text>(std::make_unique<TextLoader>(resolver));
        manager->setLoader<AsyncText>(std::make_unique<AsyncTextLoader>(resolver));
        auto bundles = std::make_unique<BundleLoader>(resolver);
        bundleLoader = bundles.get();
        manager->setLoader<Bundle>(std::move(bundles));
        manager->setLoader<List>(std::make_unique<ListLoader>(resolver));
    }
    void TearDown() override {
        manager.reset();
        std::filesystem::remove_all(root);
    }

    // Writes a file below the resources folder and returns its asset name (its absolute path,
    // as asset identifiers are).
    std::string write(const std::string& name, const std::string& text) {
        const FileHandle file(root / name);
        file.parent().mkdirs();
        file.writeText(text);
        return file.pathString();
    }
    std::string id(const std::string& name) const { return (root / name).string(); }

    // Steps update() until everything queued is done, collecting the failures it reports. Each
    // step may wait for the loader thread; the bound only stops a manager that never finishes.
    std::vector<Error> updateUntilDone(std::vector<float>* progress = nullptr) {
        std::vector<Error> errors;
        for (int step = 0; step < 1000; ++step) {
            bool done = false;
            try {
                done = manager->update(std::chrono::seconds(20));
            } catch (const Error& e) {
                errors.push_back(e);
            }
            if (progress) progress->push_back(manager->getProgress());
            if (done) return errors;
        }
        ADD_FAILURE() << "the asset manager did not finish loading";
        return errors;
    }

    std::filesystem::path root;
    std::unique_ptr<AssetManager> manager;
    BundleLoader* bundleLoader = nullptr;
};

} // namespace assets_test
