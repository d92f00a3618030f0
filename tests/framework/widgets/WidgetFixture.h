/*
 * Lets widgets be built and drawn with no files and no window. A test puts objects into the
 * registry, widgets reach them through the context, and what they draw ends up in the recording
 * backend to be inspected. Fetching an object needs the identifier, the kind's name and the exact
 * C++ type it was stored under. Loading has two steps: request only queues an identifier, and
 * finishUpdate runs the loader registered for it.
 */
#pragma once
// A headless world for widget tests: an asset registry held in memory (FakeAssets), detached
// atlases made from region lists, a skin built in code around the built-in font, a recording
// sprite batch, and the widget context over them.

#include "framework/app/assets/AssetTypeCustom.h"
#include "framework/app/assets/AssetTypeEngine.h"
#include "framework/app/assets/IAssets.h"
#include "framework/app/assets/custom/StringsTable.h"
#include "framework/widgets/FrameClock.h"
#include "framework/widgets/WidgetContext.h"
#include "platform/core/Error.h"
#include "platform/core/Random.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/gfx/RecordingRenderBackend.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/TextureAtlas.h"
#include "platform/ui/Skin.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace widgettest {

namespace assets = zoltra::app::assets;
using assets::AssetTypeCustom;
using assets::AssetTypeEngine;

// The registry of a test: objects put in by the test, under their identifiers.
class FakeAssets final : public assets::IAssets {
public:
    const std::string& getGlobalPrefix() const override { return prefix; }

    // T is recorded as the stored type and must match exactly on lookup, so an object to be found
    // through its base class must be put with that base as T. Putting an identifier again replaces
    // the old entry, and earlier references to it dangle unless something else owns the object.
    // The kind is kept by address and must outlive the entry.
    template <class T> T& put(const std::string& id, const assets::IAssetType& kind, std::shared_ptr<T> object) {
        // Taken before the move below, which leaves the pointer empty.
        T& ref = *object;
        entries.insert_or_assign(id, Entry{&kind, typeid(T), std::move(object)});
        return ref;
    }
    // Something a force-load may load: `make` runs at the next finishUpdate after a request.
    void loadable(const std::string& id, std::function<void()> make) { loaders[id] = std::move(make); }
    void remove(const std::string& id) { entries.erase(id); }

    bool isLoaded(std::string_view id) const override {
        ++lookups;
        return entries.count(std::string(id)) != 0;
    }
    bool isLoaded(std::string_view id, const assets::IAssetType& kind) const override {
        ++lookups;
        const auto it = entries.find(std::string(id));
        // Kinds match by name, not by address. The C++ type is not compared, so this can be true
        // where getObject would still throw.
        return it != entries.end() && it->second.kind->name() == kind.name();
    }
    // Nothing is checked here, so an unknown identifier fails only in finishUpdate. Repeated
    // requests are kept, and the loader then runs once for each.
    void request(std::string_view id, const assets::IAssetType&, std::shared_ptr<const LoaderParameters>) override {
        requests.emplace_back(id);
    }
    void finishUpdate() override {
        // A loader must not call request, since growing the vector would invalidate this loop. It
        // has to put the object in itself to make it available.
        for (const std::string& id : requests) {
            const auto it = loaders.find(id);
            // The throw skips the clear below, so the whole queue stays and a later finishUpdate
            // starts again from its first entry.
            if (it == loaders.end()) throw platform::Error(id, "no such file");
            it->second();
        }
        requests.clear();
    }

    // The rest of the registry, which widgets never use.
    std::type_index getAssetClass(const assets::IAssetType&) const override { return typeid(void); }
    bool hasAssetClass(const assets::IAssetType&) const override { return true; }
    void clear() override { entries.clear(); }
    std::string diagnostics() const override { return {}; }
    void dispose() override { entries.clear(); }
    std::optional<std::string> getAssetFileName(const void* object) const override {
        // A linear search by address; an object stored under two identifiers is reported under the
        // one that sorts first.
        for (const auto& [id, entry] : entries)
            if (entry.object.get() == object) return id;
        return std::nullopt;
    }
    const platform::assets::FileHandleResolver& getFileHandleResolver() const override { return resolver; }
    float getProgress() const override { return 1; }
    // Goes through isLoaded and so adds to lookups as well.
    int getReferenceCount(std::string_view id) const override { return isLoaded(id) ? 1 : 0; }
    bool isUpdated() const override { return requests.empty(); }
    void setLoader(std::type_index, std::string, std::unique_ptr<platform::assets::AssetLoader>) override {}
    void setReferenceCount(std::string_view, int) override {}
    void unload(std::string_view id) override { entries.erase(std::string(id)); }
    void unloadAbsolute(std::string_view id) override { entries.erase(std::string(id)); }
    // All queued requests finish in one call, so there is never a partly loaded state to report.
    bool update() override {
        finishUpdate();
        return true;
    }

    std::string prefix = "/res/";
    // Counts calls to both isLoaded forms and to getObject, letting a test see whether a widget
    // looks things up again. It is mutable because those methods are const.
    mutable int lookups = 0;
    std::vector<std::string> requests;

protected:
    // The result is a bare void pointer, so the exact type is checked here, before the caller
    // turns it back into an object. A mismatch throws and never gives null.
    void* getObject(std::string_view id, const assets::IAssetType& kind, std::type_index type) const override {
        ++lookups;
        const auto it = entries.find(std::string(id));
        if (it == entries.end() || it->second.kind->name() != kind.name() || it->second.type != type)
            throw platform::Error(std::string(id), "is not loaded as " + std::string(kind.name()));
        return it->second.object.get();
    }
    // Results come in identifier order, as the map is sorted, and no match gives an empty vector.
    std::vector<void*> getObjects(const assets::IAssetType& kind, std::type_index type) const override {
        std::vector<void*> all;
        for (const auto& [id, entry] : entries)
            if (entry.kind->name() == kind.name() && entry.type == type) all.push_back(entry.object.get());
        return all;
    }

private:
    struct Entry {
        const assets::IAssetType* kind;
        std::type_index type;
        // A shared_ptr<void> still runs the deleter of the type it was made from, so mixed types
        // can share one map.
        std::shared_ptr<void> object;
    };
    std::map<std::string, Entry> entries;
    std::map<std::string, std::function<void()>> loaders;
    // Throws on any resolve, so a test that strays to the file system fails at once.
    struct NoFiles final : platform::assets::FileHandleResolver {
        platform::FileHandle resolve(std::string_view name) const override {
            throw platform::Error(std::string(name), "the test registry reads no files");
        }
    } resolver;
};

// A strings table in memory.
class Table final : public assets::custom::StringsTable {
public:
    bool contains(std::string_view key) const override { return get(key) != nullptr; }
    void dump() const override {}
    // The first entry with the key wins, and put only appends, so putting a key again does not
    // change its text. The pointer leads into the vector and may dangle after the next put.
    const std::string* get(std::string_view key) const override {
        for (const auto& [k, v] : entries)
            if (k == key) return &v;
        return nullptr;
    }
    const std::string* getKey(std::string_view text) const override {
        // The last match wins, unlike in get: with a and b both holding the same text, this
        // returns b.
        const std::string* key = nullptr;
        for (const auto& [k, v] : entries)
            if (v == text) key = &k;
        return key;
    }
    void put(std::string key, std::string text) override { entries.emplace_back(std::move(key), std::move(text)); }

private:
    std::vector<std::pair<std::string, std::string>> entries;
};

struct RegionSpec {
    std::string name;
    int index = -1;
    int x = 0, y = 0, width = 16, height = 16;
};

// An atlas with one detached 256 x 256 page.
inline std::shared_ptr<platform::gfx::TextureAtlas> detachedAtlas(const std::vector<RegionSpec>& regions) {
    platform::gfx::TextureAtlasData data;
    data.pages.push_back({platform::FileHandle("test.png"), 256, 256, {}});
    for (const RegionSpec& r : regions) {
        platform::gfx::TextureAtlasData::Region region;
        region.name = r.name;
        region.index = r.index;
        region.x = r.x;
        region.y = r.y;
        // Packed and original sizes are equal, so no trimmed border shifts the drawing.
        region.width = region.originalWidth = r.width;
        region.height = region.originalHeight = r.height;
        data.regions.push_back(region);
    }
    std::vector<platform::gfx::Texture> pages;
    // One texture for the one page described in the data above.
    pages.push_back(platform::gfx::Texture::detached(256, 256, "test.png"));
    return std::make_shared<platform::gfx::TextureAtlas>(data, std::move(pages));
}

// A font that is not the built-in one (its glyphs are, on a detached page).
inline std::shared_ptr<platform::gfx::BitmapFont> plainFont(std::string name) {
    platform::gfx::BitmapFontData data = platform::gfx::BitmapFont::defaultFontData();
    std::vector<platform::gfx::Texture> pages;
    // The page size and the name are read here, before both are moved away below.
    pages.push_back(platform::gfx::Texture::detached(data.pageWidth, data.pageHeight, name));
    auto font = std::make_shared<platform::gfx::BitmapFont>(std::move(data), std::move(pages));
    font->setName(std::move(name));
    return font;
}

// The context of a test and everything under it.
struct World {
    // Members are built in this order and destroyed in reverse. The context comes after the
    // assets, skin, clock and random source it is given, the batch after its backend, and the skin
    // after the font whose raw pointer its styles hold.
    FakeAssets assets;
    std::unique_ptr<platform::gfx::BitmapFont> skinFont = platform::gfx::BitmapFont::createDefault(true);
    platform::ui::Skin skin{platform::ui::SkinOptions{nullptr, true, {}}};
    zoltra::widgets::FrameClock clock;
    platform::Random random{7};
    std::unique_ptr<zoltra::widgets::WidgetContext> context;
    platform::gfx::RecordingRenderBackend backend;
    platform::gfx::SpriteBatch batch{backend, 1000};

    World() {
        // The skin gets its font and styles before the context is made over it, so they are there
        // for anything that reads them during construction.
        skin.addFont("default", *skinFont);
        platform::ui::LabelStyle label;
        label.font = skinFont.get();
        skin.add("default", label);
        platform::ui::TextButtonStyle button;
        button.font = skinFont.get();
        skin.add("default", button);
        context = std::make_unique<zoltra::widgets::WidgetContext>(assets, skin, clock, random,
                                                                   zoltra::widgets::WidgetContext::Options{true});
    }

    // Loads an atlas under its identifier ("images/<name>/<name>.atlas").
    platform::gfx::TextureAtlas& atlas(const std::string& name, const std::vector<RegionSpec>& regions) {
        return assets.put(assets.getID(name + "/" + name + ".atlas", AssetTypeEngine::TEXTURE_ATLAS),
                          AssetTypeEngine::TEXTURE_ATLAS, detachedAtlas(regions));
    }
    Table& strings(const std::string& file) {
        auto table = std::make_shared<Table>();
        Table& ref = *table;
        // Stored as StringsTable rather than Table, because lookups compare the exact type. The
        // returned Table is the registered object, so strings put into it later are seen by
        // widgets.
        assets.put<zoltra::app::assets::custom::StringsTable>(assets.getID(file, AssetTypeCustom::STRINGSTABLE),
                                                              AssetTypeCustom::STRINGSTABLE, std::move(table));
        return ref;
    }
    zoltra::widgets::WidgetContext& ctx() { return *context; }
};

} // namespace widgettest
