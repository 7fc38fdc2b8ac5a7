/*
 * Keeps voices in the order they started and turns them into stereo: each is resampled, scaled by
 * a gliding gain and its pan, and summed before the limiter. A stopped voice loses its id but
 * stays in the list until it has faded or run out. Helpers ending in Locked need the caller to
 * hold the mutex, which must not be taken twice. Mix and Advance both move voices on and drop
 * finished ones, so a given stretch of time goes to one or the other.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// The sample rate is declared before the two shares and so is ready when they are computed. At
// 44100 the glide's 2 ms are 88.2 frames, a share of about 0.011 per frame.
AudioMixer::AudioMixer(int sampleRate)
    : m_sampleRate(std::max(1, sampleRate)),
      m_glide(1.0f - std::exp(-1.0f / (0.002f * m_sampleRate))),
      m_release(1.0f - std::exp(-1.0f / (0.2f * m_sampleRate))) {
    m_voices.reserve(MAX_VOICES);
}

AudioMixer::VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float gain, float pan, bool loop,
                                     float pitch) {
    // Mix and Advance rely on this: an empty clip would leave a loop nothing to index and a length
    // of 0 to wrap by.
    if (!clip || clip->samples.empty()) return 0;
    std::lock_guard lock(m_mutex);
    if (VoiceCountLocked() >= MAX_VOICES) {
        // New voices go to the back, so the first match is the oldest one still live.
        auto oldest = std::find_if(m_voices.begin(), m_voices.end(),
                                   [](const Voice& v) { return v.id != 0 && !v.loop; });
        if (oldest == m_voices.end()) return 0;  // all loops: a new one-shot would cut the music
        EndLocked(*oldest);
    }
    // At most 47 voices are live here, so among 96 at least 49 are fading and the search cannot
    // come up empty.
    if (m_voices.size() >= 2 * MAX_VOICES)  // fading ones as well: the last resort is a cut
        m_voices.erase(
            std::find_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.id == 0; }));
    Voice v;
    v.id = m_nextId++;
    // The counter may wrap, and 0 must stay free to mean no voice.
    if (m_nextId == 0) m_nextId = 1;
    // A 22050 Hz clip in a 44100 Hz mixer at pitch 2 steps 0.5 * 2 = 1 sample per frame.
    v.step = double(clip->sampleRate) / m_sampleRate * std::clamp(double(pitch), 0.25, 4.0);
    v.clip = std::move(clip);
    v.gain = v.targetGain = std::max(0.0f, gain);
    // Equal-power pan: the middle is not quieter than the sides.
    float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * std::numbers::pi_v<float>;
    // The factor brings the middle to 1 on both sides; pan 1 gives about 0 left and 1.41 right.
    v.left = std::cos(angle) * std::numbers::sqrt2_v<float>;
    v.right = std::sin(angle) * std::numbers::sqrt2_v<float>;
    v.loop = loop;
    m_voices.push_back(std::move(v));
    return m_voices.back().id;
}

AudioMixer::Voice* AudioMixer::FindLocked(VoiceId voice) {
    if (voice == 0) return nullptr;
    for (Voice& v : m_voices)
        if (v.id == voice) return &v;
    return nullptr;
}

size_t AudioMixer::VoiceCountLocked() const {
    return static_cast<size_t>(
        std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.id != 0; }));
}

void AudioMixer::EndLocked(Voice& v) {
    // Gone for everyone at once; it only fades out over a few milliseconds, so it never clicks.
    v.id = 0;
    v.targetGain = 0;
}

bool AudioMixer::Finished(const Voice& v) {
    // A live voice at gain 0 is merely muted and stays, so that it can be turned up again.
    return (!v.loop && v.position >= double(v.clip->samples.size())) || (v.id == 0 && v.gain == 0);
}

void AudioMixer::Stop(VoiceId voice) {
    std::lock_guard lock(m_mutex);
    if (Voice* v = FindLocked(voice)) EndLocked(*v);
}

void AudioMixer::StopAll() {
    std::lock_guard lock(m_mutex);
    m_voices.clear();
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
    if (voice == 0) return false;  // also what a fading voice is named
    std::lock_guard lock(m_mutex);
    return std::any_of(m_voices.begin(), m_voices.end(), [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::SetGain(VoiceId voice, float gain) {
    std::lock_guard lock(m_mutex);
    if (Voice* v = FindLocked(voice)) v->targetGain = std::max(0.0f, gain);
}

void AudioMixer::SetMasterGain(float gain) {
    std::lock_guard lock(m_mutex);
    m_master = std::max(0.0f, gain);
}

float AudioMixer::MasterGain() const {
    std::lock_guard lock(m_mutex);
    return m_master;
}

size_t AudioMixer::VoiceCount() const {
    std::lock_guard lock(m_mutex);
    return VoiceCountLocked();
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + 2 * std::max(0, frames), 0.0f);
    std::lock_guard lock(m_mutex);
    for (Voice& v : m_voices) {
        const std::vector<float>& s = v.clip->samples;
        const double size = double(s.size());
        for (int i = 0; i < frames; ++i) {
            // Subtracting the length keeps the fraction: position 100.5 in a loop of 100 samples
            // becomes 0.5, with no jump at the seam.
            if (v.position >= size) {
                if (!v.loop) break;
                v.position -= size;
            }
            size_t at = static_cast<size_t>(v.position);
            double frac = v.position - double(at);
            // The last sample blends into the first of a loop, or into itself in a one-shot.
            size_t next = at + 1 < s.size() ? at + 1 : (v.loop ? 0 : at);
            float sample = static_cast<float>(s[at] + (s[next] - s[at]) * frac);
            v.gain += (v.targetGain - v.gain) * m_glide;
            // The glide alone only approaches its target, and Finished waits for a gain of exactly
            // 0.
            if (std::fabs(v.targetGain - v.gain) < 1e-5f) v.gain = v.targetGain;  // a glide ends somewhere
            out[2 * i] += sample * v.gain * v.left;
            out[2 * i + 1] += sample * v.gain * v.right;
            v.position += v.step;
        }
    }
    std::erase_if(m_voices, &AudioMixer::Finished);
    for (int i = 0; i < frames; ++i) {
        float l = out[2 * i] * m_master, r = out[2 * i + 1] * m_master;
        float peak = std::max(std::fabs(l), std::fabs(r));
        // Down at once to what keeps this frame at the limit, back up slowly: no
        // sample passes the limit and the level never pumps at the wave's own rate.
        m_limiter += (1.0f - m_limiter) * m_release;
        // Checked after the release step, so the limit has the last word. A peak of 1.78 gives
        // 0.5, applied to both channels so the balance holds.
        if (peak * m_limiter > LIMIT) m_limiter = LIMIT / peak;
        out[2 * i] = l * m_limiter;
        out[2 * i + 1] = r * m_limiter;
    }
}

float AudioMixer::LimiterGain() const {
    std::lock_guard lock(m_mutex);
    return m_limiter;
}

void AudioMixer::Advance(int frames) {
    if (frames <= 0) return;
    std::lock_guard lock(m_mutex);
    for (Voice& v : m_voices) {
        v.position += v.step * frames;
        // With nothing to hear there is no glide: a stopped voice drops to 0 here and is erased
        // below.
        v.gain = v.targetGain;
        // One call may cover several turns of a short loop, which a single subtraction would not
        // undo.
        if (v.loop) v.position = std::fmod(v.position, double(v.clip->samples.size()));
    }
    std::erase_if(m_voices, &AudioMixer::Finished);
}

}  // namespace engine
