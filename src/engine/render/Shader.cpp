/*
 * Compiles and links a vertex and fragment pair, then sets its uniforms by name. Build replaces
 * the current program only after a successful link, so a failed rebuild leaves the earlier one
 * usable. The Set overloads look names up through Location, which caches them per program. Use has
 * to come before Set, because glUniform calls act on the program in use.
 */
#include "engine/render/Shader.h"

#include "engine/render/Gl.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {
GLuint Compile(GLenum stage, const std::string& body, std::string& error) {
    // The version line has to come first in GLSL source, so the body must not carry its own.
    std::string source = std::string(gl::ShaderHeader()) + body;
    GLuint s = glCreateShader(stage);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        // The stage prefix tells which source failed; the log is cut to fit the buffer.
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

Shader::~Shader() {
    if (_program && gl::IsLoaded()) glDeleteProgram(_program);
}

bool Shader::Build(const std::string& vertex, const std::string& fragment, const std::vector<std::string>& attributes) {
    _error.clear();
    // Locations belong to one linked program, so cached ones must not outlive a rebuild.
    _locations.clear();
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, _error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, _error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // An attribute's index in the list becomes its slot: the third name gets slot 2. Bindings take
    // effect only at link time, so they must precede glLinkProgram.
    for (size_t i = 0; i < attributes.size(); ++i)
        glBindAttribLocation(p, static_cast<GLuint>(i), attributes[i].c_str());
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        _error = std::string("link: ") + log;
        glDeleteProgram(p);
        return false;
    }
    if (_program) glDeleteProgram(_program);
    _program = p;
    return true;
}

void Shader::Use() const { glUseProgram(_program); }

int Shader::Location(const std::string& name) const {
    auto it = _locations.find(name);
    if (it != _locations.end()) return it->second;
    int loc = glGetUniformLocation(_program, name.c_str());
    // A result of -1 is cached as well, so an absent uniform costs one GL query rather than one
    // per call.
    _locations.emplace(name, loc);
    return loc;
}

void Shader::Set(const std::string& name, float v) const {
    // Uniforms the program lacks, including ones the compiler dropped as unused, are skipped
    // silently.
    if (int l = Location(name); l >= 0) glUniform1f(l, v);
}
void Shader::Set(const std::string& name, int v) const {
    if (int l = Location(name); l >= 0) glUniform1i(l, v);
}
void Shader::Set(const std::string& name, glm::vec2 v) const {
    if (int l = Location(name); l >= 0) glUniform2f(l, v.x, v.y);
}
void Shader::Set(const std::string& name, glm::vec4 v) const {
    if (int l = Location(name); l >= 0) glUniform4f(l, v.x, v.y, v.z, v.w);
}
void Shader::Set(const std::string& name, const glm::mat4& m) const {
    // glm stores matrices by column, as GL expects, so no transpose is requested.
    if (int l = Location(name); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine
