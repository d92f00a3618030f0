/*
 * Turns a story text into scenes of operations, one input line at a time, and keeps a record of
 * what it could not place. A cursor to the open scene is shared by the line handlers: a scene line
 * moves it, and the operations that follow are appended there. A malformed line throws, is noted
 * as a fault against the open scene, and reading goes on with the next line. Lines that are well
 * formed but have no home are listed by number instead. The shipping check later turns these
 * records into one message, so it is meaningful after a parse.
 */
#include "game/story/StoryScript.h"

#include "platform/core/Error.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <optional>

namespace tessaria6::scenes {

namespace {

using CharacterStateType = StoryScript::CharacterStateType;
using CharacterPosition = StoryScript::CharacterPosition;

// Indexed by the enum's value, so the names must stand in the enumerators' order, with "none" last
// because the parser stops before it.
constexpr std::string_view STATE_NAMES[] = {"normal", "happy", "sad",    "angry",  "hurt", "hurt2",
                                            "hurt3",  "attack", "smirk", "shadow", "none"};
constexpr std::string_view POSITION_NAMES[] = {"left", "center", "right", "none"};
// Same order as POSITION_NAMES: "center" gives 900, and no position gives 100.
constexpr int POSITION_X[] = {300, 900, 1600, 100};

// The separators are runs of white space as a regular expression's \s sees it; matched by hand so
// that a line of any length costs one pass and no recursion.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Cuts all control characters as well as blanks, so a carriage return left by a two-character line
// ending goes too. The cast keeps bytes above 0x7F from comparing as negative where char is
// signed, which would eat non-ASCII text at the ends.
std::string_view trim(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 0x20) s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 0x20) s.remove_suffix(1);
    return s;
}

// Fields between runs of white space; a leading run gives an empty first field, trailing empty
// fields are dropped.
std::vector<std::string_view> words(std::string_view s) {
    // The views point into the caller's text and must not outlive it; operations therefore store
    // copies.
    std::vector<std::string_view> out;
    std::size_t start = 0, i = 0;
    while (i < s.size()) {
        if (isSpace(s[i])) {
            out.push_back(s.substr(start, i - start));
            while (i < s.size() && isSpace(s[i])) ++i;
            start = i;
        } else {
            ++i;
        }
    }
    // The last field has no white space after it to push it. For an empty input this pushes one
    // empty field, which the loop below removes, so the result is an empty vector.
    out.push_back(s.substr(start));
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

// The first word: the text before the first run of white space.
std::string_view firstWord(std::string_view s) {
    const auto end = std::find_if(s.begin(), s.end(), isSpace);
    return s.substr(0, static_cast<std::size_t>(end - s.begin()));
}

// Where the say separator (white space followed by a double quote) first matches: the start of
// the run and the position just after the quote.
std::optional<std::pair<std::size_t, std::size_t>> findSaySeparator(std::string_view s) {
    // In `Bob "Hi"` the run starts at 3 and the quote is at 4, so the result is (3, 5). A run not
    // followed by a quote is passed over, and the search goes on from the character after it.
    std::size_t i = 0;
    while (i < s.size()) {
        if (!isSpace(s[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < s.size() && isSpace(s[i])) ++i;
        if (i < s.size() && s[i] == '"') return std::make_pair(start, i + 1);
    }
    return std::nullopt;
}

// Holds the state of one pass over a text. The file name and the character list are referenced,
// not copied, so both must outlive the reader.
class Reader {
public:
    Reader(std::string_view fileName, const std::vector<std::string>& characters)
        : fileName_(fileName), characters_(characters) {}

    StoryScript script;

    // Notes a line that could not be read, against the scene it stands in.
    void fault(const platform::Error& e) {
        // The file-wide list takes each fault, while a scene keeps just its first. Before the
        // first scene there is nothing to mark as broken.
        script.faults.emplace_back(e.what());
        if (current_ < 0) return;
        StoryScript::Scene& scene = script.scenes[static_cast<std::size_t>(current_)];
        if (!scene.isBroken()) scene.fault = e.what();
    }

    void line(std::string_view raw, int number) {
        // Set before anything can throw, since both error messages and operations take their line
        // number from here.
        line_ = number;
        const std::string_view text = trim(raw);
        if (text.empty() || text.starts_with(StoryScript::COMMENT_PREFIX)) return;
        // The first token that the text starts with wins, so a token that is the beginning of
        // another must come after it in TOKENS. Keywords are also tried before speakers: a
        // character whose name begins with a token would be read as that keyword.
        for (std::string_view token : StoryScript::TOKENS) {
            if (text.starts_with(token)) {
                keyword(token, text.substr(token.size()));
                return;
            }
        }
        std::string_view speaker = firstWord(text);
        if (const auto alias = speaker.find(StoryScript::CHAR_NAME_ALIAS_SIGN); alias != std::string_view::npos)
            speaker = speaker.substr(0, alias);
        if (isCharacter(speaker)) {
            // A speech needs no keyword: the whole line is handed on, because say() splits off the
            // speaker itself.
            keyword(StoryScript::TOKEN_SAY, text);
            return;
        }
        // Recorded rather than thrown, so the open scene does not become broken by it.
        script.ignoredLines.push_back(number);
    }

private:
    [[noreturn]] void fail(const std::string& cause) const {
        throw platform::Error(fmt::format("{}:{}", fileName_, line_), cause);
    }

    bool isCharacter(std::string_view name) const {
        return std::find(characters_.begin(), characters_.end(), name) != characters_.end();
    }

    std::string character(std::string_view name, std::string_view keyword) const {
        if (name.empty()) fail(fmt::format("a {} line names no character", keyword));
        if (!isCharacter(name)) fail(fmt::format("a {} line names \"{}\", who is no character", keyword, name));
        return std::string(name);
    }

    int number(std::string_view word) const {
        // Decimal digits with an optional sign, in the range of an int.
        int value = 0;
        std::string_view digits = word;
        if (digits.starts_with('+')) digits.remove_prefix(1);
        // from_chars takes a minus but no plus, so the plus is removed by hand; this check then
        // refuses what is left of "+", "++5" and "+-5".
        const bool signOk = !digits.empty() && digits.front() != '+' && !(word.starts_with('+') && digits.front() == '-');
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The end must be reached, so "12px" fails; a value too large for an int fails through the
        // error code. An empty word, as from a missing argument, fails too.
        if (!signOk || error != std::errc() || end != digits.data() + digits.size())
            fail(fmt::format("\"{}\" is not a whole number", word));
        return value;
    }

    void add(StoryScript::Operation op) {
        // The arguments have been read by now, so a malformed line before the first scene is a
        // fault, and a sound one is a dropped line.
        if (current_ < 0) {
            script.droppedLines.push_back(line_);
            return;
        }
        script.scenes[static_cast<std::size_t>(current_)].operations.push_back(std::move(op));
    }

    void keyword(std::string_view token, std::string_view rest) {
        using S = StoryScript;
        // Speech and narration get the raw rest of the line, since splitting it into words would
        // lose the spacing inside the text.
        if (token == S::TOKEN_SAY) return say(trim(rest));
        if (token == S::TOKEN_TEXT) return narration(trim(rest));
        const std::vector<std::string_view> w = words(trim(rest));
        // A missing word reads as empty. number() and character() refuse that, while operations
        // that take the word directly store an empty string.
        const auto word = [&](std::size_t i) { return i < w.size() ? std::string(w[i]) : std::string(); };
        if (token == S::TOKEN_SCENE) return openScene(word(0));
        if (token == S::TOKEN_BG) return add(S::OpBg{line_, word(0)});
        if (token == S::TOKEN_SHOW_PARTICLES) {
            if (w.size() < 3) fail("a show_particles line needs a particle name, an x and a y");
            return add(S::OpShowParticles{line_, word(0), number(w[1]), number(w[2])});
        }
        if (token == S::TOKEN_HIDE_PARTICLES) return add(S::OpHideParticles{line_, word(0)});
        if (token == S::TOKEN_HIDE_TEXT) return add(S::OpHideText{line_});
        if (token == S::TOKEN_SHOW) return show(w);
        if (token == S::TOKEN_HIDE) return add(S::OpHide{line_, character(word(0), token)});
        if (token == S::TOKEN_CLEAR) return add(S::OpClear{line_});
        if (token == S::TOKEN_MOVE) return move(w);
        if (token == S::TOKEN_DELAY) return add(S::OpDelay{line_, number(word(0))});
        if (token == S::TOKEN_SOUND) return add(S::OpSound{line_, word(0)});
        if (token == S::TOKEN_SHAKE) return add(S::OpShake{line_, word(0)});
        if (token == S::TOKEN_FLIP) return add(S::OpFlip{line_, character(word(0), token)});
        // Whatever token no branch above has taken ends the scene, so a new entry in TOKENS needs
        // its own branch before this point.
        add(S::OpEnd{line_});
    }

    void openScene(std::string name) {
        StoryScript::Scene scene{name, line_, {}, {}};
        for (std::size_t i = 0; i < script.scenes.size(); ++i) {
            if (script.scenes[i].name == name) {
                script.reopenedLines.push_back(line_);
                // The new opening takes the old one's place in the list, dropping its operations
                // and its fault; the file-wide fault list still has them.
                script.scenes[i] = std::move(scene);
                current_ = static_cast<int>(i);
                return;
            }
        }
        script.scenes.push_back(std::move(scene));
        current_ = static_cast<int>(script.scenes.size()) - 1;
    }

    void show(const std::vector<std::string_view>& w) {
        StoryScript::OpShow op{line_, character(w.empty() ? std::string_view() : w[0], StoryScript::TOKEN_SHOW)};
        // A single word after the name is tried as a state first and as a position second: "hero
        // left" matches no state, so it sets the position. With three or four words the order is
        // fixed, as in "hero happy left 40", where 40 is the horizontal offset. Other counts keep
        // the operation's defaults.
        if (w.size() == 2) {
            op.stateType = StoryScript::parseCharacterStateType(w[1]);
            if (op.stateType == CharacterStateType::NONE) op.position = StoryScript::parseCharacterPosition(w[1]);
        } else if (w.size() == 3 || w.size() == 4) {
            op.stateType = StoryScript::parseCharacterStateType(w[1]);
            op.position = StoryScript::parseCharacterPosition(w[2]);
            if (w.size() == 4) op.xoffset = number(w[3]);
        }
        add(std::move(op));
    }

    void move(const std::vector<std::string_view>& w) {
        StoryScript::OpMove op{line_, character(w.empty() ? std::string_view() : w[0], StoryScript::TOKEN_MOVE)};
        if (w.size() == 3) {
            op.x = number(w[1]);
            op.y = number(w[2]);
        } else if (w.size() == 2) {
            // A named position stands for fixed coordinates: "hero center" moves to x 900, y 100.
            op.x = StoryScript::getX(StoryScript::parseCharacterPosition(w[1]));
            op.y = 100;
        }
        add(std::move(op));
    }

    void narration(std::string_view text) {
        // Two characters is the shortest form, an empty pair of quotes, which gives an empty text.
        if (text.size() < 2) fail("a narration needs its text between two double quotes");
        add(StoryScript::OpText{line_, std::string(text.substr(1, text.size() - 2))});
    }

    void say(std::string_view text) {
        const auto separator = findSaySeparator(text);
        if (!separator) fail("a speech needs white space and a double quote between the speaker and the text");
        // Everything before the separator is the speaker, so `Bob loudly "Hi"` fails as an unknown
        // character even though its first word is one. An alias, in contrast, may contain spaces.
        std::string_view speaker = text.substr(0, separator->first);
        std::string_view alias;
        if (const auto sign = speaker.find(StoryScript::CHAR_NAME_ALIAS_SIGN); sign != std::string_view::npos) {
            alias = speaker.substr(sign + StoryScript::CHAR_NAME_ALIAS_SIGN.size());
            speaker = speaker.substr(0, sign);
            if (alias.empty()) fail("a speaker's alias sign has no alias after it");
        }
        std::string_view spoken = text.substr(separator->second);
        // The opening quote is already consumed, so `Bob "` leaves nothing and fails, while `Bob
        // ""` leaves the closing quote and gives an empty speech. Quotes inside the text are kept.
        if (spoken.empty()) fail("a speech has no closing double quote");
        spoken.remove_suffix(1);
        add(StoryScript::OpSay{line_, character(speaker, StoryScript::TOKEN_SAY), std::string(spoken),
                               std::string(alias)});
    }

    std::string_view fileName_;
    const std::vector<std::string>& characters_;
    int line_ = 0;
    // An index rather than a pointer, because adding a scene can move the vector's elements; -1
    // means no scene is open yet.
    int current_ = -1;
};

} // namespace

std::string_view StoryScript::stateName(CharacterStateType type) { return STATE_NAMES[static_cast<int>(type)]; }

std::string_view StoryScript::positionName(CharacterPosition position) {
    return POSITION_NAMES[static_cast<int>(position)];
}

int StoryScript::getX(CharacterPosition position) { return POSITION_X[static_cast<int>(position)]; }

// The loop stops before NONE, so the word "none" and an unknown word give the same result and
// callers can't tell them apart.
CharacterStateType StoryScript::parseCharacterStateType(std::string_view word) {
    for (int i = 0; i < static_cast<int>(CharacterStateType::NONE); ++i)
        if (STATE_NAMES[i] == word) return static_cast<CharacterStateType>(i);
    return CharacterStateType::NONE;
}

CharacterPosition StoryScript::parseCharacterPosition(std::string_view word) {
    for (int i = 0; i < static_cast<int>(CharacterPosition::NONE); ++i)
        if (POSITION_NAMES[i] == word) return static_cast<CharacterPosition>(i);
    return CharacterPosition::NONE;
}

// Works for any alternative of the variant as long as each has a line member.
int StoryScript::lineOf(const Operation& op) {
    return std::visit([](const auto& o) { return o.line; }, op);
}

// The pointer leads into the scenes vector and is valid until that changes; null when no scene has
// the name.
const StoryScript::Scene* StoryScript::find(std::string_view name) const {
    for (const Scene& scene : scenes)
        if (scene.name == name) return &scene;
    return nullptr;
}

std::optional<std::string> StoryScript::shippingFault(std::string_view fileName, int stories) const {
    if (!faults.empty()) return faults.front();
    const auto at = [&](int line, std::string_view cause) { return fmt::format("{}:{}: {}", fileName, line, cause); };
    if (!ignoredLines.empty())
        return at(ignoredLines.front(), "the line belongs to no scene: it is no keyword, comment or speech of a character");
    if (!droppedLines.empty()) return at(droppedLines.front(), "the line belongs to no scene: it comes before the first scene");
    if (!reopenedLines.empty())
        return at(reopenedLines.front(), "the scene is opened again, so the lines of its first opening belong to no scene");
    for (const Scene& scene : scenes) {
        // Looks at the first end operation alone. With speech, end, speech, the third operation's
        // line is reported; a scene with no end passes.
        const auto end = std::find_if(scene.operations.begin(), scene.operations.end(),
                                      [](const Operation& op) { return std::holds_alternative<OpEnd>(op); });
        if (end != scene.operations.end() && end + 1 != scene.operations.end())
            return at(lineOf(*(end + 1)),
                      fmt::format("the line belongs to no scene: it follows the end of the scene '{}'", scene.name));
    }
    // Stories are numbered from 1, and each must have a scene under its generated name.
    for (int story = 1; story <= stories; ++story)
        if (!find(sceneName(story))) return fmt::format("{}: there is no scene '{}'", fileName, sceneName(story));
    return std::nullopt;
}

std::string StoryScript::sceneName(int story) { return fmt::format(fmt::runtime(SCENE_FORMAT), story); }

StoryScript StoryScript::parse(std::string_view text, std::string_view fileName,
                               const std::vector<std::string>& characterNames) {
    Reader reader(fileName, characterNames);
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a line break is still read, and a final line break adds no extra
        // empty line.
        if (end == std::string_view::npos) end = text.size();
        try {
            // Blank lines are counted too, so the numbers match those in an editor. A line that
            // throws adds no operation.
            reader.line(text.substr(start, end - start), ++number);
        } catch (const platform::Error& e) {
            reader.fault(e);
        }
        start = end + 1;
    }
    // A member is not moved implicitly on return, so without the move the whole script would be
    // copied.
    return std::move(reader.script);
}

} // namespace tessaria6::scenes
