/* Whole-process start-up of a program under X: from its exec until its main window is
 * painted (the first change of the window's pixels after it is mapped), and its peak
 * memory. The X server's root must be black (Xvfb -br): a window the program has not
 * painted yet shows it.
 * Usage: first_paint TITLE PROGRAM [ARGUMENTS...]
 * Prints "MICROSECONDS PEAK-RSS-KIB" and ends the program. */
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

static long long now_us(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

static int has_title(xcb_connection_t* c, xcb_window_t w, const char* title) {
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), NULL);
    int match = r && xcb_get_property_value_length(r) == (int)strlen(title) &&
                memcmp(xcb_get_property_value(r), title, strlen(title)) == 0;
    free(r);
    return match;
}

/* Whether any of a few pixels across the window's middle row is no longer black. */
static int painted(xcb_connection_t* c, xcb_window_t w, int width, int height) {
    xcb_get_image_reply_t* r =
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, (int16_t)(height / 2),
                                          (uint16_t)width, 1, ~0u),
                            NULL);
    int any = 0;
    if (r) {
        const uint8_t* p = xcb_get_image_data(r);
        for (int i = 0; i < xcb_get_image_data_length(r); ++i) any |= p[i] & 0xF0;
        free(r);
    }
    return any != 0;
}

static long peak_kib(pid_t pid) {
    char path[64], line[256];
    long kib = 0;
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    if (!f) return 0;
    while (fgets(line, sizeof line, f))
        if (sscanf(line, "VmHWM: %ld", &kib) == 1) break;
    fclose(f);
    return kib;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: first_paint TITLE PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "first_paint: no X server\n");
        return 2;
    }
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    const long long start = now_us();
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    xcb_window_t window = 0;
    xcb_generic_event_t* e;
    while (!window && (e = xcb_wait_for_event(c))) {
        if ((e->response_type & 0x7F) == XCB_MAP_NOTIFY) {
            xcb_window_t w = ((xcb_map_notify_event_t*)e)->window;
            if (has_title(c, w, argv[1])) window = w;
        }
        free(e);
    }
    int status = 1;
    xcb_get_geometry_reply_t* g =
        window ? xcb_get_geometry_reply(c, xcb_get_geometry(c, window), NULL) : NULL;
    if (g) {
        while (!painted(c, window, g->width, g->height)) usleep(100);
        printf("%lld %ld\n", now_us() - start, peak_kib(pid));
        status = 0;
        free(g);
    }
    kill(pid, SIGTERM);
    waitpid(pid, NULL, 0);
    xcb_disconnect(c);
    return status;
}
