#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Vertex slots every 3D shader binds: 0 position, 1 normal, 2 uv, 3 colour.
struct MeshVertex {
    glm::vec3 position{0};
    glm::vec3 normal{0, 0, 1};
    glm::vec2 uv{0};
    glm::vec4 color{1};
};

// Indexed triangles kept on the CPU (for ray casts against them) and in GL buffers.
class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    // Sends the vertices and indices to the GPU (again, after a change).
    void Upload();
    // Sends the indices only, the vertices staying as last sent (a mesh drawn in part).
    void UploadIndices();
    void Draw() const;

    // A UV sphere: u runs with longitude (0 at -180 degrees), v from the north pole (0) down.
    static std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings);
    // A unit quad in the XY plane centred on the origin.
    static std::shared_ptr<Mesh> Quad();

private:
    unsigned _vao = 0, _vbo = 0, _ibo = 0;
    int _count = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
