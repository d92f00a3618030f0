#pragma once
// The asset registry over the platform's asset manager, and the builder that makes the game's.
//
// Holds:
//   BasicAssets         IAssets over one AssetManager it owns
//   BasicAssetsBuilder  registries over the resources folder, with the media loaders and the
//                       data-file loaders of the bound kinds installed

#include "framework/app/assets/AssetConstants.h"
#include "framework/app/assets/AssetTypeCustom.h"
#include "framework/app/assets/AssetTypeEngine.h"
#include "framework/app/assets/IAssets.h"
#include "platform/assets/AssetManager.h"

#include <filesystem>
#include <memory>

namespace zoltra::app::assets {

class BasicAssets final : public IAssets {
public:
    // `constants` names the run's identifiers; `classes` binds the data kinds.
    BasicAssets(std::unique_ptr<platform::assets::FileHandleResolver> resolver, AssetConstants constants,
                CustomAssetClasses classes);
    ~BasicAssets() override;

    const std::string& getGlobalPrefix() const override { return constants_.getGlobalPrefix(); }
    const AssetConstants& getConstants() const { return constants_; }
    const CustomAssetClasses& getCustomAssetClasses() const { return classes_; }

    bool isLoaded(std::string_view id) const override;
    bool isLoaded(std::string_view id, const IAssetType& kind) const override;
    void request(std::string_view id, const IAssetType& kind,
                 std::shared_ptr<const LoaderParameters> parameters = {}) override;
    void finishUpdate() override;
    std::type_index getAssetClass(const IAssetType& kind) const override;
    bool hasAssetClass(const IAssetType& kind) const override;
    void clear() override;
    std::string diagnostics() const override;
    void dispose() override;
    std::optional<std::string> getAssetFileName(const void* object) const override;
    const platform::assets::FileHandleResolver& getFileHandleResolver() const override;
    float getProgress() const override;
    int getReferenceCount(std::string_view id) const override;
    bool isUpdated() const override;
    bool runOnLoaderThread(std::function<void()> job) override { return manager_.runOnLoaderThread(std::move(job)); }
    void setLoader(std::type_index type, std::string suffix,
                   std::unique_ptr<platform::assets::AssetLoader> loader) override;
    void setReferenceCount(std::string_view id, int count) override;
    void unload(std::string_view id) override;
    void unloadAbsolute(std::string_view id) override;
    bool update() override;

protected:
    void* getObject(std::string_view id, const IAssetType& kind, std::type_index type) const override;
    std::vector<void*> getObjects(const IAssetType& kind, std::type_index type) const override;

private:
    std::string id(std::string_view given) const { return constants_.normalise(given); }
    void* fetch(const std::string& id, const IAssetType& kind, std::type_index type) const;

    AssetConstants constants_;
    CustomAssetClasses classes_;
    platform::assets::AssetManager manager_;
};

class BasicAssetsBuilder {
public:
    // The game's registry: identifiers and files below `root` (absolute; a relative root is
    // refused), the media loaders the services allow and the loaders of every bound data kind.
    static std::unique_ptr<BasicAssets> createWithExternalResolver(
        const std::filesystem::path& root, CustomAssetClasses classes,
        const AssetTypeEngine::LoaderServices& services = {});

    // Installs the loader of every media kind that the services allow.
    static void addEngineLoaders(BasicAssets& assets, const AssetTypeEngine::LoaderServices& services);
    // Installs the loader of every bound data kind, in declaration order.
    static void addCustomLoaders(BasicAssets& assets);
};

} // namespace zoltra::app::assets
