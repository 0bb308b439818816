#!/usr/bin/env python3
"""Lists the accessibility tree of a running Lumora as a screen reader sees
it over AT-SPI: every object under the application with its role, name,
states and actions, once the player's cards are up. Exits 1 when they are
not found in time (the seconds given, 30 by default)."""
import sys
import time

import pyatspi


def states_of(obj):
    wanted = {
        pyatspi.STATE_VISIBLE: "visible",
        pyatspi.STATE_SHOWING: "showing",
        pyatspi.STATE_PRESSED: "pressed",
        pyatspi.STATE_CHECKED: "checked",
        pyatspi.STATE_CHECKABLE: "checkable",
    }
    s = obj.getState()
    return [name for state, name in wanted.items() if s.contains(state)]


def actions_of(obj):
    try:
        action = obj.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def walk(obj, depth, lines):
    lines.append("%s%s %r %s %s" % ("  " * depth, obj.getRoleName(), obj.name,
                                     ",".join(states_of(obj)), ",".join(actions_of(obj))))
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, lines)


def main():
    deadline = time.time() + float(sys.argv[1] if len(sys.argv) > 1 else 30)
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name.lower().startswith("lumora"):
                lines = []
                walk(app, 0, lines)
                if any(" of " in line and line.lstrip().startswith("image") for line in lines):
                    print("\n".join(lines))
                    return 0
        time.sleep(0.5)
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None:
            lines = []
            walk(app, 0, lines)
            print("\n".join(lines), file=sys.stderr)
    print("Lumora's table was not found over AT-SPI", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
