#include "app/Program.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Big buffers (decoded maps, their smaller levels) are mapped on their own and go back to the
    // system when freed. Left to itself glibc raises this threshold after the first such buffer
    // is freed, and the next ones then stay in the heap after the level has loaded.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    return app::RunProgram(argc, argv);
}
