#pragma once
// The framework's data-file kinds. Their folders and extensions are those of ResourceLayout.h;
// the registry hands their assets out as the framework interface each constant names (the
// game binds its own record types, which implement them).

#include "framework/app/assets/IAssetType.h"
#include "framework/app/assets/ResourceLayout.h"

#include "platform/assets/AssetLoader.h"
#include "platform/assets/AssetManager.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <typeindex>

namespace zoltra::app::assets {

class AssetTypeCustom final : public IAssetType {
public:
    static const AssetTypeCustom LEVEL;
    static const AssetTypeCustom SCENE;
    static const AssetTypeCustom STAGE;
    static const AssetTypeCustom STRINGSTABLE; // zoltra::app::assets::custom::StringsTable
    static const AssetTypeCustom STRINGLIST;   // zoltra::app::assets::custom::StringList

    static std::span<const AssetTypeCustom* const> values();
    // The constant behind a kind of the custom family.
    static const AssetTypeCustom& of(const IAssetType& kind) {
        return *values()[static_cast<std::size_t>(kind.ordinal())];
    }

    Family getFamily() const override { return Family::CUSTOM; }
    int ordinal() const override { return ordinal_; }
    std::string_view name() const override { return name_; }
    std::string_view getDefaultDirectory() const override { return folder_.folder; }
    std::string_view getDefaultExtension() const override { return folder_.extension; }

    bool operator==(const AssetTypeCustom& other) const { return ordinal_ == other.ordinal_; }

private:
    constexpr AssetTypeCustom(int ordinal, std::string_view name, ResourceFolder folder)
        : ordinal_(ordinal), name_(name), folder_(folder) {}

    int ordinal_;
    std::string_view name_;
    ResourceFolder folder_;
};

inline const AssetTypeCustom AssetTypeCustom::LEVEL{0, "LEVEL", LEVEL_FOLDER};
inline const AssetTypeCustom AssetTypeCustom::SCENE{1, "SCENE", SCENE_FOLDER};
inline const AssetTypeCustom AssetTypeCustom::STAGE{2, "STAGE", STAGE_FOLDER};
inline const AssetTypeCustom AssetTypeCustom::STRINGSTABLE{3, "STRINGSTABLE", STRINGSTABLE_FOLDER};
inline const AssetTypeCustom AssetTypeCustom::STRINGLIST{4, "STRINGLIST", STRINGLIST_FOLDER};

inline std::span<const AssetTypeCustom* const> AssetTypeCustom::values() {
    static constexpr std::array<const AssetTypeCustom*, 5> all{&LEVEL, &SCENE, &STAGE, &STRINGSTABLE, &STRINGLIST};
    return all;
}

class AssetConstants;
class CustomAssetClasses;

// A data kind bound to one of the game's record types: the record type, the framework interface
// the record implements (the registry hands an asset out as either), and the factory of the
// kind's loader. A loader finds its files through the resolver, names its dependencies with the
// run's identifiers and asks the run's bindings for their types; all three outlive it.
struct CustomAssetClass {
    using LoaderFactory = std::function<std::unique_ptr<platform::assets::AssetLoader>(
        const platform::assets::FileHandleResolver&, const AssetConstants&, const CustomAssetClasses&)>;
    using Fetch = void* (*)(const platform::assets::AssetManager&, std::string_view id);

    std::type_index recordType;
    std::type_index interfaceType;
    Fetch fetchRecord;
    Fetch fetchInterface;
    LoaderFactory createLoader;

    // `Record` implements `Interface`; its loader is `Loader<Record>`, made over the resolver and,
    // when it takes them, the identifiers and the bindings.
    template <template <class> class Loader, class Record, class Interface> static CustomAssetClass of() {
        static_assert(std::is_base_of_v<Interface, Record>);
        return CustomAssetClass{
            typeid(Record),
            typeid(Interface),
            [](const platform::assets::AssetManager& manager, std::string_view id) -> void* {
                return &manager.get<Record>(id);
            },
            [](const platform::assets::AssetManager& manager, std::string_view id) -> void* {
                return static_cast<Interface*>(&manager.get<Record>(id));
            },
            [](const platform::assets::FileHandleResolver& resolver, const AssetConstants& constants,
               const CustomAssetClasses& classes) {
                std::unique_ptr<platform::assets::AssetLoader> loader;
                if constexpr (std::is_constructible_v<Loader<Record>, const platform::assets::FileHandleResolver&,
                                                      const AssetConstants&, const CustomAssetClasses&>)
                    loader = std::make_unique<Loader<Record>>(resolver, constants, classes);
                else
                    loader = std::make_unique<Loader<Record>>(resolver);
                return loader;
            }};
    }
};

// The bindings of one run, by data kind.
class CustomAssetClasses {
public:
    void setAssetClass(const AssetTypeCustom& kind, CustomAssetClass assetClass);
    // Binds kinds[i] to classes[i]; both lists have the same length.
    void setAssetClasses(std::span<const AssetTypeCustom* const> kinds, std::span<const CustomAssetClass> classes);

    // The binding of the kind, or none.
    const CustomAssetClass* find(const AssetTypeCustom& kind) const;
    // The object type of any kind: the platform type of a media kind, the bound record type of a
    // data kind. Throws platform::Error for a data kind without one.
    std::type_index assetClassOf(const IAssetType& kind) const;
    bool hasAssetClass(const IAssetType& kind) const;
    // The kind's loader over the resolver, or none while no record type is bound.
    std::unique_ptr<platform::assets::AssetLoader> createDefaultLoader(
        const AssetTypeCustom& kind, const platform::assets::FileHandleResolver& resolver,
        const AssetConstants& constants) const;

private:
    std::array<std::optional<CustomAssetClass>, IAssetType::CUSTOM_COUNT> classes_;
};

} // namespace zoltra::app::assets
