/*
 * Reads the text form of a sound recipe into a Recipe, one statement per line: a field name
 * followed by its values. Each line becomes a Statement, which carries its place in the file and
 * checks counts and ranges, so that errors name file, line and field. Fields before the first
 * "voice" line go to applySoundField, those after it to applyVoiceField for the latest voice. What
 * can be judged only on the whole text (a length, a voice, notes in every voice) is checked once
 * the last line is read. The first error ends the reading with a platform::Error.
 */
#include "tools/sound/Recipe.h"

#include "platform/core/Error.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace tools::sound {
namespace {

// Reads the values of one statement and reports what is wrong with them.
class Statement {
public:
    // `where` is the file name and line number, as "beep.txt:12", and heads every error raised
    // through fail().
    Statement(std::string where, std::string field, std::vector<std::string> values)
        : where_(std::move(where)), field_(std::move(field)), values_(std::move(values)) {}

    const std::string& field() const { return field_; }
    const std::vector<std::string>& values() const { return values_; }

    // Never returns, which lets the parsers below end on it without a return value.
    [[noreturn]] void fail(const std::string& reason) const { throw platform::Error(where_, field_ + ": " + reason); }

    // Both bounds are inclusive. Parsers call this before they index into the values, so that a
    // missing value is reported as a recipe error rather than as an out-of-range access.
    void expectCount(std::size_t least, std::size_t most) const {
        if (values_.size() < least || values_.size() > most) {
            fail(least == most ? "needs " + std::to_string(least) + " value(s)"
                               : "needs " + std::to_string(least) + " to " + std::to_string(most) + " values");
        }
    }

    // Reads value `i` as a number within the inclusive range. from_chars ignores the locale, so
    // the decimal sign is a point everywhere.
    double number(std::size_t i, double lowest, double highest) const {
        const std::string& text = values_.at(i);
        double value = 0.0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole word has to be used up, so "1.5x" is refused. from_chars also accepts "inf"
        // and "nan"; isfinite turns them away, and a NaN would otherwise pass the range test
        // below, where both comparisons are false for it.
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
            fail("'" + text + "' is not a number");
        }
        if (value < lowest || value > highest) {
            std::ostringstream range;
            range << "'" << text << "' is outside " << lowest << " to " << highest;
            fail(range.str());
        }
        return value;
    }

    // Like number(), for integers: "2.0" is refused because reading stops at the point.
    long whole(std::size_t i, long lowest, long highest) const {
        const std::string& text = values_.at(i);
        long value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size()) {
            fail("'" + text + "' is not a whole number");
        }
        if (value < lowest || value > highest) {
            fail("'" + text + "' is outside " + std::to_string(lowest) + " to " + std::to_string(highest));
        }
        return value;
    }

    bool yesNo(std::size_t i) const {
        if (values_.at(i) == "yes") {
            return true;
        }
        if (values_.at(i) == "no") {
            return false;
        }
        fail("expected yes or no, not '" + values_.at(i) + "'");
    }

private:
    std::string where_;
    std::string field_;
    std::vector<std::string> values_;
};

// Upper limit in seconds of both `length` and a voice's `at`. At the highest rate, 96000, it comes
// to 57,600,000 frames.
constexpr double LONGEST = 600.0;
// The pitch an "x" hit gets: noise ignores it, a tone plays it as A4.
constexpr double UNPITCHED_HIT = 440.0;

Wave parseWave(const Statement& s) {
    static const std::map<std::string, Wave> waves{{"sine", Wave::SINE},         {"square", Wave::SQUARE},
                                                   {"saw", Wave::SAW},           {"triangle", Wave::TRIANGLE},
                                                   {"noise", Wave::NOISE}};
    s.expectCount(1, 1);
    const auto it = waves.find(s.values()[0]);
    if (it == waves.end()) {
        s.fail("unknown wave '" + s.values()[0] + "' (sine, square, saw, triangle or noise)");
    }
    return it->second;
}

// Takes the first value without a count check; the caller has to make sure there is one.
FilterKind parseFilterKind(const Statement& s) {
    const std::string& kind = s.values()[0];
    if (kind == "lowpass") {
        return FilterKind::LOWPASS;
    }
    if (kind == "highpass") {
        return FilterKind::HIGHPASS;
    }
    if (kind == "bandpass") {
        return FilterKind::BANDPASS;
    }
    s.fail("unknown filter '" + kind + "' (lowpass, highpass or bandpass)");
}

// A pitch is either a frequency with the suffix "hz" or a note name. A bare "hz" is too short for
// the first form and fails as a note.
double parsePitch(const std::string& text, const Statement& s) {
    if (text.size() > 2 && text.ends_with("hz")) {
        double hz = 0.0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size() - 2, hz);
        // The number must end exactly where the suffix begins. A NaN fails the range test, so no
        // separate check is needed.
        if (error == std::errc() && end == text.data() + text.size() - 2 && hz >= 10.0 && hz <= 20000.0) {
            return hz;
        }
        s.fail("'" + text + "' is not a frequency from 10hz to 20000hz");
    }
    const std::optional<double> f = noteFrequency(text);
    if (!f) {
        s.fail("'" + text + "' is not a note (like C4, F#3, Bb5 or 440hz)");
    }
    return *f;
}

// Reads PITCHES[:STEPS], with the pitches of a chord joined by "+". "C4+E4:2" gives two
// frequencies and 2 steps; without a colon, `steps` keeps the default of Note.
Note parseNote(const std::string& token, const Statement& s) {
    Note note;
    std::string pitches = token;
    const std::size_t colon = token.find(':');
    if (colon != std::string::npos) {
        pitches = token.substr(0, colon);
        const std::string steps = token.substr(colon + 1);
        auto [end, error] = std::from_chars(steps.data(), steps.data() + steps.size(), note.steps);
        // Written as !(steps > 0.0) so that NaN is refused along with zero and negative numbers.
        if (error != std::errc() || end != steps.data() + steps.size() || !(note.steps > 0.0) || note.steps > 1024) {
            s.fail("'" + token + "': the steps after ':' must be a number above 0");
        }
    }
    // A rest: no frequencies, but its steps still count.
    if (pitches == "-") {
        return note;
    }
    if (pitches == "x") {
        note.frequencies.push_back(UNPITCHED_HIT);
        return note;
    }
    std::size_t from = 0;
    while (true) {
        const std::size_t plus = pitches.find('+', from);
        // At the last pitch `plus` is npos, and substr cuts the oversized count down to the end of
        // the text. An empty pitch, as in "C4++E4" or "C4+", reaches parsePitch as an empty string
        // and is refused there.
        note.frequencies.push_back(parsePitch(pitches.substr(from, plus - from), s));
        if (plus == std::string::npos) {
            break;
        }
        from = plus + 1;
    }
    return note;
}

// Sets one field of the whole sound. A field given twice keeps its last value. `lengthSeen` tells
// parseRecipe that a length was given, which the value in the recipe alone would not show.
void applySoundField(Recipe& r, const Statement& s, bool& lengthSeen) {
    const std::string& f = s.field();
    if (f == "length") {
        s.expectCount(1, 1);
        r.length = s.number(0, 0.001, LONGEST);
        lengthSeen = true;
    } else if (f == "rate") {
        s.expectCount(1, 1);
        r.rate = static_cast<int>(s.whole(0, 8000, 96000));
    } else if (f == "channels") {
        s.expectCount(1, 1);
        r.channels = static_cast<int>(s.whole(0, 1, 2));
    } else if (f == "gain") {
        s.expectCount(1, 1);
        r.gain = s.number(0, 0.0, 16.0);
    } else if (f == "loop") {
        s.expectCount(1, 1);
        r.loop = s.yesNo(0);
    } else if (f == "reverse") {
        s.expectCount(1, 1);
        r.reverse = s.yesNo(0);
    } else if (f == "seed") {
        s.expectCount(1, 1);
        r.seed = static_cast<unsigned>(s.whole(0, 0, 0xffffffffL));
    } else if (f == "echo") {
        s.expectCount(3, 3);
        // Braces evaluate their items from left to right, so with several bad values the first one
        // is reported.
        r.echo = Echo{s.number(0, 0.001, 5.0), s.number(1, 0.0, 0.95), s.number(2, 0.0, 1.0)};
    } else if (f == "quality") {
        s.expectCount(1, 1);
        r.quality = s.number(0, -0.1, 1.0);
    } else {
        s.fail("unknown field");
    }
}

// Sets one field of the voice being described. A repeated field replaces the earlier value, except
// `notes`, whose lines add up.
void applyVoiceField(Voice& v, const Statement& s) {
    const std::string& f = s.field();
    if (f == "wave") {
        v.wave = parseWave(s);
    } else if (f == "level") {
        s.expectCount(1, 1);
        v.level = s.number(0, 0.0, 4.0);
    } else if (f == "pan") {
        s.expectCount(1, 1);
        v.pan = s.number(0, -1.0, 1.0);
    } else if (f == "env") {
        s.expectCount(4, 4);
        v.envelope = {s.number(0, 0.0, 60.0), s.number(1, 0.0, 60.0), s.number(2, 0.0, 1.0), s.number(3, 0.0, 60.0)};
    } else if (f == "gate") {
        s.expectCount(1, 1);
        v.gate = s.number(0, 0.0, 1.0);
    } else if (f == "at") {
        s.expectCount(1, 1);
        v.at = s.number(0, 0.0, LONGEST);
    } else if (f == "step") {
        s.expectCount(1, 1);
        v.step = s.number(0, 0.001, 60.0);
    } else if (f == "notes") {
        // No upper limit applies here, so expectCount is not used.
        if (s.values().empty()) {
            s.fail("needs at least one note");
        }
        for (const std::string& token : s.values()) {
            // Appending lets a long tune be spread over several `notes` lines.
            v.notes.push_back(parseNote(token, s));
        }
    } else if (f == "sweep") {
        s.expectCount(2, 2);
        v.sweepSemitones = s.number(0, -96.0, 96.0);
        v.sweepTime = s.number(1, 0.0001, 60.0);
    } else if (f == "detune") {
        s.expectCount(1, 1);
        v.detuneCents = s.number(0, -1200.0, 1200.0);
    } else if (f == "vibrato") {
        s.expectCount(2, 2);
        v.vibratoRate = s.number(0, 0.0, 50.0);
        v.vibratoCents = s.number(1, 0.0, 1200.0);
    } else if (f == "duty") {
        s.expectCount(1, 1);
        v.duty = s.number(0, 0.05, 0.95);
    } else if (f == "filter") {
        s.expectCount(2, 3);
        Filter filter;
        filter.kind = parseFilterKind(s);
        filter.cutoff = s.number(1, 10.0, 20000.0);
        // The third value is optional; without it q is 0.7.
        filter.q = s.values().size() == 3 ? s.number(2, 0.3, 20.0) : 0.7;
        // Replaces the filter as a whole, so a `filter` line after a `filter-to` line drops that
        // glide.
        v.filter = filter;
    } else if (f == "filter-to") {
        s.expectCount(2, 2);
        // The glide is stored inside the filter, so there has to be one to hold it.
        if (!v.filter) {
            s.fail("needs a filter line before it");
        }
        v.filter->targetCutoff = s.number(0, 10.0, 20000.0);
        v.filter->glideTime = s.number(1, 0.0001, 60.0);
    } else {
        s.fail("unknown field");
    }
}

} // namespace

// Rounds to the nearest frame: 0.0011 s at 8000 Hz is 8.8, so 9 frames.
long Recipe::frames() const { return std::lround(length * rate); }

// Equal temperament with A4 at 440 Hz. Returns nothing for a name it cannot read and leaves the
// error to the caller, who knows the line.
std::optional<double> noteFrequency(const std::string& name) {
    // Semitones from the A of the same octave. Octave numbers change at C, so C to G lie below
    // their A and only B lies above it.
    static const std::map<char, int> semitoneOf{{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4},
                                                {'G', -2}, {'A', 0},  {'B', 2}};
    if (name.size() < 2) {
        return std::nullopt;
    }
    const auto letter = semitoneOf.find(name[0]);
    if (letter == semitoneOf.end()) {
        return std::nullopt;
    }
    int semitone = letter->second;
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        // The result may leave the octave without harm: Cb4 becomes -10, which is the pitch of B3.
        --semitone;
        ++i;
    }
    // Exactly one character, the octave digit 0 to 8, must remain. The length is tested first, so
    // name[i] is not read past the end when the digit is missing.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') {
        return std::nullopt;
    }
    const int octave = name[i] - '0';
    // C4 is -9 semitones from A4, 440 * 2^(-9/12) = about 261.6 Hz; Bb5 is 1 + 12 = 13, about
    // 932.3 Hz.
    return 440.0 * std::pow(2.0, (semitone + 12 * (octave - 4)) / 12.0);
}

// `fileName` serves only for error messages; no file is opened here.
Recipe parseRecipe(const std::string& text, const std::string& fileName) {
    Recipe recipe;
    bool lengthSeen = false;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines are skipped, so that errors give the line number an editor
        // shows.
        ++lineNumber;
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        std::string field;
        if (!(words >> field)) {
            continue;
        }
        std::vector<std::string> values;
        for (std::string value; words >> value;) {
            values.push_back(value);
        }
        const Statement statement(fileName + ":" + std::to_string(lineNumber), field, values);
        // From the first `voice` line on, no field of the whole sound is accepted any more: a
        // `gain` after it fails as an unknown voice field.
        if (field == "voice") {
            statement.expectCount(0, 0);
            recipe.voices.emplace_back();
        } else if (recipe.voices.empty()) {
            applySoundField(recipe, statement, lengthSeen);
        } else {
            applyVoiceField(recipe.voices.back(), statement);
        }
    }
    if (!lengthSeen) {
        throw platform::Error(fileName, "the recipe needs a length");
    }
    if (recipe.voices.empty()) {
        throw platform::Error(fileName, "the recipe needs at least one voice");
    }
    // A voice is complete only when the next one or the end of the text comes, hence the check
    // here. Voices are numbered from 1 in the message.
    for (std::size_t i = 0; i < recipe.voices.size(); ++i) {
        if (recipe.voices[i].notes.empty()) {
            throw platform::Error(fileName, "voice " + std::to_string(i + 1) + " has no notes");
        }
    }
    return recipe;
}

Recipe readRecipe(const std::filesystem::path& file) {
    // Binary mode leaves line ends as they are; the carriage return of a CRLF file counts as white
    // space when the words are split.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw platform::Error(file.string(), std::filesystem::exists(file) ? "cannot open the recipe" : "no such file");
    }
    std::ostringstream text;
    // An empty file leaves the text empty, and parseRecipe then reports the missing length.
    text << in.rdbuf();
    return parseRecipe(text.str(), file.string());
}

} // namespace tools::sound
