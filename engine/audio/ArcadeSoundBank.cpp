#include "engine/audio/ArcadeSoundBank.h"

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

std::shared_ptr<AudioClip> Clink(double hz, double bounce) {
    Synth s(RATE, 0.4);
    s.Metal(0, hz, 0.9f, 0.07);
    s.Metal(0.002, hz * 1.62, 0.35f, 0.04);
    s.Metal(bounce, hz * 1.03, 0.35f, 0.05);  // the little second bounce
    s.Normalize(0.6f);
    return s.Make("");
}

std::shared_ptr<AudioClip> Splash() {
    Synth s(RATE, 0.9, false, 7);
    s.Noise(0, 0.8, 1.0f, 7000, 500, 0.16, 0.004);
    s.Noise(0, 0.15, 0.5f, 3000, 3000, 0.04, 0.001, true);
    for (int i = 0; i < 9; ++i) {
        double start = s.Random(0.05, 0.55), hz = s.Random(350, 900);
        s.Tone(start, 0.05, hz, hz * 1.8, W::Sine, 0.25f, 0.02);  // bubbles rise in pitch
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

std::shared_ptr<AudioClip> Click() {
    Synth s(RATE, 0.09, false, 43);
    s.Tone(0, 0.05, 1700, 900, W::Square, 0.5f, 0.015, 0.0005);
    s.Noise(0, 0.008, 0.4f, 6000, 6000, 0.002, 0.0002, true);
    s.Normalize(0.45f);
    return s.Make("");
}

// Eight bars in C at 132 beats a minute: bass, off-beat chord stabs, an
// arpeggio, a hook in the second half and drums. The length is a whole number
// of bars and the tails wrap around, so it loops without a seam.
std::shared_ptr<AudioClip> ArcadeLoop() {
    constexpr double BEAT = 60.0 / 132.0;
    constexpr int BARS = 8;
    Synth s(RATE, BARS * 4 * BEAT, true, 47);
    struct Bar {
        int bass;
        int chord[3];
    };
    const Bar bars[4] = {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {53, 57, 60}}, {43, {55, 59, 62}}};
    const int hook[4][8] = {{76, 79, 84, 79, 76, 79, 81, 79},
                            {84, 83, 81, 76, 81, 84, 88, 84},
                            {81, 84, 89, 84, 81, 77, 81, 84},
                            {83, 86, 91, 86, 83, 79, 86, 83}};
    for (int bar = 0; bar < BARS; ++bar) {
        const Bar& b = bars[bar % 4];
        double t0 = bar * 4 * BEAT;
        for (int e = 0; e < 8; ++e) {  // eighth notes
            double t = t0 + e * BEAT / 2;
            int bassNote = b.bass + (e % 2 ? 12 : 0);
            s.Tone(t, BEAT / 2 * 0.9, Hz(bassNote), Hz(bassNote), W::Triangle, 0.45f, 0.18);
            s.Noise(t, 0.05, e % 2 ? 0.12f : 0.07f, 7000, 7000, e % 2 ? 0.03 : 0.012, 0.0005, true);  // hats
            if (e % 2)
                for (int n : b.chord)
                    s.Tone(t, 0.14, Hz(n + 12), Hz(n + 12), W::Pulse, 0.09f, 0.07);
            if (bar >= 4) {
                int note = hook[bar % 4][e];
                s.Tone(t, BEAT / 2 * 0.85, Hz(note), Hz(note), W::Square, 0.16f, 0.15);
            }
        }
        for (int q = 0; q < 16; ++q) {  // the arpeggio, sixteenths over two octaves
            int note = b.chord[q % 3] + 12 + (q / 3 % 2) * 12;
            s.Tone(t0 + q * BEAT / 4, BEAT / 4 * 0.8, Hz(note), Hz(note), W::Pulse, bar >= 4 ? 0.04f : 0.07f,
                   0.05);
        }
        for (int beat = 0; beat < 4; ++beat) {
            double t = t0 + beat * BEAT;
            if (beat % 2 == 0) {
                s.Tone(t, 0.2, 130, 45, W::Sine, 0.8f, 0.07, 0.001);  // kick
            } else {
                s.Noise(t, 0.18, 0.35f, 5000, 1800, 0.06, 0.001);  // snare
                s.Tone(t, 0.08, 220, 180, W::Triangle, 0.2f, 0.03, 0.001);
            }
        }
        s.Tone(t0 + 3.5 * BEAT, 0.2, 130, 45, W::Sine, 0.6f, 0.07, 0.001);  // a push into the next bar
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
        {"Clink1", [] { return Clink(3150, 0.045); }},
        {"Clink2", [] { return Clink(2650, 0.06); }},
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
    for (auto& [name, recipe] : m_recipes)
        Find(name);
}

std::shared_ptr<const AudioClip> ArcadeSoundBank::Find(const std::string& name) {
    std::lock_guard lock(m_mutex);
    if (auto it = m_clips.find(name); it != m_clips.end()) return it->second;
    auto recipe = m_recipes.find(name);
    if (recipe == m_recipes.end()) return nullptr;
    std::shared_ptr<AudioClip> clip = recipe->second();
    clip->name = name;
    return m_clips[name] = std::move(clip);
}

std::vector<std::string> ArcadeSoundBank::Names() const {
    std::vector<std::string> out;
    for (auto& [name, recipe] : m_recipes)
        out.push_back(name);
    return out;
}

}  // namespace engine
