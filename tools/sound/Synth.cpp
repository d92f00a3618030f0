/*
 * Mixes every note of every voice into one buffer of doubles that runs past the sound's end, then
 * cuts that buffer down to the requested length. For each frequency an oscillator feeds an
 * optional filter, an envelope and the pan gains, and the result is added to whatever is already
 * there. The whole-mix steps follow in a fixed order: echo, loop folding, reversal, end fade, gain
 * and peak check. Only the noise source is shared between the tones of a voice; phase and filter
 * state start afresh for each tone.
 */
#include "tools/sound/Synth.h"

#include "platform/core/Error.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace tools::sound {
namespace {

constexpr double PI = std::numbers::pi;
// Whatever rings on past this many seconds after a sound's end is too quiet to matter.
constexpr double LONGEST_TAIL = 20.0;
// Sounds that are not loops end with this fade, so a cut tail never clicks.
constexpr double END_FADE = 0.003;

// A small deterministic noise source: the same seed gives the same noise everywhere.
class Noise {
public:
    // A zero state would stay zero through the shifts and xors below and give a constant -1, so
    // seed 0 is replaced.
    explicit Noise(unsigned seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state is never zero, so results lie strictly between -1 and 1; a state of 2147483648
        // gives 0.
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// The resonant two-pole filter (a trapezoidal state-variable filter: stable at any cutoff).
class StateVariableFilter {
public:
    explicit StateVariableFilter(const Filter& f) : kind_(f.kind), k_(1.0 / f.q) {}
    double process(double in, double cutoff, double rate) {
        // The tangent grows without bound as the cutoff nears half the sample rate, so the cutoff
        // stops at 0.45 of it: 19845 Hz at 44100.
        const double g = std::tan(PI * std::min(cutoff, 0.45 * rate) / rate);
        const double a1 = 1.0 / (1.0 + g * (g + k_));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = in - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        // These two values carry the filter from one sample to the next, so process must run
        // exactly once per sample, in time order.
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        switch (kind_) {
        case FilterKind::LOWPASS:
            return v2;
        case FilterKind::BANDPASS:
            return v1;
        case FilterKind::HIGHPASS:
            return in - k_ * v1 - v2;
        }
        return v2;
    }

private:
    FilterKind kind_;
    double k_;
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

// Smooths the corners of a naive saw or square: t is the phase, dt the phase step.
double polyBlep(double t, double dt) {
    // Just after the jump the correction rises from -1 at t = 0 to 0 at t = dt; just before it,
    // from 0 to 1. A saw therefore passes through 0 at its wrap instead of leaping from 1 to -1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double oscillator(Wave wave, double phase, double dt, double duty, Noise& noise) {
    switch (wave) {
    case Wave::SINE:
        return std::sin(2.0 * PI * phase);
    case Wave::TRIANGLE:
        // Starts at 1, reaches -1 at half phase and returns. It has no jumps, so it goes without
        // the correction.
        return 4.0 * std::abs(phase - 0.5) - 1.0;
    case Wave::SAW:
        return 2.0 * phase - 1.0 - polyBlep(phase, dt);
    case Wave::SQUARE: {
        double value = phase < duty ? 1.0 : -1.0;
        value += polyBlep(phase, dt);
        // The falling edge sits at phase == duty, so the phase is shifted to make that point 0:
        // with duty 0.25, phase 0.25 becomes 0. Adding 1 first keeps the argument of fmod
        // positive.
        value -= polyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
        return value;
    }
    case Wave::NOISE:
        return noise.next();
    }
    return 0.0;
}

// The envelope's level t seconds into a note held for `hold` seconds.
double envelopeAt(const Envelope& e, double t, double hold) {
    // With an attack or decay of 0 its branch is never entered, so neither division can be by
    // zero.
    const auto sustained = [&e](double time) {
        if (time < e.attack) {
            return time / e.attack;
        }
        if (time < e.attack + e.decay) {
            const double x = 1.0 - (time - e.attack) / e.decay;
            // The squared curve drops fast, then eases in: halfway through a decay to 0.7 the
            // level is 0.7 + 0.3 * 0.25 = 0.775.
            return e.sustain + (1.0 - e.sustain) * x * x;
        }
        return e.sustain;
    };
    if (t < hold) {
        return sustained(t);
    }
    if (e.release <= 0.0 || t >= hold + e.release) {
        return 0.0;
    }
    const double x = 1.0 - (t - hold) / e.release;
    // The release starts from the level reached at `hold`, not from the sustain level, so a note
    // let go during its attack doesn't jump. Attack 0.005 with hold 0.0025 releases from 0.5.
    return sustained(hold) * x * x;
}

struct Gains {
    double left;
    double right;
};

Gains panGains(const Voice& v, int channels) {
    if (channels == 1) {
        return {1.0, 0.0};
    }
    // Equal-power panning: the squares of the two gains add up to 2. The centre gives 1 and 1,
    // full left about 1.414 and 0.
    const double angle = (v.pan + 1.0) * PI / 4.0;
    return {std::cos(angle) * std::numbers::sqrt2, std::sin(angle) * std::numbers::sqrt2};
}

// Adds one frequency of one note to the buffer, which holds `frames` frames.
void renderTone(const Voice& v, double frequency, double start, double hold, const Recipe& r, Noise& noise,
                std::vector<double>& buffer, long frames) {
    const double rate = r.rate;
    const double length = hold + v.envelope.release;
    const long first = std::lround(start * rate);
    const long count = std::lround(length * rate);
    const Gains gains = panGains(v, r.channels);
    std::optional<StateVariableFilter> filter;
    if (v.filter) {
        filter.emplace(*v.filter);
    }
    double phase = 0.0;
    // The second condition cuts a tone that would run past the buffer, which can happen because
    // synthesise caps its length.
    for (long i = 0; i < count && first + i < frames; ++i) {
        const double t = i / rate;
        // Detune, sweep and vibrato add up in semitones and become a frequency factor once. A
        // sweep of -12 is at -6 halfway, turning 440 Hz into about 311 Hz.
        double semitones = v.detuneCents / 100.0;
        if (v.sweepTime > 0.0) {
            semitones += v.sweepSemitones * std::min(1.0, t / v.sweepTime);
        }
        if (v.vibratoRate > 0.0) {
            semitones += v.vibratoCents / 100.0 * std::sin(2.0 * PI * v.vibratoRate * t);
        }
        const double f = frequency * std::pow(2.0, semitones / 12.0);
        const double dt = std::min(0.5, f / rate);
        double sample = oscillator(v.wave, phase, dt, v.duty, noise);
        // The phase is accumulated rather than computed from t, so a gliding pitch leaves no jumps
        // in the wave. The next line keeps it in 0..1, as oscillator expects.
        phase += dt;
        phase -= std::floor(phase);
        if (filter) {
            double cutoff = v.filter->cutoff;
            if (v.filter->targetCutoff) {
                const double x = std::min(1.0, t / v.filter->glideTime);
                // The glide is even in pitch, not in hertz: from 1000 to 4000 Hz it passes 2000
                // halfway, and it stays at the target afterwards.
                cutoff *= std::pow(*v.filter->targetCutoff / v.filter->cutoff, x);
            }
            sample = filter->process(sample, cutoff, rate);
        }
        sample *= v.level * envelopeAt(v.envelope, t, hold);
        const std::size_t at = static_cast<std::size_t>(first + i) * r.channels;
        buffer[at] += sample * gains.left;
        if (r.channels == 2) {
            buffer[at + 1] += sample * gains.right;
        }
    }
}

// Counts full steps, whatever the gate, so the result is never too early for the last release.
// Four steps of 0.25 from 0.5 with release 0.05 give 1.55.
double voiceEnd(const Voice& v) {
    double steps = 0.0;
    for (const Note& n : v.notes) {
        steps += n.steps;
    }
    return v.at + steps * v.step + v.envelope.release;
}

double echoTail(const Recipe& r) {
    if (!r.echo || r.echo->wet <= 0.0) {
        return 0.0;
    }
    if (r.echo->feedback <= 0.0) {
        return r.echo->delay;
    }
    // Until the repeats have fallen by 60 dB.
    return r.echo->delay * (1.0 + std::log(0.001) / std::log(r.echo->feedback));
}

void applyEcho(const Echo& echo, int rate, int channels, std::vector<double>& buffer) {
    // Counted in samples and a multiple of the channel count, so left never echoes into right. At
    // least one frame is needed for line[i - delay] to be already computed.
    const long delay = std::max(1L, std::lround(echo.delay * rate)) * channels;
    std::vector<double> line(buffer.size(), 0.0);
    for (std::size_t i = static_cast<std::size_t>(delay); i < buffer.size(); ++i) {
        line[i] = buffer[i - delay] + echo.feedback * line[i - delay];
    }
    // A separate pass, because the loop above must read the dry signal; `line` already carries the
    // feedback.
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        buffer[i] += echo.wet * line[i];
    }
}

} // namespace

Pcm synthesise(const Recipe& r, const std::string& fileName) {
    const long frames = r.frames();
    double end = r.length;
    for (const Voice& v : r.voices) {
        end = std::max(end, voiceEnd(v));
    }
    end = std::min(end + echoTail(r), r.length + LONGEST_TAIL);
    // Never shorter than the sound itself, so the copy into `mix` below stays in range.
    const long renderedFrames = std::max(frames, std::lround(end * r.rate) + 1);
    std::vector<double> buffer(static_cast<std::size_t>(renderedFrames) * r.channels, 0.0);

    for (std::size_t i = 0; i < r.voices.size(); ++i) {
        const Voice& v = r.voices[i];
        // Each voice has its own noise sequence, so changing one voice's notes leaves the others'
        // noise alone. It runs on across the voice's notes, so repeated hits differ.
        Noise noise(r.seed + static_cast<unsigned>(i) * 7919u);
        double start = v.at;
        for (const Note& note : v.notes) {
            // The gate shortens only the hold, not the spacing: 2 steps of 0.25 at gate 0.5 hold
            // for 0.25 s, and the next note starts after 0.5 s. A release may overlap that next
            // note.
            const double hold = note.steps * v.step * v.gate;
            for (const double frequency : note.frequencies) {
                renderTone(v, frequency, start, hold, r, noise, buffer, renderedFrames);
            }
            start += note.steps * v.step;
        }
    }
    if (r.echo) {
        applyEcho(*r.echo, r.rate, r.channels, buffer);
    }

    Pcm pcm;
    pcm.rate = r.rate;
    pcm.channels = r.channels;
    pcm.samples.assign(static_cast<std::size_t>(frames) * r.channels, 0.0f);
    std::vector<double> mix(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(pcm.samples.size()));
    if (r.loop) {
        // The sound repeats: what rings past the end belongs to the start of the next round.
        for (std::size_t i = mix.size(); i < buffer.size(); ++i) {
            // The modulo lets a tail longer than the loop wrap several times. mix.size() is a
            // multiple of the channel count, so channels stay apart.
            mix[i % mix.size()] += buffer[i];
        }
    }
    if (r.reverse) {
        for (long a = 0, b = frames - 1; a < b; ++a, --b) {
            for (int c = 0; c < r.channels; ++c) {
                std::swap(mix[static_cast<std::size_t>(a) * r.channels + c], mix[static_cast<std::size_t>(b) * r.channels + c]);
            }
        }
    }
    // Comes after the reversal so that it acts on the end as heard. The last frame gets gain 0,
    // and the gain rises going backwards, over 132 frames at 44100 Hz.
    if (!r.loop) {
        const long fade = std::min(frames, std::lround(END_FADE * r.rate));
        for (long i = 0; i < fade; ++i) {
            const double g = static_cast<double>(i) / fade;
            for (int c = 0; c < r.channels; ++c) {
                mix[static_cast<std::size_t>(frames - 1 - i) * r.channels + c] *= g;
            }
        }
    }
    double peak = 0.0;
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const double value = mix[i] * r.gain;
        peak = std::max(peak, std::abs(value));
        pcm.samples[i] = static_cast<float>(value);
    }
    // Too loud a mix is refused rather than clipped; the peak is measured after the gain, so it
    // tells how far to lower it.
    if (peak > 1.0) {
        std::ostringstream cause;
        cause << "the mix peaks at " << peak << ", past full scale: lower the gain or the levels";
        throw platform::Error(fileName, cause.str());
    }
    return pcm;
}

} // namespace tools::sound
