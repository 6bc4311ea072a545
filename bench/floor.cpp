// What this machine charges a program that wakes 60 times a second, before it draws anything:
// the CPU of a wake-up from a 16 ms sleep, of waking another process (as a frame's requests
// wake the X server), the time to read memory that was read just before the sleep, and (with
// an X server) what the server spends on a frame of MIT-SHM puts. Run by bench/floor.sh.
//   floor sleep              thread CPU a wake-up of a bare 16 ms poll loop
//   floor wake-other         the same, writing a byte a wake-up to a process waiting in poll
//   floor cold KB            reading KB of memory after each sleep, then again at once
//   floor puts N W H         an X client: N puts of W x H from a shared image a frame
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr int frames = 600;

double Microseconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

void SleepAFrame() { poll(nullptr, 0, 16); }

int Sleep() {
    const double start = Microseconds(CLOCK_THREAD_CPUTIME_ID);
    for (int f = 0; f < frames; ++f) SleepAFrame();
    std::printf("a wake-up from 16 ms: %.1f us of CPU\n", (Microseconds(CLOCK_THREAD_CPUTIME_ID) - start) / frames);
    return 0;
}

int WakeOther() {
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) return 1;
    const pid_t reader = fork();
    if (reader == 0) {
        close(pair[0]);  // the reader ends when the writer's end closes
        char byte;
        pollfd in{pair[1], POLLIN, 0};
        while (poll(&in, 1, -1) > 0 && read(pair[1], &byte, 1) == 1) {
        }
        _exit(0);
    }
    close(pair[1]);
    double writing = 0;
    const double start = Microseconds(CLOCK_THREAD_CPUTIME_ID);
    for (int f = 0; f < frames; ++f) {
        SleepAFrame();
        const double before = Microseconds(CLOCK_THREAD_CPUTIME_ID);
        if (write(pair[0], "x", 1) != 1) return 1;
        writing += Microseconds(CLOCK_THREAD_CPUTIME_ID) - before;
    }
    std::printf("a wake-up that wakes another process: %.1f us of CPU, %.1f us of it the write\n",
                (Microseconds(CLOCK_THREAD_CPUTIME_ID) - start) / frames, writing / frames);
    close(pair[0]);
    return 0;
}

int Cold(int kilobytes) {
    // The lines are spread as a frame's rows are: 1,344 bytes apart, over 4 MB.
    std::vector<char> memory(4 << 20, 1);
    const int lines = kilobytes * 1024 / 64;
    volatile int sink = 0;
    double first = 0, again = 0;
    for (int f = 0; f < frames / 2; ++f) {
        SleepAFrame();
        const double a = Microseconds(CLOCK_MONOTONIC);
        for (int k = 0; k < lines; ++k) sink = sink + memory[static_cast<size_t>(k) * 1344 % memory.size()];
        const double b = Microseconds(CLOCK_MONOTONIC);
        for (int k = 0; k < lines; ++k) sink = sink + memory[static_cast<size_t>(k) * 1344 % memory.size()];
        again += Microseconds(CLOCK_MONOTONIC) - b;
        first += b - a;
    }
    std::printf("%d KB read after the sleep: %.1f us (%.1f ns a line); read again at once: %.1f us\n", kilobytes,
                first / (frames / 2), first / (frames / 2) * 1000 / lines, again / (frames / 2));
    return 0;
}

int Puts(int count, int width, int height) {
    Display* display = XOpenDisplay(nullptr);
    if (!display || !XShmQueryExtension(display)) return 1;
    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 640, 480, 0, 0, 0);
    XMapWindow(display, window);
    XShmSegmentInfo segment{};
    XImage* image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap,
                                    nullptr, &segment, 640, 480);
    if (!image) return 1;
    const size_t bytes = static_cast<size_t>(image->bytes_per_line) * 480;
    segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    segment.readOnly = False;
    XShmAttach(display, &segment);
    XSync(display, False);
    shmctl(segment.shmid, IPC_RMID, nullptr);
    const GC gc = XCreateGC(display, window, 0, nullptr);
    width = std::min(width, 639);
    height = std::min(height, 479);
    for (int f = 0; f < frames; ++f) {
        SleepAFrame();
        std::memset(image->data, f, bytes / 8);
        for (int i = 0; i < count; ++i) {
            const int x = i * 37 % (640 - width), y = (i * 53 + f) % (480 - height);
            XShmPutImage(display, window, gc, image, x, y, x, y, static_cast<unsigned>(width),
                         static_cast<unsigned>(height), i == count - 1);
        }
        XFlush(display);
        XEvent event;
        while (XPending(display)) XNextEvent(display, &event);
    }
    XCloseDisplay(display);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    if (!std::strcmp(mode, "sleep")) return Sleep();
    if (!std::strcmp(mode, "wake-other")) return WakeOther();
    if (!std::strcmp(mode, "cold") && argc > 2) return Cold(std::atoi(argv[2]));
    if (!std::strcmp(mode, "puts") && argc > 4) return Puts(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    std::fprintf(stderr, "usage: floor sleep | wake-other | cold KB | puts N W H\n");
    return 2;
}
