#pragma once
// The shipped campaign level files and what the tests keep about them: the files in campaign
// order, the spare keys each is entered with, and the elements a level file uses (what the plan
// of the campaign's rules lists per level).

#include "TestPaths.h"
#include "game/levelfile/LevelQyr.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelTags.h"
#include "game/campaign/Key.h"
#include "game/campaign/LockedDoor.h"
#include "platform/core/Files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace campaign {

inline std::filesystem::path sourceDir() { return testpaths::sourceDir(); }
inline std::filesystem::path levelsDir() { return sourceDir() / "resources" / "levels"; }
inline std::filesystem::path fixturesDir() { return sourceDir() / "tests" / "fixtures"; }

// The fields between the separators, as written: none trimmed, empty ones kept. The tests read the
// tags with it apart from the level builder's own reader.
inline std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + separator.size());
    }
}

struct LevelFile {
    std::string name;
    std::filesystem::path path;
    tessaria6::levels::LevelPlace place;
};

inline tessaria6::LevelQyr read(const LevelFile& file) {
    return tessaria6::LevelQyr::read(platform::FileHandle(file.path));
}

// The multi-page box shows a tip of this dependency while the level has not been won.
inline constexpr int LEVEL_NON_COMPLETED = 2;

// The campaign's levels: chapters 1 to 13, levels 1 to 10. The folder also holds the pit and the
// colosseum and mission boards, which battle_boards_test.cpp checks.
inline bool isCampaignLevel(const tessaria6::levels::LevelPlace& place) {
    return place.chapter >= 1 && place.chapter <= 13 && place.sublevel >= 1 && place.sublevel <= 10;
}

// Every campaign level file of the levels folder, in campaign order (chapter, then level).
inline std::vector<LevelFile> levelFiles() {
    std::vector<LevelFile> files;
    for (const auto& entry : std::filesystem::directory_iterator(levelsDir())) {
        if (entry.path().extension() != ".json") continue;
        const auto place = tessaria6::levels::placeOfFile(entry.path().string());
        if (!isCampaignLevel(place)) continue;
        files.push_back({entry.path().stem().string(), entry.path(), place});
    }
    std::sort(files.begin(), files.end(), [](const LevelFile& a, const LevelFile& b) {
        return std::pair(a.place.chapter, a.place.sublevel) < std::pair(b.place.chapter, b.place.sublevel);
    });
    return files;
}

// The message table's texts by key: its lines are "key=text", other lines comments.
inline const std::map<std::string, std::string>& messageTexts() {
    static const std::map<std::string, std::string> texts = [] {
        std::map<std::string, std::string> found;
        std::ifstream in(sourceDir() / "resources" / "strings" / "messages.txt");
        for (std::string line; std::getline(in, line);) {
            const std::size_t at = line.find('=');
            if (line.empty() || line[0] == '#' || at == std::string::npos || at == 0 || at + 1 == line.size()) continue;
            found.emplace(line.substr(0, at), line.substr(at + 1));
        }
        return found;
    }();
    return texts;
}

// The keys of the message table that have a text.
inline const std::set<std::string>& messages() {
    static const std::set<std::string> keys = [] {
        std::set<std::string> found;
        for (const auto& entry : messageTexts()) found.insert(entry.first);
        return found;
    }();
    return keys;
}

// Lines of a fixture text without its comments and blank lines, split at spaces.
inline std::vector<std::vector<std::string>> fixtureLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::vector<std::string>> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string word; words >> word;) fields.push_back(word);
        if (!fields.empty()) lines.push_back(fields);
    }
    return lines;
}

// The spare keys the stored solutions are played with, by level.
inline std::map<std::string, int> storedLedger() {
    std::map<std::string, int> ledger;
    for (const auto& fields : fixtureLines(fixturesDir() / "campaign" / "ledger.txt"))
        ledger[fields.at(0)] = std::stoi(fields.at(1));
    return ledger;
}

// The spare keys on entering each level with keys or doors, from the campaign tables: every
// earlier key taken, every earlier door opened. Negative would mean a door before its key.
inline std::map<std::pair<int, int>, int> tableLedger() {
    std::map<std::pair<int, int>, int> change;
    for (int i = 1; i <= tessaria6::scenes::Key::getCount(); ++i) {
        const auto key = tessaria6::scenes::Key::values()[static_cast<std::size_t>(i)];
        ++change[{key.getLevel(), key.getSublevel()}];
    }
    for (int i = 1; i <= tessaria6::scenes::LockedDoor::getCount(); ++i) {
        const auto door = tessaria6::scenes::LockedDoor::values()[static_cast<std::size_t>(i)];
        --change[{door.getLevel(), door.getSublevel()}];
    }
    std::map<std::pair<int, int>, int> start;
    int balance = 0;
    for (const auto& [place, delta] : change) {
        start[place] = balance;
        balance += delta;
    }
    return start;
}

// The chapters that have at least one level file: chapters are authored apart, so a chapter may
// still be missing while later ones are there.
inline std::set<int> shippedChapters() {
    std::set<int> chapters;
    for (const auto& file : levelFiles()) chapters.insert(file.place.chapter);
    return chapters;
}

// The spare keys on entering the level at (chapter, sublevel) when every earlier key of the tables
// was taken and every earlier door opened.
inline int tableBalanceBefore(int chapter, int sublevel) {
    int balance = 0;
    const std::pair place(chapter, sublevel);
    for (int i = 1; i <= tessaria6::scenes::Key::getCount(); ++i) {
        const auto key = tessaria6::scenes::Key::values()[static_cast<std::size_t>(i)];
        balance += std::pair(key.getLevel(), key.getSublevel()) < place;
    }
    for (int i = 1; i <= tessaria6::scenes::LockedDoor::getCount(); ++i) {
        const auto door = tessaria6::scenes::LockedDoor::values()[static_cast<std::size_t>(i)];
        balance -= std::pair(door.getLevel(), door.getSublevel()) < place;
    }
    return balance;
}

// The names of the elements a level file uses; see tests/fixtures/campaign/plan.txt.
inline std::set<std::string> elementsOf(const tessaria6::LevelQyr& level) {
    using namespace tessaria::boards;
    std::set<std::string> out{"chains"};
    const int length = level.combination.length;
    out.insert(length == 3 ? "groups-of-three" : length == 4 ? "groups-of-four" : "groups-of-" + std::to_string(length));
    for (const auto& goal : level.goals) {
        if (goal->getKind() == Goal::Kind::COLLECT)
            out.insert(goal->getScaleKind() == ScaleKind::ANY ? "goal-collect" : "goal-colour");
        else
            out.insert("goal:" + std::string(platform::json::enumName(goal->getKind())));
    }
    auto token = [&](Trigger trigger) {
        if (trigger == Trigger::KEY || trigger == Trigger::LOCKED_DOOR) out.insert("keys-and-doors");
        else out.insert("token:" + std::string(trigger.name()));
    };
    for (const auto& triplet : level.triggers)
        if (const auto t = triplet.getTrigger()) token(*t);
    for (const auto& triplet : level.hiddenTriggers)
        if (const auto t = triplet.getTrigger()) {
            out.insert("hidden-tokens");
            token(*t);
        }
    for (const auto& generator : level.generators) out.insert("generator:" + std::string(generator.name()));
    switch (level.stabilizer) {
    case Stabilizer::Type::CLASSIC: break;
    case Stabilizer::Type::GRAVITY_DOWN:
    case Stabilizer::Type::GRAVITY_UP: out.insert("gravity"); break;
    case Stabilizer::Type::GRAVITY_GROUP_DOWN:
    case Stabilizer::Type::GRAVITY_GROUP_UP: out.insert("group-gravity"); break;
    }
    if (level.restriction.begin() != level.restriction.end()) out.insert("restriction");
    if (level.nonPlayable.begin() != level.nonPlayable.end()) out.insert("closed-cells");
    if (level.initialScaleSet.begin() != level.initialScaleSet.end()) out.insert("initial-scales");
    if (level.playChainDescription) {
        const auto& chain = *level.playChainDescription;
        if (chain.getType() == PlayChainDescription::Type::PLAYCHAIN_4_FROM_5) out.insert("chains-of-four");
        else if (chain.getType() != PlayChainDescription::Type::PLAYCHAIN_3_FROM_4)
            out.insert("chain:" + std::string(chain.getType().name()));
        if (chain.getMorphology() != PlayChainDescription::Morphology::STANDARD) out.insert("chain-shapes");
    }
    if (level.victoryCondition == VictoryCondition::COVER) out.insert("cover-puzzle");
    if (level.victoryCondition == VictoryCondition::CLEAR) out.insert("clear-puzzle");
    if (level.playMode != PlayMode::STANDARD) out.insert("mode:" + std::string(platform::json::enumName(level.playMode)));
    for (const std::string& tag : level.tags) {
        const auto* keyword = tessaria6::levels::LevelTags::match(tag);
        if (keyword == nullptr) continue;
        using Kind = tessaria6::levels::LevelTags::Kind;
        if (keyword->kind == Kind::GRAVITY_SWITCH) out.insert("gravity-switch");
        if (keyword->kind == Kind::FLOWER_GOAL) out.insert("goal:FLOWER");
        if (keyword->kind == Kind::COLLECTION_LOOP_PATH) out.insert("generator:CollectionLoop");
        if (keyword->kind == Kind::ENEMY_COLUMN) out.insert("enemy-column");
    }
    return out;
}

// The tips of a level's multi-page box tags: the message key, the dependency and close action
// ordinals of each well-formed entry.
struct Tip {
    std::string message;
    int dependency = 0;
    int closeAction = 0;
};

// A tip's close action, the field before its dependency: 1 closes the page and shows the next
// one, 0 only hides it.
constexpr int TIP_CLOSE_ACTION_FIELD = tessaria6::levels::LevelTags::TIP_DEPENDENCY_FIELD - 1;
constexpr int CLOSE_AND_SHOW_NEXT = 1;

inline std::vector<Tip> tipsOf(const tessaria6::LevelQyr& level) {
    using tessaria6::levels::LevelTags;
    std::vector<Tip> tips;
    for (const std::string& tag : level.tags) {
        const auto* keyword = LevelTags::match(tag);
        if (keyword == nullptr || keyword->kind != LevelTags::Kind::MULTI_BOX) continue;
        for (const std::string& entry : split(std::string_view(tag).substr(keyword->text.size()), LevelTags::TIP_SEPARATOR)) {
            if (entry.find(LevelTags::TIP_FIELD_MARKER) == std::string::npos) continue;
            const auto fields = split(entry, LevelTags::TIP_FIELD_SEPARATOR);
            if (static_cast<int>(fields.size()) != LevelTags::TIP_FIELDS) continue;
            try {
                tips.push_back({fields[LevelTags::TIP_MESSAGE_FIELD], std::stoi(fields[LevelTags::TIP_DEPENDENCY_FIELD]),
                                std::stoi(fields[TIP_CLOSE_ACTION_FIELD])});
            } catch (const std::exception&) {
            }
        }
    }
    return tips;
}

} // namespace campaign
