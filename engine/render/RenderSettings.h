#pragma once
#include "engine/math/Color.h"

namespace engine {

// Sky gradient (with an intensity) or one flat colour.
enum class AmbientMode { Sky, Flat };

// Scene-wide look: ambient light, the sky behind cameras that clear to it, and
// the anti-aliasing level. Plain settings, readable and writable with or
// without a renderer (a headless game keeps them too).
class RenderSettings {
public:
    static AmbientMode GetAmbientMode();
    static void SetAmbientMode(AmbientMode mode);
    // The sky gradient: light from above, from the horizon and from below.
    // Cameras that clear to the sky draw the same gradient.
    static Color GetSkyColor();
    static void SetSkyColor(Color c);
    static Color GetEquatorColor();
    static void SetEquatorColor(Color c);
    static Color GetGroundColor();
    static void SetGroundColor(Color c);
    // Scales the sky gradient's light (not the drawn sky).
    static float GetAmbientIntensity();
    static void SetAmbientIntensity(float v);
    // The light everywhere in flat mode.
    static Color GetAmbientColor();
    static void SetAmbientColor(Color c);

    // Samples per pixel: 1, 2, 4 or 8. Other values round down to one of these;
    // the GPU may give fewer than asked.
    static int GetAntiAliasing();
    static void SetAntiAliasing(int samples);

    static void Reset();
};

}  // namespace engine
