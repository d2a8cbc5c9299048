// drivecalc-xresize: sets the size of an X window, for the screenshot script
// (a virtual X server has no window manager to ask).
//   drivecalc-xresize WINDOW WIDTH HEIGHT
// WINDOW is the window's id in hexadecimal (0x...) or decimal; WIDTH and
// HEIGHT are in pixels. Connects to the X server of $DISPLAY.
// Exit code 0 when the X server took the new size, 1 when there is no X
// server to connect to or it refused the size, 2 on wrong arguments.
#include <xcb/xcb.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

bool parse(std::string_view text, std::uint32_t& value) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
    std::uint32_t window = 0;
    std::uint32_t size[2] = {0, 0};
    if (argc != 4 || !parse(argv[1], window) || !parse(argv[2], size[0]) ||
        !parse(argv[3], size[1])) {
        std::fputs("usage: drivecalc-xresize WINDOW WIDTH HEIGHT\n", stderr);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fputs("drivecalc-xresize: cannot connect to the X server\n", stderr);
        xcb_disconnect(connection);
        return 1;
    }
    const xcb_void_cookie_t cookie = xcb_configure_window_checked(
        connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    xcb_generic_error_t* error = xcb_request_check(connection, cookie);
    const int status = error == nullptr ? 0 : 1;
    if (error != nullptr) {
        std::fputs("drivecalc-xresize: the X server refused the new size\n", stderr);
    }
    std::free(error);
    xcb_disconnect(connection);
    return status;
}
