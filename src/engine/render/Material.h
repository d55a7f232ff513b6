#pragma once

#include "engine/render/Color.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

// A shader with named parameters: colours, floats and textures, set by name by game code
// (e.g. "_Color", "_Strength", "_MainTex") and sent as uniforms of the same name when drawn.
class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader = nullptr) : _shader(std::move(shader)) {}

    void SetColor(const std::string& name, Color c) { _colors[name] = c; }
    void SetFloat(const std::string& name, float v) { _floats[name] = v; }
    void SetTexture(const std::string& name, TexturePtr t) { _textures[name] = std::move(t); }
    // Missing parameters read as the fallback (white, 0, none).
    Color GetColor(const std::string& name, Color fallback = {1, 1, 1, 1}) const;
    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    TexturePtr GetTexture(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    const std::shared_ptr<Shader>& GetShader() const { return _shader; }
    void SetShader(std::shared_ptr<Shader> shader) { _shader = std::move(shader); }

    // Uses the shader and sends every parameter; textures take units 0, 1, ... in name order.
    void Apply() const;

private:
    std::shared_ptr<Shader> _shader;
    std::map<std::string, Color> _colors;
    std::map<std::string, float> _floats;
    std::map<std::string, TexturePtr> _textures;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
