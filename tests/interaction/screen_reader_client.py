#!/usr/bin/python3
"""Reads and uses the menu on the demo disc through AT-SPI, as a screen reader does.

    screen_reader_client.py OPENED_LOG TREES

The menu is already on its main page, in Polish, with the keyboard's focus on the guide (the
shell script put it there). OPENED_LOG is where the stand-in opener writes what it opens. TREES
is the folder of the main page's trees as read in each language, one child a line: its role
(button, link or text), a tab and its name. The Windows build's client reads the same.
"""
import os
import sys
import time

import pyatspi
from gi.repository import GLib

opened_log = sys.argv[1]
trees = sys.argv[2]
failures = []
# AT-SPI's roles in the trees' words.
TREE_ROLES = {"push button": "button", "link": "link", "label": "text", "static": "text"}


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_for(predicate, what, timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        try:
            result = predicate()
            if result:
                return result
        except Exception:  # the bus or the object is not there yet, or gone since
            pass
        pump(0.1)
    check(False, "in time: " + what)
    return None


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "velmora":
            return app
    return None


def children(window):
    return [window.getChildAtIndex(i) for i in range(window.childCount)]


def child(window, name):
    for c in children(window):
        if c.name == name:
            return c
    return None


def actions(accessible):
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def states(accessible):
    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}


def press(window, name):
    item = wait_for(lambda: child(window, name), "an item named " + name)
    if item is None:
        return False
    action = item.queryAction()
    index = [action.getName(i) for i in range(action.nActions)].index("Press")
    return action.doAction(index)


def tree(window):
    return ["%s\t%s" % (TREE_ROLES.get(c.getRoleName(), c.getRoleName()), c.name) for c in children(window)]


def expected_tree(language):
    with open(os.path.join(trees, "demo-main-%s.txt" % language), encoding="utf-8") as f:
        return f.read().splitlines()


def opened(text):
    return os.path.exists(opened_log) and text in open(opened_log, encoding="utf-8").read()


# The first look at the desktop starts the accessibility bus, and the menu joins it then.
app = wait_for(application, "the menu on the accessibility bus")
if app is None:
    sys.exit(1)

# Listening, as a screen reader does: the bus then keeps what it read and counts on the menu's
# events to tell it what changed. Only once the menu is on the desktop: Qt's bridge reads which
# events are listened for when it joins the bus and asks for the registry's word of each new
# listener only after that, though before it puts itself on the desktop. A listener registered
# while the bridge joins can fall between the two, and the menu never sends it anything. One
# registered now is heard of by the menu before any request made after it: the registry sends its
# word before it answers the registration.
heard = []


def listen(event):
    # The menu's own announcements only: the registry announces the programs that join the desktop.
    try:
        from_menu = event.source.getApplication().name == "velmora"
    except Exception:  # the object is gone since
        from_menu = False
    if from_menu:
        heard.append(str(event.type))


pyatspi.Registry.registerEventListener(
    listen, "object:children-changed", "object:property-change:accessible-name", "object:state-changed", "focus:"
)

window = wait_for(lambda: app.getChildAtIndex(0).childCount > 10 and app.getChildAtIndex(0), "the window's items")
if window is None:
    sys.exit(1)

# The window and what it holds, in the language shown (Polish).
check(window.getRoleName() == "frame", "the window is a frame")
check(window.name.startswith("Velmora \u2013 "), "the window is named after the menu and the page: " + window.name)
items = children(window)
for c in items:
    print("  %-12s %-28r %r %s" % (c.getRoleName(), c.name, c.description[:40], actions(c)), flush=True)
check(all(c.name for c in items), "every item has a name")
check(
    all(actions(c) for c in items if c.getRoleName() in ("push button", "link")), "every button and link can be pressed"
)
guide = child(window, "Przewodnik")
check(guide is not None and guide.getRoleName() == "push button", "the guide is a button")
check(guide is not None and "PDF" in guide.description, "the guide's description is read")
check(sum(c.getRoleName() == "link" for c in items) == 2, "the web and mail links are links")
check(child(window, "Polski") is not None and child(window, "English") is not None, "the flags are named")
guide_focus = child(window, "Przewodnik")
check(guide_focus is not None and "focused" in states(guide_focus), "the keyboard's focus is on the guide")

check(tree(window) == expected_tree("pol"), "the main page's tree in Polish: %s" % tree(window))

# Russian, and the names follow.
press(window, "Русский")
wait_for(lambda: child(window, "Руководство"), "the Russian names")
check(tree(window) == expected_tree("rus"), "the main page's tree in Russian: %s" % tree(window))

# Another language: the same items under their English names.
press(window, "English")
check(wait_for(lambda: child(window, "User guide"), "the English names") is not None, "the English flag switches names")
check(window.name == "Velmora \u2013 Welcome to the Velmora disc", "the window's name follows: " + window.name)

# Another page through its item: the window's name and items change, the focus is on its first.
press(window, "Photo gallery")
check(wait_for(lambda: child(window, "Mountains"), "the gallery page's items") is not None, "the gallery page is read")
mountains = child(window, "Mountains")
check(mountains is not None and "focused" in states(mountains), "the focus starts on the first picture")
check(child(window, "User guide") is None, "the main page's items are gone")
check(child(window, "Back") is not None, "Back is read")

# A photograph opens in the desktop's viewer.
press(window, "Lake")
check(wait_for(lambda: opened("photo2.bmp"), "the lake photograph opened") is not None, "a press opens a document")

# The announcements, sent while the menu did what was asked above. They reach the listener only
# from the main loop, which runs while the client waits for them.
for kind, what in (
    ("object:children-changed:remove", "the items that went were announced"),
    ("object:children-changed:add", "the items that came were announced"),
    ("object:state-changed:focused", "the focus moves were announced"),
):
    if wait_for(lambda: any(t.startswith(kind) for t in heard), what) is not None:
        check(True, what)
if failures:
    print("heard: %s" % sorted(set(heard)), flush=True)

if failures:
    print("%d check(s) failed" % len(failures), flush=True)
    sys.exit(1)
