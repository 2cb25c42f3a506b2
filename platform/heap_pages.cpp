#include "platform/heap_pages.h"

#include <cstdint>
#include <cstdlib>  // defines __GLIBC__ on glibc systems

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace rtl {

namespace {

// The heap grows by at least this much at a time, so that most of what it grows by is
// advised before it is first written.
constexpr int kGrowthStepBytes = 32 << 20;
// Above the PDF writer's two page buffers (10 MiB each), with room to spare.
constexpr int kLargestHeapBlockBytes = 32 << 20;
// What one printed page may take at the heap's top and give back: the writer's buffers and
// the page's own objects and content. glibc trims the top down to the growth step once this
// much more lies free there, so the two together must stay below the trim threshold.
constexpr int kPageRoomBytes = 64 << 20;
constexpr int kKeptFreeTopBytes = kGrowthStepBytes + kPageRoomBytes;
static_assert(kKeptFreeTopBytes > kGrowthStepBytes + 2 * (10 << 20),
              "a printed page's buffers must not trim the room the heap grew by");

}  // namespace

void ChooseHeapSettings() {
#if defined(__GLIBC__)
    // Setting a threshold also stops glibc from moving its thresholds by itself.
    static const bool done = [] {
        mallopt(M_TOP_PAD, kGrowthStepBytes);
        mallopt(M_MMAP_THRESHOLD, kLargestHeapBlockBytes);
        mallopt(M_TRIM_THRESHOLD, kKeptFreeTopBytes);
        return true;
    }();
    (void)done;
#endif
}

void BackHeapGrowthWithLargePages() {
    ChooseHeapSettings();
#if defined(__GLIBC__) && defined(__linux__) && defined(MADV_HUGEPAGE)
    static uintptr_t advisedEnd = reinterpret_cast<uintptr_t>(sbrk(0));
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
