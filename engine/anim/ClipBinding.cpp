/*
 * Resolves a clip's tracks to nodes and property setters once, then writes sampled values through
 * them on each apply. Bind fills the list that Apply and ApplyBlended walk; without a clip both do
 * nothing. Keyed values are written first and code timelines run after them, so a timeline has the
 * last word on a property both touch.
 */
#include "engine/anim/ClipBinding.h"

#include "engine/log/Log.h"

namespace engine {

void ClipBinding::Bind(const AnimationClip* clip, Node* root) {
    m_clip = clip;
    m_root = Ref<Node>(root);
    m_bound.clear();
    if (!clip || !root) return;
    for (const AnimationTrack& track : clip->Tracks()) {
        Node* node = track.path.empty() ? root : root->Find(track.path);
        const AnimationProperty* property = AnimationProperty::Find(track.property);
        if (!node || !property || !property->set) {
            Log::Warning(Str("animation track skipped: ", !node ? "no node \"" : "no property \"",
                             !node ? track.path : track.property, "\" below \"", root->GetName(), "\""));
            continue;
        }
        // Points into the clip's own tracks, so the clip must outlive this binding.
        m_bound.push_back({&track, Ref<Node>(node), property});
    }
}

void ClipBinding::Clear() {
    m_clip = nullptr;
    m_root.Reset();
    m_bound.clear();
}

void ClipBinding::Apply(float time) const {
    if (!m_clip) return;
    for (const Bound& b : m_bound)
        if (Node* n = b.node.Get()) b.property->set(*n, b.track->Sample(time, b.property->discrete));
    if (const auto& timeline = m_clip->GetTimeline())
        if (Node* root = m_root.Get()) timeline(*root, time);
}

const ClipBinding::Bound* ClipBinding::Match(const AnimationTrack& track) const {
    for (const Bound& b : m_bound)
        if (b.track->path == track.path && b.track->property == track.property) return &b;
    return nullptr;
}

void ClipBinding::ApplyBlended(float time, const ClipBinding& from, float fromTime, float weight) const {
    if (!m_clip) return;
    for (const Bound& b : from.m_bound) {
        // A track both clips share is left to the loop below, which blends it.
        if (Match(*b.track)) continue;
        if (Node* n = b.node.Get()) b.property->set(*n, b.track->Sample(fromTime, b.property->discrete));
    }
    for (const Bound& b : m_bound) {
        Node* n = b.node.Get();
        if (!n) continue;
        Vector4 to = b.track->Sample(time, b.property->discrete);
        const Bound* other = from.Match(*b.track);
        if (!other) {
            b.property->set(*n, to);
            continue;
        }
        Vector4 v = other->track->Sample(fromTime, b.property->discrete);
        // With 2 in the source, 10 here and weight 0.25, a continuous property gets 2 + 8 * 0.25 =
        // 4; a discrete one stays at 2 and jumps to 10 from weight 0.5.
        if (b.property->discrete) {
            if (weight >= 0.5f) v = to;
        } else {
            v = {v.x + (to.x - v.x) * weight, v.y + (to.y - v.y) * weight, v.z + (to.z - v.z) * weight,
                 v.w + (to.w - v.w) * weight};
        }
        b.property->set(*n, v);
    }
    // Timelines are not weighted: both run in full, this clip's last, so it wins where they
    // overlap.
    if (from.m_clip)
        if (const auto& timeline = from.m_clip->GetTimeline())
            if (Node* root = from.m_root.Get()) timeline(*root, fromTime);
    if (const auto& timeline = m_clip->GetTimeline())
        if (Node* root = m_root.Get()) timeline(*root, time);
}

}  // namespace engine
