// Starts a program and watches it from outside: the time from starting it
// until the X server maps its top-level window with the given title, and the
// program's peak resident memory over that time and a short settle after it.
// The program itself needs nothing for this.
//
//   startup_probe TITLE SETTLE_MS PROGRAM [ARGS...]
//
// Prints one JSON object: {"shown_ms": ..., "maxrss_kib": ...}. Exits 1 when
// the window does not show within 30 s.
//
// The probe listens for MapNotify on the root window, so it expects no window
// manager: a top-level window is then mapped straight onto the root.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern char** environ;

namespace {

double NowMs()
{
    timespec T{};
    clock_gettime(CLOCK_MONOTONIC, &T);
    return T.tv_sec * 1e3 + T.tv_nsec / 1e6;
}

std::string WindowTitle(Display* ADisplay, Window AWindow)
{
    const Atom NetWmName = XInternAtom(ADisplay, "_NET_WM_NAME", False);
    const Atom Utf8 = XInternAtom(ADisplay, "UTF8_STRING", False);
    Atom Type = None;
    int Format = 0;
    unsigned long Count = 0;
    unsigned long After = 0;
    unsigned char* Data = nullptr;
    std::string Title;
    if (XGetWindowProperty(ADisplay, AWindow, NetWmName, 0, 1024, False, Utf8, &Type, &Format, &Count, &After, &Data) == Success
        && Data) {
        Title.assign(reinterpret_cast<char*>(Data), Count);
        XFree(Data);
    }
    if (Title.empty()) {
        char* Name = nullptr;
        if (XFetchName(ADisplay, AWindow, &Name) && Name) {
            Title = Name;
            XFree(Name);
        }
    }
    return Title;
}

int IgnoreErrors(Display*, XErrorEvent*)
{
    // A window may be gone by the time its title is asked for.
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s TITLE SETTLE_MS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const std::string Title = argv[1];
    const int SettleMs = std::atoi(argv[2]);

    Display* D = XOpenDisplay(nullptr);
    if (!D) {
        std::fprintf(stderr, "startup_probe: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    XSelectInput(D, DefaultRootWindow(D), SubstructureNotifyMask);
    XSync(D, False);

    const double Start = NowMs();
    pid_t Child = 0;
    if (posix_spawn(&Child, argv[3], nullptr, nullptr, argv + 3, environ) != 0) {
        std::fprintf(stderr, "startup_probe: cannot start %s\n", argv[3]);
        return 2;
    }

    double Shown = -1;
    const int Fd = ConnectionNumber(D);
    while (Shown < 0 && NowMs() - Start < 30000) {
        if (!XPending(D)) {
            pollfd P{Fd, POLLIN, 0};
            poll(&P, 1, 50);
            if (waitpid(Child, nullptr, WNOHANG) == Child) {
                std::fprintf(stderr, "startup_probe: %s ended before showing its window\n", argv[3]);
                return 1;
            }
            continue;
        }
        XEvent Event;
        XNextEvent(D, &Event);
        if (Event.type == MapNotify && WindowTitle(D, Event.xmap.window) == Title)
            Shown = NowMs() - Start;
    }
    if (Shown < 0) {
        kill(Child, SIGKILL);
        waitpid(Child, nullptr, 0);
        std::fprintf(stderr, "startup_probe: no window titled \"%s\" within 30 s\n", Title.c_str());
        return 1;
    }

    // Let the first paint happen before the peak is read.
    const timespec Settle{SettleMs / 1000, long(SettleMs % 1000) * 1000000L};
    nanosleep(&Settle, nullptr);
    kill(Child, SIGTERM);
    int ExitStatus = 0;
    rusage Usage{};
    wait4(Child, &ExitStatus, 0, &Usage);
    XCloseDisplay(D);

    std::printf("{\"shown_ms\": %.3f, \"maxrss_kib\": %ld}\n", Shown, Usage.ru_maxrss);
    return 0;
}
