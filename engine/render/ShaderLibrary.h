#pragma once

namespace engine {

// GLSL sources of the built-in shaders, written for both GL 3.3 core and
// GL ES 3.0 (Shader adds the version line).
class ShaderLibrary {
public:
    // Meshes, instanced: model matrices in attributes 3..6. Defines pick the
    // look: LIT (with TRANSPARENT for alpha output), UNLIT, WATER.
    static const char* SurfaceVertex();
    static const char* SurfaceFragment();
    // Depth only, for the shadow map.
    static const char* ShadowVertex();
    static const char* ShadowFragment();
    // A full-screen sky gradient behind everything.
    static const char* SkyVertex();
    static const char* SkyFragment();
    // Camera-facing quads, instanced: centre and size, colour, rotation.
    static const char* ParticleVertex();
    static const char* ParticleFragment();
};

}  // namespace engine
