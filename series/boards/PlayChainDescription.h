#pragma once
// What kind of chains a level deals, as its level file says it: the chain size and colours
// (`Type`), random or written colour sequences (`Feed`), and whether chains carry a shape
// (`Morphology`). Stored as `{type: PLAYCHAIN_4_FROM_5, feed: FCL_3, morphology: STANDARD}`.

#include "platform/core/json/Record.h"
#include "series/boards/Constant.h"
#include "series/boards/ScaleKind.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace tessaria::boards {

class PlayChain;

class PlayChainDescription {
public:
    // Chain size and the colours a chain is drawn from.
    class Type : public Constant<Type> {
    public:
        static const Type PLAYCHAIN_3_FROM_4;
        static const Type PLAYCHAIN_4_FROM_5;
        static const Type PLAYCHAIN_4_FROM_6;
        static const Type PLAYCHAIN_5_FROM_6;
        static constexpr int SIZE = 4;
        static const std::array<Type, SIZE> VALUES;

        std::string_view name() const;
        int getLength() const;
        std::span<const ScaleKind> getAvailableScaleKinds() const;
        static std::span<const Type> values() { return VALUES; }
        static std::optional<Type> valueOf(std::string_view name);

    private:
        using Constant::Constant;
    };

    // A colour sequence written into the game, or `RANDOM`.
    class Feed : public Constant<Feed> {
    public:
        static const Feed RANDOM;
        static const Feed FCL_1, FCL_2, FCL_3, FCL_4, FCL_5, FCL_6, FCL_7, FCL_8, FCL_9, FCL_10;
        static const Feed FCOV_1, FCOV_2, FCOV_3, FCOV_4, FCOV_5, FCOV_6, FCOV_7, FCOV_8, FCOV_9, FCOV_10;
        static const Feed TUTORIAL_1, TUTORIAL_2, TUTORIAL_3, TUTORIAL_4, TUTORIAL_5, TUTORIAL_6, TUTORIAL_7;
        static constexpr int SIZE = 28;
        static const std::array<Feed, SIZE> VALUES;

        std::string_view name() const;
        // The sequence in dealing order.
        std::span<const ScaleKind> getAvailableScaleKinds() const;
        int getLength() const { return static_cast<int>(getAvailableScaleKinds().size()); }
        // True when chains go on at random once the sequence is used up.
        bool requiresFallbackToRandom() const;
        // The feeds that end the level's supply when used up: `FCL_1`..`FCL_10`, `FCOV_1`..`FCOV_10`.
        bool isFixed() const { return ordinal() >= FCL_1.ordinal() && ordinal() <= FCOV_10.ordinal(); }
        static std::span<const Feed> values() { return VALUES; }
        static std::optional<Feed> valueOf(std::string_view name);

    private:
        using Constant::Constant;
    };

    // `STANDARD`: chains are free; `FULL_PREALLOC_4`: every chain carries a random shape and the
    // next chains are dealt ahead so that they can be shown.
    enum class Morphology { STANDARD, FULL_PREALLOC_4 };

    PlayChainDescription() = default;
    PlayChainDescription(Type type, Feed feed, Morphology morphology = Morphology::STANDARD)
        : type_(type), feed_(feed), morphology_(morphology) {}

    Type getType() const { return type_; }
    Feed getFeed() const { return feed_; }
    Morphology getMorphology() const { return morphology_; }

    // Same type and feed; the shape does not count.
    bool equals(const PlayChainDescription& other) const { return type_ == other.type_ && feed_ == other.feed_; }
    friend bool operator==(const PlayChainDescription& a, const PlayChainDescription& b) {
        return a.type_ == b.type_ && a.feed_ == b.feed_ && a.morphology_ == b.morphology_;
    }

    // A running chain described in the terms of a level file.
    static PlayChainDescription create(const PlayChain& playChain);

    // Why this combination cannot be dealt (a feed that does not divide into chains of the
    // type's size), or nothing when it can.
    std::optional<std::string> problem() const;

    // The record as the level file holds it.
    struct Fields {
        Type type = Type::PLAYCHAIN_3_FROM_4;
        Feed feed = Feed::RANDOM;
        Morphology morphology = Morphology::STANDARD;
        template <class V> void fields(V& v) {
            v("type", type);
            v("feed", feed);
            v("morphology", morphology);
        }
    };

private:
    Type type_ = Type::PLAYCHAIN_3_FROM_4;
    Feed feed_ = Feed::RANDOM;
    Morphology morphology_ = Morphology::STANDARD;
};

inline constexpr PlayChainDescription::Type PlayChainDescription::Type::PLAYCHAIN_3_FROM_4{0};
inline constexpr PlayChainDescription::Type PlayChainDescription::Type::PLAYCHAIN_4_FROM_5{1};
inline constexpr PlayChainDescription::Type PlayChainDescription::Type::PLAYCHAIN_4_FROM_6{2};
inline constexpr PlayChainDescription::Type PlayChainDescription::Type::PLAYCHAIN_5_FROM_6{3};
inline constexpr std::array<PlayChainDescription::Type, PlayChainDescription::Type::SIZE>
    PlayChainDescription::Type::VALUES{PLAYCHAIN_3_FROM_4, PLAYCHAIN_4_FROM_5, PLAYCHAIN_4_FROM_6,
                                       PLAYCHAIN_5_FROM_6};

inline constexpr PlayChainDescription::Feed PlayChainDescription::Feed::RANDOM{0};
inline constexpr PlayChainDescription::Feed PlayChainDescription::Feed::FCL_1{1};
inline constexpr PlayChainDescription::Feed PlayChainDescription::Feed::FCL_2{2};
inline constexpr PlayChainDescription::Feed PlayChainDescription::Feed::FCL_3{3};
inline constexpr PlayChainDescription::Feed PlayChainDescription::Feed::FCL_4{4};
inline constexpr PlayChainDescription::Feed PlayChainDescription::Feed::FCL_5{5};
inline constexpr PlayChainDescription::Feed PlayChainDescription::Feed::FCL_6{6};
inline constexpr PlayChainDescription::Feed PlayChainDescription::Feed::FCL_7{7};
inline constexpr PlayChainDescription::Feed PlayChainDescription::Feed::FCL_8{8};
inline constexpr PlayChainDescription::Feed PlayChainDescription::Feed::FCL_9{9};
inline constexpr PlayChainDescription::Feed PlayChainDescription::Feed::FCL_10{10};
inline constexpr PlayChainDescription::Feed PlayChainDescription::Feed::FCOV_1{11};
inline constexpr PlayChainDescription::Feed PlayChainDescription::Feed::FCOV_2{12};
inline constexpr PlayChainDescription::Feed PlayChainDescription::Feed::FCOV_3{13};
inline constexpr PlayChainDescription::Feed PlayChainDescription::Feed::FCOV_4{14};
inline constexpr PlayChainDescription::Feed PlayChainDescription::Feed::FCOV_5{15};
inline constexpr PlayChainDescription::Feed PlayChainDescription::Feed::FCOV_6{16};
inline constexpr PlayChainDescription::Feed PlayChainDescription::Feed::FCOV_7{17};
inline constexpr PlayChainDescription::Feed PlayChainDescription::Feed::FCOV_8{18};
inline constexpr PlayChainDescription::Feed PlayChainDescription::Feed::FCOV_9{19};
inline constexpr PlayChainDescription::Feed PlayChainDescription::Feed::FCOV_10{20};
inline constexpr PlayChainDescription::Feed PlayChainDescription::Feed::TUTORIAL_1{21};
inline constexpr PlayChainDescription::Feed PlayChainDescription::Feed::TUTORIAL_2{22};
inline constexpr PlayChainDescription::Feed PlayChainDescription::Feed::TUTORIAL_3{23};
inline constexpr PlayChainDescription::Feed PlayChainDescription::Feed::TUTORIAL_4{24};
inline constexpr PlayChainDescription::Feed PlayChainDescription::Feed::TUTORIAL_5{25};
inline constexpr PlayChainDescription::Feed PlayChainDescription::Feed::TUTORIAL_6{26};
inline constexpr PlayChainDescription::Feed PlayChainDescription::Feed::TUTORIAL_7{27};
inline constexpr std::array<PlayChainDescription::Feed, PlayChainDescription::Feed::SIZE>
    PlayChainDescription::Feed::VALUES{RANDOM,     FCL_1,      FCL_2,      FCL_3,      FCL_4,      FCL_5,
                                       FCL_6,      FCL_7,      FCL_8,      FCL_9,      FCL_10,     FCOV_1,
                                       FCOV_2,     FCOV_3,     FCOV_4,     FCOV_5,     FCOV_6,     FCOV_7,
                                       FCOV_8,     FCOV_9,     FCOV_10,    TUTORIAL_1, TUTORIAL_2, TUTORIAL_3,
                                       TUTORIAL_4, TUTORIAL_5, TUTORIAL_6, TUTORIAL_7};

// Written as its three constant names (those equal to a new record's left out); read refusing a
// feed whose length does not divide into chains of the type's size.
platform::json::Value toJson(const PlayChainDescription& description);
void fromJson(const platform::json::Value& json, PlayChainDescription& out, const platform::json::Context& ctx);

// Failed checks and log lines name the constant.
using platform::json::operator<<;

} // namespace tessaria::boards

template <> struct platform::json::EnumTraits<tessaria::boards::PlayChainDescription::Type> {
    static constexpr std::string_view typeName = "tessaria.boards.PlayChainDescription.Type";
    static std::span<const EnumConstant<tessaria::boards::PlayChainDescription::Type>> constants();
};
template <> struct platform::json::EnumTraits<tessaria::boards::PlayChainDescription::Feed> {
    static constexpr std::string_view typeName = "tessaria.boards.PlayChainDescription.Feed";
    static std::span<const EnumConstant<tessaria::boards::PlayChainDescription::Feed>> constants();
};
template <> struct platform::json::EnumTraits<tessaria::boards::PlayChainDescription::Morphology> {
    static constexpr std::string_view typeName = "tessaria.boards.PlayChainDescription.Morphology";
    static std::span<const EnumConstant<tessaria::boards::PlayChainDescription::Morphology>> constants() {
        using M = tessaria::boards::PlayChainDescription::Morphology;
        static constexpr std::array<EnumConstant<M>, 2> all{{
            {"STANDARD", M::STANDARD},
            {"FULL_PREALLOC_4", M::FULL_PREALLOC_4},
        }};
        return all;
    }
};
