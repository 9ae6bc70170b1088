#!/usr/bin/python3
"""Prints every accessible object of one application on the AT-SPI bus as JSON:
its role, name, checked state and its place on the screen.

Usage: atspi_tree.py APPLICATION-NAME
The application must be running with its accessibility bridge on (a Qt program
with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1) on the same session bus.
"""
import json
import sys
import time

import pyatspi


def find_application(name, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def walk(accessible, found, depth=0):
    if accessible is None or depth > 40:
        return
    states = accessible.getState()
    entry = {
        "role": accessible.getRoleName(),
        "name": accessible.name or "",
        "checked": states.contains(pyatspi.STATE_CHECKED),
    }
    try:
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        entry["rect"] = [box.x, box.y, box.width, box.height]
    except NotImplementedError:
        pass
    found.append(entry)
    for i in range(accessible.childCount):
        walk(accessible.getChildAtIndex(i), found, depth + 1)


def main():
    app = find_application(sys.argv[1], 20)
    if app is None:
        print("no application named %r on the accessibility bus" % sys.argv[1], file=sys.stderr)
        return 1
    found = []
    walk(app, found)
    json.dump(found, sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
