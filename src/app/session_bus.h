// The game and the D-Bus session bus.
#pragma once

namespace lumora {

// Without a session bus in the environment (a bare X server, a script run
// from a console), the D-Bus library would start a bus of its own for the
// display the first time the window asks for one ("autolaunch"), and that
// bus would outlive the game. This tells it, for this process, that there
// is none: the game needs the session bus only to reach a screen reader,
// and a screen reader always runs with one. A session bus that exists, in
// the environment or at $XDG_RUNTIME_DIR/bus, is used as before. Call it
// before the application object is made.
void no_session_bus_of_our_own();

}  // namespace lumora
