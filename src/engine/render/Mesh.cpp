/*
 * Keeps triangle lists in GL buffers and builds two stock shapes. Sphere and Quad fill only the
 * CPU vectors, so a mesh draws nothing until Upload has created its GL objects. The vertex array
 * remembers the attribute layout and the index buffer, which lets Draw bind that one object alone.
 * Upload and the draw calls need a current context with the GL functions loaded.
 */
#include "engine/render/Mesh.h"

#include "engine/render/Gl.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <cstddef>

namespace engine {

Mesh::~Mesh() {
    // After Unload the context is gone and its objects with it, so the names are simply dropped.
    if (!gl::IsLoaded()) return;
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_ibo) glDeleteBuffers(1, &_ibo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

void Mesh::Upload() {
    // The GL objects are created once; later uploads refill the same buffers.
    if (!_vao) {
        glGenVertexArrays(1, &_vao);
        glGenBuffers(1, &_vbo);
        glGenBuffers(1, &_ibo);
    }
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The element buffer binding is stored in the bound vertex array, so this must come after
    // glBindVertexArray.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    glBindVertexArray(0);
    // Draw uses this stored count, so editing the index vector changes nothing on screen until the
    // next upload.
    _count = static_cast<int>(indices.size());
}

void Mesh::UploadIndices() {
    // Without GL objects there are no vertices on the GPU either, so the first call does a full
    // upload.
    if (!_vao) return Upload();
    glBindVertexArray(_vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    _count = static_cast<int>(indices.size());
}

void Mesh::Draw() const {
    if (!_vao) return;
    glBindVertexArray(_vao);
    glDrawElements(GL_TRIANGLES, _count, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    const float pi = glm::pi<float>();
    for (int r = 0; r <= rings; ++r) {
        float v = static_cast<float>(r) / rings;
        float lat = pi * 0.5f - v * pi;
        // The loop includes s == segments: the seam column repeats the first positions but needs u
        // = 1 instead of 0, so the texture does not wrap backwards across the last strip.
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / segments;
            float lon = -pi + u * 2.0f * pi;
            glm::vec3 n{std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
            m->vertices.push_back({n * radius, n, {u, v}, glm::vec4(1)});
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // With 4 segments a row has 5 vertices, so r = 1, s = 2 gives a = 7, b = 12 and the
            // triangles 7, 12, 8 and 8, 12, 13. Both are counter-clockwise seen from outside.
            std::uint32_t a = r * row + s, b = a + row;
            m->indices.insert(m->indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    return m;
}

std::shared_ptr<Mesh> Mesh::Quad() {
    auto m = std::make_shared<Mesh>();
    // v is 1 at the bottom edge and 0 at the top, matching images stored top row first.
    m->vertices = {{{-0.5f, -0.5f, 0}, {0, 0, 1}, {0, 1}, glm::vec4(1)},
                   {{0.5f, -0.5f, 0}, {0, 0, 1}, {1, 1}, glm::vec4(1)},
                   {{0.5f, 0.5f, 0}, {0, 0, 1}, {1, 0}, glm::vec4(1)},
                   {{-0.5f, 0.5f, 0}, {0, 0, 1}, {0, 0}, glm::vec4(1)}};
    m->indices = {0, 1, 2, 0, 2, 3};
    return m;
}

}  // namespace engine
