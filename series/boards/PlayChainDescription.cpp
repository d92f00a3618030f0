/*
 * Holds the tables behind chain types and colour feeds and turns descriptions into JSON and back.
 * Type and Feed objects carry just an ordinal, which indexes these tables for names, lengths and
 * colours. Feed letters are decoded into SEQUENCES at compile time, so lookups at run time only
 * hand out views of constant arrays. Reading JSON goes through a plain Fields record and then
 * through problem, which checks that the feed fits the chain size.
 */
#include "series/boards/PlayChainDescription.h"

#include "series/boards/PlayChain.h"

namespace tessaria::boards {
namespace {

using Type = PlayChainDescription::Type;
using Feed = PlayChainDescription::Feed;

// ---- types

constexpr std::array<std::string_view, Type::SIZE> TYPE_NAMES{"PLAYCHAIN_3_FROM_4", "PLAYCHAIN_4_FROM_5",
                                                              "PLAYCHAIN_4_FROM_6", "PLAYCHAIN_5_FROM_6"};
// Indexed by ordinal, so the entries must keep the order of the Type constants: ordinal 1,
// PLAYCHAIN_4_FROM_5, gets length 4 here and 5 colours below.
constexpr std::array<int, Type::SIZE> TYPE_LENGTHS{3, 4, 4, 5};
constexpr std::array<int, Type::SIZE> TYPE_COLOUR_COUNTS{4, 5, 6, 6};
// Each type draws from the first colours of this list.
constexpr std::array<ScaleKind, 6> CHAIN_COLOURS{ScaleKind::BLUE, ScaleKind::RED,    ScaleKind::GREEN,
                                                 ScaleKind::PINK, ScaleKind::ORANGE, ScaleKind::MAGENTA};

// ---- feeds

constexpr std::size_t MAX_FEED_LENGTH = 15;

struct FeedData {
    std::string_view name;
    bool fallbackToRandom;
    // One letter per colour: B, R, G, P.
    std::string_view sequence;
};

// The row number is the Feed ordinal: RANDOM is 0, the FCL feeds 1 to 10, the FCOV feeds 11 to 20
// and the tutorials 21 to 27. A row added in the middle shifts the later ones, so the constants,
// VALUES and the range in isFixed must move with it.
constexpr std::array<FeedData, Feed::SIZE> FEEDS{{
    {"RANDOM", false, ""},
    {"FCL_1", false, "RGB"},
    {"FCL_2", false, "RGP"},
    {"FCL_3", false, "PBRGRB"},
    {"FCL_4", false, "GPBPBG"},
    {"FCL_5", false, "BGRGPR"},
    {"FCL_6", false, "BRPPRGGPR"},
    {"FCL_7", false, "GBRBGPGRPRGB"},
    {"FCL_8", false, "BGPGRPBRPPRBPRB"},
    {"FCL_9", false, "BGPGRPBRPPRBPRB"},
    {"FCL_10", false, "BGPGRPBRPPRBPRB"},
    {"FCOV_1", false, "GBR"},
    {"FCOV_2", false, "RPGGRB"},
    {"FCOV_3", false, "RBPBRPRBP"},
    {"FCOV_4", false, "GRPGRPGBP"},
    {"FCOV_5", false, "RPBRPB"},
    {"FCOV_6", false, "BPRRPG"},
    {"FCOV_7", false, "RGPRPGBRPBGP"},
    {"FCOV_8", false, "BRPPGBRGPPGRBPR"},
    {"FCOV_9", false, "RBGRBGPBG"},
    {"FCOV_10", false, "BRGPBGRGBPRBBGP"},
    {"TUTORIAL_1", true, "RPGGBRBGRRBP"},
    {"TUTORIAL_2", true, "PBG"},
    {"TUTORIAL_3", true, "BRP"},
    {"TUTORIAL_4", true, "GRP"},
    {"TUTORIAL_5", true, "BGRRBPGRB"},
    {"TUTORIAL_6", true, "PGR"},
    {"TUTORIAL_7", true, "BRP"},
}};

constexpr ScaleKind colourOfLetter(char letter) {
    switch (letter) {
    case 'B': return ScaleKind::BLUE;
    case 'R': return ScaleKind::RED;
    case 'G': return ScaleKind::GREEN;
    case 'P': return ScaleKind::PINK;
    // Reached while the compiler evaluates SEQUENCES, a throw is a build error, so a mistyped
    // letter cannot get into a running game.
    default: throw "a feed sequence holds only B, R, G and P";
    }
}

// A fixed-size buffer, because a constexpr table cannot keep heap memory. Only the first length
// entries belong to the feed; the rest are filler.
struct Sequence {
    std::array<ScaleKind, MAX_FEED_LENGTH> colours{};
    std::size_t length = 0;
};

constexpr std::array<Sequence, Feed::SIZE> decodeFeeds() {
    std::array<Sequence, Feed::SIZE> sequences{};
    for (std::size_t f = 0; f < FEEDS.size(); ++f) {
        const std::string_view letters = FEEDS[f].sequence;
        // Tested before the copy, which would otherwise write past the buffer for a feed of 16
        // letters.
        if (letters.size() > MAX_FEED_LENGTH) throw "feed sequence too long";
        // FCL_1, written RGB, becomes RED, GREEN, BLUE with length 3.
        for (std::size_t i = 0; i < letters.size(); ++i) sequences[f].colours[i] = colourOfLetter(letters[i]);
        sequences[f].length = letters.size();
    }
    return sequences;
}

constexpr std::array<Sequence, Feed::SIZE> SEQUENCES = decodeFeeds();

// Pairs the value at index i with the name at index i. VALUES therefore has to list the constants
// by ordinal, or JSON would use a different name than name() gives.
template <class T, std::size_t N> constexpr auto constantsOf(const std::array<T, N>& values, auto nameOf) {
    std::array<platform::json::EnumConstant<T>, N> constants{};
    for (std::size_t i = 0; i < N; ++i) constants[i] = {nameOf(i), values[i]};
    return constants;
}

constexpr auto TYPE_CONSTANTS = constantsOf(Type::VALUES, [](std::size_t i) { return TYPE_NAMES[i]; });
constexpr auto FEED_CONSTANTS = constantsOf(Feed::VALUES, [](std::size_t i) { return FEEDS[i].name; });

} // namespace

// ---- Type

std::string_view Type::name() const { return TYPE_NAMES[ordinal()]; }

int Type::getLength() const { return TYPE_LENGTHS[ordinal()]; }

std::span<const ScaleKind> Type::getAvailableScaleKinds() const {
    // PLAYCHAIN_3_FROM_4 gets the first 4 colours: BLUE, RED, GREEN and PINK. The view points into
    // a constant table and stays valid.
    return std::span<const ScaleKind>(CHAIN_COLOURS).first(static_cast<std::size_t>(TYPE_COLOUR_COUNTS[ordinal()]));
}

std::optional<Type> Type::valueOf(std::string_view name) { return platform::json::enumByName<Type>(name); }

// ---- Feed

std::string_view Feed::name() const { return FEEDS[ordinal()].name; }

std::span<const ScaleKind> Feed::getAvailableScaleKinds() const {
    const Sequence& sequence = SEQUENCES[ordinal()];
    // Cuts off the filler: FCL_3 yields 6 of the 15 entries. Colours repeat as often as the
    // sequence has them, so this is no set of distinct colours.
    return std::span<const ScaleKind>(sequence.colours).first(sequence.length);
}

bool Feed::requiresFallbackToRandom() const { return FEEDS[ordinal()].fallbackToRandom; }

std::optional<Feed> Feed::valueOf(std::string_view name) { return platform::json::enumByName<Feed>(name); }

// ---- the description

PlayChainDescription PlayChainDescription::create(const PlayChain& playChain) {
    const PlayChainGenerator& generator = playChain.getGenerator();
    // The shape is set to STANDARD whatever the chain carries, so compare the result using equals,
    // which leaves the shape out, rather than ==.
    return PlayChainDescription(generator.getType(), generator.getFeed(), Morphology::STANDARD);
}

std::optional<std::string> PlayChainDescription::problem() const {
    const int length = feed_.getLength();
    const int chainSize = type_.getLength();
    // FCL_3 has 6 colours: chains of 3 use it up exactly, while chains of 4 would leave 2 over,
    // which gives the message below.
    if (length % chainSize == 0) return std::nullopt;
    return "feed " + std::string(feed_.name()) + " of " + std::to_string(length) +
           " colours does not divide into chains of " + std::to_string(chainSize) + " (" +
           std::string(type_.name()) + ")";
}

platform::json::Value toJson(const PlayChainDescription& description) {
    return platform::json::toValue(
        PlayChainDescription::Fields{description.getType(), description.getFeed(), description.getMorphology()});
}

void fromJson(const platform::json::Value& json, PlayChainDescription& out, const platform::json::Context& ctx) {
    // Starts from the default type, feed and shape, which stand in for the names that toJson
    // leaves out.
    PlayChainDescription::Fields fields;
    platform::json::fromValue(json, fields, ctx);
    const PlayChainDescription read(fields.type, fields.feed, fields.morphology);
    // The check comes before out is assigned, so if fail throws, the caller's description keeps
    // its old content.
    if (const auto problem = read.problem()) ctx.fail(json, *problem);
    out = read;
}

} // namespace tessaria::boards

// Defined outside tessaria::boards because the specialised template belongs to platform::json. The
// returned span views a constant array that lives as long as the program.
std::span<const platform::json::EnumConstant<tessaria::boards::PlayChainDescription::Type>>
platform::json::EnumTraits<tessaria::boards::PlayChainDescription::Type>::constants() {
    return tessaria::boards::TYPE_CONSTANTS;
}

std::span<const platform::json::EnumConstant<tessaria::boards::PlayChainDescription::Feed>>
platform::json::EnumTraits<tessaria::boards::PlayChainDescription::Feed>::constants() {
    return tessaria::boards::FEED_CONSTANTS;
}
