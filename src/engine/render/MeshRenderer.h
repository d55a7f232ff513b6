#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/mat4x4.hpp>

#include <vector>

namespace engine {

// One mesh drawn with one material at a place in the world, on a layer a camera may cull.
struct MeshRenderer {
    MeshPtr mesh;
    MaterialPtr material;
    glm::mat4 model{1.0f};
    int layer = 0;
    bool enabled = true;
};

// Draws the renderers whose layer the camera's mask includes, into the bound framebuffer.
// Shaders receive u_Model, u_View, u_Projection and u_CameraPos besides the material's own
// parameters. Returns the number of draw calls made.
int DrawMeshes(const Camera& camera, const std::vector<const MeshRenderer*>& renderers, glm::ivec2 viewport);

}  // namespace engine
