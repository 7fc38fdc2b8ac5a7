#pragma once
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationProperty.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace engine {

// A clip tied to the nodes it animates below one root: each track's node and
// property looked up once, when bound. A track whose node or property is
// missing is skipped.
class ClipBinding {
public:
    void Bind(const AnimationClip* clip, Node* root);
    void Clear();
    const AnimationClip* Clip() const { return m_clip; }

    // Writes every track's value at `time`, then runs the clip's timeline.
    void Apply(float time) const;
    // Blends from `from` (at `fromTime`) into this clip (at `time`): `weight` 0
    // is all `from`, 1 all this clip. Properties only one of the two animates
    // take that clip's value.
    void ApplyBlended(float time, const ClipBinding& from, float fromTime, float weight) const;

private:
    struct Bound {
        const AnimationTrack* track;
        Ref<Node> node;
        const AnimationProperty* property;
    };
    const Bound* Match(const AnimationTrack& track) const;

    const AnimationClip* m_clip = nullptr;
    Ref<Node> m_root;
    std::vector<Bound> m_bound;
};

}  // namespace engine
