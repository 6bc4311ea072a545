// Frame pacing as the X server sees it: every change the server makes to a window's pixels
// (XDamage) over a time, reported as changes a second and the intervals between them.
// Usage: frame_pacing WINDOW-ID SECONDS   (prints one line: count, rate, median, p99, max,
// intervals over 25 ms). Built by bench/pacing.sh; libXdamage is reached without its header.
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" {
typedef XID Damage;
Bool XDamageQueryExtension(Display*, int*, int*);
Damage XDamageCreate(Display*, Drawable, int);
void XDamageSubtract(Display*, Damage, XID, XID);
}

namespace {
constexpr int XDamageReportNonEmpty = 3;  // an event when the damage goes from none to some
constexpr int XDamageNotify = 0;
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: frame_pacing WINDOW-ID SECONDS\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const double seconds = std::atof(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    int eventBase = 0, errorBase = 0;
    if (!display || !XDamageQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "frame_pacing: no X server with the DAMAGE extension\n");
        return 1;
    }
    const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    XSync(display, False);
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    std::vector<double> times;
    bool first = true;
    while (Clock::now() < end) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != eventBase + XDamageNotify) continue;
            // Subtracting makes the next change report again: one event a change of the window.
            XDamageSubtract(display, damage, None, None);
            if (first) {  // the damage that was there when we started
                first = false;
                continue;
            }
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count());
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 50);
    }
    std::vector<double> gaps;
    for (size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
    std::sort(gaps.begin(), gaps.end());
    const auto at = [&](double q) {
        return gaps.empty() ? 0.0 : gaps[std::min(gaps.size() - 1, size_t(q * gaps.size()))];
    };
    const long over25 = std::count_if(gaps.begin(), gaps.end(), [](double g) { return g > 25.0; });
    std::printf("%zu changes, %.1f a second, median %.1f ms, p99 %.1f ms, max %.1f ms, %ld over 25 ms\n", times.size(),
                times.size() / seconds, at(0.5), at(0.99), gaps.empty() ? 0.0 : gaps.back(), over25);
    XCloseDisplay(display);
    return 0;
}
