// Linked into test programs that open a GL context. Mesa's driver keeps a few hundred small
// allocations for the life of the process (a bare SDL program that makes one context and quits
// shows the same). EGL unloads the driver when the context goes, after which the leak checker
// cannot name its frames; so the driver is kept loaded to the end here, and what it holds is
// passed over by name. Nothing of ours is in these libraries.

#include <dlfcn.h>

#include <initializer_list>

namespace {

struct KeepDriverLoaded {
    KeepDriverLoaded() {
        for (const char* lib : {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(lib, RTLD_LAZY | RTLD_NODELETE);  // a missing library is no matter
    }
} keepDriverLoaded;

}  // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libLLVM\n";
}
