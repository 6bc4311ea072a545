// Fuzzes the BMP loader as the image lists use it: a file to an item's picture.
#include "FuzzInput.h"
#include "platform/pictures/ImageList.h"
#include "platform/system/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzInput input;
    platform::ImageItem item;
    try {
        item.LoadFromFile(input.Hold(data, size));
    } catch (const platform::Error&) {
    }
    return 0;
}
