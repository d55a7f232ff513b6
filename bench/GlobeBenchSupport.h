// The bare textured sphere that the globe benchmarks compare the level's globe with: the base map
// with its smaller levels on the planet mesh, lit by one fixed light, drawn at 1920x1080.
#pragma once

#include "BenchGl.h"
#include "globe/GlobeRig.h"
#include "globe/GlobeScene.h"

namespace bench {

// The globe as the level shows it at 1920x1080, from the source tree's maps.
inline globe::GlobeOptions LevelGlobeOptions() {
    globe::GlobeOptions o;
    o.globeFolder = std::string(MG_SOURCE_DIR) + "/data/globe";
    o.viewport = {1920, 1080};
    return o;
}

inline void BareTexturedSphere(benchmark::State& state) {
    if (!SharedWindow().ok) return state.SkipWithError("no GL context");
    static const char* VS = R"(
in vec3 a_Position; in vec3 a_Normal; in vec2 a_Uv;
uniform mat4 u_Model; uniform mat4 u_View; uniform mat4 u_Projection;
out vec2 v_Uv; out vec3 v_Normal;
void main() { v_Uv = a_Uv; v_Normal = a_Normal; gl_Position = u_Projection * u_View * u_Model * vec4(a_Position, 1.0); })";
    static const char* FS = R"(
precision highp float;
in vec2 v_Uv; in vec3 v_Normal; uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = vec4(texture(_MainTex, v_Uv).rgb * (0.3 + 0.8 * max(dot(normalize(v_Normal), vec3(0.0, 0.0, -1.0)), 0.0)), 1.0); })";
    engine::RenderTarget target;
    target.Create(1920, 1080);
    globe::GlobeRig rig;
    rig.viewport = {1920, 1080};
    auto tex = std::make_shared<engine::Texture>();
    tex->LoadFile(std::string(MG_SOURCE_DIR) + "/data/globe/basemap.png");
    tex->SetMipmaps(true);
    tex->Upload();
    auto shader = std::make_shared<engine::Shader>();
    shader->Build(VS, FS, {"a_Position", "a_Normal", "a_Uv", "a_Color"});
    engine::MeshRenderer r;
    r.mesh = engine::Mesh::Sphere(1.0f, 128, 64);
    r.mesh->Upload();
    r.material = std::make_shared<engine::Material>(shader);
    r.material->SetTexture("_MainTex", tex);
    r.model = rig.PlanetModel();
    const double cpu0 = ThreadCpuMs();
    long frames = 0;
    for (auto _ : state) {
        target.Bind();
        engine::DrawMeshes(rig.camera, {&r}, rig.viewport);
        glFinish();
        ++frames;
    }
    if (frames > 0) BareSphereMainMs() = (ThreadCpuMs() - cpu0) / static_cast<double>(frames);
    state.counters["main_ms"] = BareSphereMainMs();
}

}  // namespace bench
