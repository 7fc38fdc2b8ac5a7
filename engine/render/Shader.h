#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// A GL program from one vertex and one fragment source written without a
// version line: "#version 330 core" is put in front on desktop GL and
// "#version 300 es" with default precisions on GL ES, so one source serves
// both. `defines` ("LIT\nSHADOWS") become #define lines after the version.
// Vertex inputs take their places from layout(location = N).
class Shader {
public:
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Null and one log line (with the compiler's message) when it does not build.
    static std::unique_ptr<Shader> Compile(const std::string& name, std::string_view vertex,
                                           std::string_view fragment, std::string_view defines = {});
    // The text the GL compiler sees for one stage.
    static std::string Preamble(bool embedded, std::string_view defines);

    const std::string& Name() const { return m_name; }
    uint32_t Handle() const { return m_program; }
    void Use() const;
    // -1 when the program has no such uniform (the GL compiler may drop unused ones).
    int Location(const std::string& uniform) const;

    void Set(const std::string& uniform, int v) const;
    void Set(const std::string& uniform, float v) const;
    void Set(const std::string& uniform, Vector2 v) const;
    void Set(const std::string& uniform, const Vector3& v) const;
    void Set(const std::string& uniform, const Vector4& v) const;
    void Set(const std::string& uniform, const Color& v) const;
    void Set(const std::string& uniform, const Matrix4x4& v) const;

private:
    Shader() = default;
    std::string m_name;
    uint32_t m_program = 0;
    uint32_t m_context = 0;
    mutable std::unordered_map<std::string, int> m_locations;
};

}  // namespace engine
