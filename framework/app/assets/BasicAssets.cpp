/*
 * Puts asset kinds and normalised identifiers in front of the platform's asset manager. Methods
 * that take a name pass it through id() first, so spellings that differ only in case below the
 * root reach the same asset, and kinds are turned into types through the run's bindings. Typed
 * access ends in fetch, which checks the wanted type before it hands out an untyped pointer. The
 * builder creates the registry first and then installs loaders, because these are made from the
 * resolver, identifiers and bindings the registry holds.
 */
#include "framework/app/assets/BasicAssets.h"

#include "platform/assets/ResourceFolderResolver.h"

#include <iostream>

namespace zoltra::app::assets {

// The members are initialised in the order the class declares them and destroyed in reverse.
// manager_ is declared last so that the loaders it owns go before constants_ and classes_, which
// data-kind loaders may refer to.
BasicAssets::BasicAssets(std::unique_ptr<platform::assets::FileHandleResolver> resolver, AssetConstants constants,
                         CustomAssetClasses classes)
    : constants_(std::move(constants)), classes_(std::move(classes)), manager_(std::move(resolver)) {}

BasicAssets::~BasicAssets() = default;

bool BasicAssets::isLoaded(std::string_view given) const { return manager_.isLoaded(id(given)); }

bool BasicAssets::isLoaded(std::string_view given, const IAssetType& kind) const {
    // hasAssetClass guards the second call: getAssetClass throws for an unbound data kind, whereas
    // this query answers false.
    return hasAssetClass(kind) && manager_.isLoaded(id(given), getAssetClass(kind));
}

void BasicAssets::request(std::string_view given, const IAssetType& kind,
                          std::shared_ptr<const LoaderParameters> parameters) {
    // For an unbound data kind getAssetClass throws here, before the manager sees the request.
    manager_.request(id(given), getAssetClass(kind), std::move(parameters));
}

void BasicAssets::finishUpdate() { manager_.finishUpdate(); }

std::type_index BasicAssets::getAssetClass(const IAssetType& kind) const { return classes_.assetClassOf(kind); }

bool BasicAssets::hasAssetClass(const IAssetType& kind) const { return classes_.hasAssetClass(kind); }

void BasicAssets::clear() { manager_.clear(); }

std::string BasicAssets::diagnostics() const {
    std::string text = manager_.getDiagnostics();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // Trailing line breaks are already gone, so they leave no stray separator: "a\nb\n" becomes
    // "a;b", one line for the log.
    for (char& c : text)
        if (c == '\n') c = ';';
    std::cerr << text << '\n';
    return text;
}

void BasicAssets::dispose() { manager_.dispose(); }

std::optional<std::string> BasicAssets::getAssetFileName(const void* object) const {
    return manager_.getAssetFileName(object);
}

const platform::assets::FileHandleResolver& BasicAssets::getFileHandleResolver() const {
    return manager_.getFileHandleResolver();
}

float BasicAssets::getProgress() const { return manager_.getProgress(); }

int BasicAssets::getReferenceCount(std::string_view given) const { return manager_.getReferenceCount(id(given)); }

bool BasicAssets::isUpdated() const { return manager_.isUpdated(); }

void BasicAssets::setLoader(std::type_index type, std::string suffix,
                            std::unique_ptr<platform::assets::AssetLoader> loader) {
    manager_.setLoader(type, std::move(suffix), std::move(loader));
}

void BasicAssets::setReferenceCount(std::string_view given, int count) { manager_.setReferenceCount(id(given), count); }

void BasicAssets::unload(std::string_view given) { manager_.unload(id(given)); }

void BasicAssets::unloadAbsolute(std::string_view given) { manager_.unloadAbsolute(id(given)); }

bool BasicAssets::update() { return manager_.update(); }

void* BasicAssets::fetch(const std::string& name, const IAssetType& kind, std::type_index type) const {
    if (kind.getFamily() == IAssetType::Family::ENGINE) {
        const AssetTypeEngine& engine = AssetTypeEngine::of(kind);
        // The pointer returned below is untyped, so a wrong type must be refused here; a later
        // cast could not detect it.
        if (type != engine.getAssetClass())
            throw platform::Error(name, "assets of kind " + std::string(kind.name()) + " are not of type " +
                                            platform::assets::typeName(type));
        return engine.getObject(manager_, name);
    }
    const CustomAssetClass* bound = classes_.find(AssetTypeCustom::of(kind));
    if (!bound) throw platform::Error(name, "no record type is bound to the asset kind " + std::string(kind.name()));
    // Only the exact record type or the exact bound interface matches; another base class of the
    // record is refused. The two have separate fetchers because the interface part of a record may
    // lie at a different address, which fetchInterface accounts for in its cast.
    if (type == bound->recordType) return bound->fetchRecord(manager_, name);
    if (type == bound->interfaceType) return bound->fetchInterface(manager_, name);
    throw platform::Error(name, "assets of kind " + std::string(kind.name()) + " are not of type " +
                                    platform::assets::typeName(type));
}

void* BasicAssets::getObject(std::string_view given, const IAssetType& kind, std::type_index type) const {
    return fetch(id(given), kind, type);
}

std::vector<void*> BasicAssets::getObjects(const IAssetType& kind, std::type_index type) const {
    std::vector<void*> objects;
    // These names come from the manager itself, so they go straight to fetch without passing
    // through id() again. An unbound data kind throws in getAssetClass before the loop starts.
    for (const std::string& name : manager_.getAssetNames(getAssetClass(kind))) objects.push_back(fetch(name, kind, type));
    return objects;
}

std::unique_ptr<BasicAssets> BasicAssetsBuilder::createWithExternalResolver(
    const std::filesystem::path& root, CustomAssetClasses classes, const AssetTypeEngine::LoaderServices& services) {
    if (!root.is_absolute()) throw platform::Error(root.string(), "the resources folder must be an absolute path");
    // Resolver and identifiers are made from the same root, so the prefix of an identifier matches
    // the folder its file is sought in.
    auto assets = std::make_unique<BasicAssets>(std::make_unique<platform::assets::ResourceFolderResolver>(root),
                                                AssetConstants(root), std::move(classes));
    addEngineLoaders(*assets, services);
    addCustomLoaders(*assets);
    return assets;
}

void BasicAssetsBuilder::addEngineLoaders(BasicAssets& assets, const AssetTypeEngine::LoaderServices& services) {
    for (const AssetTypeEngine* kind : AssetTypeEngine::values()) {
        // A kind whose service is missing yields no loader and is skipped; the others are still
        // installed.
        if (auto loader = kind->createDefaultLoader(assets.getFileHandleResolver(), services))
            assets.setLoader(kind->getAssetClass(), {}, std::move(loader));
    }
}

void BasicAssetsBuilder::addCustomLoaders(BasicAssets& assets) {
    for (const AssetTypeCustom* kind : AssetTypeCustom::values()) {
        // The loader is given the registry's own resolver, constants and bindings by reference,
        // not the builder's arguments, so what it refers to lasts as long as the registry.
        auto loader = assets.getCustomAssetClasses().createDefaultLoader(*kind, assets.getFileHandleResolver(),
                                                                         assets.getConstants());
        // A loader exists only for a bound kind, so find cannot return null here.
        if (loader) assets.setLoader(assets.getCustomAssetClasses().find(*kind)->recordType, {}, std::move(loader));
    }
}

} // namespace zoltra::app::assets
