/*
 * Plays clips on numbered tracks, turning frame time into events, poses and completion calls. Play
 * fills a track's slot, and Advance then walks the slots in rising order, splitting each step at
 * cycle ends. Listeners may call back into this object, so after each call the code checks the
 * playback's serial through Same and stops if that playback was replaced or cleared.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/Node.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// Above this many cycles in one frame a looping playback waits for the next frame.
constexpr int MAX_CYCLES_PER_STEP = 1000;
// Frame times do not add up to whole seconds exactly; a moment this close has been reached.
constexpr float TIME_EPSILON = 1e-6f;
}  // namespace

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    // Must come before the swap: playbacks hold raw pointers to clips and names owned by the old
    // data.
    ClearTracks();
    m_data = std::move(data);
}

bool SkeletonAnimation::Play(int track, std::string_view animation, bool loop,
                             std::function<void()> onComplete) {
    const AnimationClip* clip = m_data ? m_data->Find(animation) : nullptr;
    if (!clip || track < 0) {
        Log::Warning(Str("skeleton animation \"", animation, "\" not played on \"",
                         GetNode() ? GetNode()->GetName() : std::string(),
                         "\": ", track < 0 ? "no such track" : "no such animation"));
        return false;
    }
    // Growing the vector can move the playbacks, so a reference taken before a listener call must
    // not be used after it.
    if (m_tracks.size() <= static_cast<size_t>(track)) m_tracks.resize(static_cast<size_t>(track) + 1);
    Playback& p = m_tracks[static_cast<size_t>(track)];
    p.clip = clip;
    // The caller's view may not outlive this call, so the name stored in the data is kept instead.
    p.name = m_data->FindName(animation);
    p.loop = loop;
    p.time = 0;
    p.nextEvent = 0;
    // A fresh serial even for the same animation lets an advance in progress notice that its
    // playback was restarted.
    p.serial = m_nextSerial++;
    p.onComplete = std::move(onComplete);
    p.binding.Bind(clip, GetNode());
    return true;
}

void SkeletonAnimation::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= m_tracks.size()) return;
    Playback& p = m_tracks[static_cast<size_t>(track)];
    p.clip = nullptr;
    p.name = nullptr;
    p.onComplete = nullptr;
    p.binding.Clear();
}

void SkeletonAnimation::ClearTracks() {
    for (size_t i = 0; i < m_tracks.size(); ++i)
        ClearTrack(static_cast<int>(i));
}

bool SkeletonAnimation::IsPlaying(int track) const {
    return track >= 0 && static_cast<size_t>(track) < m_tracks.size() &&
           m_tracks[static_cast<size_t>(track)].clip;
}

std::string_view SkeletonAnimation::GetCurrentAnimation(int track) const {
    if (!IsPlaying(track)) return {};
    return *m_tracks[static_cast<size_t>(track)].name;
}

float SkeletonAnimation::GetTrackTime(int track) const {
    return IsPlaying(track) ? m_tracks[static_cast<size_t>(track)].time : 0.0f;
}

void SkeletonAnimation::Advance(float dt) {
    if (dt < 0) dt = 0;
    // Held here so that a listener replacing the data cannot free the clips being played.
    std::shared_ptr<const SkeletonData> keep = m_data;
    // Tracks added by a listener during this pass lie beyond n and first move on the next call.
    const size_t n = m_tracks.size();
    for (size_t i = 0; i < n; ++i)
        AdvanceTrack(i, dt);
}

bool SkeletonAnimation::ReportEvents(size_t track, uint64_t serial, float until) {
    for (;;) {
        Playback& p = m_tracks[track];
        const auto& events = p.clip->Events();
        if (p.nextEvent >= events.size()) return true;
        const AnimationEvent& e = events[p.nextEvent];
        if (e.time > until + TIME_EPSILON) return true;
        // Counted before the listener runs, so the event is not reported again if this playback is
        // advanced from within it.
        ++p.nextEvent;
        if (!m_onEvent) continue;
        // The listener may replace itself: run it from a local and put it back unless it did.
        EventListener listener = std::move(m_onEvent);
        // Setting a listener raises the version, even when setting an empty one, so a listener
        // that removes itself is not put back.
        const uint64_t version = m_eventListenerVersion;
        listener(SkeletonEvent{static_cast<int>(track), *p.name, e.name, e.time});
        if (m_eventListenerVersion == version) m_onEvent = std::move(listener);
        if (!Same(track, serial)) return false;
    }
}

void SkeletonAnimation::AdvanceTrack(size_t track, float dt) {
    if (!m_tracks[track].clip) return;
    const uint64_t serial = m_tracks[track].serial;
    float remaining = dt;
    for (int cycles = 0;; ++cycles) {
        Playback& p = m_tracks[track];
        const float duration = p.clip->Duration();
        const float until = p.time + remaining;
        // A loop of length 1 at 0.9 with 0.3 to go reaches 1.2: it ends the cycle at 1, keeps 0.2
        // and goes round again to stop at 0.2. A clip of no length ends at once.
        if (until < duration - TIME_EPSILON) {
            if (!ReportEvents(track, serial, until)) return;
            Playback& q = m_tracks[track];
            q.time = until;
            q.binding.Apply(until);
            return;
        }
        remaining = until > duration ? until - duration : 0.0f;
        if (!ReportEvents(track, serial, duration)) return;
        {
            Playback& q = m_tracks[track];
            q.time = duration;
            q.binding.Apply(duration);
            if (q.onComplete) {
                // Moved out first because the callback may call Play on this track, which would
                // overwrite the function while it runs. It goes back for the next cycle only if
                // the playback is unchanged.
                std::function<void()> done = std::move(q.onComplete);
                done();
                if (!Same(track, serial)) return;
                if (!m_tracks[track].onComplete) m_tracks[track].onComplete = std::move(done);
            }
        }
        if (m_onComplete) {
            CompleteListener listener = std::move(m_onComplete);
            const uint64_t version = m_completeListenerVersion;
            listener(static_cast<int>(track), *m_tracks[track].name);
            if (m_completeListenerVersion == version) m_onComplete = std::move(listener);
            if (!Same(track, serial)) return;
        }
        Playback& q = m_tracks[track];
        if (!q.loop) {
            // Cleared only after both completion calls, so during them the track still counts as
            // playing, with its time at the clip's end.
            ClearTrack(static_cast<int>(track));
            return;
        }
        q.time = 0;
        q.nextEvent = 0;
        // A loop of no length, or one far shorter than the frame, goes on next frame.
        if (duration <= 0 || cycles >= MAX_CYCLES_PER_STEP) return;
    }
}

}  // namespace engine
