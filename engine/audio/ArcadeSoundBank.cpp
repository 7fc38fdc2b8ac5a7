#include "engine/audio/ArcadeSoundBank.h"

#include <cmath>
#include <vector>

#include "engine/audio/Synth.h"

namespace engine {

namespace {

using W = Synth::Wave;
constexpr int RATE = ArcadeSoundBank::SAMPLE_RATE;

double Hz(int note) {
    return Synth::NoteHz(note);
}

// A short square-and-bell note, the voice of most stings and jingles.
void Blip(Synth& s, double start, int note, float amp, double length = 0.12) {
    s.Tone(start, length, Hz(note), Hz(note), W::Square, amp, length * 0.6);
    s.Tone(start, length, Hz(note + 12), Hz(note + 12), W::Pulse, amp * 0.35f, length * 0.4);
}

void Chord(Synth& s, double start, std::initializer_list<int> notes, float amp, double length, double decay) {
    for (int n : notes) {
        s.Tone(start, length, Hz(n), Hz(n), W::Square, amp, decay);
        s.Tone(start, length, Hz(n) * 1.004, Hz(n) * 1.004, W::Triangle, amp * 0.8f,
               decay);  // a slight chorus
    }
}

// A coin landing on the heap: it strikes a coin lying there (both ring), bounces
// once or twice, each time softer and sooner, and chatters as it rocks flat.
std::shared_ptr<AudioClip> Clink(uint32_t seed, double hz, int bounces, double gap) {
    Synth s(RATE, 0.42, false, seed);
    s.Noise(0, 0.012, 0.3f, 1800, 600, 0.004, 0.0003);  // the knock of the table under the heap
    s.Metal(0, hz, 1.0f, 0.055);
    s.Metal(0.0015, hz * 1.19, 0.45f, 0.045);  // the coin it lands on
    double t = gap;
    float amp = 0.5f;
    for (int b = 0; b < bounces; ++b) {
        s.Metal(t, hz * s.Random(0.985, 1.015), amp, 0.04);
        gap *= 0.55;
        t += gap;
        amp *= 0.55f;
    }
    double step = 0.022;
    for (int k = 0; k < 5; ++k) {
        s.Metal(t, hz * 1.01, 0.12f * (1.0f - 0.17f * static_cast<float>(k)), 0.012);
        t += step;
        step *= 0.75;
    }
    s.Normalize(0.6f);
    return s.Make("");
}

// Something breaking the water: a low plop, a spray of filtered noise, drops
// falling back, and a tail of bubbles, each ringing up in pitch as it rises.
std::shared_ptr<AudioClip> Splash() {
    Synth s(RATE, 1.0, false, 7);
    s.Tone(0, 0.09, 260, 70, W::Sine, 0.5f, 0.03, 0.001);
    s.Noise(0, 0.4, 1.0f, 6000, 900, 0.075, 0.003);
    s.Noise(0, 0.12, 0.45f, 3500, 3500, 0.03, 0.001, true);
    for (int i = 0; i < 6; ++i)
        s.Noise(s.Random(0.08, 0.35), 0.01, 0.15f, 5000, 5000, 0.003, 0.0005, true);
    for (int i = 0; i < 12; ++i) {
        double start = 0.06 + 0.65 * std::pow(s.Random(0, 1), 1.6);  // most of them early
        double hz = s.Random(500, 1500);
        float amp = 0.3f * static_cast<float>(1.0 - start);
        s.Tone(start, 0.07, hz, hz * s.Random(1.6, 2.4), W::Sine, amp, 0.018);
    }
    s.Normalize(0.55f);
    return s.Make("");
}

std::shared_ptr<AudioClip> CannonShot() {
    Synth s(RATE, 0.7, false, 11);
    s.Tone(0, 0.5, 170, 38, W::Sine, 1.0f, 0.12, 0.001);
    s.Noise(0, 0.45, 0.8f, 4000, 180, 0.07, 0.0005);
    s.Tone(0, 0.08, 1200, 250, W::Square, 0.18f, 0.02, 0.0005);
    s.Normalize(0.7f);
    return s.Make("");
}

std::shared_ptr<AudioClip> Rumble() {
    Synth s(RATE, 2.4, false, 13);
    s.Rumble(0, 2.4, 1.0f, 110, 7.5);
    s.Tone(0, 2.3, 58, 41, W::Sine, 0.35f, 1.2, 0.2);
    for (int i = 0; i < 10; ++i)
        s.Metal(s.Random(0.1, 1.8), s.Random(500, 900), 0.08f, 0.05);  // the cabinet rattles
    s.Normalize(0.7f);
    return s.Make("");
}

std::shared_ptr<AudioClip> Shower() {
    Synth s(RATE, 1.8, false, 17);
    for (int i = 0; i < 30; ++i) {
        double t = s.Random(0, 1.35);
        s.Metal(t, s.Random(2300, 4300), static_cast<float>(s.Random(0.25, 0.55)), 0.06);
    }
    s.Noise(0, 1.5, 0.05f, 8000, 8000, 0.8, 0.2, true);
    s.Normalize(0.6f);
    return s.Make("");
}

std::shared_ptr<AudioClip> Chime() {
    Synth s(RATE, 0.9);
    s.Bell(0, Hz(88), 0.8f, 0.12);     // E6
    s.Bell(0.08, Hz(95), 0.8f, 0.16);  // B6
    s.Normalize(0.55f);
    return s.Make("");
}

std::shared_ptr<AudioClip> Fanfare() {
    Synth s(RATE, 1.5);
    const int notes[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i)
        Blip(s, i * 0.11, notes[i], 0.5f, 0.11);
    Chord(s, 0.33, {72, 76, 79, 84}, 0.22f, 1.0, 0.45);
    s.Bell(0.33, Hz(96), 0.4f, 0.25);
    s.Normalize(0.6f);
    return s.Make("");
}

std::shared_ptr<AudioClip> LevelUpJingle() {
    Synth s(RATE, 1.8);
    const int notes[] = {72, 76, 79, 84, 88, 91, 96};
    for (int i = 0; i < 7; ++i)
        Blip(s, i * 0.065, notes[i], 0.45f, 0.12);
    Chord(s, 0.5, {84, 88, 91}, 0.22f, 1.2, 0.5);
    s.Tone(0.5, 1.2, Hz(96), Hz(96), W::Triangle, 0.25f, 0.5);
    s.Bell(0.5, Hz(100), 0.35f, 0.3);
    s.Normalize(0.6f);
    return s.Make("");
}

std::shared_ptr<AudioClip> WallRise() {
    Synth s(RATE, 1.3, false, 19);
    s.Tone(0, 1.0, 110, 440, W::Saw, 0.3f, 0, 0.05);
    s.Tone(0, 1.0, 220, 880, W::Square, 0.08f, 0, 0.05);
    for (double t = 0; t < 1.0; t += 0.055)
        s.Noise(t, 0.012, 0.5f, 2500, 2500, 0.004, 0.0005, true);
    s.Metal(1.0, 700, 0.7f, 0.08);  // it locks in place
    s.Normalize(0.6f);
    return s.Make("");
}

std::shared_ptr<AudioClip> Payout() {
    Synth s(RATE, 1.6, false, 23);
    for (int i = 0; i < 14; ++i)
        s.Metal(i * 0.065, 2000 + i * 150, 0.5f, 0.06);
    s.Bell(0.95, Hz(91), 0.7f, 0.14);
    s.Bell(1.03, Hz(96), 0.7f, 0.18);
    s.Normalize(0.6f);
    return s.Make("");
}

std::shared_ptr<AudioClip> Whoosh() {
    Synth s(RATE, 0.75, false, 29);
    s.Noise(0, 0.7, 1.0f, 500, 3500, 0.25, 0.3);
    s.Tone(0.1, 0.6, 320, 110, W::Sine, 0.2f, 0.25, 0.15);
    s.Normalize(0.5f);
    return s.Make("");
}

std::shared_ptr<AudioClip> Sparkle() {
    Synth s(RATE, 1.2, false, 31);
    const int notes[] = {96, 98, 100, 103, 105, 108};
    for (int i = 0; i < 14; ++i)
        s.Bell(s.Random(0, 0.7), Hz(notes[i % 6]), 0.3f, 0.07);
    s.Tone(0, 0.6, 1500, 4200, W::Sine, 0.08f, 0.3);
    s.Normalize(0.5f);
    return s.Make("");
}

std::shared_ptr<AudioClip> Ratchet() {
    Synth s(RATE, 1.0, false, 37);
    // Clicks that come faster, then slower, as a wheel spun by hand.
    double t = 0, gap = 0.07;
    while (t < 0.9) {
        s.Noise(t, 0.01, 0.6f, 4000, 4000, 0.003, 0.0003, true);
        s.Tone(t, 0.012, 1900, 1500, W::Square, 0.15f, 0.004, 0.0003);
        t += gap;
        gap = t < 0.4 ? gap * 0.85 : gap * 1.12;
        if (gap < 0.025) gap = 0.025;
    }
    s.Normalize(0.5f);
    return s.Make("");
}

std::shared_ptr<AudioClip> Sting(int size) {
    Synth s(RATE, 0.6 + 0.25 * size);
    static const int NOTES[] = {79, 84, 88, 91};
    int count = size + 1;
    for (int i = 0; i < count; ++i)
        Blip(s, i * 0.08, NOTES[i], 0.45f, 0.12);
    double end = count * 0.08;
    Chord(s, end, {84, 88, 91}, 0.15f + 0.03f * size, 0.35 + 0.15 * size, 0.25);
    s.Bell(end, Hz(96 + (size == 3 ? 4 : 0)), 0.35f, 0.2);
    if (size == 3)
        for (int i = 0; i < 6; ++i)
            s.Bell(end + 0.05 * i, Hz(100 + 2 * i), 0.15f, 0.06);
    s.Normalize(0.6f);
    return s.Make("");
}

std::shared_ptr<AudioClip> Award() {
    Synth s(RATE, 1.6);
    s.Bell(0, Hz(91), 0.7f, 0.15);
    s.Bell(0.12, Hz(86), 0.6f, 0.15);
    const int notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i)
        Blip(s, 0.3 + i * 0.07, notes[i], 0.4f, 0.12);
    Chord(s, 0.65, {76, 79, 84}, 0.2f, 0.9, 0.4);
    s.Normalize(0.6f);
    return s.Make("");
}

std::shared_ptr<AudioClip> Reward() {
    Synth s(RATE, 1.4);
    const int scale[] = {60, 62, 64, 65, 67, 69, 71, 72, 74, 76};
    for (int i = 0; i < 10; ++i)
        s.Tone(i * 0.04, 0.05, Hz(scale[i] + 12), Hz(scale[i] + 12), W::Pulse, 0.4f, 0.03);
    Chord(s, 0.42, {84, 88, 91}, 0.22f, 0.9, 0.4);
    s.Bell(0.42, Hz(96), 0.4f, 0.25);
    s.Normalize(0.6f);
    return s.Make("");
}

std::shared_ptr<AudioClip> Cash() {
    Synth s(RATE, 1.0, false, 41);
    s.Noise(0, 0.05, 0.6f, 3000, 1200, 0.015, 0.0005);  // the drawer
    s.Metal(0.02, 1200, 0.5f, 0.04);
    s.Bell(0.1, Hz(96), 0.6f, 0.08);   // "cha"
    s.Bell(0.19, Hz(100), 0.8f, 0.2);  // "ching"
    s.Bell(0.19, Hz(103), 0.5f, 0.2);
    s.Normalize(0.6f);
    return s.Make("");
}

// A soft plastic "tock": a short falling blip and a tick on top.
std::shared_ptr<AudioClip> Click() {
    Synth s(RATE, 0.08, false, 43);
    s.Tone(0, 0.04, 1500, 950, W::Sine, 0.6f, 0.012, 0.0005);
    s.Tone(0, 0.025, 3000, 1900, W::Triangle, 0.2f, 0.006, 0.0005);
    s.Noise(0, 0.006, 0.35f, 6000, 6000, 0.0015, 0.0002, true);
    s.Normalize(0.45f);
    return s.Make("");
}

// Sixteen bars in C at 126 beats a minute, made to be heard for a long time:
// soft round voices (triangles and sines, no bright squares), a tune that
// rests every other bar, the busy parts only in the second half, and quiet
// drums. Bars 1-8 go C Am F G twice under the tune; bars 9-16 lift to F G Em
// Am, Dm G C G and bells join in. The length is a whole number of bars and
// the tails wrap around to the start, so it loops without a seam.
std::shared_ptr<AudioClip> ArcadeLoop() {
    constexpr double BEAT = 60.0 / 126.0, EIGHTH = BEAT / 2;
    constexpr int BARS = 16;
    Synth s(RATE, BARS * 4 * BEAT, true, 47);
    struct Bar {
        int bass;
        int chord[3];
    };
    const Bar C{48, {60, 64, 67}}, Am{45, {57, 60, 64}}, F{41, {57, 60, 65}}, G{43, {55, 59, 62}},
        Em{40, {55, 59, 64}}, Dm{38, {57, 62, 65}};
    const Bar bars[BARS] = {C, Am, F, G, C, Am, F, G, F, G, Em, Am, Dm, G, C, G};
    // The tune: (note, length in eighths) per bar, 0 for a rest; eight eighths a bar.
    struct Note {
        int note, eighths;
    };
    const std::vector<Note> tune[BARS] = {
        {{76, 2}, {79, 2}, {81, 1}, {79, 1}, {76, 2}}, {{72, 2}, {76, 2}, {74, 4}},
        {{72, 2}, {77, 2}, {76, 1}, {74, 1}, {72, 2}}, {{71, 2}, {74, 2}, {79, 4}},
        {{76, 2}, {79, 2}, {81, 1}, {79, 1}, {84, 2}}, {{83, 2}, {81, 2}, {76, 4}},
        {{77, 2}, {76, 2}, {74, 2}, {72, 2}},          {{74, 4}, {0, 4}},
        {{81, 3}, {79, 1}, {77, 2}, {76, 2}},          {{74, 3}, {76, 1}, {79, 4}},
        {{79, 2}, {76, 2}, {71, 2}, {76, 2}},          {{72, 2}, {76, 2}, {81, 4}},
        {{77, 3}, {76, 1}, {74, 2}, {77, 2}},          {{79, 2}, {77, 2}, {74, 2}, {71, 2}},
        {{72, 2}, {76, 2}, {79, 2}, {84, 2}},          {{83, 2}, {79, 2}, {74, 2}, {0, 2}},
    };
    for (int bar = 0; bar < BARS; ++bar) {
        const Bar& b = bars[bar];
        const bool lift = bar >= 8;
        double t0 = bar * 4 * BEAT;
        for (int e = 0; e < 8; ++e) {
            double t = t0 + e * EIGHTH;
            // Bass: root on the beat, octave or fifth on the off-beat.
            int bassNote = b.bass + (e % 2 == 0 ? 0 : (e % 4 == 1 ? 12 : 7));
            s.Tone(t, EIGHTH * 0.9, Hz(bassNote), Hz(bassNote), W::Triangle, e % 2 ? 0.3f : 0.42f, 0.16);
            s.Tone(t, EIGHTH * 0.9, Hz(bassNote), Hz(bassNote), W::Sine, 0.2f, 0.2);
            // Marimba-like chords on the off-beats: a sine with a quick bright partial.
            if (e % 2)
                for (int n : b.chord) {
                    s.Tone(t, 0.3, Hz(n + 12), Hz(n + 12), W::Sine, 0.075f, 0.09);
                    s.Tone(t, 0.05, Hz(n + 12) * 4, Hz(n + 12) * 4, W::Sine, 0.012f, 0.012);
                }
            // A soft shaker on the off-beats, a little louder in the lift.
            if (e % 2) s.Noise(t, 0.04, lift ? 0.06f : 0.04f, 7500, 7500, 0.012, 0.002, true);
        }
        // The tune, on a mellow doubled triangle.
        double at = t0;
        for (const Note& n : tune[bar]) {
            double length = n.eighths * EIGHTH;
            if (n.note > 0) {
                double hz = Hz(n.note);
                s.Tone(at, length * 0.92, hz, hz, W::Triangle, 0.17f, 0.5, 0.006);
                s.Tone(at, length * 0.92, hz * 1.003, hz * 1.003, W::Triangle, 0.1f, 0.5, 0.006);
                s.Tone(at, length * 0.6, hz * 2, hz * 2, W::Sine, 0.03f, 0.15, 0.006);
            }
            at += length;
        }
        // Bells in the lift: a slow arpeggio of the chord an octave up.
        if (lift)
            for (int q = 0; q < 4; ++q)
                s.Bell(t0 + q * BEAT + EIGHTH, Hz(b.chord[q % 3] + 24), 0.05f, 0.12);
        for (int beat = 0; beat < 4; ++beat) {
            double t = t0 + beat * BEAT;
            if (beat % 2 == 0) {
                s.Tone(t, 0.18, 110, 45, W::Sine, 0.55f, 0.06, 0.002);  // kick
            } else {
                s.Noise(t, 0.14, 0.16f, 3500, 1500, 0.045, 0.002);  // a soft snare
                s.Tone(t, 0.06, 200, 170, W::Triangle, 0.1f, 0.025, 0.001);
            }
        }
        if (bar % 4 == 3) s.Tone(t0 + 3.5 * BEAT, 0.18, 110, 45, W::Sine, 0.4f, 0.06, 0.002);  // a push on
    }
    s.Normalize(0.45f);
    return s.Make("");
}

}  // namespace

ArcadeSoundBank& ArcadeSoundBank::Shared() {
    static ArcadeSoundBank bank;
    return bank;
}

ArcadeSoundBank::ArcadeSoundBank() {
    m_recipes = {
        {"Clink1", [] { return Clink(3, 3150, 1, 0.05); }},
        {"Clink2", [] { return Clink(5, 2700, 2, 0.06); }},
        {"Clink3", [] { return Clink(9, 3500, 1, 0.04); }},
        {"Clink4", [] { return Clink(15, 2450, 2, 0.07); }},
        {"Splash", Splash},
        {"CannonShot", CannonShot},
        {"Rumble", Rumble},
        {"Shower", Shower},
        {"Chime", Chime},
        {"Fanfare", Fanfare},
        {"LevelUpJingle", LevelUpJingle},
        {"WallRise", WallRise},
        {"Payout", Payout},
        {"Whoosh", Whoosh},
        {"Sparkle", Sparkle},
        {"Ratchet", Ratchet},
        {"Sting1", [] { return Sting(1); }},
        {"Sting2", [] { return Sting(2); }},
        {"Sting3", [] { return Sting(3); }},
        {"Award", Award},
        {"Reward", Reward},
        {"Cash", Cash},
        {"Click", Click},
        {"ArcadeLoop", ArcadeLoop},
    };
}

void ArcadeSoundBank::Preload() {
    Find("ArcadeLoop");  // the music is wanted first and takes longest
    for (auto& [name, recipe] : m_recipes)
        Find(name);
}

std::shared_ptr<const AudioClip> ArcadeSoundBank::Find(const std::string& name) {
    auto recipe = m_recipes.find(name);  // never changes after construction
    if (recipe == m_recipes.end()) return nullptr;
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_clips.find(name); it != m_clips.end()) return it->second;
    }
    // Built outside the lock, so a clip wanted now never waits for the preload's long ones.
    std::shared_ptr<AudioClip> clip = recipe->second();
    clip->name = name;
    std::lock_guard lock(m_mutex);
    return m_clips.try_emplace(name, std::move(clip)).first->second;
}

std::vector<std::string> ArcadeSoundBank::Names() const {
    std::vector<std::string> out;
    for (auto& [name, recipe] : m_recipes)
        out.push_back(name);
    return out;
}

}  // namespace engine
