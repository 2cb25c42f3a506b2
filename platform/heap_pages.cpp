#include "platform/heap_pages.h"

#include <cstdint>
#include <cstdlib>  // defines __GLIBC__ on glibc systems

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace rtl {

void BackHeapGrowthWithLargePages() {
#if defined(__GLIBC__) && defined(__linux__) && defined(MADV_HUGEPAGE)
    // The heap grows by at least this much at a time, so that most of what it grows by is
    // advised before it is first written. Untouched room costs no memory.
    constexpr int kGrowthStepBytes = 32 << 20;
    static uintptr_t advisedEnd = [] {
        mallopt(M_TOP_PAD, kGrowthStepBytes);
        return reinterpret_cast<uintptr_t>(sbrk(0));
    }();
    const auto end = reinterpret_cast<uintptr_t>(sbrk(0));
    if (end <= advisedEnd) {
        // A heap given back in part grows again from where it now ends.
        advisedEnd = end;
        return;
    }
    const auto pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t start = advisedEnd & ~(pageSize - 1);
    madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
    advisedEnd = end;
#endif
}

}  // namespace rtl
