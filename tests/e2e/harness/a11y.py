"""Reading the program through its accessibility tree (pyatspi): windows,
controls, their texts, places and states.

Roles are pyatspi's role names ("push button", "label", "combo box", "text",
"list item", "alert", "dialog", "filler"). Qt 6.4 exposes no object names, so a
control is found by its role and name, or by its place in the window.
"""

from . import xinput
from .poll import DEFAULT_TIMEOUT, wait_for, wait_until_equal
from .xinput import Rect

_pyatspi = None


def pyatspi():
    """pyatspi, imported on first use: it binds to the buses of the running session."""
    global _pyatspi  # pylint: disable=global-statement
    if _pyatspi is None:
        from . import session  # pylint: disable=import-outside-toplevel
        session.current()
        import pyatspi as module  # pylint: disable=import-outside-toplevel
        _pyatspi = module
    return _pyatspi


# -- plain reading -----------------------------------------------------------
def name(acc):
    return acc.name or ""


def role(acc):
    return acc.getRoleName()


def children(acc):
    """The children that can still be read; objects vanish while windows close."""
    found = []
    try:
        count = acc.childCount
    except Exception:  # pylint: disable=broad-except
        return found
    for index in range(count):
        try:
            child = acc.getChildAtIndex(index)
        except Exception:  # pylint: disable=broad-except
            continue
        if child is not None:
            found.append(child)
    return found


def descendants(acc):
    """Every object below acc, depth first, in the order the toolkit lists them."""
    for child in children(acc):
        yield child
        yield from descendants(child)


def showing_descendants(acc):
    """Like descendants, but skips what is hidden, with everything below it
    (the entries of a closed combo box list claim to show)."""
    for child in children(acc):
        if showing(child):
            yield child
            yield from showing_descendants(child)


def showing(acc):
    try:
        return acc.getState().contains(pyatspi().STATE_SHOWING)
    except Exception:  # pylint: disable=broad-except
        return False


def has_state(acc, state_name):
    """state_name as in pyatspi without the prefix: "focused", "active", "enabled"."""
    state = getattr(pyatspi(), f"STATE_{state_name.upper()}")
    return acc.getState().contains(state)


def extents(acc):
    """Place and size on the screen."""
    box = acc.queryComponent().getExtents(pyatspi().DESKTOP_COORDS)
    return Rect(box.x, box.y, box.width, box.height)


def text(acc):
    """What a control shows: the text of an edit box, otherwise its name
    (the caption of a label or button, the current entry of a combo box)."""
    try:
        content = acc.queryText()
    except NotImplementedError:
        return name(acc)
    return content.getText(0, -1)


def selected_text(acc):
    content = acc.queryText()
    if content.getNSelections() == 0:
        return ""
    start, end = content.getSelection(0)
    return content.getText(start, end)


def wait_text(acc, expected, timeout=DEFAULT_TIMEOUT):
    """Waits until text(acc) is expected (read live, each poll asks the program)."""
    return wait_until_equal(lambda: text(acc), expected, f"the {role(acc)} to read {expected!r}",
                            timeout)


def dump(acc, depth=0):
    """The tree below acc as indented lines: role, name, extents. For diagnostics."""
    try:
        line = f"{role(acc)} {name(acc)!r}"
    except Exception as error:  # pylint: disable=broad-except
        line = f"<unreadable: {error!r}>"
    try:
        line += f" {tuple(extents(acc))}"
    except Exception:  # pylint: disable=broad-except
        pass  # an application has no place on the screen
    return "\n".join(["  " * depth + line] + [dump(child, depth + 1) for child in children(acc)])


# -- applications and windows ------------------------------------------------
def applications():
    return children(pyatspi().Registry.getDesktop(0))


def application(pid, timeout=DEFAULT_TIMEOUT):
    """The accessible application of process pid, once it shows a window."""

    def ready():
        for app in applications():
            if app.get_process_id() == pid and children(app):
                return app
        return None

    return wait_for(ready, f"the application of pid {pid} on the accessibility bus", timeout)


def top_levels(app):
    """The application's windows that are on screen, in the toolkit's order."""
    return [window for window in children(app) if showing(window)]


def wait_window(app, title=None, role_name=None, timeout=DEFAULT_TIMEOUT, exclude=()):
    """Waits for a top-level window with this title and/or role, not one of exclude."""

    def matching():
        for window in top_levels(app):
            if (title is None or name(window) == title) and \
                    (role_name is None or role(window) == role_name) and window not in exclude:
                return window
        return None

    return wait_for(matching, f"a window titled {title!r} of role {role_name!r}", timeout)


def wait_window_gone(window, timeout=DEFAULT_TIMEOUT):
    wait_for(lambda: not showing(window), f"window {name(window)!r} to close", timeout)


def top_level_of(acc):
    """The window that holds acc."""
    application_role = pyatspi().ROLE_APPLICATION
    while True:
        parent = acc.parent
        if parent is None or parent.getRole() == application_role:
            return acc
        acc = parent


def x_window_of(window, timeout=DEFAULT_TIMEOUT):
    """The X window id of a top-level, matched by process id and geometry."""
    return xinput.window_at(window.get_process_id(), extents(window), timeout=timeout)


def focus_window(window, timeout=DEFAULT_TIMEOUT):
    """Gives the window the X keyboard focus and waits until the program shows it active."""
    xinput.focus(x_window_of(window, timeout))
    wait_for(lambda: has_state(window, "active"), f"window {name(window)!r} to be active",
             timeout)


def screenshot_window(window, path):
    return xinput.screenshot(path, extents(window))


# -- finding controls --------------------------------------------------------
def find_all(root, role_name=None, name_is=None):
    """Showing objects below root with this role and/or name, in tree order."""
    return [acc for acc in showing_descendants(root)
            if (role_name is None or role(acc) == role_name)
            and (name_is is None or name(acc) == name_is)]


def find(root, role_name=None, name_is=None, index=0, timeout=DEFAULT_TIMEOUT):
    """Waits for the index-th showing object below root with this role and/or name."""

    def found():
        matches = find_all(root, role_name, name_is)
        return matches[index] if len(matches) > index else None

    return wait_for(found, f"{role_name or 'an object'} named {name_is!r} (#{index})", timeout)


def by_place(window, role_name=None):
    """The showing controls placed directly in the window, top to bottom, then
    left to right (parts of a control, like an edit box's viewport, are left out)."""
    placed = [acc for acc in children(window)
              if showing(acc) and (role_name is None or role(acc) == role_name)]
    return sorted(placed, key=lambda acc: (extents(acc).y, extents(acc).x))


def control_at(window, dx, dy, role_name=None):
    """The innermost showing control at (dx, dy) from the window's top-left corner."""
    origin = extents(window)
    x, y = origin.x + dx, origin.y + dy
    hits = [acc for acc in find_all(window, role_name) if extents(acc).contains(x, y)]
    if not hits:
        raise LookupError(f"no {role_name or 'control'} at ({dx}, {dy}) in {name(window)!r}")
    return min(hits, key=lambda acc: extents(acc).width * extents(acc).height)
