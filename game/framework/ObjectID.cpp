/*
 * Hands out increasing spawn numbers from one shared counter, which restarts when the engine's run
 * id changes.
 */
#include "game/framework/ObjectID.h"

#include <cstdint>

#include "engine/core/Engine.h"

namespace TavrelGame {

namespace {
int g_currentId = 0;
uint64_t g_run = 0;

// Each engine run counts from 0 again.
void FollowRun() {
    engine::Engine* running = engine::Engine::Current();
    uint64_t run = running ? running->RunId() : 0;
    if (run != g_run) {
        g_run = run;
        g_currentId = 0;
    }
}
}  // namespace

int ObjectID::NextID() {
    FollowRun();
    return g_currentId++;
}

int ObjectID::m_currentId() {
    // Gives the number the next spawn will get: after 0, 1 and 2 it is 3.
    FollowRun();
    return g_currentId;
}

}  // namespace TavrelGame
