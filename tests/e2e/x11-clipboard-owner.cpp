// A program that holds the Clipboard the way a slow or broken one does: it offers a text and
// many formats of its own, answers the text at once and each other format only after a delay,
// or answers the list of its formats with garbage. Says "owned" once it holds the Clipboard,
// and ends when another program takes it.
//
//   x11-clipboard-owner TEXT FORMATS DELAY_MS [broken-targets]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 4)
        return 2;
    const std::string text = argv[1];
    const int count = std::atoi(argv[2]);
    const int delayMs = std::atoi(argv[3]);
    const bool brokenTargets = argc > 4 && std::strcmp(argv[4], "broken-targets") == 0;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom targetsAtom = XInternAtom(display, "TARGETS", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    std::vector<Atom> formats;
    for (int i = 0; i < count; ++i)
        formats.push_back(
            XInternAtom(display, ("application/x-test-" + std::to_string(i)).c_str(), False));
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    if (XGetSelectionOwner(display, clipboard) != window)
        return 1;
    std::printf("owned\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionClear)
            return 0;
        if (event.type != SelectionRequest)
            continue;
        const XSelectionRequestEvent& r = event.xselectionrequest;
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = r.requestor;
        reply.xselection.selection = r.selection;
        reply.xselection.target = r.target;
        reply.xselection.time = r.time;
        reply.xselection.property = r.property;
        if (r.target == targetsAtom) {
            if (brokenTargets) {
                const char garbage[] = "not a list of atoms";
                XChangeProperty(display, r.requestor, r.property, XA_STRING, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(garbage),
                                int(sizeof garbage - 1));
            } else {
                std::vector<Atom> list{targetsAtom, utf8};
                list.insert(list.end(), formats.begin(), formats.end());
                XChangeProperty(display, r.requestor, r.property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(list.data()),
                                int(list.size()));
            }
        } else if (r.target == utf8) {
            XChangeProperty(display, r.requestor, r.property, utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
        } else {
            usleep(useconds_t(delayMs) * 1000);
            const char bytes[] = "format bytes";
            XChangeProperty(display, r.requestor, r.property, r.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(bytes), int(sizeof bytes - 1));
        }
        XSendEvent(display, r.requestor, False, NoEventMask, &reply);
        XFlush(display);
    }
}
