"""End-to-end harness: a private desktop per test script, the program copied
and started in it, and helpers that read and drive it as a person would
(a11y: reading the accessibility tree; controls: driving buttons, edit boxes,
combo boxes, message boxes; xinput: real mouse, keys, clipboard, pictures)."""

from . import a11y, controls, xinput
from .poll import WaitTimeout, holds_for, wait_for, wait_until_equal
from .runner import main
from .session import Session

__all__ = ["a11y", "controls", "xinput", "WaitTimeout", "holds_for", "wait_for", "wait_until_equal",
           "main", "Session"]
