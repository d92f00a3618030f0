#pragma once
// The built-in dialogues of the dialogue scene: 29 numbered dialogues (there is no 17), each a
// list of lines spoken by the dialogue cast, with the particles started with a speaker's
// portrait. Line k of dialogue n has the message key "dialogue.n.k"; dialogues 29 and 30 are
// kept under the first two dialogue scene names, the others under "dialogue.n".
//
// Built from StoryTexts::DIALOGUES; no GL.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaria6::scenes {

class DialogueStore {
public:
    static constexpr int ENDING_CIDI = 29;
    static constexpr int ENDING_CIDI_COLOSSEUM = 30;
    static constexpr float clickToContinueDelay = 2.5f;

    struct MultiCharacterDialog {
        MultiCharacterDialog(std::string name, std::string text);
        MultiCharacterDialog(std::string name, std::string text, std::string particles);
        MultiCharacterDialog(std::string name, std::string text, std::string particles, float delay);
        std::string charName;
        std::string message;
        std::string particlesActorName;
        float clickDelay;
    };
    using Dialogue = std::vector<MultiCharacterDialog>;

    DialogueStore();

    // The dialogue's key: the scene names for 29 and 30, else "dialogue.n".
    static std::string keyOf(int number);
    // The lines of a dialogue, or none.
    const Dialogue* find(int number) const;
    // A dialogue has a line of Morvath, whose hall it then plays in.
    bool isInSpecialLocation(int number) const;
    // Never recorded as seen.
    bool isAlwaysAvailable(int number) const;
    const std::map<std::string, Dialogue, std::less<>>& all() const { return multiCharacterScenes; }

    void newDialogue(int number, const std::vector<std::string>& nameAndMessageKeys);
    void addParticlesByCharName(std::string_view nameKey, std::string_view particles);
    void addParticlesByText(std::string_view messageKey, std::string_view particles);
    void excludeParticlesByText(std::string_view messageKey);

private:
    void defineDialogs();

    std::map<std::string, Dialogue, std::less<>> multiCharacterScenes;
    std::vector<int> alwaysAvailableDialogue;
};

} // namespace tessaria6::scenes
