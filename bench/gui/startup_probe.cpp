// startup_probe: times programs from the moment they are started to the
// moment their window is first drawn, as the X server sees it, and reads
// their peak resident memory at that moment.
//
//   startup_probe [--runs N] [--warmup N] [--settle-ms N] LABEL=PROGRAM...
//
// Each program is started with no arguments, in the environment of the probe
// (its X display), one at a time; the programs take turns run by run, each
// round starting with the next one, so that a slow spell of the machine falls
// on all of them alike. A run:
//   - reads the monotonic clock and forks; the child execs the program;
//   - sees the top-level windows the program creates (CreateNotify on the
//     root) and asks the server to report drawing into each (DAMAGE);
//   - waits for the window titled "Form1" to be mapped, then for the first
//     drawing into it (the first DamageNotify after the map): the program
//     has painted its window and the pixels have reached the server;
//   - reads VmHWM of the program from /proc at that moment, and again after
//     the settle time, then ends the program (SIGTERM).
// The --warmup rounds (default 2) are run first and not counted.
//
// Output, times in milliseconds since the fork, memory in KiB:
//   run LABEL I CREATE MAP PAINT HWM_PAINT HWM_SETTLED
//   median LABEL RUNS CREATE MAP PAINT HWM_PAINT HWM_SETTLED MIN_PAINT MAX_PAINT
// Exits 1 when a program does not show its window within 20 s or ends early.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The DAMAGE extension's wire format, as far as the probe uses it.
xcb_extension_t damageExtension{"DAMAGE", 0};
constexpr std::uint8_t damageQueryVersion = 0;
constexpr std::uint8_t damageCreate = 1;
constexpr std::uint8_t damageReportRawRectangles = 0;
constexpr std::uint8_t damageNotifyOffset = 0;
constexpr std::uint8_t damageNotifyMore = 0x80;

struct DamageQueryVersionRequest {
    std::uint8_t majorOpcode;
    std::uint8_t minorOpcode;
    std::uint16_t length;
    std::uint32_t clientMajor;
    std::uint32_t clientMinor;
};

struct DamageCreateRequest {
    std::uint8_t majorOpcode;
    std::uint8_t minorOpcode;
    std::uint16_t length;
    std::uint32_t damage;
    std::uint32_t drawable;
    std::uint8_t level;
    std::uint8_t pad[3];
};

struct DamageNotifyEvent {
    std::uint8_t responseType;
    std::uint8_t level;
    std::uint16_t sequence;
    std::uint32_t drawable;
    std::uint32_t damage;
    std::uint32_t timestamp;
    std::int16_t x, y;
    std::uint16_t width, height;
    std::int16_t geometryX, geometryY;
    std::uint16_t geometryWidth, geometryHeight;
};

// Sends one DAMAGE request; xcb fills in its opcodes and length.
template <typename Request>
unsigned int sendDamageRequest(xcb_connection_t* connection, Request& request, std::uint8_t minor,
                               bool hasReply) {
    const xcb_protocol_request_t protocol{2, &damageExtension, minor,
                                          static_cast<std::uint8_t>(hasReply ? 0 : 1)};
    std::array<iovec, 4> parts{};
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof(Request);
    parts[3].iov_base = nullptr;
    parts[3].iov_len = (4 - sizeof(Request) % 4) % 4;
    return xcb_send_request(connection, hasReply ? XCB_REQUEST_CHECKED : 0, parts.data() + 2,
                            &protocol);
}

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::string fixed(double value, int digits) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, digits);
    return {buffer.data(), result.ptr};
}

std::string whole(long value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

void say(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void fail(const std::string& line) {
    std::fputs(("startup_probe: " + line + "\n").c_str(), stderr);
}

bool parseCount(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && value >= 0;
}

// VmHWM of process `pid` in KiB, or -1 when it cannot be read.
long peakResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + whole(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            std::string_view rest(line);
            rest.remove_prefix(6);
            while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) {
                rest.remove_prefix(1);
            }
            long kib = -1;
            std::from_chars(rest.data(), rest.data() + rest.size(), kib);
            return kib;
        }
    }
    return -1;
}

// A window's size, or the bounding box of the rectangles drawn into it so far
// (from its top-left corner). Empty until the first rectangle.
struct Area {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty = true;

    void add(int x, int y, int width, int height) {
        if (empty) {
            left = x, top = y, right = x + width, bottom = y + height;
            empty = false;
            return;
        }
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + width);
        bottom = std::max(bottom, y + height);
    }
    [[nodiscard]] bool covers(const Area& window) const {
        return !empty && left <= 0 && top <= 0 && right >= window.right && bottom >= window.bottom;
    }
};

struct Program {
    std::string label;
    std::string path;
};

struct Run {
    double create = 0, map = 0, paint = 0;
    long hwmPaint = 0, hwmSettled = 0;
};

class Probe {
  public:
    bool connect() {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_) != 0) {
            fail("cannot connect to the X server (is DISPLAY set?)");
            return false;
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection_, &damageExtension);
        if (damage == nullptr || damage->present == 0) {
            fail("the X server has no DAMAGE extension");
            return false;
        }
        damageEvent_ = static_cast<std::uint8_t>(damage->first_event + damageNotifyOffset);
        DamageQueryVersionRequest version{0, 0, 0, 1, 1};
        const unsigned int sequence =
            sendDamageRequest(connection_, version, damageQueryVersion, true);
        xcb_generic_error_t* error = nullptr;
        void* reply = xcb_wait_for_reply(connection_, sequence, &error);
        std::free(reply);
        if (error != nullptr) {
            std::free(error);
            fail("the X server refused DAMAGE version 1.1");
            return false;
        }
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
        nameAtom_ = XCB_ATOM_WM_NAME;
        return true;
    }

    ~Probe() {
        if (connection_ != nullptr) {
            xcb_disconnect(connection_);
        }
    }

    std::optional<Run> run(const Program& program, int settleMs) {
        drainEvents();
        Run result;
        const double start = nowMs();
        const pid_t pid = fork();
        if (pid < 0) {
            fail("fork failed");
            return std::nullopt;
        }
        if (pid == 0) {
            char* const argv[] = {const_cast<char*>(program.path.c_str()), nullptr};
            execv(program.path.c_str(), argv);
            std::_Exit(127);
        }

        std::set<xcb_window_t> created;
        std::vector<std::pair<xcb_window_t, double>> createdAt;
        xcb_window_t target = XCB_NONE;
        Area size{};  // of the target window
        Area drawn{};
        bool painted = false;
        const double deadline = start + 20000;
        while (!painted) {
            xcb_generic_event_t* event = waitEvent(deadline);
            if (event == nullptr) {
                fail(program.label + ": no painted window \"Form1\" within 20 s");
                stop(pid);
                return std::nullopt;
            }
            const double at = nowMs();
            const std::uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* create = reinterpret_cast<xcb_create_notify_event_t*>(event);
                if (create->parent == root_ && create->override_redirect == 0) {
                    DamageCreateRequest request{0,
                                                0,
                                                0,
                                                xcb_generate_id(connection_),
                                                create->window,
                                                damageReportRawRectangles,
                                                {}};
                    sendDamageRequest(connection_, request, damageCreate, false);
                    xcb_flush(connection_);
                    created.insert(create->window);
                    createdAt.emplace_back(create->window, at - start);
                }
            } else if (type == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (target == XCB_NONE && created.count(map->window) != 0 &&
                    titleOf(map->window) == "Form1") {
                    target = map->window;
                    result.map = at - start;
                    size = sizeOf(target);
                    for (const auto& [window, time] : createdAt) {
                        if (window == target) {
                            result.create = time;
                        }
                    }
                }
            } else if (type == damageEvent_) {
                const auto* damage = reinterpret_cast<DamageNotifyEvent*>(event);
                // The first drawing that, with those before it, covers the
                // whole window; its rectangles come together, all but the
                // last marked as having more to follow.
                if (target != XCB_NONE && damage->drawable == target) {
                    drawn.add(damage->x, damage->y, damage->width, damage->height);
                    if ((damage->level & damageNotifyMore) == 0 && drawn.covers(size)) {
                        result.paint = at - start;
                        result.hwmPaint = peakResidentKiB(pid);
                        painted = true;
                    }
                }
            }
            // Anything else, errors included (a window gone before its DAMAGE
            // object was made), does not matter here.
            std::free(event);
            if (!painted && waitpid(pid, nullptr, WNOHANG) == pid) {
                fail(program.label + ": ended before painting its window");
                return std::nullopt;
            }
        }

        const double settled = nowMs() + settleMs;
        while (nowMs() < settled) {
            std::free(waitEvent(settled));
        }
        result.hwmSettled = peakResidentKiB(pid);
        stop(pid);
        return result;
    }

  private:
    // The next event, or null at the deadline.
    xcb_generic_event_t* waitEvent(double deadline) {
        for (;;) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                return event;
            }
            if (xcb_connection_has_error(connection_) != 0) {
                return nullptr;
            }
            const double left = deadline - nowMs();
            if (left <= 0) {
                return nullptr;
            }
            pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&descriptor, 1, static_cast<int>(std::min(left, 100.0)) + 1);
        }
    }

    void drainEvents() {
        xcb_flush(connection_);
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            std::free(event);
        }
    }

    Area sizeOf(xcb_window_t window) {
        xcb_get_geometry_reply_t* reply =
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
        Area area;
        if (reply != nullptr) {
            area.add(0, 0, reply->width, reply->height);
            std::free(reply);
        }
        return area;
    }

    std::string titleOf(xcb_window_t window) {
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(connection_, 0, window, nameAtom_, XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr);
        std::string title;
        if (reply != nullptr) {
            title.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                         static_cast<std::size_t>(xcb_get_property_value_length(reply)));
            std::free(reply);
        }
        return title;
    }

    static void stop(pid_t pid) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    xcb_atom_t nameAtom_ = XCB_NONE;
    std::uint8_t damageEvent_ = 0;
};

template <typename T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 20;
    int warmup = 2;
    int settleMs = 300;
    std::vector<Program> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        int* option = arg == "--runs"        ? &runs
                      : arg == "--warmup"    ? &warmup
                      : arg == "--settle-ms" ? &settleMs
                                             : nullptr;
        if (option != nullptr) {
            if (i + 1 == argc || !parseCount(argv[i + 1], *option)) {
                fail(std::string(arg) + " needs a whole number");
                return 2;
            }
            ++i;
            continue;
        }
        const std::size_t equals = arg.find('=');
        if (equals == std::string_view::npos || equals == 0 || equals + 1 == arg.size()) {
            fail("usage: startup_probe [--runs N] [--warmup N] [--settle-ms N] LABEL=PROGRAM...");
            return 2;
        }
        programs.push_back(
            {std::string(arg.substr(0, equals)), std::string(arg.substr(equals + 1))});
    }
    if (programs.empty() || runs == 0) {
        fail("nothing to run");
        return 2;
    }

    Probe probe;
    if (!probe.connect()) {
        return 1;
    }
    std::vector<std::vector<Run>> results(programs.size());
    for (int round = 0; round < warmup + runs; ++round) {
        for (std::size_t k = 0; k < programs.size(); ++k) {
            const std::size_t index = (k + static_cast<std::size_t>(round)) % programs.size();
            const Program& program = programs[index];
            const std::optional<Run> run = probe.run(program, settleMs);
            if (!run) {
                return 1;
            }
            if (round < warmup) {
                continue;
            }
            results[index].push_back(*run);
            say("run " + program.label + " " + whole(round - warmup + 1) + " " +
                fixed(run->create, 2) + " " + fixed(run->map, 2) + " " + fixed(run->paint, 2) +
                " " + whole(run->hwmPaint) + " " + whole(run->hwmSettled));
        }
    }

    for (std::size_t index = 0; index < programs.size(); ++index) {
        const std::vector<Run>& all = results[index];
        auto field = [&all](auto member) {
            std::vector<std::decay_t<decltype(all.front().*member)>> values;
            values.reserve(all.size());
            for (const Run& run : all) {
                values.push_back(run.*member);
            }
            return values;
        };
        const std::vector<double> paints = field(&Run::paint);
        say("median " + programs[index].label + " " + whole(static_cast<long>(all.size())) + " " +
            fixed(median(field(&Run::create)), 2) + " " + fixed(median(field(&Run::map)), 2) + " " +
            fixed(median(paints), 2) + " " + whole(median(field(&Run::hwmPaint))) + " " +
            whole(median(field(&Run::hwmSettled))) + " " +
            fixed(*std::min_element(paints.begin(), paints.end()), 2) + " " +
            fixed(*std::max_element(paints.begin(), paints.end()), 2));
    }
    return 0;
}
