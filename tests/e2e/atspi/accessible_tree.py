#!/usr/bin/python3
"""A screen reader's view of one running program, over AT-SPI, for the real-session tests.

    accessible_tree.py APP tree                       every object: depth, role, name, states, value
                                                      (a value "V of MAXIMUM", or the text quoted)
    accessible_tree.py APP find ROLE NAME             exits 0 when the object is there (waits for it)
    accessible_tree.py APP do ROLE NAME [ACTION]      runs the object's action (the first when none named)
    accessible_tree.py APP set-text ROLE NAME TEXT    replaces the object's text (editable-text interface)
    accessible_tree.py APP set-value ROLE NAME VALUE  sets the object's value (value interface)
    accessible_tree.py APP choose ROLE NAME ITEM      chooses an item of a list or drop-down list by its action
    accessible_tree.py APP items ROLE NAME            the names of the object's children, one a line
    accessible_tree.py APP focus-after KEY...         presses the keys (xdotool) and prints, one a line,
                                                      the role and name of each object the program
                                                      announced as newly focused meanwhile
    accessible_tree.py APP events TYPES FILE SECONDS  writes every event of the comma-separated kinds TYPES
                                                      ("object:state-changed:expanded,window:activate") to
                                                      FILE, after a first line "listening", for SECONDS: a
                                                      line "type<TAB>role<TAB>name<TAB>data" for each (data:
                                                      an announcement's words, a state's new value)
    accessible_tree.py APP description ROLE NAME      the object's description (what is said after its name)
    accessible_tree.py APP unnamed                    every object a screen reader would read as nothing (one
                                                      of a role it reads, without a name), one a line with
                                                      the objects above it ("role 'name' > ...")
    accessible_tree.py APP focused                    every object the program reports as focused, one a line
                                                      ("role<TAB>name"): one at most, while it is active

APP is the application's name as the bus knows it (the program's name). ROLE is AT-SPI's role name
("push button", "combo box"); NAME is matched exactly. Objects are looked for in the showing windows
first. Exit status: 0 done, 1 not found, 2 usage or bus error.
"""
import subprocess
import sys
import time

import pyatspi

WAIT_SECONDS = 20
# How long a key may take to move the focus before the next is pressed anyway.
KEY_WAIT_SECONDS = 10


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == name:
            return app
    return None


def walk(node, depth=0):
    yield depth, node
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        if child is not None:
            yield from walk(child, depth + 1)


def states(node):
    try:
        held = node.getState()
    except Exception:
        return []
    return sorted(pyatspi.stateToString(s) for s in held.getStates())


def value_of(node):
    try:
        value = node.queryValue()
        return "%r of %r" % (value.currentValue, value.maximumValue)
    except Exception:
        pass
    try:
        text = node.queryText()
        return repr(text.getText(0, text.characterCount))
    except Exception:
        return ""


# Roles a screen reader reads without a name as what they are and nothing more: a separator (read by its
# role alone) and a panel (a plain grouping of other objects, read only by the name it may have). Every
# other role (labels, lists, list items, frames, images, menus, links...) is read as nothing unnamed.
READ_WITHOUT_A_NAME = ("separator", "panel")


def unnamed(node, above=()):
    """The objects below node that a screen reader would read as nothing, each with the path to it."""
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
            role, name = child.getRoleName(), child.name
        except Exception:
            continue
        if child is None:
            continue
        path = above + ("%s %r" % (role, name),)
        if role not in READ_WITHOUT_A_NAME and not name:
            yield " > ".join(path)
        yield from unnamed(child, path)


def record_events(app_name, event_types, path, seconds):
    """Every event of the kinds named, with its source and data, as a screen reader hears of them."""
    from gi.repository import GLib

    with open(path, "w", encoding="utf-8") as out:
        def heard(event):
            try:
                if event.host_application is None or event.host_application.name != app_name:
                    return
                data = event.any_data if isinstance(event.any_data, str) else event.detail1
                out.write("%s\t%s\t%s\t%s\n" % (event.type, event.source.getRoleName(), event.source.name, data))
                out.flush()
            except Exception:
                pass

        for event_type in event_types.split(","):
            pyatspi.Registry.registerEventListener(heard, event_type)
        out.write("listening\n")
        out.flush()
        GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop() and False)
        pyatspi.Registry.start()


def waiting_application(app_name):
    deadline = time.monotonic() + WAIT_SECONDS
    app = application(app_name)
    while app is None and time.monotonic() < deadline:
        time.sleep(0.2)
        app = application(app_name)
    return app


def find(app_name, role, name):
    """The first object of that role and name, waiting until it appears; showing ones first."""
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        app = application(app_name)
        if app is not None:
            found = [node for _, node in walk(app) if node.getRoleName() == role and node.name == name]
            found.sort(key=lambda node: "showing" not in states(node))
            if found:
                return found[0]
        if time.monotonic() > deadline:
            return None
        time.sleep(0.2)


def choices(node):
    """The items of a list, or of the list that a drop-down list (a combo box) holds as its child."""
    children = [node.getChildAtIndex(i) for i in range(node.childCount)]
    for child in children:
        if child is not None and node.getRoleName() == "combo box" and child.getRoleName() == "list":
            return [child.getChildAtIndex(i) for i in range(child.childCount)]
    return children


def run_action(node, action_name=None):
    action = node.queryAction()
    for i in range(action.nActions):
        if action_name is None or action.getName(i) == action_name:
            return action.doAction(i)
    raise LookupError("no action %r among %r" % (action_name, [action.getName(i) for i in range(action.nActions)]))


def focus_after(app_name, keys):
    """What a screen reader hears of the focus while the keys are pressed: the focus events' objects.

    Each key is pressed once the one before it has been heard to move the focus (or, when it moved none,
    once KEY_WAIT_SECONDS have passed), never after a fixed time."""
    from gi.repository import GLib

    heard = []

    def on_focus(event):
        source = event.source
        if event.detail1 == 1 and source is not None and source.getApplication().name == app_name:
            heard.append("%s\t%s" % (source.getRoleName(), source.name))

    pending = list(keys)
    state = {"heard": 0, "deadline": 0.0}

    def press_next():
        if not pending:
            pyatspi.Registry.stop()
            return False
        state["heard"] = len(heard)
        state["deadline"] = time.monotonic() + KEY_WAIT_SECONDS
        subprocess.run(["xdotool", "key", pending.pop(0)], check=False)
        GLib.timeout_add(20, after_key)
        return False

    def after_key():
        if len(heard) > state["heard"] or time.monotonic() > state["deadline"]:
            press_next()
            return False
        return True

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    # The program learns of a new listener from the registry's signal, which reaches it before any call
    # made after the registration: one call that it answers itself (an extent is never cached) means that
    # it sends its focus events from now on.
    app = waiting_application(app_name)
    if app is not None:
        for _, node in walk(app):
            try:
                node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                break
            except Exception:
                continue
    GLib.idle_add(press_next)
    pyatspi.Registry.start()
    for line in heard:
        print(line)
    return 0


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    app_name, command, rest = argv[1], argv[2], argv[3:]
    if command == "tree":
        app = waiting_application(app_name)
        if app is None:
            return 1
        for depth, node in walk(app):
            print("%d\t%s\t%s\t%s\t%s" % (depth, node.getRoleName(), node.name, ",".join(states(node)), value_of(node)))
        return 0
    if command == "focus-after":
        return focus_after(app_name, rest)
    if command == "events":
        if len(rest) < 3:
            print(__doc__, file=sys.stderr)
            return 2
        record_events(app_name, rest[0], rest[1], float(rest[2]))
        return 0
    if command == "focused":
        app = waiting_application(app_name)
        if app is None:
            return 1
        for _, node in walk(app):
            if "focused" in states(node):
                print("%s\t%s" % (node.getRoleName(), node.name))
        return 0
    if command == "unnamed":
        app = waiting_application(app_name)
        if app is None:
            return 1
        for path in unnamed(app):
            print(path)
        return 0
    if len(rest) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    node = find(app_name, rest[0], rest[1])
    if node is None:
        print("no %s named %r" % (rest[0], rest[1]), file=sys.stderr)
        return 1
    if command == "find":
        return 0
    if command == "do":
        run_action(node, rest[2] if len(rest) > 2 else None)
    elif command == "set-text":
        node.queryEditableText().setTextContents(rest[2])
    elif command == "set-value":
        node.queryValue().currentValue = float(rest[2])
    elif command == "choose":
        items = choices(node)
        chosen = [item for item in items if item is not None and item.name == rest[2]]
        if not chosen:
            print("no item %r among %r" % (rest[2], [item.name for item in items if item]), file=sys.stderr)
            return 1
        run_action(chosen[0], "SetFocus")
    elif command == "description":
        print(node.description)
    elif command == "items":
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            print(child.name if child is not None else "")
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except LookupError as error:
        print(error, file=sys.stderr)
        sys.exit(1)
    except Exception as error:  # the bus or the program went away
        print("%s: %s" % (type(error).__name__, error), file=sys.stderr)
        sys.exit(2)
