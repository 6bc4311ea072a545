// Where the pixels of the surfaces the size of the display live. A frame reads and writes the
// rows of three of them (the screen, the frame last presented, the board it copies) in strips
// down their whole height: in pages of 4 KB that is some 450 pages of the page table a frame,
// every one of them missing the translation cache after the loop's sleep. So the first three
// such surfaces share one page of 2 MB (a transparent huge page where the kernel gives one);
// any other size, and a fourth, live where the allocator puts them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

// Room for `count` pixels in the shared page when count is the display's size and a place
// there is free; null otherwise. Given back with FreeDisplayPixels.
uint16_t* TakeDisplayPixels(size_t count);
// True when the pixels came from TakeDisplayPixels, and are now given back.
bool FreeDisplayPixels(uint16_t* pixels);

// The surfaces' allocator: display-sized pixels in the shared page, the rest as usual.
template <class T>
struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>&) {}
    T* allocate(size_t count) {
        if constexpr (sizeof(T) == sizeof(uint16_t))
            if (uint16_t* shared = TakeDisplayPixels(count)) return reinterpret_cast<T*>(shared);
        return std::allocator<T>().allocate(count);
    }
    void deallocate(T* pixels, size_t count) {
        if constexpr (sizeof(T) == sizeof(uint16_t))
            if (FreeDisplayPixels(reinterpret_cast<uint16_t*>(pixels))) return;
        std::allocator<T>().deallocate(pixels, count);
    }
    template <class U>
    bool operator==(const PixelAllocator<U>&) const {
        return true;
    }
};

}  // namespace platform
