/*
 * Implements the handle through which callers configure and control a tween whose data lives in a
 * TweenSystem. Every call looks the record up again through Record, so a handle whose tween is
 * gone does nothing or returns a default. Setters return the handle itself either way, which keeps
 * chained calls valid.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenSystem.h"

namespace engine {

// The system is checked before it is used, since a handle can outlive it. The pointer is fetched
// anew for each call and not kept in the handle.
TweenRecord* Tween::Record() const {
    if (m_id == 0 || !TweenSystem::IsLive(m_system)) return nullptr;
    return m_system->Resolve(m_index, m_id);
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (TweenRecord* r = Record()) {
        r->ease = ease;
        r->overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Ignored once the tween has started; negative delays become 0.
    if (TweenRecord* r = Record(); r && !r->started) r->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenRecord* r = Record()) {
        // Any negative count means endless and is stored as -1, while 0 becomes 1: a tween plays
        // at least once.
        r->loops = loops < 0 ? -1 : (loops < 1 ? 1 : loops);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenRecord* r = Record(); r && !r->started) r->relative = relative;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (TweenRecord* r = Record(); r && !r->started) r->speedBased = speedBased;
    return *this;
}

Tween& Tween::SetUpdate(UpdateType type) {
    // Goes through the system by index instead of writing the record here, unlike the other
    // setters.
    if (Record()) m_system->SetUpdate(m_index, type);
    return *this;
}

Tween& Tween::SetTarget(TweenTarget target) {
    if (TweenRecord* r = Record()) r->target = target;
    return *this;
}

Tween& Tween::SetTarget(const Object* object) {
    // An object target also becomes the link; the TweenTarget overload leaves the link alone.
    SetTarget(TweenTarget(object));
    return SetLink(object);
}

Tween& Tween::SetLink(const Object* object) {
    if (TweenRecord* r = Record()) {
        r->link = Ref<Object>(const_cast<Object*>(object));
        // Passing null removes the link, so linked tells whether an object was given.
        r->linked = object != nullptr;
    }
    return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
    if (TweenRecord* r = Record()) r->snapping = snapping;
    return *this;
}

Tween& Tween::OnStart(TweenCallback callback) {
    // Each event holds one callback, so a second call replaces the first.
    if (TweenRecord* r = Record()) r->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(TweenCallback callback) {
    if (TweenRecord* r = Record()) r->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(TweenCallback callback) {
    if (TweenRecord* r = Record()) r->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
    if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(TweenCallback callback) {
    if (TweenRecord* r = Record()) r->onKill = std::move(callback);
    return *this;
}

// Hands the record to the system, either to complete it or to end it where it stands.
void Tween::Kill(bool complete) {
    TweenRecord* r = Record();
    if (!r) return;
    if (complete) {
        m_system->CompleteRecord(*r);
    } else {
        m_system->KillRecord(*r);
    }
}

void Tween::Pause() {
    if (TweenRecord* r = Record()) r->paused = true;
}

void Tween::Play() {
    if (TweenRecord* r = Record()) r->paused = false;
}

void Tween::TogglePause() {
    if (TweenRecord* r = Record()) r->paused = !r->paused;
}

bool Tween::IsActive() const {
    return Record() != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenRecord* r = Record();
    // Does not look at started, so a tween that has not started yet can count as playing.
    return r && !r->paused && r->state == TweenState::Alive;
}

bool Tween::IsStarted() const {
    const TweenRecord* r = Record();
    return r && r->started;
}

float Tween::Duration(bool includeLoops) const {
    const TweenRecord* r = Record();
    // A speed-based tween reports 0 until it starts, as its duration is not settled before then.
    if (!r || (r->speedBased && !r->started)) return 0;
    if (!includeLoops) return r->duration;
    // Endless tweens give -1; a duration of 2 with 3 loops gives 6. The delay is not included.
    return r->loops < 0 ? -1.0f : r->duration * static_cast<float>(r->loops);
}

float Tween::Elapsed() const {
    const TweenRecord* r = Record();
    return r ? static_cast<float>(r->position) : 0;
}

int Tween::CompletedLoops() const {
    const TweenRecord* r = Record();
    return r ? r->completedLoops : 0;
}

TweenTarget Tween::Target() const {
    const TweenRecord* r = Record();
    return r ? r->target : TweenTarget();
}

}  // namespace engine
