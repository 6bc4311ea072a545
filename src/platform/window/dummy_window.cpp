// The stand-in window of a dummy display: it shows nothing, and fails a bring-up only when
// a test asks it to.
#include "Display.h"
#include "platform/system/Error.h"

namespace platform {

void DummyWindow::BringUp(const WindowMode& mode) {
    if (FailNextInitialize) {
        FailNextInitialize = false;
        throw Error(DisplayModeError);
    }
    Shown = mode;
}

}  // namespace platform
