/*
 * Stores shader parameters in three maps keyed by name and sends them as uniforms in Apply(). The
 * getters use find(), so reading an absent name never adds it.
 */
#include "engine/render/Material.h"

namespace engine {

Color Material::GetColor(const std::string& name, Color fallback) const {
    auto it = _colors.find(name);
    return it == _colors.end() ? fallback : it->second;
}

float Material::GetFloat(const std::string& name, float fallback) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? fallback : it->second;
}

TexturePtr Material::GetTexture(const std::string& name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? nullptr : it->second;
}

// A texture set to null still counts as present here.
bool Material::HasParameter(const std::string& name) const {
    return _colors.count(name) || _floats.count(name) || _textures.count(name);
}

void Material::Apply() const {
    if (!_shader) return;
    _shader->Use();
    for (auto& [name, c] : _colors) _shader->Set(name, c);
    for (auto& [name, f] : _floats) _shader->Set(name, f);
    int unit = 0;
    for (auto& [name, t] : _textures) {
        // Null textures take no unit: if the second of three is null, the others get units 0 and
        // 1.
        if (!t) continue;
        t->Bind(unit);
        _shader->Set(name, unit);
        ++unit;
    }
}

}  // namespace engine
