#pragma once
// The story script: every interlude of the game written in one text, read into named scenes of
// operations. Reading is a pure function of the text, the file name it came from (for errors) and
// the names of the characters a speech line may begin with; the story player runs the result.
//
// A line is trimmed (codes up to a space removed at both ends); an empty line or one that starts
// with the comment prefix adds nothing. Keywords are matched by prefix in the order of `TOKENS`,
// the first that the line begins with winning, and no separator is needed after a keyword. A line
// with no keyword whose first word (before the alias sign, when it has one) is a character's name
// is a speech line. Any other line is ignored, and so is an operation before the first scene line;
// both are reported in the result so that a checker can insist there are none.
//
// What the player cannot play is a fault "<file>:<line>: <cause>": a word that should be a number
// and is not, a show-particles line under three words, a say line without its separator or with
// an alias sign but no alias, a narration shorter than its two quotes, and a show, hide, move,
// flip or say line naming no character of the table. A fault costs the scene it stands in only:
// that scene keeps its first fault and is not to be played, and the other scenes read as usual.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tessaria6::scenes {

struct StoryScript {
    // --- spellings: the script and the resources agree on these ---------------------------------
    static constexpr std::string_view TOKEN_SCENE = "scene";
    static constexpr std::string_view TOKEN_BG = "bg";
    static constexpr std::string_view TOKEN_SHOW = "show";
    static constexpr std::string_view TOKEN_HIDE = "hide";
    static constexpr std::string_view TOKEN_HIDE_TEXT = "hide_text";
    static constexpr std::string_view TOKEN_CLEAR = "clear";
    static constexpr std::string_view TOKEN_SAY = "say";
    static constexpr std::string_view TOKEN_TEXT = "text";
    static constexpr std::string_view TOKEN_SHOW_PARTICLES = "show_particles";
    static constexpr std::string_view TOKEN_HIDE_PARTICLES = "hide_particles";
    static constexpr std::string_view TOKEN_MOVE = "move";
    static constexpr std::string_view TOKEN_DELAY = "delay";
    static constexpr std::string_view TOKEN_SOUND = "sound";
    static constexpr std::string_view TOKEN_SHAKE = "shake";
    static constexpr std::string_view TOKEN_FLIP = "flip";
    static constexpr std::string_view TOKEN_END = "end";
    // The order in which a line is tried: the particle and hide-text keywords before show and hide.
    static constexpr std::string_view TOKENS[] = {
        TOKEN_SCENE, TOKEN_BG,  TOKEN_SHOW_PARTICLES, TOKEN_HIDE_PARTICLES, TOKEN_HIDE_TEXT, TOKEN_SHOW,
        TOKEN_HIDE,  TOKEN_CLEAR, TOKEN_SAY,          TOKEN_TEXT,           TOKEN_MOVE,      TOKEN_DELAY,
        TOKEN_SOUND, TOKEN_SHAKE, TOKEN_FLIP,         TOKEN_END};

    static constexpr std::string_view COMMENT_PREFIX = "#";
    // Between words (a regular expression).
    static constexpr std::string_view WORD_SEPARATOR = "\\s+";
    // Between a speaker and the spoken text, at its first match (a regular expression).
    static constexpr std::string_view SAY_SEPARATOR = "\\s+\"";
    // Between a speaker's character name and the name shown instead of the character's own.
    static constexpr std::string_view CHAR_NAME_ALIAS_SIGN = "@";
    // The script's scene for story n.
    static constexpr std::string_view SCENE_FORMAT = "story-{}";
    // The background word that shows the story's second stage instead of its first.
    static constexpr std::string_view ALTERNATE_BACKGROUND = "alt";
    // Put before a sound name that does not already carry it.
    static constexpr std::string_view SOUND_PREFIX = "story-";

    // --- word lists: written in a script as the constant's name in lower case --------------------
    enum class CharacterStateType { NORMAL, HAPPY, SAD, ANGRY, HURT, HURT2, HURT3, ATTACK, SMIRK, SHADOW, NONE };
    enum class CharacterPosition { LEFT, CENTER, RIGHT, NONE };

    static std::string_view stateName(CharacterStateType type);
    static std::string_view positionName(CharacterPosition position);
    // The x a position stands for on the 1920-wide stage.
    static int getX(CharacterPosition position);
    // The constant whose lower-case name is the word, else NONE (capitals never match).
    static CharacterStateType parseCharacterStateType(std::string_view word);
    static CharacterPosition parseCharacterPosition(std::string_view word);

    // --- operations, each with the script line (1-based) it was read from ------------------------
    struct OpBg { int line = 0; std::string id; bool operator==(const OpBg&) const = default; };
    struct OpShow {
        int line = 0;
        std::string name;
        CharacterStateType stateType = CharacterStateType::NONE;
        CharacterPosition position = CharacterPosition::NONE;
        int xoffset = 0;
        bool operator==(const OpShow&) const = default;
    };
    struct OpHide { int line = 0; std::string name; bool operator==(const OpHide&) const = default; };
    struct OpHideText { int line = 0; bool operator==(const OpHideText&) const = default; };
    struct OpClear { int line = 0; bool operator==(const OpClear&) const = default; };
    struct OpSay {
        int line = 0;
        std::string name;
        std::string text;
        std::string nameAlias;
        bool operator==(const OpSay&) const = default;
    };
    struct OpText { int line = 0; std::string text; bool operator==(const OpText&) const = default; };
    struct OpShowParticles {
        int line = 0;
        std::string partID;
        int x = 0, y = 0;
        bool operator==(const OpShowParticles&) const = default;
    };
    struct OpHideParticles { int line = 0; std::string partID; bool operator==(const OpHideParticles&) const = default; };
    struct OpMove {
        static constexpr float defaultMoveSpeed = 0.5f;
        int line = 0;
        std::string name;
        int x = 0, y = 0;
        bool operator==(const OpMove&) const = default;
    };
    struct OpDelay { int line = 0; int delay = 0; bool operator==(const OpDelay&) const = default; };
    struct OpSound { int line = 0; std::string soundID; bool operator==(const OpSound&) const = default; };
    struct OpShake { int line = 0; std::string name; bool operator==(const OpShake&) const = default; };
    struct OpFlip { int line = 0; std::string name; bool operator==(const OpFlip&) const = default; };
    struct OpEnd { int line = 0; bool operator==(const OpEnd&) const = default; };

    using Operation = std::variant<OpBg, OpShow, OpHide, OpHideText, OpClear, OpSay, OpText, OpShowParticles,
                                   OpHideParticles, OpMove, OpDelay, OpSound, OpShake, OpFlip, OpEnd>;
    static int lineOf(const Operation& op);

    struct Scene {
        std::string name;
        int line = 0;
        std::vector<Operation> operations;
        // "<file>:<line>: <cause>" of the scene's first line the player could not play; empty
        // for a scene that can be played.
        std::string fault;
        bool isBroken() const { return !fault.empty(); }
    };

    // Scenes in the order their names first appeared (a later scene of the same name replaces the
    // earlier one in its place).
    std::vector<Scene> scenes;
    // Lines that were neither keyword, comment nor speech, and operations before any scene.
    std::vector<int> ignoredLines;
    std::vector<int> droppedLines;
    // Scene lines that opened a scene of a name opened before, whose lines they threw away.
    std::vector<int> reopenedLines;
    // Every fault, in the order of the lines, those before any scene included.
    std::vector<std::string> faults;

    const Scene* find(std::string_view name) const;
    // Why a script read from `fileName` cannot ship, "<file>[:<line>]: <cause>", or none: a line the
    // player cannot play; a line that belongs to no scene (one ignored, one before the first scene,
    // one after its scene's end, or one of a scene opened again under the same name); or a story
    // from 1 to `stories` without its scene.
    std::optional<std::string> shippingFault(std::string_view fileName, int stories) const;
    static std::string sceneName(int story);

    // Reads a whole script; a line the player could not play is kept as a fault, never thrown.
    static StoryScript parse(std::string_view text, std::string_view fileName,
                             const std::vector<std::string>& characterNames);
};

} // namespace tessaria6::scenes
