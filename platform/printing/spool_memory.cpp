#include "platform/printing/spool_memory.h"

#include <cstdlib>  // defines __GLIBC__ on glibc systems

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rtl {

namespace {

// Above the writer's two page buffers (10 MiB each), with room to spare.
constexpr int kLargestHeapBlockBytes = 32 << 20;
constexpr int kKeptFreeTopBytes = 64 << 20;

}  // namespace

void KeepSpoolPageBuffers() {
#if defined(__GLIBC__)
    // Setting either value also stops glibc from moving its thresholds by itself.
    static const bool done = [] {
        mallopt(M_MMAP_THRESHOLD, kLargestHeapBlockBytes);
        mallopt(M_TRIM_THRESHOLD, kKeptFreeTopBytes);
        return true;
    }();
    (void)done;
#endif
}

}  // namespace rtl
