/*
 * Feeds short scripts to StoryScript::parse and checks the scenes, operations and line lists it
 * returns. Parsing does not stop at a bad line: a fault is noted in the script and in the scene it
 * stands in, unknown lines and lines before any scene are listed by number, and reading goes on.
 * shippingFault is the strict check on top, turning the first of these findings, or a missing
 * scene, into one message. Operations carry their line number as first field, so the expected
 * values depend on where a line stands in the text.
 */
#include "game/story/StoryScript.h"
#include "platform/core/Error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tessaria6::scenes::StoryScript;
using CharacterState = StoryScript::CharacterStateType;
using Position = StoryScript::CharacterPosition;
using S = StoryScript;

namespace {

// The parser knows characters only from this list. A line that opens with one of these names can
// be speech without the say keyword; other names cannot.
const std::vector<std::string> CAST = {"Zarya", "Maren", "Cedric"};

// The operations of one line read inside a scene opened on line 1.
std::vector<S::Operation> opsOf(const std::string& line) {
    const StoryScript script = StoryScript::parse("scene story-1\n" + line + "\n", "story.txt", CAST);
    EXPECT_EQ(script.scenes.size(), 1u);
    return script.scenes.at(0).operations;
}

struct Case {
    std::string line;
    S::Operation op;
};

TEST(StoryScript, EachLineBuildsItsOperationWithItsFields) {
    // Words that are understood fill their field and the rest keep a default. For show, a second
    // word is tried as state and as position, so "Happy" in upper case matches neither; with five
    // words everything after the name is dropped. For move, no target gives 0, 0, a position word
    // gives its x with y 100, and an unknown word gives 100, 100. A speech runs to the last double
    // quote, so quotes inside it are kept, and an alias may hold spaces.
    const std::vector<Case> cases = {
        {"bg meadow", S::OpBg{2, "meadow"}},
        {"bg alt", S::OpBg{2, "alt"}},
        // Glued to its argument, a keyword still reads.
        {"bgmeadow", S::OpBg{2, "meadow"}},
        {"delay250", S::OpDelay{2, 250}},
        {"delay -40", S::OpDelay{2, -40}},
        {"delay +40", S::OpDelay{2, 40}},
        // The particle and hide-text keywords are tried before show and hide.
        {"show_particles partSparks 300 -20", S::OpShowParticles{2, "partSparks", 300, -20}},
        {"hide_particles partSparks", S::OpHideParticles{2, "partSparks"}},
        {"hide_text", S::OpHideText{2}},
        {"hide Zarya", S::OpHide{2, "Zarya"}},
        // show with 1 to 5 words.
        {"show Zarya", S::OpShow{2, "Zarya", CharacterState::NONE, Position::NONE, 0}},
        {"show Zarya left", S::OpShow{2, "Zarya", CharacterState::NONE, Position::LEFT, 0}},
        {"show Zarya happy", S::OpShow{2, "Zarya", CharacterState::HAPPY, Position::NONE, 0}},
        {"show Zarya Happy", S::OpShow{2, "Zarya", CharacterState::NONE, Position::NONE, 0}},
        {"show Zarya sad right", S::OpShow{2, "Zarya", CharacterState::SAD, Position::RIGHT, 0}},
        {"show Cedric shadow center -35", S::OpShow{2, "Cedric", CharacterState::SHADOW, Position::CENTER, -35}},
        {"show Zarya sad right 10 extra", S::OpShow{2, "Zarya", CharacterState::NONE, Position::NONE, 0}},
        {"show \t Zarya   hurt2\tleft ", S::OpShow{2, "Zarya", CharacterState::HURT2, Position::LEFT, 0}},
        // move with 1 to 3 words.
        {"move Zarya", S::OpMove{2, "Zarya", 0, 0}},
        {"move Zarya right", S::OpMove{2, "Zarya", 1600, 100}},
        {"move Zarya nowhere", S::OpMove{2, "Zarya", 100, 100}},
        {"move Zarya 640 80", S::OpMove{2, "Zarya", 640, 80}},
        {"clear", S::OpClear{2}},
        {"sound thunder", S::OpSound{2, "thunder"}},
        {"sound", S::OpSound{2, ""}},
        {"shake Zarya", S::OpShake{2, "Zarya"}},
        {"shake screen", S::OpShake{2, "screen"}},
        {"flip Maren", S::OpFlip{2, "Maren"}},
        {"end", S::OpEnd{2}},
        {"text \"The meadow was quiet.\"", S::OpText{2, "The meadow was quiet."}},
        {"text \"\"", S::OpText{2, ""}},
        // say with and without alias, with and without keyword.
        {"say Zarya \"Hello.\"", S::OpSay{2, "Zarya", "Hello.", ""}},
        {"say Cedric@A voice \"Hush.\"", S::OpSay{2, "Cedric", "Hush.", "A voice"}},
        {"Zarya \"I will \"go\" now.\"", S::OpSay{2, "Zarya", "I will \"go\" now.", ""}},
        {"Maren@Grandmother  \"Come here.\"", S::OpSay{2, "Maren", "Come here.", "Grandmother"}},
        {"  Cedric \"Stay close.\"  ", S::OpSay{2, "Cedric", "Stay close.", ""}},
    };
    for (const Case& c : cases) {
        const std::vector<S::Operation> ops = opsOf(c.line);
        ASSERT_EQ(ops.size(), 1u) << c.line;
        // Operations are compared whole, line number included. The index printed on failure is the
        // position of the built type in the variant.
        EXPECT_TRUE(ops[0] == c.op) << c.line << " built operation " << ops[0].index();
    }
}

// An unknown line is skipped but its number is kept, while blank lines and comments leave no
// trace. Keywords and names are case-sensitive, so "Show" and "zarya" are unknown. An unknown name
// is a fault only after a keyword, as in "say Bram"; alone at the start of a line it merely makes
// the line unknown.
TEST(StoryScript, LinesThatAreNoOperationAddNothing) {
    struct Ignored {
        std::string line;
        bool reported;  // ignored as an unknown line, not a blank or comment
    };
    for (const Ignored& c : {Ignored{"", false}, Ignored{"   \t ", false}, Ignored{"# show Zarya", false},
                             Ignored{"   #comment", false}, Ignored{"Nobody \"speaks.\"", true},
                             Ignored{"zarya \"lower case is nobody.\"", true}, Ignored{"Show Zarya", true}}) {
        const StoryScript script = StoryScript::parse("scene story-1\n" + c.line + "\n", "story.txt", CAST);
        EXPECT_TRUE(script.scenes.at(0).operations.empty()) << c.line;
        EXPECT_EQ(script.ignoredLines, c.reported ? std::vector<int>{2} : std::vector<int>{}) << c.line;
    }
}

TEST(StoryScript, LinesBeforeTheFirstSceneAreDroppedAndASceneOfTheSameNameIsReplaced) {
    const StoryScript script = StoryScript::parse(
        "bg early\nZarya \"Too soon.\"\nscene story-1\nbg first\nscene story-2\nend\nscene story-1\nbg second\n"
        "text \"again\"",
        "story.txt", CAST);
    EXPECT_EQ(script.droppedLines, (std::vector<int>{1, 2}));
    ASSERT_EQ(script.scenes.size(), 2u);
    const S::Scene* one = script.find("story-1");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->line, 7);
    ASSERT_EQ(one->operations.size(), 2u);
    EXPECT_TRUE(one->operations[0] == S::Operation(S::OpBg{8, "second"}));
    EXPECT_TRUE(one->operations[1] == S::Operation(S::OpText{9, "again"}));
    EXPECT_EQ(script.scenes[0].name, "story-1");
    EXPECT_EQ(script.scenes[1].name, "story-2");
    EXPECT_EQ(StoryScript::sceneName(21), "story-21");
}

TEST(StoryScript, CarriageReturnsAndAMissingLastLineEndReadAsLines) {
    const StoryScript script = StoryScript::parse("scene story-3\r\nbg a\r\nend", "story.txt", CAST);
    ASSERT_EQ(script.scenes.at(0).operations.size(), 2u);
    EXPECT_TRUE(script.scenes[0].operations[1] == S::Operation(S::OpEnd{3}));
}

TEST(StoryScript, ALineThePlayerCouldNotPlayIsAFaultNamingFileLineAndCause) {
    struct Bad {
        std::string line, cause;
    };
    // A number may carry one sign, so "+40" reads but "+-3" does not, and 99999999999 is refused
    // because it exceeds a 32-bit int. The cause quotes the offending word, which is empty when
    // the word is missing.
    const std::vector<Bad> cases = {
        {"delay soon", "\"soon\" is not a whole number"},
        {"delay", "\"\" is not a whole number"},
        {"delay 2.5", "\"2.5\" is not a whole number"},
        {"delay +-3", "\"+-3\" is not a whole number"},
        {"delay 99999999999", "\"99999999999\" is not a whole number"},
        {"move Zarya 10 up", "\"up\" is not a whole number"},
        {"show Zarya sad left far", "\"far\" is not a whole number"},
        {"show_particles partSparks 300 y", "\"y\" is not a whole number"},
        {"show_particles partSparks 300", "a show_particles line needs a particle name, an x and a y"},
        {"say Zarya Hello.\"", "a speech needs white space and a double quote between the speaker and the text"},
        {"Zarya said hello", "a speech needs white space and a double quote between the speaker and the text"},
        {"Zarya@ \"Hello.\"", "a speaker's alias sign has no alias after it"},
        {"say Zarya \"", "a speech has no closing double quote"},
        {"text \"", "a narration needs its text between two double quotes"},
        {"text", "a narration needs its text between two double quotes"},
        {"show", "a show line names no character"},
        {"show Bram happy", "a show line names \"Bram\", who is no character"},
        {"hide", "a hide line names no character"},
        {"move Bram 1 2", "a move line names \"Bram\", who is no character"},
        {"flip", "a flip line names no character"},
        {"say Bram \"Ale!\"", "a say line names \"Bram\", who is no character"},
    };
    for (const Bad& c : cases) {
        const StoryScript script = StoryScript::parse("# story\nscene story-1\n" + c.line + "\n", "story.txt", CAST);
        EXPECT_EQ(script.faults, std::vector<std::string>{"story.txt:3: " + c.cause}) << c.line;
        // The broken scene stays in the list with its fault, so it can be told apart from a scene
        // that does not exist.
        ASSERT_EQ(script.scenes.size(), 1u) << c.line;
        EXPECT_EQ(script.scenes[0].fault, "story.txt:3: " + c.cause) << c.line;
        EXPECT_TRUE(script.scenes[0].isBroken()) << c.line;
    }
}

// One speech without its opening quote costs its own story: the stories around it read whole,
// the broken one keeps its first fault, and a fault before any scene breaks none.
TEST(StoryScript, AFaultBreaksOnlyTheSceneItStandsIn) {
    // The numbers beside the pieces are the script's line numbers, which the expected faults below
    // rely on. Adding a line here shifts them.
    const std::string text = "delay soon\n"                                 // 1: before any scene
                             "scene story-1\nbg a\nZarya \"Hello.\"\nend\n"  // 2-5
                             "scene story-2\nbg b\n"                         // 6-7
                             "Maren Zarya, child. You set the first scale back.\"\n" // 8
                             "show Bram happy\nend\n"                         // 9-10
                             "scene story-3\nbg c\ntext \"Snow.\"\nend\n";   // 11-14
    const StoryScript script = StoryScript::parse(text, "story.txt", CAST);
    ASSERT_EQ(script.scenes.size(), 3u);
    const std::string speech = "story.txt:8: a speech needs white space and a double quote between the speaker and the text";
    EXPECT_EQ(script.faults, (std::vector<std::string>{"story.txt:1: \"soon\" is not a whole number", speech,
                                                       "story.txt:9: a show line names \"Bram\", who is no character"}));
    EXPECT_EQ(script.find("story-2")->fault, speech);
    for (const std::string_view whole : {"story-1", "story-3"}) {
        const S::Scene* scene = script.find(whole);
        ASSERT_NE(scene, nullptr) << whole;
        EXPECT_FALSE(scene->isBroken()) << whole;
        // The three operations are the background, the speech or narration, and the end. Nothing
        // of the broken scene between them has leaked in.
        ASSERT_EQ(scene->operations.size(), 3u) << whole;
        EXPECT_TRUE(std::holds_alternative<S::OpEnd>(scene->operations.back())) << whole;
    }
    // A scene written again under the same name replaces the broken one, fault and all.
    const StoryScript again = StoryScript::parse(text + "scene story-2\nbg d\nend\n", "story.txt", CAST);
    EXPECT_FALSE(again.find("story-2")->isBroken());
    EXPECT_EQ(again.faults.size(), 3u);
}

TEST(StoryScript, StateAndPositionWordsAreTheLowerCaseNames) {
    EXPECT_EQ(StoryScript::parseCharacterStateType("hurt3"), CharacterState::HURT3);
    EXPECT_EQ(StoryScript::parseCharacterStateType("shadow"), CharacterState::SHADOW);
    // NONE is both the value of the word "none" and the answer to an unknown word, so a caller
    // cannot tell the two apart by the result.
    EXPECT_EQ(StoryScript::parseCharacterStateType("none"), CharacterState::NONE);
    EXPECT_EQ(StoryScript::parseCharacterStateType("NORMAL"), CharacterState::NONE);
    EXPECT_EQ(StoryScript::parseCharacterPosition("center"), Position::CENTER);
    EXPECT_EQ(StoryScript::parseCharacterPosition("centre"), Position::NONE);
    EXPECT_EQ(StoryScript::getX(Position::LEFT), 300);
    EXPECT_EQ(StoryScript::getX(Position::CENTER), 900);
    EXPECT_EQ(StoryScript::getX(Position::RIGHT), 1600);
    // NONE has an x of its own, 100. That is where "move Zarya nowhere" gets its 100 from.
    EXPECT_EQ(StoryScript::getX(Position::NONE), 100);
    EXPECT_EQ(StoryScript::stateName(CharacterState::SMIRK), "smirk");
}

// Keywords are tried in the order of TOKENS and need no space after them, so an earlier one that
// begins a later one would hide it. With show tried before show_particles, a particle line would
// be read as show with the rest as its argument.
TEST(StoryScript, NoKeywordBeginsWithAKeywordTriedBeforeIt) {
    const auto& tokens = StoryScript::TOKENS;
    for (std::size_t i = 0; i < std::size(tokens); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(tokens[i].starts_with(tokens[j])) << tokens[i] << " after " << tokens[j];
}

// What keeps a script from shipping, as the data check refuses it: the first line the player
// cannot play, a line that belongs to no scene, or a story without its scene. A whole script of
// two stories ships; each case spoils it one way.
TEST(StoryScript, AScriptShipsOnlyWithEveryStorysSceneAndEveryLineInAScene) {
    const std::string whole = "# two stories\nscene story-1\nbg meadow\nZarya \"One.\"\nend\n\nscene story-2\nbg alt\nend\n";
    struct Shipping {
        std::string name;
        std::string text;
        std::string fault; // empty: it ships
    };
    const std::vector<Shipping> cases = {
        {"whole", whole, ""},
        {"a mistyped scene line", "scene story-1\nbg meadow\nend\nscen story-2\nbg alt\nend\n",
         "story.txt:4: the line belongs to no scene: it is no keyword, comment or speech of a character"},
        {"a line before the first scene", "bg early\n" + whole, "story.txt:1: the line belongs to no scene: it comes before the first scene"},
        {"a line after its scene's end", "scene story-1\nbg meadow\nend\ntext \"Never.\"\nscene story-2\nend\n",
         "story.txt:4: the line belongs to no scene: it follows the end of the scene 'story-1'"},
        {"a scene opened twice", whole + "scene story-1\nbg again\nend\n",
         "story.txt:10: the scene is opened again, so the lines of its first opening belong to no scene"},
        {"a story without its scene", "scene story-1\nbg meadow\nend\n", "story.txt: there is no scene 'story-2'"},
        {"a broken line", "scene story-1\nbg meadow\nMaren no quote\"\nend\nscene story-2\nend\n",
         "story.txt:3: a speech needs white space and a double quote between the speaker and the text"},
    };
    for (const Shipping& c : cases) {
        const StoryScript script = StoryScript::parse(c.text, "story.txt", CAST);
        // The 2 is the number of stories expected, so scenes story-1 and story-2 must both exist.
        const std::optional<std::string> fault = script.shippingFault("story.txt", 2);
        // No fault is turned into an empty text, which is how the cases say that the script ships.
        EXPECT_EQ(fault.value_or(""), c.fault) << c.name;
    }
}

} // namespace
