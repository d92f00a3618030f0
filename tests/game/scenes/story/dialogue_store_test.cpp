// The dialogue scene's built-in dialogues: how many, who speaks, which lines carry particles,
// where they play and which are never recorded.

#include "game/scenes/story/DialogueStore.h"
#include "game/scenes/story/StoryTexts.h"
#include "platform/core/Error.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using tessaria6::scenes::DialogueStore;
using tessaria6::scenes::StoryTexts;

namespace {

const std::string& particlesOf(const DialogueStore& store, int dialogue, int line) {
    return store.find(dialogue)->at(static_cast<std::size_t>(line - 1)).particlesActorName;
}

// Cast numbers start at 1 too: speaker(3) reads entry 2 of the cast.
std::string speaker(int cast) { return std::string(StoryTexts::DIALOGUE_CAST[cast - 1].nameID); }

TEST(DialogueStore, HoldsTwentyNineDialoguesOf242LinesEachKeyOnce) {
    const DialogueStore store;
    EXPECT_EQ(store.all().size(), 29u);
    // The numbers run from 1 to 30 with 17 left out, which makes the 29.
    EXPECT_EQ(store.find(17), nullptr);
    EXPECT_EQ(store.find(0), nullptr);
    EXPECT_EQ(store.find(31), nullptr);
    std::set<std::string> keys;
    std::size_t lines = 0;
    for (const auto& [key, dialogue] : store.all()) {
        for (const auto& line : dialogue) {
            // The set spans all dialogues, so a message key used in two different dialogues fails
            // as well as one repeated within a dialogue.
            EXPECT_TRUE(keys.insert(line.message).second) << line.message;
            EXPECT_FLOAT_EQ(line.clickDelay, 2.5f);
        }
        lines += dialogue.size();
    }
    EXPECT_EQ(lines, 242u);
    // Dialogue 1: Maren, Zarya, then Bram.
    const auto* first = store.find(1);
    // Stops the test here, because the lines below read through the pointer.
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->size(), 3u);
    EXPECT_EQ(first->at(0).charName, speaker(3));
    EXPECT_EQ(first->at(1).charName, speaker(1));
    EXPECT_EQ(first->at(2).charName, speaker(4));
    EXPECT_EQ(first->at(1).message, "dialogue.1.2");
    // The two ending dialogues are kept under the first two dialogue scene names.
    EXPECT_EQ(DialogueStore::keyOf(29), "dialogue1");
    EXPECT_EQ(DialogueStore::keyOf(30), "dialogue2");
    EXPECT_EQ(DialogueStore::keyOf(12), "dialogue.12");
    EXPECT_EQ(store.find(29)->size(), 19u);
    EXPECT_EQ(store.find(30)->size(), 5u);
}

TEST(DialogueStore, ParticlesFollowTheSpeakersWithTheirExceptions) {
    const DialogueStore store;
    const auto& P = StoryTexts::DIALOGUE_PARTICLES;
    struct Case {
        int dialogue, line;
        std::string_view particles;
    };
    const Case cases[] = {
        {2, 2, StoryTexts::NO_PARTICLES}, // Cedric, excluded
        {2, 4, StoryTexts::NO_PARTICLES}, // Siniestra, excluded
        {2, 6, StoryTexts::NO_PARTICLES},
        {2, 7, StoryTexts::NO_PARTICLES},
        {2, 13, P[0]},                    // Siniestra
        {2, 11, P[0]},                    // Cedric
        {2, 1, StoryTexts::NO_PARTICLES}, // Morvath
        {3, 1, P[1]},                     // the voice in the ice
        {29, 9, P[2]},                    // the dragon
        {29, 1, StoryTexts::NO_PARTICLES},// Cedric vanishing
        {11, 6, P[3]},                    // Vask
        {11, 2, StoryTexts::NO_PARTICLES},
        {11, 16, StoryTexts::NO_PARTICLES},
        {12, 1, StoryTexts::NO_PARTICLES},
        {12, 5, StoryTexts::NO_PARTICLES},
        {13, 1, P[3]},
        {16, 10, P[4]},                   // the blow
        {16, 1, P[0]},
        {1, 1, StoryTexts::NO_PARTICLES},
    };
    for (const Case& c : cases)
        EXPECT_EQ(particlesOf(store, c.dialogue, c.line), c.particles) << c.dialogue << "." << c.line;
}

TEST(DialogueStore, MorvathsDialoguesPlayInHisHallAndTheEndingsAreNeverRecorded) {
    const DialogueStore store;
    for (int n = 1; n <= 30; ++n) {
        // There is no dialogue 17; asking about its location is still allowed and answers false,
        // as checked after the loop.
        if (n == 17) continue;
        EXPECT_EQ(store.isInSpecialLocation(n), n == 2 || n == 19 || n == 30) << n;
        EXPECT_EQ(store.isAlwaysAvailable(n), n == 29 || n == 30) << n;
    }
    EXPECT_FALSE(store.isInSpecialLocation(17));
}

TEST(DialogueStore, ADialogueNeedsANameAndAMessagePerLine) {
    DialogueStore store;
    // One string is a name without its message. Strings are taken in pairs, so the four below make
    // two lines.
    EXPECT_THROW(store.newDialogue(5, {"dialogue.name.zarya"}), platform::Error);
    store.newDialogue(5, {"dialogue.name.zarya", "x.1", "dialogue.name.vask", "x.2"});
    // Exactly 2 means that the new lines stand alone under number 5, with none kept from before.
    ASSERT_EQ(store.find(5)->size(), 2u);
    EXPECT_EQ(store.find(5)->at(1).message, "x.2");
}

} // namespace
