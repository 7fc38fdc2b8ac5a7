/*
 * Builds GL programs from source text and sets their uniforms. Compile puts the preamble before
 * each stage, compiles, links and hands back an object only when all of that worked; failures go
 * to the log as one line with the driver's message. Uniform locations are looked up once per name
 * and remembered for the life of the program.
 */
#include "engine/render/Shader.h"

#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/GlState.h"
#include "engine/render/GpuContext.h"

namespace engine {

namespace {

// Fetches the driver's message for a shader or a program and makes it fit one line: "a\nb\n" comes
// back as "a b".
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the closing zero, so 1 is an empty message.
    if (length <= 1) return {};
    std::vector<char> text(length);
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string s(text.data());
    while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    for (char& c : s)
        if (c == '\n') c = ' ';  // one log line
    return s;
}

// Returns 0 after logging when the stage does not compile; otherwise the caller owns the shader
// and must delete it.
GLuint CompileStage(GLenum stage, const std::string& source, const std::string& name) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::Error(Str("shader ", name, " (", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                       ") does not compile: ", InfoLog(shader, false)));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// The version line has to come first in the source, so the defines follow it. "LIT\nSHADOWS" gives
// two #define lines, and blank lines between names are skipped.
std::string Shader::Preamble(bool embedded, std::string_view defines) {
    std::string out = embedded ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                 "precision highp sampler2D;\nprecision highp sampler2DShadow;\n"
                               : "#version 330 core\n";
    size_t start = 0;
    while (start < defines.size()) {
        size_t end = defines.find('\n', start);
        if (end == std::string_view::npos) end = defines.size();
        std::string_view word = defines.substr(start, end - start);
        if (!word.empty()) out += Str("#define ", word, "\n");
        // Steps over the newline. After the last word, start is one past the size, which ends the
        // loop.
        start = end + 1;
    }
    // Restarts the numbering, so line numbers in compiler messages refer to the given source and
    // not to the preamble.
    out += "#line 1\n";
    return out;
}

std::unique_ptr<Shader> Shader::Compile(const std::string& name, std::string_view vertex,
                                        std::string_view fragment, std::string_view defines) {
    if (!GpuContext::IsAvailable()) {
        Log::Warning(Str("shader ", name, " needs a GL context"));
        return nullptr;
    }
    std::string pre = Preamble(GpuContext::IsEmbedded(), defines);
    GLuint vs = CompileStage(GL_VERTEX_SHADER, pre + std::string(vertex), name);
    // Skipped when the vertex stage failed, so one broken shader logs one error.
    GLuint fs = vs ? CompileStage(GL_FRAGMENT_SHADER, pre + std::string(fragment), name) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL keeps an attached shader alive until its program is deleted, so both can be released
    // right after linking.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error(Str("shader ", name, " does not link: ", InfoLog(program, true)));
        glDeleteProgram(program);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<Shader> shader(new Shader());
    shader->m_name = name;
    shader->m_program = program;
    shader->m_context = GpuContext::Current();
    return shader;
}

Shader::~Shader() {
    // Queued with its own context, since another one, or none, may be current when the shader is
    // destroyed.
    GpuContext::DeleteLater(GpuContext::Kind::Program, m_program, m_context);
}

void Shader::Use() const {
    GlState::UseProgram(m_program);
}

int Shader::Location(const std::string& uniform) const {
    auto it = m_locations.find(uniform);
    if (it != m_locations.end()) return it->second;
    int loc = glGetUniformLocation(m_program, uniform.c_str());
    // Misses are stored too, so a uniform the program lacks costs one GL query, not one per call.
    m_locations.emplace(uniform, loc);
    return loc;
}

// Setters use the program first: GL ES 3.0 has no glProgramUniform.
void Shader::Set(const std::string& u, int v) const {
    // An unknown uniform is silently ignored. Setting a known one leaves this program in use as a
    // side effect, as glUniform acts on the current program.
    if (int l = Location(u); l >= 0) Use(), glUniform1i(l, v);
}
void Shader::Set(const std::string& u, float v) const {
    if (int l = Location(u); l >= 0) Use(), glUniform1f(l, v);
}
void Shader::Set(const std::string& u, Vector2 v) const {
    if (int l = Location(u); l >= 0) Use(), glUniform2f(l, v.x, v.y);
}
void Shader::Set(const std::string& u, const Vector3& v) const {
    if (int l = Location(u); l >= 0) Use(), glUniform3f(l, v.x, v.y, v.z);
}
void Shader::Set(const std::string& u, const Vector4& v) const {
    if (int l = Location(u); l >= 0) Use(), glUniform4f(l, v.x, v.y, v.z, v.w);
}
void Shader::Set(const std::string& u, const Color& v) const {
    // Sends four components, so it fits a vec4 only; a vec3 uniform needs the Vector3 overload.
    if (int l = Location(u); l >= 0) Use(), glUniform4f(l, v.r, v.g, v.b, v.a);
}
void Shader::Set(const std::string& u, const Matrix4x4& v) const {
    // GL_FALSE means the matrix is stored column by column, as the shaders' matrix times vector
    // order expects.
    if (int l = Location(u); l >= 0) Use(), glUniformMatrix4fv(l, 1, GL_FALSE, v.m);
}

}  // namespace engine
