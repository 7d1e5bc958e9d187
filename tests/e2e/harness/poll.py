"""Waiting for a condition with a deadline instead of sleeping a fixed time."""

import time

# Long enough for a loaded machine and a sanitizer build; a passing test
# never waits this long.
DEFAULT_TIMEOUT = 20.0


class WaitTimeout(AssertionError):
    """A condition did not hold before its deadline."""


def wait_for(condition, what, timeout=DEFAULT_TIMEOUT, interval=0.02):
    """Calls condition() until it returns a true value and returns that value.

    Errors raised by condition() count as "not yet": accessible objects vanish
    while windows close, and a window may not be there at the first look.
    """
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = condition()
            if value:
                return value
            last_error = None
        except Exception as error:  # pylint: disable=broad-except
            last_error = error
        if time.monotonic() >= deadline:
            detail = f" (last error: {last_error!r})" if last_error else ""
            raise WaitTimeout(f"timed out after {timeout:g} s waiting for {what}{detail}")
        time.sleep(interval)


def wait_until_equal(read, expected, what, timeout=DEFAULT_TIMEOUT):
    """Waits until read() returns expected; the timeout message shows the last value."""
    seen = []

    def matches():
        seen[:] = [read()]
        return seen[0] == expected

    try:
        wait_for(matches, what, timeout)
    except WaitTimeout as error:
        last = repr(seen[0]) if seen else "nothing"
        raise WaitTimeout(f"{error}; expected {expected!r}, last read {last}") from None
    return expected


def holds_for(condition, what, duration):
    """Checks condition() again and again for duration seconds and fails at the
    first false value: shows that something does not happen (a stopped timer
    changes nothing). A slow machine only makes the check see less, never fail."""
    deadline = time.monotonic() + duration
    while True:
        if not condition():
            raise AssertionError(f"{what} no longer held")
        if time.monotonic() >= deadline:
            return
        time.sleep(0.02)
