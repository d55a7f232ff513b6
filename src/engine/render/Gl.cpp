/*
 * Holds the GL function pointers and fills them from the current context through SDL. SetIsEs has
 * to come before Load and ShaderHeader, since both read that flag.
 */
#include "engine/render/Gl.h"

#include <SDL.h>

namespace engine::gl {

#define MG_GL_DEFINE(type, name) type name = nullptr;
MG_GL_FUNCTIONS(MG_GL_DEFINE)
#undef MG_GL_DEFINE

PFNGLTEXSTORAGE2DPROC glTexStorage2D = nullptr;

namespace {
// Stays false after a partial load, so destructors that test IsLoaded make no GL calls then.
bool g_loaded = false;
bool g_es = true;
}  // namespace

bool Load(const char** missing) {
    bool ok = true;
#define MG_GL_LOAD(type, name)                                   \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name)); \
    if (!name && ok) {                                           \
        ok = false;                                              \
        if (missing) *missing = #name;                           \
    }
    // Loading goes on after a failure, so the other pointers are still filled while only the first
    // missing name is reported.
    MG_GL_FUNCTIONS(MG_GL_LOAD)
#undef MG_GL_LOAD
    // Core in ES 3.0; on desktop GL 3.3 only where the driver has ARB_texture_storage.
    glTexStorage2D = reinterpret_cast<PFNGLTEXSTORAGE2DPROC>(SDL_GL_GetProcAddress("glTexStorage2D"));
    // A non-null address does not prove support, so on desktop the extension list decides.
    if (!IsEs() && !SDL_GL_ExtensionSupported("GL_ARB_texture_storage")) glTexStorage2D = nullptr;
    g_loaded = ok;
    return ok;
}

bool IsLoaded() { return g_loaded; }
void Unload() { g_loaded = false; }
bool IsEs() { return g_es; }
void SetIsEs(bool es) { g_es = es; }

const char* ShaderHeader() {
    return g_es ? "#version 300 es\nprecision highp float;\nprecision mediump int;\n" : "#version 330 core\n";
}

}  // namespace engine::gl
