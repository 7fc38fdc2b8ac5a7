/*
 * Runs the state machine of an AnimatorController and writes the resulting pose to the nodes. Each
 * Advance first moves the clocks or enters a state, then looks for a transition to begin, and
 * samples last. During a transition two states are live: the current one fades out while the next
 * one plays on its own clock and binding. Parameters, states and transitions are addressed by
 * their index in the controller, so changing the controller resets them all. State callbacks run
 * in the middle of this and may call back into the animator.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/log/Log.h"

namespace engine {

namespace {
const std::string EMPTY;
}

int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) {
        // Through uint8_t, so that bytes above 127 hash alike whether char is signed or not.
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Parameters are copied in the controller's order, so an index found in the controller also fits
// m_parameters. A pending Play is dropped too, as its index belonged to the old controller.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    m_parameters.clear();
    if (m_controller)
        for (const auto& p : m_controller->Parameters())
            m_parameters.push_back(p.defaultValue);
    m_state = -1;
    m_transition = -1;
    m_stateTime = 0;
    m_pendingState = -1;
    m_current.Clear();
    m_next.Clear();
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = m_controller ? m_controller->FindParameter(name) : -1;
    if (i < 0) {
        Log::Warning(Str("animator has no parameter \"", name, "\""));
        return;
    }
    m_parameters[static_cast<size_t>(i)] = value;
}

void Animator::SetBool(int hash, bool value) {
    int i = m_controller ? m_controller->FindParameterByHash(hash) : -1;
    if (i < 0) {
        Log::Warning(Str("animator has no parameter with hash ", hash));
        return;
    }
    m_parameters[static_cast<size_t>(i)] = value;
}

bool Animator::GetBool(std::string_view name) const {
    int i = m_controller ? m_controller->FindParameter(name) : -1;
    if (i < 0) {
        Log::Warning(Str("animator has no parameter \"", name, "\""));
        return false;
    }
    return m_parameters[static_cast<size_t>(i)];
}

bool Animator::GetBool(int hash) const {
    int i = m_controller ? m_controller->FindParameterByHash(hash) : -1;
    if (i < 0) {
        Log::Warning(Str("animator has no parameter with hash ", hash));
        return false;
    }
    return m_parameters[static_cast<size_t>(i)];
}

const std::string& Animator::GetCurrentStateName() const {
    if (!m_controller || m_state < 0) return EMPTY;
    return m_controller->States()[static_cast<size_t>(m_state)].name;
}

int Animator::GetCurrentStateHash() const {
    if (!m_controller || m_state < 0) return 0;
    return m_controller->StateHashes()[static_cast<size_t>(m_state)];
}

float Animator::GetCurrentStateNormalizedTime() const {
    if (!m_controller || m_state < 0) return 0;
    float d = m_controller->States()[static_cast<size_t>(m_state)].clip.Duration();
    // Not capped: 3 seconds into a 2 second clip gives 1.5, also for a looping one. The 1 for an
    // empty clip lets an exit time of up to 1 pass at once.
    return d > 0 ? m_stateTime / d : 1.0f;
}

const std::string& Animator::GetTransitionName() const {
    if (!m_controller || m_transition < 0) return EMPTY;
    return m_controller->Transitions()[static_cast<size_t>(m_transition)].definition.name;
}

int Animator::GetTransitionHash() const {
    if (!m_controller || m_transition < 0) return 0;
    return m_controller->Transitions()[static_cast<size_t>(m_transition)].hash;
}

const std::string& Animator::GetNextStateName() const {
    if (!m_controller || m_transition < 0) return EMPTY;
    return m_controller->Transitions()[static_cast<size_t>(m_transition)].definition.to;
}

void Animator::Play(std::string_view state) {
    int i = m_controller ? m_controller->FindState(state) : -1;
    if (i < 0) {
        Log::Warning(Str("animator has no state \"", state, "\""));
        return;
    }
    // Noted here and carried out by the next Advance, so a second call before then replaces the
    // first.
    m_pendingState = i;
}

void Animator::OnEnable() {
    AnimationComponent::OnEnable();
    // A state requested by Play while disabled survives this reset, and the next Advance enters it
    // in place of the default state.
    if (!m_keepState) {
        m_state = -1;
        m_transition = -1;
        m_stateTime = 0;
    }
}

// Makes a state current from its start and drops a running transition without calling any onExit.
// The callback comes last, so that it sees the new state already in place.
void Animator::Enter(int state) {
    m_state = state;
    m_stateTime = 0;
    m_transition = -1;
    const AnimatorState& s = m_controller->States()[static_cast<size_t>(state)];
    m_current.Bind(&s.clip, GetNode());
    m_next.Clear();
    if (s.onEnter) s.onEnter(*this);
}

void Animator::StartTransition(int transition) {
    const auto& t = m_controller->Transitions()[static_cast<size_t>(transition)];
    // An instant change calls onExit of the old state before onEnter of the new one. It also keeps
    // zero durations away from the division in Sample. A timed transition has the other order:
    // onEnter at its start, onExit at its end.
    if (t.definition.duration <= 0) {
        const AnimatorState& from = m_controller->States()[static_cast<size_t>(m_state)];
        if (from.onExit) from.onExit(*this);
        Enter(t.to);
        return;
    }
    m_transition = transition;
    m_transitionTime = 0;
    m_nextTime = 0;
    const AnimatorState& to = m_controller->States()[static_cast<size_t>(t.to)];
    m_next.Bind(&to.clip, GetNode());
    if (to.onEnter) to.onEnter(*this);
}

// The next state has been playing during the blend, so it keeps its time and its binding: after a
// blend of 0.25 seconds at speed 1 it goes on from about 0.25, not from 0. The old state is looked
// up before m_state changes, since its onExit is still due.
void Animator::FinishTransition() {
    const auto& t = m_controller->Transitions()[static_cast<size_t>(m_transition)];
    const AnimatorState& from = m_controller->States()[static_cast<size_t>(m_state)];
    m_state = t.to;
    m_stateTime = m_nextTime;
    m_transition = -1;
    std::swap(m_current, m_next);
    m_next.Clear();
    if (from.onExit) from.onExit(*this);
}

// The transition added first wins when several hold. Conditions must all match, and an exit time
// must be reached as well: exit time 0.5 on a 2 second clip holds from 1 second on. The small
// tolerance absorbs rounding in the summed frame times.
int Animator::FindTransition() const {
    const auto& transitions = m_controller->Transitions();
    for (size_t i = 0; i < transitions.size(); ++i) {
        const auto& t = transitions[i];
        if (t.from != m_state) continue;
        bool holds = true;
        for (const auto& [parameter, value] : t.conditions)
            if (m_parameters[static_cast<size_t>(parameter)] != value) holds = false;
        if (holds && t.definition.hasExitTime &&
            GetCurrentStateNormalizedTime() < t.definition.exitTime - 1e-6f)
            holds = false;
        if (holds) return static_cast<int>(i);
    }
    return -1;
}

// Turns time played into a place in the clip. At 2.5 seconds, a 2 second clip is read at 0.5 if it
// loops and held at 2 if not.
float Animator::ClipTime(int state, float time) const {
    const AnimationClip& clip = m_controller->States()[static_cast<size_t>(state)].clip;
    float d = clip.Duration();
    if (d <= 0) return 0;
    if (clip.IsLooping()) return std::fmod(time, d);
    return time < d ? time : d;
}

void Animator::Sample() {
    if (m_transition >= 0) {
        const auto& t = m_controller->Transitions()[static_cast<size_t>(m_transition)];
        // The share of the next state: 0.1 seconds into a 0.4 second transition it is 0.25. The
        // duration is above 0 here, as StartTransition handles the others at once.
        float w = m_transitionTime / t.definition.duration;
        m_next.ApplyBlended(ClipTime(t.to, m_nextTime), m_current, ClipTime(m_state, m_stateTime),
                            w > 1 ? 1 : w);
    } else {
        m_current.Apply(ClipTime(m_state, m_stateTime));
    }
}

void Animator::Advance(float dt) {
    if (!m_controller || m_controller->States().empty()) return;
    const auto& states = m_controller->States();
    // A pending Play comes before everything else, even a running transition. A state entered here
    // or as the default doesn't receive this frame's dt, so its first sample is at time 0.
    if (m_pendingState >= 0) {
        int s = m_pendingState;
        m_pendingState = -1;
        Enter(s);
    } else if (m_state < 0) {
        Enter(m_controller->DefaultState());
    } else if (m_transition >= 0) {
        const auto& t = m_controller->Transitions()[static_cast<size_t>(m_transition)];
        m_stateTime += dt * states[static_cast<size_t>(m_state)].speed;
        m_nextTime += dt * states[static_cast<size_t>(t.to)].speed;
        // The blend runs on dt alone, while the two clips advance at the speeds of their states.
        m_transitionTime += dt;
        if (m_transitionTime >= t.definition.duration - 1e-6f) FinishTransition();
    } else {
        m_stateTime += dt * states[static_cast<size_t>(m_state)].speed;
    }
    // A callback above may have left the animator without a state to play.
    if (!m_controller || m_state < 0) return;
    // Checked after the step above, so a new transition can begin in the very frame in which the
    // last one finished. While one is running no other is looked for.
    if (m_transition < 0)
        if (int t = FindTransition(); t >= 0) StartTransition(t);
    // Starting a transition runs callbacks as well, so the check is repeated before Sample uses
    // the controller and state.
    if (!m_controller || m_state < 0) return;
    Sample();
}

}  // namespace engine
