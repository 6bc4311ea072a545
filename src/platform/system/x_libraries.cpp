// The X libraries' tables, each looked up once for the run. They are never destroyed: the
// connections closed at program end (by other statics' destructors) still call through them.
#include "XLibraries.h"

namespace platform {

const LibX11* X11() {
    static const auto* const x11 = new LoadedTable<LibX11>("libX11.so.6");
    return x11->Get();
}

const LibXext* Xext() {
    static const auto* const xext = new LoadedTable<LibXext>("libXext.so.6");
    return xext->Get();
}

}  // namespace platform
