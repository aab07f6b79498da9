/*
 * Synthesises the programs' sounds as 16-bit mono samples from tones and filtered noise. Each
 * sound is mixed in a Track, a silent buffer to which parts are added, so overlapping parts sum.
 * Make then has finish scale the mix and stores it under its number, so amplitudes matter only
 * relative to one another within a track. The noise generator starts from the same seed in every
 * Track, so the same calls in the same order give the same samples.
 */
#include "data/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace stock {

namespace {

enum class Shape { Sine, Triangle, Horn, Soft };

// A mono track being mixed in floating point; finished tracks are scaled to soundPeak.
class Track {
public:
    // The length is fixed here, rounded down to whole samples: 0.045 s at 22050 Hz gives 992.
    Track(double seconds, int rate)
        : m_rate(rate), m_samples(static_cast<std::size_t>(seconds * rate), 0.0) {}

    // A tone gliding from freq to freqEnd, with a linear attack and an exponential decay (time
    // constant decay seconds; 0 keeps it level).
    void tone(double start, double duration, double freq, double amp, Shape shape = Shape::Sine,
              double attack = 0.005, double decay = 0.0, double freqEnd = -1) {
        if (freqEnd < 0) {
            freqEnd = freq;
        }
        // Phase is summed step by step instead of computed from frequency times time, so a gliding
        // pitch bends smoothly and follows f exactly.
        double phase = 0;
        forEach(start, duration, [&](double t, double& out) {
            double f = freq + (freqEnd - freq) * (t / duration);
            phase += 2 * std::numbers::pi * f / m_rate;
            out += amp * envelope(t, duration, attack, decay) * wave(shape, phase);
        });
    }

    // Noise through a one-pole low pass at cutoff Hz (gliding to cutoffEnd).
    void noise(double start, double duration, double amp, double cutoff, double attack = 0.002,
               double decay = 0.0, double cutoffEnd = -1) {
        if (cutoffEnd < 0) {
            cutoffEnd = cutoff;
        }
        double state = 0;
        forEach(start, duration, [&](double t, double& out) {
            double c = cutoff + (cutoffEnd - cutoff) * (t / duration);
            // The share of the gap to the new random value closed in one sample: 400 Hz at 22050
            // samples a second gives about 0.11. A lower cutoff makes the noise duller and
            // quieter.
            double k = 1 - std::exp(-2 * std::numbers::pi * c / m_rate);
            state += k * (random() - state);
            out += amp * envelope(t, duration, attack, decay) * state * 2.5;
        });
    }

    // A bell: inharmonic partials that die away.
    void bell(double start, double duration, double freq, double amp) {
        const double ratios[] = {1.0, 2.0, 2.76, 5.4};
        const double weights[] = {1.0, 0.5, 0.35, 0.15};
        for (int i = 0; i < 4; ++i) {
            // Higher partials die sooner: a bell of 1 s has decay constants of 0.4, 0.29, 0.22 and
            // 0.18 s.
            tone(start, duration, freq * ratios[i], amp * weights[i], Shape::Sine, 0.002,
                 duration / (2.5 + i));
        }
    }

    // A drum hit: a falling low tone and a puff of noise.
    void drum(double start, double amp, double pitch = 90) {
        tone(start, 0.18, pitch * 1.6, amp, Shape::Sine, 0.001, 0.05, pitch);
        noise(start, 0.08, amp * 0.5, 1500, 0.001, 0.02);
    }

    // Scales the mix so that its loudest sample is soundPeak, fading the last few milliseconds.
    std::vector<std::int16_t> finish() const {
        // The tiny floor keeps a silent track from dividing by zero.
        double peak = 1e-9;
        for (double s : m_samples) {
            peak = std::max(peak, std::abs(s));
        }
        std::vector<std::int16_t> out;
        out.reserve(m_samples.size());
        // 5 ms is 110 samples at 22050 Hz. The gain falls to 1/110 on the last sample, so a track
        // cut off in mid-wave does not end in a click.
        std::size_t fade = static_cast<std::size_t>(0.005 * m_rate);
        for (std::size_t i = 0; i < m_samples.size(); ++i) {
            double g = 1.0;
            std::size_t left = m_samples.size() - i;
            if (left < fade) {
                g = static_cast<double>(left) / fade;
            }
            out.push_back(
                static_cast<std::int16_t>(std::lround(m_samples[i] / peak * soundPeak * g)));
        }
        return out;
    }

private:
    // Calls f(t, sample) for the samples a part covers, with t in seconds from the part's own
    // start. A negative start is moved to 0, and whatever runs past the end of the track is
    // dropped silently, so callers must make the track long enough.
    template <typename F>
    void forEach(double start, double duration, F f) {
        std::size_t first = static_cast<std::size_t>(std::max(0.0, start) * m_rate);
        std::size_t count = static_cast<std::size_t>(duration * m_rate);
        for (std::size_t i = 0; i < count && first + i < m_samples.size(); ++i) {
            f(static_cast<double>(i) / m_rate, m_samples[first + i]);
        }
    }

    // The product of a linear attack, an exponential decay and a release over the last 10 ms. The
    // release brings even a level tone down to zero, which avoids a click; in a part of 0.04 s it
    // begins at 0.03 s.
    static double envelope(double t, double duration, double attack, double decay) {
        double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        double d = decay > 0 ? std::exp(-t / decay) : 1.0;
        double release = std::min(1.0, (duration - t) / 0.01);
        return a * d * std::max(0.0, release);
    }

    static double wave(Shape shape, double phase) {
        switch (shape) {
            case Shape::Sine:
                return std::sin(phase);
            case Shape::Triangle:
                // The arcsine of a sine climbs and falls in straight lines between plus and minus
                // pi/2; the factor scales that to 1.
                return 2 / std::numbers::pi * std::asin(std::sin(phase));
            case Shape::Horn:
                return std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.3 * std::sin(3 * phase) +
                       0.15 * std::sin(4 * phase);
            case Shape::Soft:
                return std::sin(phase) + 0.3 * std::sin(3 * phase);
        }
        return 0;
    }

    // A linear congruential generator whose 32-bit state wraps around by unsigned arithmetic. It
    // returns bits 8 to 23, since the lowest bits of such a generator repeat quickly, scaled to
    // run from -1 to just under 1.
    double random() {
        m_seed = m_seed * 1664525u + 1013904223u;
        return ((m_seed >> 8) & 0xFFFF) / 32768.0 - 1.0;
    }

    int m_rate;
    std::vector<double> m_samples;
    std::uint32_t m_seed = 12345;
};

// The rate only labels the samples and does not resample them. It must be the one the track was
// built with, or the sound plays at the wrong speed.
StockSound Make(int number, Track&& track, int rate = effectSampleRate) {
    return {number, rate, track.finish()};
}

// Plays count notes, step seconds apart, and holds the final one for last seconds. chord is only a
// switch: above 0 it adds a voice a fourth below the final note, and its size has no effect. count
// must be at least 1.
Track Fanfare(const double* notes, int count, double step, double last, double chord) {
    // The extra 0.05 s is silence for finish to fade, so the final note is left whole. Four notes
    // with step 0.14 and last 0.45 make 0.92 s.
    Track t(step * (count - 1) + last + 0.05, effectSampleRate);
    for (int i = 0; i < count; ++i) {
        double length = i == count - 1 ? last : step * 0.9;
        t.tone(i * step, length, notes[i], 1.0, Shape::Triangle, 0.01, i == count - 1 ? last : 0);
    }
    if (chord > 0) {
        t.tone(step * (count - 1), last, notes[count - 1] * 0.75, 0.5, Shape::Triangle, 0.02, last);
    }
    return t;
}

// Each entry of times, in seconds, gets a noise click and a falling thud. length must reach 0.05 s
// past the last entry or that beat is cut short; gallopA ends at 0.57 s of 0.62.
Track Hooves(const double* times, int count, double pitch, double length) {
    Track t(length, effectSampleRate);
    for (int i = 0; i < count; ++i) {
        t.noise(times[i], 0.05, 0.8, 2200, 0.001, 0.012);
        t.tone(times[i], 0.05, pitch, 0.6, Shape::Sine, 0.001, 0.015, pitch * 0.7);
    }
    return t;
}

Track Steps(const double* times, int count, double cutoff, double length) {
    Track t(length, effectSampleRate);
    for (int i = 0; i < count; ++i) {
        t.noise(times[i], 0.1, 1.0, cutoff, 0.003, 0.03);
        t.tone(times[i], 0.08, 70, 0.4, Shape::Sine, 0.002, 0.03);
    }
    return t;
}

Track Whoosh(double length, double from, double to) {
    Track t(length, effectSampleRate);
    // The attack takes half the length and there is no decay, so the noise swells to the middle
    // and then holds until the release.
    t.noise(0, length, 1.0, from, length * 0.5, 0, to);
    return t;
}

// The lower rate halves the data of this 8 s sound to 88200 samples; the caller must pass the same
// rate to Make.
Track Ambient() {
    const double seconds = 8;
    Track t(seconds, ambientSampleRate);
    for (double f : {110.0, 164.8, 220.0}) {
        t.tone(0, seconds, f, f == 110.0 ? 1.0 : 0.45, Shape::Soft, 1.5);
    }
    t.tone(2, 4, 329.6, 0.2, Shape::Sine, 1.5, 3);
    t.noise(0, seconds, 0.25, 250, 2.0);
    return t;
}

}  // namespace

std::string SoundPath(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "Sounds/yrk%03d.wav", number);
    return name;
}

// Appends the sounds in rising order of number. The numbers have gaps, so an index is not a
// number: sound 4 sits at index 2. Each block has its own t, whose buffer is freed when the block
// ends.
std::vector<StockSound> SynthesiseSounds() {
    std::vector<StockSound> sounds;
    const double victory[] = {523.3, 659.3, 784.0, 1046.5};
    sounds.push_back(Make(1, Fanfare(victory, 4, 0.14, 0.45, 1)));
    {
        Track t(0.85, effectSampleRate);
        t.tone(0, 0.3, 220, 1.0, Shape::Horn, 0.04);
        t.tone(0.32, 0.5, 329.6, 1.0, Shape::Horn, 0.04, 0.4);
        sounds.push_back(Make(3, std::move(t)));
    }
    {
        Track t(0.9, effectSampleRate);
        // Sixteen bursts 0.05 s apart rise in level from 0.3 to 1.05, a swelling roll over the low
        // tone.
        for (int i = 0; i < 16; ++i) {
            t.noise(i * 0.05, 0.05, 0.3 + 0.05 * i, 900, 0.001, 0.015);
        }
        t.tone(0, 0.9, 80, 0.3, Shape::Sine, 0.3);
        sounds.push_back(Make(4, std::move(t)));
    }
    {
        Track t(0.26, effectSampleRate);
        t.tone(0, 0.25, 120, 1.0, Shape::Sine, 0.002, 0.08, 70);
        t.noise(0, 0.1, 0.4, 400, 0.001, 0.03);
        sounds.push_back(Make(5, std::move(t)));
    }
    {
        Track t(0.045, effectSampleRate);
        t.tone(0, 0.04, 2000, 1.0, Shape::Sine, 0.0005, 0.006);
        t.noise(0, 0.02, 0.3, 4000, 0.0005, 0.004);
        sounds.push_back(Make(6, std::move(t)));
    }
    {
        Track t(0.65, effectSampleRate);
        for (double f : {220.0, 277.2, 329.6}) {
            t.tone(0, 0.6, f, 0.6, Shape::Sine, 0.06, 0.35);
        }
        sounds.push_back(Make(7, std::move(t)));
    }
    {
        Track t(0.34, effectSampleRate);
        t.tone(0, 0.15, 440, 1.0, Shape::Soft, 0.005);
        t.tone(0.17, 0.16, 330, 1.0, Shape::Soft, 0.005, 0.1);
        sounds.push_back(Make(8, std::move(t)));
    }
    {
        Track t(1.0, effectSampleRate);
        t.bell(0, 1.0, 392, 1.0);
        sounds.push_back(Make(10, std::move(t)));
    }
    {
        Track t(0.08, effectSampleRate);
        t.tone(0, 0.075, 880, 1.0, Shape::Sine, 0.002, 0.03, 1320);
        sounds.push_back(Make(11, std::move(t)));
    }
    {
        Track t(0.25, effectSampleRate);
        t.tone(0, 0.09, 196, 1.0, Shape::Soft, 0.003);
        t.tone(0.14, 0.09, 196, 1.0, Shape::Soft, 0.003);
        sounds.push_back(Make(13, std::move(t)));
    }
    {
        Track t(0.55, effectSampleRate);
        t.noise(0, 0.5, 1.0, 3000, 0.001, 0.12, 600);
        t.tone(0, 0.4, 70, 0.8, Shape::Sine, 0.001, 0.12, 45);
        sounds.push_back(Make(15, std::move(t)));
    }
    {
        Track t(0.65, effectSampleRate);
        t.tone(0, 0.6, 330, 1.0, Shape::Horn, 0.03, 0.5, 196);
        sounds.push_back(Make(16, std::move(t)));
    }
    {
        Track t(0.7, effectSampleRate);
        t.tone(0, 0.2, 220, 1.0, Shape::Horn, 0.03);
        t.tone(0.22, 0.2, 329.6, 1.0, Shape::Horn, 0.03);
        t.tone(0.44, 0.25, 440, 1.0, Shape::Horn, 0.03, 0.2);
        sounds.push_back(Make(17, std::move(t)));
    }
    {
        Track t(0.6, effectSampleRate);
        t.bell(0, 0.3, 659.3, 0.8);
        t.bell(0.18, 0.42, 880, 0.8);
        sounds.push_back(Make(18, std::move(t)));
    }
    {
        Track t(0.35, effectSampleRate);
        for (double start : {0.0, 0.14}) {
            for (double f : {1200.0, 1870.0, 2630.0, 3400.0}) {
                t.tone(start, 0.18, f, 0.4, Shape::Sine, 0.0005, 0.05);
            }
            t.noise(start, 0.05, 0.6, 5000, 0.0005, 0.01);
        }
        sounds.push_back(Make(20, std::move(t)));
    }
    {
        Track t(0.2, effectSampleRate);
        t.drum(0, 1.0, 100);
        sounds.push_back(Make(32, std::move(t)));
    }
    {
        Track t(0.65, effectSampleRate);
        t.noise(0, 0.6, 1.0, 150, 0.08, 0.4);
        t.tone(0, 0.6, 45, 0.5, Shape::Sine, 0.08, 0.4);
        sounds.push_back(Make(37, std::move(t)));
    }
    {
        Track t(0.85, effectSampleRate);
        t.noise(0, 0.8, 1.0, 350, 0.001, 0.2, 120);
        t.tone(0, 0.7, 60, 1.0, Shape::Sine, 0.001, 0.22, 35);
        sounds.push_back(Make(38, std::move(t)));
    }
    {
        Track t(0.26, effectSampleRate);
        t.noise(0, 0.03, 1.0, 9000, 0.0005, 0.008);
        t.noise(0.01, 0.22, 0.5, 900, 0.002, 0.06);
        sounds.push_back(Make(39, std::move(t)));
    }
    {
        Track t(0.75, effectSampleRate);
        t.bell(0, 0.75, 523.3, 1.0);
        sounds.push_back(Make(50, std::move(t)));
    }
    const double gallopA[] = {0.0, 0.09, 0.19, 0.33, 0.42, 0.52};
    const double gallopB[] = {0.0, 0.12, 0.2, 0.36, 0.48, 0.56};
    sounds.push_back(Make(100, Hooves(gallopA, 6, 320, 0.62)));
    sounds.push_back(Make(101, Hooves(gallopB, 6, 270, 0.66)));
    const double marchA[] = {0.0, 0.28};
    const double marchB[] = {0.0, 0.25, 0.5};
    sounds.push_back(Make(110, Steps(marchA, 2, 700, 0.42)));
    sounds.push_back(Make(111, Steps(marchB, 3, 550, 0.64)));
    sounds.push_back(Make(120, Whoosh(0.3, 500, 3200)));
    sounds.push_back(Make(121, Whoosh(0.22, 900, 4200)));
    {
        Track t(1.0, effectSampleRate);
        // The first beat is the loudest, and from 0.4 s the beats come twice as fast. The last
        // ends at 0.78 s.
        for (double start : {0.0, 0.2, 0.4, 0.5, 0.6}) {
            t.drum(start, start == 0.0 ? 1.0 : 0.7, 90);
        }
        sounds.push_back(Make(130, std::move(t)));
    }
    {
        Track t(0.85, effectSampleRate);
        for (double f : {261.6, 329.6, 392.0, 523.3}) {
            t.tone(0, 0.8, f, 0.5, Shape::Triangle, 0.05, 0.5);
        }
        sounds.push_back(Make(200, std::move(t)));
    }
    sounds.push_back(Make(202, Ambient(), ambientSampleRate));
    const double splash[] = {392.0, 523.3, 659.3, 784.0};
    sounds.push_back(Make(205, Fanfare(splash, 4, 0.16, 0.7, 1)));
    return sounds;
}

}  // namespace stock
