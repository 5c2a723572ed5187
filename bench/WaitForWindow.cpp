// Starts a program on the X display of DISPLAY and prints the milliseconds from its start until a
// top-level window whose title contains the given text is mapped; then ends the program.
//   wait_for_window <title text> <program> [arguments...]
// The map is taken from the X server's own event, not by polling: the root window's children are
// watched before the program starts, so that no window can be missed and nothing competes with the
// program for the processor while it starts. Without a window manager every top-level window is a child
// of the root. Exit status 1 when the program ends before such a window appears.
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The window's title: _NET_WM_NAME (UTF-8) where it is set, else WM_NAME.
std::string TitleOf(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t netWmName) {
    for (xcb_atom_t property : {netWmName, static_cast<xcb_atom_t>(XCB_ATOM_WM_NAME)}) {
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection, cookie, nullptr), &std::free);
        if (reply && xcb_get_property_value_length(reply.get()) > 0) {
            return {static_cast<const char*>(xcb_get_property_value(reply.get())),
                    static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
        }
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <title text> <program> [arguments...]\n", argv[0]);
        return 2;
    }
    const std::string wanted = argv[1];
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &events);
    const xcb_atom_t netWmName = Atom(connection, "_NET_WM_NAME");
    xcb_flush(connection);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("fork");
        return 2;
    }
    if (child == 0) {
        ::execv(argv[2], argv + 2);
        std::perror(argv[2]);
        ::_exit(127);
    }

    int status = 0;
    pollfd display{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (::waitpid(child, &status, WNOHANG) != child) {
        // Woken by the server's events, or now and then to see whether the program has ended.
        ::poll(&display, 1, 100);
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            std::free(event);
            if (mapped && TitleOf(connection, window, netWmName).find(wanted) != std::string::npos) {
                const auto elapsed =
                    std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
                std::printf("%lld\n", static_cast<long long>(elapsed.count()));
                ::kill(child, SIGTERM);
                ::waitpid(child, &status, 0);
                xcb_disconnect(connection);
                return 0;
            }
        }
        if (xcb_connection_has_error(connection)) {
            std::fprintf(stderr, "the X display went away\n");
            ::kill(child, SIGTERM);
            return 2;
        }
    }
    xcb_disconnect(connection);
    std::fprintf(stderr, "%s ended before a window titled \"%s\" was mapped\n", argv[2], wanted.c_str());
    return 1;
}
