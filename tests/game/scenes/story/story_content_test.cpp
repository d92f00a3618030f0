// The shipped story, walked end to end as its scenes will play it: the script reads without a
// line ignored, every story opens on a background and ends with an end; everything a step names
// (character, state, portrait, particles, sound, background) is in that story's scene file and the
// baked resources; every text key of the story's scenes and dialogues is in the messages, not
// empty, its pattern fitting its arguments; every spoken line fits the text box in the story font.

#include "TestPaths.h"
#include "framework/app/assets/ResourceLayout.h"
#include "framework/app/assets/custom/ParentFiles.h"
#include "framework/app/assets/custom/StringFiles.h"
#include "game/SceneNames.h"
#include "game/records/SceneQyr.h"
#include "game/records/StageQyr.h"
#include "game/strings/StringListQyr.h"
#include "game/strings/StringsTableQyr.h"
#include "game/scenes/story/StoryCast.h"
#include "game/story/StoryScript.h"
#include "game/scenes/story/StoryTexts.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/gfx/Align.h"
#include "platform/gfx/BitmapFont.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using platform::FileHandle;
using platform::FormatArg;
using tessaria6::scenes::StoryCast;
using tessaria6::scenes::StoryScript;
using tessaria6::scenes::StoryTexts;
using zoltra::app::assets::custom::ParentFiles;
using zoltra::app::assets::custom::StringFiles;
namespace layout = zoltra::app::assets;

// These tests follow names from one baked resource to the next: from a script step to a widget of
// a stage, from a widget to an atlas region or text key, and from a key to its message. The
// script, the string tables and the region names are read once and kept for the whole run, while
// stages and scene files are built anew at each call. Lookups return null for an absent name, so
// the tests can report which name is missing. No window is opened; fonts are used for measuring
// alone.
const fs::path BAKED = fs::path(testpaths::bakedDir());
const platform::Logger quiet{"story-content-test"};

// This only builds the path. Tests that need the file to be there ask exists() themselves.
FileHandle baked(std::string_view folder, std::string_view name) { return FileHandle(BAKED / folder / name); }

// The script is parsed on first use and kept in a function static, so references into its scenes
// stay valid through all the tests. The cast's names are handed to the parser along with the text.
const StoryScript& script() {
    static const StoryScript s = [] {
        tessaria6::StringListQyr list;
        StringFiles::loadStringList(baked("strings", "story.txt"), list);
        return StoryScript::parse(list.asLine(), "story.txt", StoryCast::names());
    }();
    return s;
}

// Each table is loaded at its first request. Map nodes do not move when others are added, so the
// returned reference, and the pointers text() takes from it, stay valid when further tables are
// loaded. The transparent comparator lets find() take the string_view without making a string.
const tessaria6::StringsTableQyr& table(std::string_view name) {
    static std::map<std::string, tessaria6::StringsTableQyr, std::less<>> tables;
    auto it = tables.find(name);
    if (it == tables.end()) {
        tessaria6::StringsTableQyr t;
        StringFiles::loadStringsTable(baked("strings", std::string(name) + ".txt"), t);
        it = tables.emplace(std::string(name), std::move(t)).first;
    }
    return it->second;
}

// Searches the entries in turn and gives null for an absent key, which some tests expect. The
// pointer leads into the cached table and is not to be freed.
const std::string* text(std::string_view tableName, std::string_view key) {
    for (const auto& [k, v] : table(tableName).entries())
        if (k == key) return &v;
    return nullptr;
}

// Region names of every baked atlas, as "theme/region".
const std::set<std::string>& regions() {
    static const std::set<std::string> names = [] {
        std::set<std::string> out;
        for (const auto& dir : fs::directory_iterator(BAKED / "images")) {
            const std::string theme = dir.path().filename().string();
            std::ifstream in(dir.path() / (theme + ".atlas"));
            std::string line;
            // The name runs from position 7 to the next space: in the storybg theme, a line
            // starting "region meadow " gives "storybg/meadow". With no further space the rest of
            // the line is taken, since substr() stops at the end.
            while (std::getline(in, line))
                if (line.rfind("region ", 0) == 0) out.insert(theme + "/" + line.substr(7, line.find(' ', 7) - 7));
        }
        return out;
    }();
    return names;
}

// Widgets are kept as their raw description text, and the tests search that text with patterns
// instead of building the widgets.
struct Stage {
    std::map<std::string, std::string> widgets;  // name -> description
    bool has(std::string_view name) const { return widgets.count(std::string(name)) > 0; }
    std::string image(std::string_view name) const {
        static const std::regex pattern("image: \"([^\"]+)\"");
        std::smatch m;
        // at() throws for an unknown widget, so callers assert has() first. A widget whose
        // description has no lower-case `image:` entry gives an empty string.
        const std::string& d = widgets.at(std::string(name));
        return std::regex_search(d, m, pattern) ? m[1].str() : "";
    }
};

// The file name includes its extension, as the scene files list it; sceneFile() below adds the
// extension itself.
Stage stage(const std::string& file) {
    const auto s = ParentFiles::build<tessaria6::StageQyr>(baked("stages", file), quiet);
    Stage out;
    for (const auto& [name, description] : s.getWidgets().entries) out.widgets[name] = description;
    return out;
}

// The stages keep the order of the scene's dependencies, which matters: the tests take the first
// and second by position.
struct StoryFiles {
    std::vector<std::string> stages;
    std::vector<std::string> sounds;
    std::string defaultStage;
};

StoryFiles sceneFile(const std::string& name) {
    const auto scene = ParentFiles::build<tessaria6::SceneQyr>(baked("scenes", name + ".json"), quiet);
    StoryFiles out;
    out.defaultStage = scene.getDefaultStage();
    for (const auto& entry : scene.getDependencies()) {
        const std::string kind(entry.kind->name());
        for (const auto& n : entry.names) {
            // Dependencies of other kinds are left out. A name is kept as listed, extension
            // included.
            if (kind == "STAGE") out.stages.push_back(n);
            if (kind == "SOUND") out.sounds.push_back(n);
        }
    }
    return out;
}

const StoryCast::Character* character(std::string_view name) {
    for (const auto& c : StoryCast::STORY_CAST)
        if (c.name == name) return &c;
    return nullptr;
}

const StoryCast::StatePicture* stateOf(const StoryCast::Character& c, StoryScript::CharacterStateType type) {
    // A step that names no state shows the normal one, so NONE is looked up as NORMAL. Null means
    // the character has no picture for the state.
    if (type == StoryScript::CharacterStateType::NONE) type = StoryScript::CharacterStateType::NORMAL;
    for (int i = 0; i < c.stateCount; ++i)
        if (c.states[static_cast<std::size_t>(i)].state == type) return &c.states[static_cast<std::size_t>(i)];
    return nullptr;
}

// fmt::runtime is needed because the pattern is not checked at compile time; a pattern that does
// not fit a single number throws when the test runs.
std::string sceneFileName(int story) { return fmt::format(fmt::runtime(tessaria6::SceneNames::STORY_FORMAT), story); }

TEST(StoryContent, TheScriptHasEveryStoryFromItsBackgroundToItsEndWithNoLineIgnored) {
    const StoryScript& s = script();
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(s.ignoredLines.empty()) << "first ignored line " << s.ignoredLines.front();
    EXPECT_TRUE(s.droppedLines.empty());
    // Comparing with an empty list, instead of calling empty(), makes a failure print the faults
    // themselves.
    EXPECT_EQ(s.faults, std::vector<std::string>{});
    ASSERT_EQ(s.scenes.size(), static_cast<std::size_t>(tessaria6::SceneNames::STORIES));
    for (int n = 1; n <= tessaria6::SceneNames::STORIES; ++n) {
        const StoryScript::Scene* scene = s.find(StoryScript::sceneName(n));
        ASSERT_NE(scene, nullptr) << n;
        // Three is the background, at least one step, and the end. Asserting it also guards
        // front() and back() below.
        ASSERT_GE(scene->operations.size(), 3u) << n;
        EXPECT_TRUE(std::holds_alternative<StoryScript::OpBg>(scene->operations.front())) << n;
        EXPECT_TRUE(std::holds_alternative<StoryScript::OpEnd>(scene->operations.back())) << n;
        // Writing i + 1 < size leaves out the last operation, the one place where an end belongs:
        // with three operations only 0 and 1 are looked at.
        for (std::size_t i = 0; i + 1 < scene->operations.size(); ++i)
            EXPECT_FALSE(std::holds_alternative<StoryScript::OpEnd>(scene->operations[i])) << "story " << n;
    }
}

TEST(StoryContent, EverythingAStoryNamesIsInItsSceneFile) {
    for (int n = 1; n <= tessaria6::SceneNames::STORIES; ++n) {
        SCOPED_TRACE("story " + std::to_string(n));
        const StoryFiles files = sceneFile(sceneFileName(n));
        // The first two stages are used by position, for the background and the alternate one. The
        // shared stage comes from the scene's default stage instead.
        ASSERT_GE(files.stages.size(), 3u);
        const Stage first = stage(files.stages[0]);
        const Stage second = stage(files.stages[1]);
        const Stage shared = stage(files.defaultStage);
        // These are assertions because image() below reads the background widget's description
        // with at(), which throws when it is absent.
        ASSERT_TRUE(first.has(StoryCast::BACKGROUND));
        ASSERT_TRUE(second.has(StoryCast::ALTERNATE_BACKGROUND));
        ASSERT_TRUE(shared.has(StoryCast::HIDDEN_BY_BACKGROUND));
        for (const auto& op : script().find(StoryScript::sceneName(n))->operations) {
            const int line = StoryScript::lineOf(op);
            SCOPED_TRACE("story.txt line " + std::to_string(line));
            if (const auto* bg = std::get_if<StoryScript::OpBg>(&op)) {
                // The word names the place the first stage shows, so a reader of the script knows it.
                if (bg->id != StoryScript::ALTERNATE_BACKGROUND) {
                    // A script that says "meadow" needs a first stage whose background widget
                    // shows "storybg/meadow". The alternate background's id is exempt, as it names
                    // no place.
                    EXPECT_EQ(first.image(StoryCast::BACKGROUND), "storybg/" + bg->id);
                }
            } else if (const auto* show = std::get_if<StoryScript::OpShow>(&op)) {
                // The step is followed through two tables: the script name gives the cast entry,
                // and the state gives the widget names of figure and portrait. Both must be in the
                // shared stage.
                const auto* c = character(show->name);
                ASSERT_NE(c, nullptr);
                const auto* state = stateOf(*c, show->stateType);
                ASSERT_NE(state, nullptr) << show->name << " has no state " << StoryScript::stateName(show->stateType);
                EXPECT_TRUE(shared.has(state->imageID)) << state->imageID;
                EXPECT_TRUE(shared.has(state->iconID)) << state->iconID;
            } else if (const auto* p = std::get_if<StoryScript::OpShowParticles>(&op)) {
                // Asserted, not expected, since the next line reads the same widget with at(). An
                // assertion that fails here ends the whole test, later stories included.
                ASSERT_TRUE(shared.has(p->partID)) << p->partID;
                EXPECT_THAT(shared.widgets.at(p->partID), ::testing::HasSubstr("SuperParticles"));
            } else if (const auto* h = std::get_if<StoryScript::OpHideParticles>(&op)) {
                // Hiding needs only a widget of that name; its kind is checked where the particles
                // are shown.
                EXPECT_TRUE(shared.has(h->partID)) << h->partID;
            } else if (const auto* sound = std::get_if<StoryScript::OpSound>(&op)) {
                std::string name = sound->soundID;
                // The script may write a sound with or without the prefix. It is added only when
                // missing, so both spellings lead to the same file.
                if (!name.starts_with(StoryScript::SOUND_PREFIX)) name = std::string(StoryScript::SOUND_PREFIX) + name;
                const std::string file = name + std::string(layout::SOUND_FOLDER.extension);
                // The sound must be listed by the scene as well as baked; either check alone would
                // let the other gap through.
                EXPECT_NE(std::find(files.sounds.begin(), files.sounds.end(), file), files.sounds.end()) << file;
                EXPECT_TRUE(baked("sounds", file).exists()) << file;
            } else if (const auto* say = std::get_if<StoryScript::OpSay>(&op)) {
                EXPECT_NE(character(say->name), nullptr);
            }
        }
    }
}

TEST(StoryContent, TheSharedStageHoldsEveryCharacterStatePortraitAndTheDialoguesSpeakers) {
    const Stage shared = stage(std::string(StoryCast::DEFAULT_STAGE) + ".json");
    // Sets are used so that a picture shared by several states counts once in the totals below.
    std::set<std::string> pictures, portraits;
    for (const auto& c : StoryCast::STORY_CAST) {
        // Each state its own portrait: the face in the speech box is the state's face.
        std::set<std::string> own;
        for (int i = 0; i < c.stateCount; ++i) {
            const auto& s = c.states[static_cast<std::size_t>(i)];
            pictures.insert(std::string(s.imageID));
            portraits.insert(std::string(s.iconID));
            own.insert(std::string(s.iconID));
        }
        // A repeated portrait makes the set smaller than the number of states. Only repeats within
        // one character are refused; two characters may share a face.
        EXPECT_EQ(own.size(), static_cast<std::size_t>(c.stateCount)) << c.name << " shows one face for two states";
    }
    // The totals are of distinct names, so a new state with its own picture means changing this
    // number, and the next one if its portrait is new too.
    EXPECT_EQ(pictures.size(), 32u);
    // Two voices speak with another's portrait: the dragon in its ice, Siniestra's phantom.
    EXPECT_EQ(portraits.size(), 30u);
    for (const std::string& w : pictures) EXPECT_TRUE(shared.has(w)) << w;
    for (const std::string& w : portraits) EXPECT_TRUE(shared.has(w)) << w;
    for (const auto& speaker : StoryTexts::DIALOGUE_CAST) EXPECT_TRUE(shared.has(speaker.portrait)) << speaker.portrait;
    for (std::string_view p : StoryTexts::DIALOGUE_PARTICLES) EXPECT_TRUE(shared.has(p)) << p;
    EXPECT_TRUE(shared.has(StoryTexts::HIT_PARTICLES));
    EXPECT_TRUE(shared.has(StoryTexts::DIALOGUE_SPECIAL_BACKGROUND));
    for (std::string_view w : {"imgBotBar", "imgTopBar", "lblName", "lblText", "lblClickToContinue", "imgTextBox",
                               "imgNameBox", "imgBlack", "btnSkip", "groupMisc", "imgClickToContinueTop",
                               "imgClickToContinueBot"})
        EXPECT_TRUE(shared.has(w)) << w;
    // Every picture a widget of the story's stages names is a region of a baked atlas.
    std::vector<std::string> stageFiles = {std::string(StoryCast::DEFAULT_STAGE) + ".json"};
    // The stages are collected from the scene files themselves, so a stage added to a story or
    // dialogue is checked without a change here. A file listed by several scenes is simply checked
    // again.
    for (int n = 1; n <= tessaria6::SceneNames::STORIES; ++n)
        for (const std::string& f : sceneFile(sceneFileName(n)).stages) stageFiles.push_back(f);
    for (std::string_view d : {tessaria6::SceneNames::DIALOGUE_1, tessaria6::SceneNames::DIALOGUE_2,
                               tessaria6::SceneNames::DIALOGUE_3})
        for (const std::string& f : sceneFile(std::string(d)).stages) stageFiles.push_back(f);
    // The pattern takes `image:` and also longer property names that end in `Image:`, and every
    // match in a description is followed, not just the first.
    static const std::regex picture("[Ii]mage: \"([^\"]+)\"");
    for (const std::string& f : stageFiles) {
        // The loop binds to a member of the temporary Stage, which keeps the whole Stage alive
        // until the loop ends. A function returning a reference into the temporary would not have
        // that effect before C++23.
        for (const auto& [name, description] : stage(f).widgets)
            for (std::sregex_iterator it(description.begin(), description.end(), picture), end; it != end; ++it)
                EXPECT_TRUE(regions().count((*it)[1].str())) << f << ": " << name << " names " << (*it)[1].str();
    }
}

TEST(StoryContent, TheDialoguesScenesHaveTheirBackgroundsAndSounds) {
    for (std::string_view d : {tessaria6::SceneNames::DIALOGUE_1, tessaria6::SceneNames::DIALOGUE_2,
                               tessaria6::SceneNames::DIALOGUE_3}) {
        const StoryFiles files = sceneFile(std::string(d));
        ASSERT_FALSE(files.stages.empty()) << d;
        EXPECT_TRUE(stage(files.stages[0]).has(StoryTexts::DIALOGUE_BACKGROUND)) << d;
        // Every dialogue scene must list all of these sounds, whichever lines it speaks. The names
        // are used as they stand, with no prefix added.
        for (std::string_view sound : StoryTexts::DIALOGUE_SOUNDS) {
            const std::string file = std::string(sound) + std::string(layout::SOUND_FOLDER.extension);
            EXPECT_NE(std::find(files.sounds.begin(), files.sounds.end(), file), files.sounds.end()) << d << " " << file;
            EXPECT_TRUE(baked("sounds", file).exists()) << file;
        }
    }
}

// A message of the game's messages: present, not empty, and its pattern fitting these arguments.
void expectMessage(std::string_view key, const std::vector<FormatArg>& args = {}) {
    const std::string* t = text("messages", key);
    // A failed assertion leaves only this helper, so the calling test goes on to its remaining
    // keys and reports them in the same run.
    ASSERT_NE(t, nullptr) << key;
    EXPECT_FALSE(t->empty()) << key;
    // An empty result from check() means the pattern fits; anything else is the complaint, which
    // the comparison prints.
    EXPECT_EQ(platform::CheckedFormat::check(*t, args), "") << key;
}

TEST(StoryContent, EveryKeyOfTheStoryScenesIsAFittingMessage) {
    for (const auto& c : StoryCast::STORY_CAST) expectMessage(c.nameID);
    using I = std::int64_t;
    expectMessage(StoryTexts::CHAPTER_NUMBER, {I{1}});
    expectMessage(StoryTexts::CHAPTER_FINAL);
    // The loop stops before the final chapter, which is shown by its own message, checked above,
    // and has no numbered title.
    for (int n = 1; n < StoryTexts::FINAL_CHAPTER; ++n)
        expectMessage(std::string(StoryTexts::CHAPTER_TITLE_PREFIX) + std::to_string(n));
    EXPECT_EQ(text("messages", std::string(StoryTexts::CHAPTER_TITLE_PREFIX) + "13"), nullptr);
    // Each key is paired with sample arguments of the number and type its pattern must take. The
    // values themselves do not matter, apart from being formattable.
    const std::vector<std::pair<std::string_view, std::vector<FormatArg>>> endings = {
        {StoryTexts::ENDING_CONGRATULATIONS, {}},       {StoryTexts::ENDING_CONGRATULATIONS_SUB, {}},
        {StoryTexts::ENDING_STATS_CAPTION, {}},         {StoryTexts::ENDING_NEXT, {}},
        {StoryTexts::ENDING_LEVELS, {I{3}, I{130}}},    {StoryTexts::ENDING_PLAYS, {I{1}}},
        {StoryTexts::ENDING_CHAINS, {I{1}}},            {StoryTexts::ENDING_SCALES, {I{1}}},
        {StoryTexts::ENDING_SCORE, {I{1}}},             {StoryTexts::ENDING_COINS, {I{1}}},
        {StoryTexts::ENDING_STARS, {I{1}, I{2}}},       {StoryTexts::ENDING_GOLDEN_BAGS, {I{1}}},
        {StoryTexts::ENDING_ACHIEVEMENTS, {std::string("A good start!"), I{4}, I{10}, I{40}}},
        {StoryTexts::ENDING_TAVERN_COINS, {I{1}}},      {StoryTexts::ENDING_KEYS, {I{1}, I{2}}},
        {StoryTexts::ENDING_USED_KEYS, {I{1}, I{2}}},   {StoryTexts::ENDING_RATING_LOW, {}},
        {StoryTexts::ENDING_RATING_MID, {}},            {StoryTexts::ENDING_RATING_ALL, {}},
        {StoryTexts::ENDING_ROYAL_INFO, {}},            {StoryTexts::ENDING_ROYAL_MODE, {}},
        {StoryTexts::ENDING_ROYAL_PIT, {}},             {StoryTexts::ENDING_LEVELS_LEFT, {I{3}, I{130}}},
    };
    // The count guards the table: a key dropped from it by mistake would otherwise go unchecked.
    EXPECT_EQ(endings.size(), 23u);
    for (const auto& [key, args] : endings) expectMessage(key, args);
    // A pattern with a conversion the arguments lack is told apart from one that fits.
    EXPECT_NE(platform::CheckedFormat::check(*text("messages", StoryTexts::ENDING_LEVELS), {I{3}}), "");
}

TEST(StoryContent, EveryDialogueLineAndSpeakerIsAMessage) {
    for (const auto& speaker : StoryTexts::DIALOGUE_CAST) expectMessage(speaker.nameID);
    int lines = 0;
    std::set<int> numbers;
    for (const auto& d : StoryTexts::DIALOGUES) {
        numbers.insert(d.number);
        std::istringstream speakers{std::string(d.speakers)};
        int speaker = 0, k = 0;
        while (speakers >> speaker) {
            ASSERT_GE(speaker, 1);
            ASSERT_LE(speaker, static_cast<int>(std::size(StoryTexts::DIALOGUE_CAST)));
            // The line number is raised inside the call, so numbering starts at 1 and k ends as
            // the number of lines.
            expectMessage(fmt::format(fmt::runtime(StoryTexts::DIALOGUE_LINE_FORMAT), d.number, ++k));
        }
        // No line past the dialogue's last.
        EXPECT_EQ(text("messages", fmt::format(fmt::runtime(StoryTexts::DIALOGUE_LINE_FORMAT), d.number, k + 1)), nullptr);
        lines += k;
    }
    EXPECT_EQ(lines, StoryTexts::DIALOGUE_LINES);
    // A set is used, so the 29 are distinct dialogue numbers. Number 17 is left out of the
    // sequence, and the next check keeps it so.
    EXPECT_EQ(numbers.size(), 29u);
    EXPECT_EQ(numbers.count(17), 0u);
    for (std::string_view event : {StoryTexts::SINIESTRA_PRESENTATION, StoryTexts::ZARYA_IS_HIT_BY_SINIESTRA,
                                   StoryTexts::CEDRIC_VANISHES, StoryTexts::SACRED_DRAGON_BREAKS_ICE,
                                   StoryTexts::FOOLISH_GIRL, StoryTexts::FAKE_PROTECTOR,
                                   StoryTexts::FINAL_MESSAGE_ADVENTURE})
        expectMessage(event);
}

TEST(StoryContent, EveryStageTextKeyOfTheStoryScenesIsThere) {
    // The story-so-far page shows its stage's texts as they stand.
    for (std::string_view k : {StoryTexts::STORY_SO_FAR_TITLE, StoryTexts::STORY_SO_FAR_TEXT,
                               StoryTexts::STORY_SO_FAR_PROMPT}) {
        // Stage texts live in a table of their own, separate from the messages, and are not
        // checked as patterns because no arguments go into them here.
        const std::string* t = text("stage-texts", k);
        ASSERT_NE(t, nullptr) << k;
        EXPECT_FALSE(t->empty()) << k;
    }
    std::vector<std::string> files = {"story.json", "chapter.json", "storysofar.json", "storylauncher.json",
                                      "ending.json", "ending2.json", "ending3.json", "ending4.json",
                                      "modeselection.json"};
    // A key runs on through letters, digits, underscores and dots. A full stop set directly after
    // a key would be taken as part of it and fail the lookup.
    static const std::regex key("\\$([A-Za-z0-9_.]+)");
    for (const std::string& f : files) {
        for (const auto& [name, description] : stage(f).widgets)
            for (std::sregex_iterator it(description.begin(), description.end(), key), end; it != end; ++it) {
                const std::string* t = text("stage-texts", (*it)[1].str());
                ASSERT_NE(t, nullptr) << f << ": " << name << " names $" << (*it)[1].str();
                EXPECT_FALSE(t->empty()) << (*it)[1].str();
            }
    }
}

// Every line a story or dialogue speaks or narrates, wrapped at the typewriter's width in the
// story font, has every glyph and takes at most three lines of the box.
TEST(StoryContent, EverySpokenLineFitsTheTextBoxInTheStoryFont) {
    // The font is loaded without a graphics backend, which is enough here as the text is measured
    // and never drawn.
    const auto font = platform::gfx::BitmapFont::loadDetached(
        baked(layout::BITMAP_FONT_FOLDER.folder, std::string(StoryCast::TEXT_FONT) + ".fnt"));
    constexpr int MAX_LINES = 3;
    auto check = [&](const std::string& where, const std::string& spoken) {
        // Glyphs are checked apart from the measuring, so a missing character is reported even
        // where the line's size is fine.
        EXPECT_TRUE(font->canDraw(spoken)) << where;
        platform::gfx::GlyphLayout wrapped;
        wrapped.setText(*font, spoken, platform::gfx::Color::WHITE, static_cast<float>(StoryCast::TEXT_WIDTH), platform::gfx::Align::left, true);
        EXPECT_LE(wrapped.lineCount(), MAX_LINES) << where << ": " << spoken;
        // Wrapping at the width does not by itself prove the fit; this catches a line that still
        // comes out wider than the box.
        EXPECT_LE(wrapped.width, static_cast<float>(StoryCast::TEXT_WIDTH)) << where;
    };
    // Counts the lines actually measured. Without it, an empty script or table would let the loops
    // pass with nothing checked.
    int measured = 0;
    for (const auto& scene : script().scenes)
        for (const auto& op : scene.operations) {
            const std::string where = "story.txt line " + std::to_string(StoryScript::lineOf(op));
            // The comma joins the check and the count into one statement under the `if`, so a step
            // of another kind is neither checked nor counted.
            if (const auto* say = std::get_if<StoryScript::OpSay>(&op)) check(where, say->text), ++measured;
            if (const auto* t = std::get_if<StoryScript::OpText>(&op)) check(where, t->text), ++measured;
        }
    for (const auto& [k, v] : table("messages").entries())
        if (k.rfind("dialogue.", 0) == 0 && k.rfind("dialogue.name.", 0) != 0) check(k, v), ++measured;
    // The dialogue lines alone do not suffice: the total must be higher, so lines from the script
    // have to be among those measured.
    EXPECT_GT(measured, StoryTexts::DIALOGUE_LINES);
}

} // namespace

namespace {

// Every name a speaker is shown under (the story cast's, the dialogue cast's and the script's
// aliases) fits the speaker's name label in its font.
TEST(StoryContent, EverySpeakersNameFitsTheNameLabel) {
    // The label's width and font are read from the stage, so the limit follows when the label
    // changes. The description is copied into a named string because the match results below point
    // into it, and the Stage is gone after this line.
    const std::string description = stage("story.json").widgets.at("lblName");
    std::smatch width, font;
    // Asserted, since the captured width and font name are used below and would be empty without a
    // match.
    ASSERT_TRUE(std::regex_search(description, width, std::regex("width: ([0-9]+)")));
    ASSERT_TRUE(std::regex_search(description, font, std::regex("font: ([A-Za-z0-9-]+)")));
    const auto face = platform::gfx::BitmapFont::loadDetached(baked(layout::BITMAP_FONT_FOLDER.folder, font[1].str() + ".fnt"));
    const float room = std::stof(width[1].str());
    int measured = 0;
    auto check = [&](const std::string& where, const std::string& name) {
        platform::gfx::GlyphLayout line;
        // With wrapping off the name stays on one line whatever its length, so the measured width
        // is that of the whole name. The 0 sets no limit.
        line.setText(*face, name, platform::gfx::Color::WHITE, 0, platform::gfx::Align::left, false);
        EXPECT_LE(line.width, room) << where << ": " << name;
        ++measured;
    };
    // Both casts' names are picked by key prefix, so a name added to the messages is measured
    // without being listed here.
    for (const auto& [k, v] : table("messages").entries())
        if (k.rfind("dialogue.name.", 0) == 0 || k.rfind("story.name.", 0) == 0) check(k, v);
    for (const auto& scene : script().scenes)
        for (const auto& op : scene.operations)
            if (const auto* say = std::get_if<StoryScript::OpSay>(&op); say && !say->nameAlias.empty())
                check("story.txt line " + std::to_string(say->line), say->nameAlias);
    // As with the spoken lines, a least number of names keeps the test from passing when a prefix
    // no longer matches anything.
    EXPECT_GE(measured, 26);
}

} // namespace
