#pragma once
// The generator kinds a level file names, by constant name (`"generators": ["Flood", "Coins"]`).
// Each constant creates its generator with its token and the decorator callback that hands its
// animations to the board decorations given, with a duration of 0.5 s and no delay.

#include "platform/core/json/Record.h"
#include "series/boards/Constant.h"
#include "series/decorations/headless/DecorationsGenerators.h"
#include "series/generators/Generator.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace tessaria::generators {

class GeneratorType : public boards::Constant<GeneratorType> {
public:
    static const GeneratorType None;
    static const GeneratorType Coins;
    static const GeneratorType Skulls;
    static const GeneratorType RocksNonGoal;
    static const GeneratorType CollectionLoop;
    static const GeneratorType Flood;
    static const GeneratorType FloodMinion;
    static const GeneratorType MovementCaptureScales;
    static const GeneratorType Flowers;

    static constexpr int SIZE = 9;
    static const std::array<GeneratorType, SIZE> VALUES;

    // The animations of every generator kind last this long, and start at once.
    static constexpr float DURATION = 0.5f;
    static constexpr float DELAY = 0;

    std::string_view name() const;
    static std::span<const GeneratorType> values() { return VALUES; }
    static std::optional<GeneratorType> valueOf(std::string_view name);

    // A new generator of this kind, animated by `decorations` (which must outlive it). `None`
    // makes a generator that never acts.
    std::unique_ptr<Generator> create(decorations::DecorationsGenerators& decorations) const;

private:
    using Constant::Constant;
};

inline constexpr GeneratorType GeneratorType::None{0};
inline constexpr GeneratorType GeneratorType::Coins{1};
inline constexpr GeneratorType GeneratorType::Skulls{2};
inline constexpr GeneratorType GeneratorType::RocksNonGoal{3};
inline constexpr GeneratorType GeneratorType::CollectionLoop{4};
inline constexpr GeneratorType GeneratorType::Flood{5};
inline constexpr GeneratorType GeneratorType::FloodMinion{6};
inline constexpr GeneratorType GeneratorType::MovementCaptureScales{7};
inline constexpr GeneratorType GeneratorType::Flowers{8};
inline constexpr std::array<GeneratorType, GeneratorType::SIZE> GeneratorType::VALUES{
    None, Coins, Skulls, RocksNonGoal, CollectionLoop, Flood, FloodMinion, MovementCaptureScales, Flowers};

} // namespace tessaria::generators

template <> struct platform::json::EnumTraits<tessaria::generators::GeneratorType> {
    static constexpr std::string_view typeName = "tessaria.generators.GeneratorType";
    static std::span<const EnumConstant<tessaria::generators::GeneratorType>> constants();
};
