// x11_close_window: waits for a shown X11 window with the given title, prints
// its size, and asks it to close the way a window manager's close button does
// (a WM_DELETE_WINDOW client message). The smoke test of the editions and the
// check of the Debian package close the programs' windows with it.
//   x11_close_window TITLE TIMEOUT_SECONDS
// TITLE must match the window's name exactly; TIMEOUT_SECONDS is a whole
// number. Connects to the X server of $DISPLAY. On success prints the
// window's size as WIDTHxHEIGHT (pixels) and a newline to standard output.
// Exit code 0 when the window was found and asked to close, 1 when there is
// no X display or no such window appeared in time, 2 on wrong arguments.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <thread>

namespace {

Window findByTitle(Display* display, Window window, const char* title) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) != 0 && name != nullptr) {
        const bool match = std::strcmp(name, title) == 0;
        XFree(name);
        if (match) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, window, &attributes) != 0 &&
                attributes.map_state == IsViewable) {
                return window;
            }
        }
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) {
        return 0;
    }
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        found = findByTitle(display, children[i], title);
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

bool parseSeconds(std::string_view text, int& seconds) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    return error == std::errc{} && end == text.data() + text.size() && seconds >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    int seconds = 0;
    if (argc != 3 || !parseSeconds(argv[2], seconds)) {
        std::fprintf(stderr, "usage: x11_close_window TITLE TIMEOUT_SECONDS\n");
        return 2;
    }
    const char* title = argv[1];
    const auto timeout = std::chrono::seconds(seconds);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    Window window = 0;
    while ((window = findByTitle(display, DefaultRootWindow(display), title)) == 0) {
        if (std::chrono::steady_clock::now() - start > timeout) {
            std::fprintf(stderr, "no window titled \"%s\" within %s s\n", title, argv[2]);
            XCloseDisplay(display);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    std::printf("%dx%d\n", attributes.width, attributes.height);

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return 0;
}
