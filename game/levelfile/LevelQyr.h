#pragma once
// The record of a level file: one board level, written by the JSON writer and read back by its
// reader member by member under the field names. Fields equal to a new record's are left out, so
// a new record writes as an empty object.
//
//   { rows: 9, cols: 7, combination: {length: 4},
//     hidden: {set: [{first: {class: int, value: 0}, second: {class: int, value: 0}}]},
//     triggers: {hexagons: [{row: 4, col: 2, value: {class: tessaria.boards.Trigger, value: CHEST}}]},
//     goals: [{class: tessaria.boards.GoalCollect, kind: COLLECT, scaleKind: RED, requiredCount: 20}],
//     generators: [Coins], stabilizer: GRAVITY_DOWN, tags: ["tutorial 1"] }
//
// Reading a level to play never writes a file: a missing or broken level file is reported with
// platform::Error naming it. Only the board editor creates level files, explicitly (`write`).

#include "framework/app/assets/custom/Level.h"
#include "game/campaign/LevelKind.h"
#include "platform/core/Files.h"
#include "series/boards/Combination.h"
#include "series/boards/Goal.h"
#include "series/boards/HexagonTripletSet.h"
#include "series/boards/PairSet.h"
#include "series/boards/PlayChainDescription.h"
#include "series/boards/PlayMode.h"
#include "series/boards/Stabilizer.h"
#include "series/boards/VictoryCondition.h"
#include "series/generators/GeneratorType.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaria6 {

class LevelQyr : public zoltra::app::assets::custom::Level {
public:
    static constexpr std::string_view jsonName = "tessaria6.LevelQyr";
    // Every field at a new record's value; where no level is loaded yet.
    static const LevelQyr NONE;

    int rows = 0;
    int cols = 0;
    bool allowsPowers = true;
    scenes::LevelKind kind = scenes::LevelKind::Normal;
    tessaria::boards::PairSet hidden;
    tessaria::boards::PairSet nonPlayable;
    tessaria::boards::HexagonTripletSet initialScaleSet;
    tessaria::boards::HexagonTripletSet restriction;
    tessaria::boards::Combination combination = tessaria::boards::Combination::_3;
    std::vector<std::unique_ptr<tessaria::boards::Goal>> goals;
    std::optional<tessaria::boards::PlayChainDescription> playChainDescription;
    tessaria::boards::HexagonTripletSet triggers;
    tessaria::boards::HexagonTripletSet hiddenTriggers;
    std::vector<tessaria::generators::GeneratorType> generators;
    tessaria::boards::Stabilizer::Type stabilizer = tessaria::boards::Stabilizer::Type::CLASSIC;
    tessaria::boards::VictoryCondition victoryCondition = tessaria::boards::VictoryCondition::STANDARD;
    tessaria::boards::PlayMode playMode = tessaria::boards::PlayMode::STANDARD;
    std::vector<std::string> tags;

    LevelQyr() = default;
    LevelQyr(LevelQyr&&) = default;
    LevelQyr& operator=(LevelQyr&&) = default;

    // Reads a level file; throws platform::Error naming it when it is missing or bad.
    static LevelQyr read(const platform::FileHandle& file);
    static LevelQyr parse(std::string_view text, std::string_view source);
    // The level's text as the game writes level files.
    std::string toText() const;
    // A goal asking for fewer than no cells would be reached before the first chain: why the
    // first such goal cannot stand, or nothing.
    std::optional<std::string> negativeGoal() const;
    // Writes the level file (atomically), making its folder when it is missing.
    void write(const platform::FileHandle& file) const;
    // Writes the level file atomically with these options into a folder that must exist (throws
    // platform::Error naming the file otherwise): the board editor's save.
    void write(const platform::FileHandle& file, platform::AtomicWriteOptions options) const;

    template <class V> void fields(V& v) {
        v("rows", rows);
        v("cols", cols);
        v("allowsPowers", allowsPowers);
        v("kind", kind);
        v("hidden", hidden);
        v("nonPlayable", nonPlayable);
        v("initialScaleSet", initialScaleSet);
        v("restriction", restriction);
        v("combination", combination);
        v("goals", goals);
        v("playChainDescription", playChainDescription);
        v("triggers", triggers);
        v("hiddenTriggers", hiddenTriggers);
        v("generators", generators);
        v("stabilizer", stabilizer);
        v("victoryCondition", victoryCondition);
        v("playMode", playMode);
        v("tags", tags);
    }
};

inline const LevelQyr LevelQyr::NONE{};

} // namespace tessaria6
