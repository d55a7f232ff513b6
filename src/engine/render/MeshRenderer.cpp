/*
 * Draws a list of renderers through one camera, in list order without sorting, and returns how
 * many were drawn. It sets the depth, culling and blending state it needs, then leaves all three
 * features disabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Gl.h"

#include <glm/vec4.hpp>

namespace engine {

int DrawMeshes(const Camera& camera, const std::vector<const MeshRenderer*>& renderers, glm::ivec2 viewport) {
    glViewport(0, 0, viewport.x, viewport.y);
    if (camera.clear) {
        glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    // With LEQUAL, a surface at exactly the depth already stored still passes, so the later
    // renderer wins.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    // A viewport of zero height falls back to a square aspect instead of dividing by zero.
    float aspect = viewport.y > 0 ? static_cast<float>(viewport.x) / viewport.y : 1.0f;
    glm::mat4 view = camera.View(), proj = camera.ProjectionMatrix(aspect);
    int calls = 0;
    for (const MeshRenderer* r : renderers) {
        if (!r || !r->enabled || !r->mesh || !r->material || !r->material->GetShader()) continue;
        if (!camera.DrawsLayer(r->layer)) continue;
        // Apply() makes the shader current, so it comes before the per-object uniforms.
        r->material->Apply();
        const Shader& s = *r->material->GetShader();
        s.Set("u_Model", r->model);
        s.Set("u_View", view);
        s.Set("u_Projection", proj);
        s.Set("u_CameraPos", glm::vec4(camera.position, 1.0f));
        r->mesh->Draw();
        ++calls;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    return calls;
}

}  // namespace engine
