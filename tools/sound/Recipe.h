#pragma once
// A sound recipe: the small text file from which the sound baker synthesises one sound or one
// music loop.
//
// One statement per line: a field name and its values separated by spaces; '#' starts a comment
// that runs to the end of the line. Fields before the first "voice" line describe the whole
// sound; every "voice" line starts a new voice (one instrument playing one sequence of notes),
// and the fields after it, up to the next "voice", belong to that voice. An unknown field, a
// missing or malformed value, or a voice without notes is refused with the file, the line and
// the reason.
//
// Sound fields:
//   length <seconds>          required; the baked sound has exactly round(length * rate) frames
//   rate <hz>                 sample rate, 8000 to 96000; default 44100
//   channels <1|2>            default 1
//   gain <factor>             applied to the mix; default 1
//   loop <yes|no>             music: whatever sounds past the end (release tails, echoes) is folded
//                             back onto the start, so the sound repeats without a seam; default no
//   reverse <yes|no>          the finished mix played backwards; default no
//   seed <n>                  noise seed (whole number); default 1
//   echo <delay s> <feedback 0..0.95> <wet 0..1>   one echo on the mix; default none
//   quality <-0.1..1>         Vorbis quality; default 0.4
//
// Voice fields:
//   wave <sine|square|saw|triangle|noise>          required
//   level <factor>            default 0.5
//   pan <-1..1>               left to right, for two channels; default 0
//   env <attack> <decay> <sustain 0..1> <release>  envelope in seconds; default 0.005 0.05 0.7 0.05
//   gate <0..1>               part of a note's steps that it is held before its release; default 1
//   at <seconds>              when the voice's first step starts; default 0
//   step <seconds>            length of one step; default 0.25
//   notes <note> ...          appends notes, repeatable. A note is a pitch ("C4", "F#3", "Bb5",
//                             or a frequency "440hz"), several joined by '+' for a chord, or "-"
//                             for a rest, or "x" for a hit of no particular pitch (for noise,
//                             which ignores the pitch anyway), optionally followed by
//                             ":<steps>" (default 1 step).
//   sweep <semitones> <seconds>      each note glides that far from its pitch over that time
//   detune <cents>            default 0
//   vibrato <hz> <cents>      default none
//   duty <0.05..0.95>         pulse width of the square wave; default 0.5
//   filter <lowpass|highpass|bandpass> <hz> [q]    a resonant two-pole filter; q default 0.7
//   filter-to <hz> <seconds>  each note's filter cutoff glides to that frequency over that time
//
// Example (a soft wooden tap):
//     length 0.1
//     voice
//     wave sine
//     env 0.001 0.05 0 0.02
//     sweep -7 0.04
//     step 0.08
//     notes G5

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tools::sound {

enum class Wave { SINE, SQUARE, SAW, TRIANGLE, NOISE };
enum class FilterKind { LOWPASS, HIGHPASS, BANDPASS };

struct Envelope {
    double attack = 0.005;
    double decay = 0.05;
    double sustain = 0.7;
    double release = 0.05;
};

struct Filter {
    FilterKind kind = FilterKind::LOWPASS;
    double cutoff = 1000.0;
    double q = 0.7;
    std::optional<double> targetCutoff; // filter-to
    double glideTime = 0.0;
};

// One note of a sequence: the frequencies sounding together (empty for a rest) and its steps.
struct Note {
    std::vector<double> frequencies;
    double steps = 1.0;
};

struct Voice {
    Wave wave = Wave::SINE;
    double level = 0.5;
    double pan = 0.0;
    Envelope envelope;
    double gate = 1.0;
    double at = 0.0;
    double step = 0.25;
    std::vector<Note> notes;
    double sweepSemitones = 0.0;
    double sweepTime = 0.0;
    double detuneCents = 0.0;
    double vibratoRate = 0.0;
    double vibratoCents = 0.0;
    double duty = 0.5;
    std::optional<Filter> filter;
};

struct Echo {
    double delay = 0.0;
    double feedback = 0.0;
    double wet = 0.0;
};

struct Recipe {
    double length = 0.0;
    int rate = 44100;
    int channels = 1;
    double gain = 1.0;
    bool loop = false;
    bool reverse = false;
    unsigned seed = 1;
    std::optional<Echo> echo;
    double quality = 0.4;
    std::vector<Voice> voices;

    // The number of frames the baked sound has.
    long frames() const;
};

// Throws platform::Error naming `fileName` (with ":<line>" when a line is at fault) and the reason.
Recipe parseRecipe(const std::string& text, const std::string& fileName);
Recipe readRecipe(const std::filesystem::path& file);

// The frequency in hertz of a note name such as "A4" (440), "C#3" or "Eb5"; none if it is not one.
std::optional<double> noteFrequency(const std::string& name);

} // namespace tools::sound
