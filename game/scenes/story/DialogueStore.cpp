/*
 * Builds the scripted conversations once, in the constructor, and answers queries on them by
 * number. defineDialogs turns a table of speaker numbers into name and message keys, newDialogue
 * pairs those keys into lines stored under keyOf, and the particle passes then go over the stored
 * lines. These passes overwrite one another, so they run after the dialogues are stored and in a
 * fixed order. Names and texts are held as message keys; nothing here looks them up.
 */
#include "game/scenes/story/DialogueStore.h"

#include "game/SceneNames.h"
#include "game/scenes/story/StoryTexts.h"
#include "platform/core/Error.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>

namespace tessaria6::scenes {

namespace {

std::string lineKey(int dialogue, int line) {
    return fmt::format(fmt::runtime(StoryTexts::DIALOGUE_LINE_FORMAT), dialogue, line);
}

// Cast numbers count from 1, so cast 1 reads entry 0. A number outside the table is not caught
// here.
std::string_view speakerName(int cast) { return StoryTexts::DIALOGUE_CAST[cast - 1].nameID; }

} // namespace

// The shorter constructors hand on to the longest one, adding no particles and then the default
// delay, so the fields are set in one place.
DialogueStore::MultiCharacterDialog::MultiCharacterDialog(std::string name, std::string text)
    : MultiCharacterDialog(std::move(name), std::move(text), std::string(StoryTexts::NO_PARTICLES)) {}
DialogueStore::MultiCharacterDialog::MultiCharacterDialog(std::string name, std::string text, std::string particles)
    : MultiCharacterDialog(std::move(name), std::move(text), std::move(particles), clickToContinueDelay) {}
DialogueStore::MultiCharacterDialog::MultiCharacterDialog(std::string name, std::string text, std::string particles,
                                                          float delay)
    : charName(std::move(name)), message(std::move(text)), particlesActorName(std::move(particles)), clickDelay(delay) {}

DialogueStore::DialogueStore() { defineDialogs(); }

std::string DialogueStore::keyOf(int number) {
    if (number == ENDING_CIDI) return std::string(SceneNames::DIALOGUE_1);
    if (number == ENDING_CIDI_COLOSSEUM) return std::string(SceneNames::DIALOGUE_2);
    return fmt::format(fmt::runtime(StoryTexts::DIALOGUE_KEY_FORMAT), number);
}

const DialogueStore::Dialogue* DialogueStore::find(int number) const {
    const auto found = multiCharacterScenes.find(keyOf(number));
    return found == multiCharacterScenes.end() ? nullptr : &found->second;
}

// A number with no dialogue answers false; one line by cast member 8 is enough for true.
bool DialogueStore::isInSpecialLocation(int number) const {
    const Dialogue* dialogue = find(number);
    const std::string_view morvath = speakerName(8);
    return dialogue && std::any_of(dialogue->begin(), dialogue->end(),
                                   [&](const MultiCharacterDialog& line) { return line.charName == morvath; });
}

bool DialogueStore::isAlwaysAvailable(int number) const {
    return std::find(alwaysAvailableDialogue.begin(), alwaysAvailableDialogue.end(), number) !=
           alwaysAvailableDialogue.end();
}

// Keys alternate name and message, so four keys make two lines, each with no particles and the
// default delay. A number already stored has its lines replaced: particles given to the old lines
// are lost, and references to those lines dangle.
void DialogueStore::newDialogue(int number, const std::vector<std::string>& keys) {
    if (keys.size() % 2 != 0)
        throw platform::Error("dialogue " + std::to_string(number), "a dialogue needs a name and a message for each line");
    Dialogue lines;
    for (std::size_t i = 0; i + 1 < keys.size(); i += 2) lines.emplace_back(keys[i], keys[i + 1]);
    multiCharacterScenes[keyOf(number)] = std::move(lines);
}

void DialogueStore::addParticlesByCharName(std::string_view nameKey, std::string_view particles) {
    for (auto& [key, lines] : multiCharacterScenes)
        for (MultiCharacterDialog& line : lines)
            if (line.charName == nameKey) line.particlesActorName = std::string(particles);
}

void DialogueStore::addParticlesByText(std::string_view messageKey, std::string_view particles) {
    for (auto& [key, lines] : multiCharacterScenes)
        for (MultiCharacterDialog& line : lines)
            if (line.message == messageKey) line.particlesActorName = std::string(particles);
}

void DialogueStore::excludeParticlesByText(std::string_view messageKey) {
    addParticlesByText(messageKey, StoryTexts::NO_PARTICLES);
}

void DialogueStore::defineDialogs() {
    multiCharacterScenes.clear();
    for (const StoryTexts::Dialogue& d : StoryTexts::DIALOGUES) {
        std::vector<std::string> keys;
        std::istringstream speakers{std::string(d.speakers)};
        int line = 0;
        // Each number read is one line: "3 1 3" would give three lines with message numbers 1, 2
        // and 3. Reading stops at the end of the text or at the first token that is not a number.
        for (int cast = 0; speakers >> cast;) {
            keys.emplace_back(speakerName(cast));
            keys.push_back(lineKey(d.number, ++line));
        }
        newDialogue(d.number, keys);
    }
    alwaysAvailableDialogue = {ENDING_CIDI, ENDING_CIDI_COLOSSEUM};

    const auto& P = StoryTexts::DIALOGUE_PARTICLES;
    // Speaker rules for cast 10 and 7 come before the text rules that clear single lines again. In
    // the other order the speaker rule would put the particles back.
    addParticlesByCharName(speakerName(10), P[0]);
    addParticlesByCharName(speakerName(7), P[0]);
    excludeParticlesByText(StoryTexts::CEDRIC_VANISHES);
    for (int line : {2, 4, 6, 7}) excludeParticlesByText(lineKey(2, line));
    addParticlesByCharName(speakerName(15), P[1]);
    addParticlesByCharName(speakerName(14), P[2]);
    addParticlesByCharName(speakerName(5), P[3]);
    addParticlesByText(StoryTexts::ZARYA_IS_HIT_BY_SINIESTRA, P[4]);
    for (int line : {2, 4, 8, 10, 12, 14, 16}) excludeParticlesByText(lineKey(11, line));
    for (int line : {1, 3, 5}) excludeParticlesByText(lineKey(12, line));
}

} // namespace tessaria6::scenes
