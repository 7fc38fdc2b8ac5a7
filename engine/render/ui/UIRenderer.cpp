/*
 * Turns a UIDrawList into GL draw calls. Submit stores a list for DrawOverlay, which passes it to
 * Draw. Draw has Ensure build the GL objects for the current context, then UploadAtlas bring the
 * page textures up to date, and only then streams vertices and indices and walks the commands,
 * asking TextureFor for each texture. The GL objects belong to one context and are rebuilt when
 * another becomes current.
 */
#include "engine/render/ui/UIRenderer.h"

#include <cmath>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/GlState.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/ui/UIAtlas.h"

namespace engine {

namespace {

// Maps pixels with y down to clip space with y up: y = 0 becomes 1 and y = u_screen.y becomes -1.
// The straight vertex colour is premultiplied here to suit the blend mode.
constexpr const char* VERTEX = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

// u_straight is 1 for textures with straight alpha, whose colour is multiplied by alpha here, and
// 0 for atlas pages, which are premultiplied already.
constexpr const char* FRAGMENT = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float u_straight;
out vec4 o_color;
void main() {
    vec4 t = texture(u_texture, v_uv);
    t.rgb *= mix(1.0, t.a, u_straight);
    o_color = t * v_color;
}
)";

}  // namespace

// The GL objects of one context. They are handed over for deletion together with that context,
// since another may be current when this is destroyed. A context of 0 means that nothing was
// created.
struct UIRenderer::Gpu {
    uint32_t context = 0;
    std::unique_ptr<Shader> shader;
    GLuint vao = 0, vbo = 0, ibo = 0;
    size_t vboBytes = 0, iboBytes = 0;
    struct PageTexture {
        GLuint handle = 0;
        // Starts at 0 while the atlas starts at 1. Later it holds the atlas generation of the last
        // whole-page upload.
        uint32_t generation = 0;
    };
    std::vector<PageTexture> pages;

    ~Gpu() {
        if (!context) return;
        using K = GpuContext::Kind;
        if (vao) GpuContext::DeleteLater(K::VertexArray, vao, context);
        if (vbo) GpuContext::DeleteLater(K::Buffer, vbo, context);
        if (ibo) GpuContext::DeleteLater(K::Buffer, ibo, context);
        for (const PageTexture& p : pages)
            if (p.handle) GpuContext::DeleteLater(K::Texture, p.handle, context);
    }
};

UIRenderer::UIRenderer(UIAtlas& atlas) : m_atlas(atlas) {}
// Defined here because the unique_ptr needs the complete Gpu type to delete it.
UIRenderer::~UIRenderer() = default;

// Makes the GL objects ready for the current context; cheap once they exist. A context in which
// the program failed to build is remembered, so the compile and its log line are not repeated
// every frame.
bool UIRenderer::Ensure() {
    uint32_t context = GpuContext::Current();
    if (!context) return false;
    if (m_gpu && m_gpu->context == context) return true;
    if (m_failedContext == context) return false;  // tried in this context already
    // Replaces the objects of a former context. The page list starts empty, so the next
    // UploadAtlas sends whole pages.
    m_gpu = std::make_unique<Gpu>();
    Gpu& g = *m_gpu;
    g.shader = Shader::Compile("UI", VERTEX, FRAGMENT);
    if (!g.shader) {
        m_gpu.reset();
        m_failedContext = context;
        Log::Error("UI renderer: the UI program does not build");
        return false;
    }
    g.context = context;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    GlState::BindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    // The vertex array records this binding, so it has to be bound first. Draw relies on that and
    // binds only the vertex array before it fills the index buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    const GLsizei stride = sizeof(UIVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised: a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(UIVertex, color)));
    return true;
}

void UIRenderer::UploadAtlas() {
    Gpu& g = *m_gpu;
    const int size = UIAtlas::PAGE_SIZE;
    if (g.pages.size() < m_atlas.PageCount()) g.pages.resize(m_atlas.PageCount());
    for (size_t i = 0; i < m_atlas.PageCount(); ++i) {
        Gpu::PageTexture& p = g.pages[i];
        const uint8_t* pixels = m_atlas.PagePixels(i);
        int first = 0, rows = 0;
        // Taken even when the whole page is about to go up, because taking clears the band;
        // otherwise the same rows would be sent again next frame.
        bool dirty = m_atlas.TakeDirtyRows(i, first, rows);
        // A changed generation means the atlas was cleared, so the whole page is sent again into
        // the existing texture.
        if (!p.handle || p.generation != m_atlas.Generation()) {
            if (!p.handle) glGenTextures(1, &p.handle);
            GlState::BindTexture(0, p.handle);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
            p.generation = m_atlas.Generation();
        } else if (dirty) {
            GlState::BindTexture(0, p.handle);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            // Whole rows are sent, so the source needs no row length. A band from row 100 starts
            // at byte 100 * 2048 * 4 = 819200.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, size, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                            pixels + static_cast<size_t>(first) * size * 4);
        }
    }
}

// Gives the GL texture of a run, or 0 for a page that has not been uploaded, which Draw skips.
// Plain colour resolves to page 0.
uint32_t UIRenderer::TextureFor(const UITextureRef& ref, bool& straightAlpha) {
    straightAlpha = false;
    Gpu& g = *m_gpu;
    if (ref.kind == UITextureRef::Kind::External && ref.texture) {
        straightAlpha = true;
        return ref.texture->GlHandle();
    }
    uint32_t page = ref.kind == UITextureRef::Kind::AtlasPage ? ref.page : 0;
    return page < g.pages.size() ? g.pages[page].handle : 0;
}

bool UIRenderer::Draw(const UIDrawList& list, int width, int height) {
    // Reset before the early returns, so a call that draws nothing reports zero.
    m_lastDrawCalls = 0;
    m_lastTriangles = 0;
    if (list.Empty() || width <= 0 || height <= 0) return true;
    if (!Ensure()) {
        if (!GpuContext::Current() && !m_reportedNoContext)
            Log::Warning("UI renderer: no GL context to draw in");
        m_reportedNoContext = !GpuContext::Current();
        return false;
    }
    Gpu& g = *m_gpu;
    // Plain colour reads page 0's white block, so the atlas has at least that page.
    if (m_atlas.PageCount() == 0) m_atlas.AddCoverage(1, 1, std::vector<uint8_t>{0}.data(), 0);
    // Has to follow the page creation above and precede TextureFor, which reads the handles made
    // here.
    UploadAtlas();

    GlState::SetDepth(false, false);
    GlState::SetCull(CullMode::None);
    GlState::SetBlend(BlendMode::PremultipliedAlpha);
    GlState::SetViewport(0, 0, width, height);
    GlState::BindVertexArray(g.vao);
    g.shader->Use();
    const float screenW = list.ScreenWidth() > 0 ? list.ScreenWidth() : static_cast<float>(width);
    const float screenH = list.ScreenHeight() > 0 ? list.ScreenHeight() : static_cast<float>(height);
    // Vertices stretch through u_screen, but scissors are in framebuffer pixels and need this
    // factor: a 1280 wide list in a 1920 wide frame gives 1.5.
    const float sx = width / screenW, sy = height / screenH;
    g.shader->Set("u_screen", Vector2(screenW, screenH));
    g.shader->Set("u_texture", 0);

    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    size_t vbytes = list.Vertices().size() * sizeof(UIVertex);
    if (vbytes > g.vboBytes) {
        // Half as much again as needed, so a slowly growing list does not change the store's size
        // each frame.
        g.vboBytes = vbytes * 3 / 2;
    }
    // A fresh store each frame, so the GPU can keep reading last frame's meanwhile.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vboBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), list.Vertices().data());
    size_t ibytes = list.Indices().size() * sizeof(uint32_t);
    if (ibytes > g.iboBytes) g.iboBytes = ibytes * 3 / 2;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.iboBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), list.Indices().data());

    // Matches neither 0 nor 1, so the first run drawn sets the uniform.
    float lastStraight = -1;
    for (const UIDrawCommand& c : list.Commands()) {
        if (c.indexCount == 0) continue;
        if (c.clip.IsEnabled()) {
            if (c.clip.width <= 0 || c.clip.height <= 0) continue;
            // Rounded outwards to keep partly covered pixels: x 5 and width 11 at scale 1.5 span
            // 7.5 to 24, giving 7 to 24.
            int x0 = static_cast<int>(std::floor(c.clip.x * sx)),
                y0 = static_cast<int>(std::floor(c.clip.y * sy));
            int x1 = static_cast<int>(std::ceil((c.clip.x + c.clip.width) * sx));
            int y1 = static_cast<int>(std::ceil((c.clip.y + c.clip.height) * sy));
            // GL measures the scissor from the bottom: in a frame 720 high, rows 10 to 110 start
            // at 610.
            GlState::SetScissor(true, x0, height - y1, x1 - x0, y1 - y0);
        } else {
            GlState::SetScissor(false);
        }
        bool straight = false;
        uint32_t texture = TextureFor(c.texture, straight);
        if (!texture) continue;
        GlState::BindTexture(0, texture);
        if (lastStraight != (straight ? 1.0f : 0.0f)) {
            lastStraight = straight ? 1.0f : 0.0f;
            g.shader->Set("u_straight", lastStraight);
        }
        // GL takes a byte offset into the index buffer: first index 6 is byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(c.firstIndex) * sizeof(uint32_t)));
        ++m_lastDrawCalls;
        m_lastTriangles += c.indexCount / 3;
    }
    // A scissor left on would also cut later draws and clears.
    GlState::SetScissor(false);
    return true;
}

void UIRenderer::DrawOverlay(int width, int height) {
    const UIDrawList* list = m_submitted;
    // Forgotten before drawing, so each submitted list is drawn at most once and its owner may
    // free it afterwards.
    m_submitted = nullptr;
    if (!list) return;
    Draw(*list, width, height);
    if (Renderer* r = Renderer::Current()) r->CountDraw(m_lastDrawCalls, m_lastTriangles);
}

}  // namespace engine
