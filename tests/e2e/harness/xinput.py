"""Real input and pictures on the session's display: xdotool, xclip, import."""

import collections
import subprocess

from .poll import DEFAULT_TIMEOUT, wait_for

_COMMAND_TIMEOUT = 20


class Rect(collections.namedtuple("Rect", "x y width height")):
    """A screen rectangle in root-window coordinates."""

    @property
    def centre(self):
        return (self.x + self.width // 2, self.y + self.height // 2)

    def contains(self, x, y):
        return self.x <= x < self.x + self.width and self.y <= y < self.y + self.height


def run(*args, timeout=_COMMAND_TIMEOUT):
    """Runs a tool on the session's display and returns its output; fails loudly."""
    result = subprocess.run(args, capture_output=True, timeout=timeout, check=False)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(args)} failed ({result.returncode}): "
                           f"{result.stderr.decode(errors='replace').strip()}")
    return result.stdout.decode(errors="replace")


def xdotool(*args):
    return run("xdotool", *map(str, args))


def screen():
    width, height = xdotool("getdisplaygeometry").split()
    return Rect(0, 0, int(width), int(height))


def windows_of_pid(pid):
    """X windows that carry the process id (top-level windows of a Qt program)."""
    result = subprocess.run(["xdotool", "search", "--pid", str(pid)], capture_output=True,
                            text=True, timeout=_COMMAND_TIMEOUT, check=False)
    # xdotool exits 1 when nothing matches.
    return [int(line) for line in result.stdout.split()]


def geometry(window):
    """Place and size of an X window on the screen. From xwininfo: under a
    reparenting window manager xdotool's getwindowgeometry adds the frame's offset."""
    values = {}
    for line in run("xwininfo", "-id", str(window)).splitlines():
        label, _, value = line.strip().partition(":")
        values[label] = value.strip()
    return Rect(int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))


def window_at(pid, rect, timeout=DEFAULT_TIMEOUT):
    """The X window of pid whose geometry is rect (an accessible's extents)."""

    def matching():
        for window in windows_of_pid(pid):
            if geometry(window) == rect:
                return window
        return None

    return wait_for(matching, f"an X window of pid {pid} at {tuple(rect)}", timeout)


def focus(window):
    """Gives the X window the keyboard focus and waits until it has it."""
    xdotool("windowfocus", "--sync", window)


def click(x, y, button=1):
    # No --sync on mousemove: it never returns when the pointer is already there.
    xdotool("mousemove", x, y, "click", button)


def mouse_down(x, y, button=1):
    """Moves the pointer to (x, y) and presses the button without releasing it."""
    xdotool("mousemove", x, y, "mousedown", button)


def mouse_up(button=1):
    xdotool("mouseup", button)


def move(x, y):
    xdotool("mousemove", x, y)


def key(*keys):
    """Presses keys (xdotool names: Escape, Return, ctrl+v) on the focused window."""
    xdotool("key", "--clearmodifiers", *keys)


def type_text(text):
    """Types text key by key on the focused window. ASCII only: xdotool types
    other characters by remapping a key on the fly, which loses some of them;
    give Chinese text through the clipboard instead."""
    if not text.isascii():
        raise ValueError(f"type_text takes ASCII only, not {text!r}")
    xdotool("type", "--clearmodifiers", text)


def drag(start, end, steps=8, button=1):
    """Presses at start, moves in steps to end, releases: a drag as a hand makes it."""
    (x0, y0), (x1, y1) = start, end
    args = ["mousemove", x0, y0, "mousedown", button]
    for step in range(1, steps + 1):
        args += ["mousemove", x0 + (x1 - x0) * step // steps, y0 + (y1 - y0) * step // steps]
    args += ["mouseup", button]
    xdotool(*args)


def set_clipboard(text):
    """Puts text on the clipboard. xclip stays in the background to serve it (the
    session ends it); return once the clipboard reads back the text."""
    data = text.encode("utf-8")
    # Popen, not run: the serving xclip keeps the output pipes open.
    with subprocess.Popen(["xclip", "-selection", "clipboard", "-t", "UTF8_STRING", "-i"],
                          stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL) as process:
        process.communicate(data, timeout=_COMMAND_TIMEOUT)
    wait_for(lambda: clipboard() == text, "the clipboard to hold the text")


def clipboard():
    """The clipboard's text, or None while nobody serves it."""
    result = subprocess.run(["xclip", "-selection", "clipboard", "-t", "UTF8_STRING", "-o"],
                            capture_output=True, timeout=_COMMAND_TIMEOUT, check=False)
    return result.stdout.decode("utf-8", "replace") if result.returncode == 0 else None


def screenshot(path, rect=None):
    """Saves the screen, or the rectangle of it, as a PNG file."""
    args = ["import", "-window", "root"]
    if rect is not None:
        args += ["-crop", f"{rect.width}x{rect.height}+{rect.x}+{rect.y}", "+repage"]
    run(*args, path)
    return path


class Picture:
    """The pixels of a screen rectangle, read at one moment."""

    def __init__(self, rect, data):
        self.rect = rect
        self._data = data

    def pixel(self, x, y):
        """(r, g, b) at (x, y) from the rectangle's top-left corner."""
        if not (0 <= x < self.rect.width and 0 <= y < self.rect.height):
            raise IndexError(f"({x}, {y}) lies outside {self.rect.width}x{self.rect.height}")
        offset = 3 * (y * self.rect.width + x)
        return tuple(self._data[offset:offset + 3])

    def pixels(self, left, top, width, height):
        """Every (r, g, b) of the part of the picture, row by row."""
        return [self.pixel(x, y) for y in range(top, top + height)
                for x in range(left, left + width)]


def capture(rect):
    """Reads the screen's pixels in rect (8 bits per channel)."""
    result = subprocess.run(["import", "-window", "root", "-crop",
                             f"{rect.width}x{rect.height}+{rect.x}+{rect.y}", "+repage",
                             "-depth", "8", "rgb:-"],
                            capture_output=True, timeout=_COMMAND_TIMEOUT, check=False)
    expected = 3 * rect.width * rect.height
    if result.returncode != 0 or len(result.stdout) != expected:
        raise RuntimeError(f"import gave {len(result.stdout)} bytes of {expected} "
                           f"({result.returncode}): {result.stderr.decode(errors='replace')}")
    return Picture(rect, result.stdout)
