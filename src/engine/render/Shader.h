#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A linked GL program built from one vertex and one fragment source written without a
// #version line: the context's header (ES 3.0 or GL 3.3 core) is put in front of both.
// Attribute locations are bound by name before linking so meshes can use fixed slots.
class Shader {
public:
    Shader() = default;
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Returns false and keeps the compiler's message in Error() when a stage does not build.
    bool Build(const std::string& vertex, const std::string& fragment, const std::vector<std::string>& attributes);
    const std::string& Error() const { return _error; }
    bool IsValid() const { return _program != 0; }
    unsigned Program() const { return _program; }

    void Use() const;
    // -1 when the program has no such uniform (looked up once, then cached).
    int Location(const std::string& name) const;
    void Set(const std::string& name, float v) const;
    void Set(const std::string& name, int v) const;
    void Set(const std::string& name, glm::vec2 v) const;
    void Set(const std::string& name, glm::vec4 v) const;
    void Set(const std::string& name, const glm::mat4& m) const;

private:
    unsigned _program = 0;
    std::string _error;
    mutable std::unordered_map<std::string, int> _locations;
};

}  // namespace engine
