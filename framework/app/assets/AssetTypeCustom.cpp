/*
 * Stores which record type, if any, each data kind is bound to, and answers questions about types
 * and loaders from that table. Media kinds skip the table and are answered by AssetTypeEngine.
 * Bind a kind before asking for its type, since assetClassOf throws for an unbound one where find
 * and createDefaultLoader return null.
 */
#include "framework/app/assets/AssetTypeCustom.h"

#include "framework/app/assets/AssetTypeEngine.h"
#include "platform/core/Error.h"

#include <cassert>

namespace zoltra::app::assets {

namespace {

// The ordinal is used as an index without a check, so it must stay below CUSTOM_COUNT.
std::size_t slot(const AssetTypeCustom& kind) { return static_cast<std::size_t>(kind.ordinal()); }

} // namespace

void CustomAssetClasses::setAssetClass(const AssetTypeCustom& kind, CustomAssetClass assetClass) {
    classes_[slot(kind)] = std::move(assetClass);
}

void CustomAssetClasses::setAssetClasses(std::span<const AssetTypeCustom* const> kinds,
                                         std::span<const CustomAssetClass> classes) {
    assert(kinds.size() == classes.size());
    // With asserts compiled out, lists of unequal length bind only their common part.
    for (std::size_t i = 0; i < kinds.size() && i < classes.size(); ++i) {
        assert(kinds[i] != nullptr);
        setAssetClass(*kinds[i], classes[i]);
    }
}

const CustomAssetClass* CustomAssetClasses::find(const AssetTypeCustom& kind) const {
    const auto& bound = classes_[slot(kind)];
    return bound ? &*bound : nullptr;
}

std::type_index CustomAssetClasses::assetClassOf(const IAssetType& kind) const {
    // The family is tested first because ordinals start at 0 in both families: TEXTURE and SCENE
    // are both 1.
    if (kind.getFamily() == IAssetType::Family::ENGINE)
        return AssetTypeEngine::of(kind).getAssetClass();
    const CustomAssetClass* bound = find(AssetTypeCustom::of(kind));
    if (!bound) throw platform::Error("", "no record type is bound to the asset kind " + std::string(kind.name()));
    return bound->recordType;
}

bool CustomAssetClasses::hasAssetClass(const IAssetType& kind) const {
    return kind.getFamily() == IAssetType::Family::ENGINE || find(AssetTypeCustom::of(kind)) != nullptr;
}

std::unique_ptr<platform::assets::AssetLoader> CustomAssetClasses::createDefaultLoader(
    const AssetTypeCustom& kind, const platform::assets::FileHandleResolver& resolver,
    const AssetConstants& constants) const {
    const CustomAssetClass* bound = find(kind);
    if (!bound) return nullptr;
    return bound->createLoader(resolver, constants, *this);
}

} // namespace zoltra::app::assets
