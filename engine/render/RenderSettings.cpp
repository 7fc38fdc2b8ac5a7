/*
 * Keeps the scene-wide ambient, sky and anti-aliasing values in one static struct that the getters
 * and setters read and write directly. No GL call is made here, so the values can be set before a
 * context exists. There is no locking, so callers on several threads must arrange their own.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

namespace engine {

namespace {
struct Settings {
    AmbientMode mode = AmbientMode::Sky;
    // A bright, clear arcade sky.
    Color sky = Color::FromHex(0x6CB8FF);
    Color equator = Color::FromHex(0xD8EEFF);
    Color ground = Color::FromHex(0x8A7A66);
    float intensity = 1.0f;
    Color flat = Color(0.5f, 0.5f, 0.5f, 1);
    int samples = 4;
};
// Built on the first call, so other static initialisers can use the settings whatever order they
// run in.
Settings& S() {
    static Settings s;
    return s;
}
}  // namespace

AmbientMode RenderSettings::GetAmbientMode() {
    return S().mode;
}
void RenderSettings::SetAmbientMode(AmbientMode mode) {
    S().mode = mode;
}
Color RenderSettings::GetSkyColor() {
    return S().sky;
}
void RenderSettings::SetSkyColor(Color c) {
    S().sky = c;
}
Color RenderSettings::GetEquatorColor() {
    return S().equator;
}
void RenderSettings::SetEquatorColor(Color c) {
    S().equator = c;
}
Color RenderSettings::GetGroundColor() {
    return S().ground;
}
void RenderSettings::SetGroundColor(Color c) {
    S().ground = c;
}
float RenderSettings::GetAmbientIntensity() {
    return S().intensity;
}
void RenderSettings::SetAmbientIntensity(float v) {
    S().intensity = std::max(v, 0.0f);
}
Color RenderSettings::GetAmbientColor() {
    return S().flat;
}
void RenderSettings::SetAmbientColor(Color c) {
    S().flat = c;
}

int RenderSettings::GetAntiAliasing() {
    return S().samples;
}
void RenderSettings::SetAntiAliasing(int samples) {
    int s = 1;
    // Doubles while the result still fits: 6 gives 4, 16 is capped to 8, and zero or negative
    // values stay at 1.
    while (s * 2 <= std::min(samples, 8))
        s *= 2;
    S().samples = s;
}

void RenderSettings::Reset() {
    S() = Settings();
}

}  // namespace engine
