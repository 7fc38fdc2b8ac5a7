#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationComponent.h"
#include "engine/anim/ClipBinding.h"
#include "engine/anim/SkeletonData.h"

namespace engine {

// An event of a playing animation, as its listener hears it.
struct SkeletonEvent {
    int track;
    std::string_view animation;
    std::string_view name;
    float time;
};

// The 2D skeletal animation player of UI elements: named animations from its
// SkeletonData, played on numbered tracks (a higher track is applied after a
// lower one). Playing on a track replaces what played there, and the replaced
// playback reports nothing more. As a playback passes its events they reach
// the event listener in time order; at its end the playback's own completion
// callback runs, then the completion listener: once for a single playback, at
// the end of every cycle for a looping one. A single playback then leaves the
// track, holding its last pose.
class SkeletonAnimation : public AnimationComponent {
public:
    using EventListener = std::function<void(const SkeletonEvent& event)>;
    using CompleteListener = std::function<void(int track, std::string_view animation)>;

    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* GetSkeletonData() const { return m_data.get(); }
    bool HasAnimation(std::string_view name) const { return m_data && m_data->Find(name); }

    // False (with a warning) for an animation the skeleton does not have.
    bool Play(int track, std::string_view animation, bool loop, std::function<void()> onComplete = {});
    void ClearTrack(int track);
    void ClearTracks();

    bool IsPlaying(int track = 0) const;
    // The animation playing on `track`, or "".
    std::string_view GetCurrentAnimation(int track = 0) const;
    // Seconds into the current cycle of `track`.
    float GetTrackTime(int track = 0) const;

    void SetEventListener(EventListener listener) {
        m_onEvent = std::move(listener);
        ++m_eventListenerVersion;
    }
    void SetCompleteListener(CompleteListener listener) {
        m_onComplete = std::move(listener);
        ++m_completeListenerVersion;
    }

    void Advance(float dt) override;

private:
    struct Playback {
        const AnimationClip* clip = nullptr;  // null: the track is empty
        const std::string* name = nullptr;    // owned by the skeleton data
        bool loop = false;
        float time = 0;
        size_t nextEvent = 0;  // the first event of this cycle not yet reported
        uint64_t serial = 0;
        std::function<void()> onComplete;
        ClipBinding binding;
    };
    void AdvanceTrack(size_t track, float dt);
    // Reports the events not yet reported up to and at `until`.
    // False when a listener replaced or cleared the playback.
    bool ReportEvents(size_t track, uint64_t serial, float until);
    bool Same(size_t track, uint64_t serial) const {
        return track < m_tracks.size() && m_tracks[track].serial == serial && m_tracks[track].clip;
    }

    std::shared_ptr<const SkeletonData> m_data;
    std::vector<Playback> m_tracks;
    EventListener m_onEvent;
    CompleteListener m_onComplete;
    uint64_t m_nextSerial = 1;
    uint64_t m_eventListenerVersion = 0;
    uint64_t m_completeListenerVersion = 0;
};

}  // namespace engine
