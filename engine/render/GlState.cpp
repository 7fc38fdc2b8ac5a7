/*
 * Shadows the GL pipeline state in one process-wide cache and issues a GL call only when a
 * requested value differs from it. Setters fetch the cache through Ready, which first runs
 * ApplyAll if the cache is invalid, bringing GL and cache to a known start. The cache describes a
 * single context and has no lock, so calls belong on the thread where that context is current.
 */
#include "engine/render/GlState.h"

#include "engine/render/Gl.h"

namespace engine {

namespace {
constexpr int TEXTURE_UNITS = 16;
struct Cache {
    bool valid = false;
    BlendMode blend = BlendMode::Opaque;
    bool depthTest = false, depthWrite = false;
    CullMode cull = CullMode::None;
    bool colorWrite = true;
    int viewport[4] = {0, 0, 0, 0};
    bool scissor = false;
    int scissorRect[4] = {0, 0, 0, 0};
    uint32_t program = 0;
    uint32_t textures[TEXTURE_UNITS] = {};
    int activeUnit = -1;
    uint32_t vao = 0;
    uint32_t framebuffer = 0;
};
Cache& C() {
    static Cache c;
    return c;
}

void ApplyAll() {
    Cache& c = C();
    c.valid = true;
    c.blend = BlendMode::Opaque;
    glDisable(GL_BLEND);
    c.depthTest = c.depthWrite = false;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    c.cull = CullMode::None;
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    c.colorWrite = true;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    c.scissor = false;
    glDisable(GL_SCISSOR_TEST);
    c.viewport[2] = -1;  // unknown: the next SetViewport applies
    c.program = 0;
    glUseProgram(0);
    // No real texture is expected to have this name, so the first bind on each unit reaches GL,
    // even a bind of 0. The vertex array below uses the same marker.
    for (uint32_t& t : c.textures)
        t = UINT32_MAX;
    c.activeUnit = -1;
    c.vao = UINT32_MAX;
    // The framebuffer is asked for rather than reset, so whatever target was bound stays bound and
    // BoundFramebuffer reports it.
    GLint fb = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fb);
    c.framebuffer = static_cast<uint32_t>(fb);
}

Cache& Ready() {
    if (!C().valid) ApplyAll();
    return C();
}
}  // namespace

// Makes no GL call itself. The next call that goes through Ready resets blending, depth, culling,
// colour writes, scissor test and program to ApplyAll's defaults, so callers must set again what
// they need.
void GlState::Invalidate() {
    C().valid = false;
}

void GlState::SetBlend(BlendMode mode) {
    Cache& c = Ready();
    if (c.blend == mode) return;
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
    } else {
        if (c.blend == BlendMode::Opaque) glEnable(GL_BLEND);
        switch (mode) {
            case BlendMode::Alpha:
                // Colour blends by alpha; alpha accumulates so that a read-back image keeps its coverage.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::PremultipliedAlpha:
                // The source colour already carries its alpha, so it is added unscaled.
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive:
                // Adds colour scaled by source alpha and leaves the target's alpha as it was.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                break;
            case BlendMode::Multiply:
                // Yields source times target colour; the target's alpha is kept.
                glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
                break;
            case BlendMode::Opaque:
                break;
        }
    }
    c.blend = mode;
}

// GL writes depth only while the depth test is enabled, so write without test stores nothing when
// drawing. The write mask also governs depth clears, which need write set to true.
void GlState::SetDepth(bool test, bool write) {
    Cache& c = Ready();
    if (c.depthTest != test) {
        test ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        c.depthTest = test;
    }
    if (c.depthWrite != write) {
        glDepthMask(write ? GL_TRUE : GL_FALSE);
        c.depthWrite = write;
    }
}

void GlState::SetCull(CullMode mode) {
    Cache& c = Ready();
    if (c.cull == mode) return;
    if (mode == CullMode::None) {
        glDisable(GL_CULL_FACE);
    } else {
        if (c.cull == CullMode::None) glEnable(GL_CULL_FACE);
        // Sent on each change to Back or Front, even from None, because the cache does not
        // remember which face was last culled before disabling.
        glCullFace(mode == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    c.cull = mode;
}

void GlState::SetColorWrite(bool enabled) {
    Cache& c = Ready();
    if (c.colorWrite == enabled) return;
    GLboolean v = enabled ? GL_TRUE : GL_FALSE;
    glColorMask(v, v, v, v);
    c.colorWrite = enabled;
}

void GlState::SetViewport(int x, int y, int w, int h) {
    Cache& c = Ready();
    if (c.viewport[0] == x && c.viewport[1] == y && c.viewport[2] == w && c.viewport[3] == h) return;
    glViewport(x, y, w, h);
    c.viewport[0] = x, c.viewport[1] = y, c.viewport[2] = w, c.viewport[3] = h;
}

void GlState::SetScissor(bool enabled, int x, int y, int w, int h) {
    Cache& c = Ready();
    if (c.scissor != enabled) {
        enabled ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
        c.scissor = enabled;
    }
    // A rectangle passed with enabled false is ignored and not recorded.
    if (enabled &&
        (c.scissorRect[0] != x || c.scissorRect[1] != y || c.scissorRect[2] != w || c.scissorRect[3] != h)) {
        glScissor(x, y, w, h);
        c.scissorRect[0] = x, c.scissorRect[1] = y, c.scissorRect[2] = w, c.scissorRect[3] = h;
    }
}

void GlState::UseProgram(uint32_t program) {
    Cache& c = Ready();
    if (c.program == program) return;
    glUseProgram(program);
    c.program = program;
}

void GlState::BindTexture(int unit, uint32_t texture) {
    Cache& c = Ready();
    if (unit < 0 || unit >= TEXTURE_UNITS) return;
    // An early return leaves the active unit as it was, so callers must not assume that unit is
    // active afterwards. Only the GL_TEXTURE_2D binding is tracked.
    if (c.textures[unit] == texture) return;
    if (c.activeUnit != unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        c.activeUnit = unit;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    c.textures[unit] = texture;
}

void GlState::BindVertexArray(uint32_t vao) {
    Cache& c = Ready();
    if (c.vao == vao) return;
    glBindVertexArray(vao);
    c.vao = vao;
}

void GlState::BindFramebuffer(uint32_t framebuffer) {
    Cache& c = Ready();
    if (c.framebuffer == framebuffer) return;
    // GL_FRAMEBUFFER sets both the draw and the read target.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    c.framebuffer = framebuffer;
}

uint32_t GlState::BoundFramebuffer() {
    return Ready().framebuffer;
}

}  // namespace engine
