"""Driving controls found in the accessibility tree: buttons, edit boxes,
combo boxes and message boxes, by accessible action or by real input."""

from . import xinput
from .a11y import (children, extents, find, find_all, focus_window, has_state, name, role,
                   showing, top_level_of, wait_text, wait_window, wait_window_gone)
from .poll import DEFAULT_TIMEOUT, wait_for


def action_names(acc):
    actions = acc.queryAction()
    return [actions.getName(index) for index in range(actions.nActions)]


def do_action(acc, action):
    """Runs the named accessible action ("Press", "ShowMenu", "SetFocus").
    Actions ignore modality; the effect lands a moment later."""
    names = action_names(acc)
    if action not in names:
        raise LookupError(f"{role(acc)} {name(acc)!r} has no action {action!r} (has {names})")
    acc.queryAction().doAction(names.index(action))


def press(button):
    do_action(button, "Press")


def click(acc, button=1):
    """A real mouse click at the centre of the control."""
    xinput.click(*extents(acc).centre, button=button)


def set_text(edit, content):
    """Replaces the whole text of an edit box."""
    edit.queryEditableText().setTextContents(content)


def paste_text(edit, content, timeout=DEFAULT_TIMEOUT):
    """Pastes content into edit as a person does: clipboard, focus, ctrl+v."""
    xinput.set_clipboard(content)
    focus_window(top_level_of(edit), timeout)
    do_action(edit, "SetFocus")
    wait_for(lambda: has_state(edit, "focused"), "the edit box to take the focus", timeout)
    xinput.key("ctrl+v")


def combo_items(combo):
    """All entries of a combo box, in order."""
    lists = [child for child in children(combo) if role(child) == "list"]
    return [name(item) for item in children(lists[0])] if lists else []


def choose_combo_item(combo, item_name, timeout=DEFAULT_TIMEOUT):
    """Opens the combo box's list and clicks the entry, then waits until it is chosen."""
    entries = [child for child in children(combo) if role(child) == "list"][0]
    items = [item for item in children(entries) if name(item) == item_name]
    if not items:
        raise LookupError(f"combo box has no entry {item_name!r} (has {combo_items(combo)})")
    do_action(combo, "ShowMenu")
    screen = xinput.screen()

    def item_on_screen():
        place = extents(items[0])
        if showing(entries) and place.width > 0 and screen.contains(*place.centre):
            return place
        return None

    place = wait_for(item_on_screen, f"entry {item_name!r} to show in the open list", timeout)
    xinput.click(*place.centre)
    return wait_text(combo, item_name, timeout)


class MessageBox:
    """An open message box: its title, texts and buttons, read when it was found."""

    def __init__(self, window):
        self.window = window
        self.title = name(window)
        self.texts = [name(label) for label in find_all(window, "label") if name(label)]
        self.buttons = [name(button) for button in find_all(window, "push button")]

    @property
    def text(self):
        return "\n".join(self.texts)

    def button(self, caption):
        return find(self.window, "push button", caption, timeout=1)

    def press(self, caption):
        """Presses the button through its accessible action."""
        press(self.button(caption))

    def click(self, caption):
        """Clicks the button with the mouse (honours modality)."""
        click(self.button(caption))

    def wait_closed(self, timeout=DEFAULT_TIMEOUT):
        wait_window_gone(self.window, timeout)


def message_box(app, title=None, timeout=DEFAULT_TIMEOUT, exclude=()):
    """Waits for a message box (a top-level of role alert) and reads it."""
    window = wait_window(app, title, "alert", timeout, exclude)
    # Its controls arrive a moment after the window itself.
    wait_for(lambda: find_all(window, "push button"), "the message box's buttons", timeout)
    return MessageBox(window)
