// Holds Ctrl+Alt+<letter> for as long as it runs, but only with CapsLock and NumLock off, as
// some programs grab it. Says "grabbed" once the server has granted the grab.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const char letter = argc > 1 ? argv[1][0] : 'p';
    const KeyCode key = XKeysymToKeycode(display, XK_a + KeySym(letter - 'a'));
    XGrabKey(display, key, ControlMask | Mod1Mask, XDefaultRootWindow(display), False,
             GrabModeAsync, GrabModeAsync);
    XSync(display, False); // a refused grab ends the program here
    std::printf("grabbed\n");
    std::fflush(stdout);
    for (;;)
        pause();
}
