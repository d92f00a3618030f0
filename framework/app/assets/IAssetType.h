#pragma once
// An asset kind: a name and the folder (below the resources root) where its files lie. The two
// families are AssetTypeEngine (what the platform loads itself) and AssetTypeCustom (the
// framework's data files); the registry knows which object type each kind's assets become.

#include <string_view>

namespace zoltra::app::assets {

class IAssetType {
public:
    enum class Family { ENGINE, CUSTOM };
    static constexpr int ENGINE_COUNT = 7;
    static constexpr int CUSTOM_COUNT = 5;
    static constexpr int COUNT = ENGINE_COUNT + CUSTOM_COUNT;

    virtual ~IAssetType() = default;
    virtual Family getFamily() const = 0;
    // The position in its own family, in declaration order.
    virtual int ordinal() const = 0;
    // A position unique across both families, for tables indexed by kind.
    int key() const { return getFamily() == Family::ENGINE ? ordinal() : ENGINE_COUNT + ordinal(); }
    bool sameKind(const IAssetType& other) const { return key() == other.key(); }

    // The constant's name, for messages ("TEXTURE_ATLAS").
    virtual std::string_view name() const = 0;
    // Relative to the resources root; always ends with '/'.
    virtual std::string_view getDefaultDirectory() const = 0;
    // The extension of the kind's files, with its dot.
    virtual std::string_view getDefaultExtension() const = 0;
};

} // namespace zoltra::app::assets
