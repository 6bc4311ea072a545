// Fuzzes the JPEG loader as the board uses it: a file decoded and taken by a surface.
#include "FuzzInput.h"
#include "platform/pictures/Jpeg.h"
#include "platform/system/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzInput input;
    try {
        platform::Picture picture = platform::LoadJpeg(input.Hold(data, size));
        platform::Surface board;
        board.TakePicture(picture);
    } catch (const platform::Error&) {
    }
    return 0;
}
