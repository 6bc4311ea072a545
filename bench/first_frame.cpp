// Starts a program and prints the milliseconds until a top-level window titled Ardisle
// shows its title picture (a bright band at its top right, not black). Built on demand by
// bench/measure.sh with the X11 client library; not part of the game.
// Usage: first_frame COMMAND [ARGS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

Window FindNamed(Display* display, Window window, const char* name) {
    char* title = nullptr;
    if (XFetchName(display, window, &title) && title) {
        bool same = std::strcmp(title, name) == 0;
        XFree(title);
        if (same) return window;
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = FindNamed(display, children[i], name);
    if (children) XFree(children);
    return found;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// Mean brightness 0..255 of the band right of the ball columns at the window's top.
double BandMean(Display* display, Window window) {
    XImage* image = XGetImage(display, window, 200, 0, 440, 90, AllPlanes, ZPixmap);
    if (!image) return 0;
    double sum = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 440; ++x) {
            unsigned long p = XGetPixel(image, x, y);
            sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
        }
    XDestroyImage(image);
    return sum / (90.0 * 440 * 3);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 2;
    XSetErrorHandler(IgnoreErrors);
    auto begin = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    Window window = 0;
    double ms = -1;
    for (int i = 0; i < 20000; ++i) {
        if (!window) window = FindNamed(display, DefaultRootWindow(display), "Ardisle");
        if (window && BandMean(display, window) > 20) {
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    std::printf("%.1f\n", ms);
    return ms < 0;
}
