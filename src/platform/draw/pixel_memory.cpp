// The shared page of the display-sized surfaces: 2 MB, aligned to 2 MB, asked for as a
// transparent huge page, mapped on first use and kept to the end.
#include <sys/mman.h>

#include <atomic>
#include <cstdint>

#include "PixelMemory.h"
#include "Surface.h"

namespace platform {

namespace {

constexpr size_t pageBytes = size_t{2} << 20;
constexpr size_t displayPixels = size_t{ScreenWidth} * ScreenHeight;
constexpr size_t placeBytes = displayPixels * sizeof(uint16_t);
constexpr int places = static_cast<int>(pageBytes / placeBytes);
static_assert(places == 3);

// The page, or null where it could not be mapped (the surfaces then live as any others).
uint16_t* SharedPage() {
    static uint16_t* const page = []() -> uint16_t* {
        // Twice the size, so that an aligned 2 MB lies within; the rest is given back.
        void* mapped = mmap(nullptr, 2 * pageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) return nullptr;
        const auto start = reinterpret_cast<uintptr_t>(mapped);
        const uintptr_t aligned = (start + pageBytes - 1) & ~(pageBytes - 1);
        if (aligned > start) munmap(mapped, aligned - start);
        const uintptr_t end = start + 2 * pageBytes;
        if (end > aligned + pageBytes) munmap(reinterpret_cast<void*>(aligned + pageBytes), end - aligned - pageBytes);
        // Only a wish: without huge pages the places are ordinary memory, as fast as before.
        (void)madvise(reinterpret_cast<void*>(aligned), pageBytes, MADV_HUGEPAGE);
        return reinterpret_cast<uint16_t*>(aligned);
    }();
    return page;
}

std::atomic<unsigned> taken{0};  // a bit a place

}  // namespace

uint16_t* TakeDisplayPixels(size_t count) {
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer watches only what the allocator hands out: there, every surface's
    // bounds stay watched.
    return nullptr;
#endif
    if (count != displayPixels) return nullptr;
    uint16_t* page = SharedPage();
    if (!page) return nullptr;
    unsigned now = taken.load();
    for (;;) {
        int place = 0;
        while (place < places && (now & (1u << place))) ++place;
        if (place == places) return nullptr;
        if (taken.compare_exchange_weak(now, now | (1u << place))) return page + place * displayPixels;
    }
}

bool FreeDisplayPixels(uint16_t* pixels) {
    uint16_t* page = SharedPage();
    if (!page || pixels < page || pixels >= page + places * displayPixels) return false;
    const auto place = static_cast<int>((pixels - page) / displayPixels);
    taken.fetch_and(~(1u << place));
    return true;
}

}  // namespace platform
