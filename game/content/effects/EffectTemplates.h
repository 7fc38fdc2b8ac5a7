#pragma once

namespace TavrelGame::GameShuvel::Content {

// The object templates of the particle effects the effect manager makes: the
// splash of an item lost over a side, the sparkle of one paid at the front,
// the focus ring that follows a converted coin, the sparkle of a landed prize,
// the burst of a collected prize, and the coin or gem that flies to its
// counter on the HUD. Each root carries a BaseEffect; the
// entity catalogue ("DB/EntityPrefabDB") names them by path and sizes their
// pools, so they must be registered before the catalogue is first read.
//
// They are drawn for a phone held upright over the table (a coin is about 45
// pixels across there): the splash rises about two coins, a sparkle is as big
// as a coin. Particles leave along the root's +Z, which the effect manager
// turns upward; the splash, placed by position alone, turns itself.
class EffectTemplates {
public:
    static constexpr const char* SPLASH = "Prefabs/Effects/ParticleSplash";
    static constexpr const char* FOCUS = "Prefabs/Effects/FocusEffect";
    static constexpr const char* COLLECT = "Prefabs/Effects/CollectEffect";
    static constexpr const char* PRIZE_DROP = "Prefabs/Effects/PrizeDropEffect";
    static constexpr const char* PRIZE_COLLECTED = "Prefabs/Effects/PrizeCollectedEffect";
    static constexpr const char* GEM_COIN_COLLECT = "Prefabs/Effects/GemCoinCollectEffect";
    // The flight's icon matches the wallet's (HUD pixels); it crosses the screen's height in about half a
    // second.
    static constexpr float FLIGHT_ICON_SIZE = 72;
    static constexpr float FLIGHT_SPEED = 1800;
    // How far above its target's centre the focus ring floats: over a coin lying on it, too.
    static constexpr float FOCUS_RING_LIFT = 0.3f;
    static constexpr float FOCUS_RING_RADIUS = 0.75f;

    // Registers every effect template once per process; later calls do nothing.
    static void Register();
};

}  // namespace TavrelGame::GameShuvel::Content
