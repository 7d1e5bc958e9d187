"""One private desktop for a test: Xvfb, a session bus, the accessibility bus
and, when asked, a window manager. All of it ends with the session.

pyatspi connects to the buses it finds in this process's environment once, at
import, so a test process holds one Session at a time and imports pyatspi only
through the harness, after the session has started.
"""

import os
import shutil
import subprocess
import tempfile
import uuid

from . import processes
from .poll import wait_for

_SCREEN = "1024x768x24"
# Variables that would point our tools at another desktop or bus.
_FOREIGN = ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS",
            "AT_SPI_BUS_ADDRESS", "SESSION_MANAGER", "QT_QPA_PLATFORM",
            "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP")

_current = None


def current():
    """The session that is running in this process."""
    if _current is None:
        raise RuntimeError("no e2e Session is running")
    return _current


class Session:
    """Context manager: starts the private desktop on enter, ends it on exit."""

    def __init__(self, bin_dir=None, window_manager=False, settings=None):
        self.bin_dir = bin_dir
        self.window_manager = window_manager
        self.settings = dict(settings or {})  # settings of the build under test
        self.tmp = None
        self.logs = None
        self.display = None
        self.accessibility_bus = None
        self.mark = uuid.uuid4().hex
        self._saved_environ = None
        self._services = []  # Xvfb, the buses, the window manager
        self.programs = []

    # -- life cycle ---------------------------------------------------------
    def __enter__(self):
        global _current  # pylint: disable=global-statement
        if _current is not None:
            raise RuntimeError("one e2e Session per process (pyatspi binds to one bus)")
        _current = self
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def _start(self):
        self.tmp = tempfile.mkdtemp(prefix="qv-e2e-")
        self.logs = os.path.join(self.tmp, "logs")
        os.mkdir(self.logs)
        runtime_dir = os.path.join(self.tmp, "runtime")
        os.mkdir(runtime_dir, 0o700)

        self._saved_environ = dict(os.environ)
        for name in _FOREIGN:
            os.environ.pop(name, None)
        os.environ["XDG_RUNTIME_DIR"] = runtime_dir
        os.environ[processes.MARK_VARIABLE] = self.mark

        # A program restarted by its own script runs detached from the one the
        # test started; adopting it lets the test read its exit code.
        processes.adopt_orphans()
        self._start_xvfb()
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self._start_session_bus()
        # Not exported as AT_SPI_BUS_ADDRESS: a Qt 6.4 program given that
        # variable connects but never registers with the accessibility registry.
        self.accessibility_bus = self._start_accessibility_bus()
        if self.window_manager:
            self._start_window_manager()

    def close(self):
        """Ends the programs, then the helpers (all at once), then any stray
        process that still carries this session's mark."""
        global _current  # pylint: disable=global-statement
        for program in reversed(self.programs):
            program.stop()
        processes.end_groups(self._services)
        self._services.clear()
        processes.end_marked(self.mark)
        processes.adopt_orphans(False)
        if self._saved_environ is not None:
            os.environ.clear()
            os.environ.update(self._saved_environ)
            self._saved_environ = None
        if self.tmp and not os.environ.get("QV_E2E_KEEP"):
            shutil.rmtree(self.tmp, ignore_errors=True)
        _current = None

    # -- helpers of the desktop ---------------------------------------------
    def _spawn(self, args, log_name, pass_fds=()):
        process = processes.spawn(args, dict(os.environ), self.logs, log_name,
                                  pass_fds=pass_fds)
        self._services.append(process)
        return process

    def _start_xvfb(self):
        read_fd, write_fd = os.pipe()
        try:
            process = self._spawn(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", _SCREEN,
                                   "-nolisten", "tcp", "-noreset"], "xvfb", pass_fds=(write_fd,))
            os.close(write_fd)
            write_fd = None
            number = processes.read_line_from_fd(read_fd, "Xvfb display number", 30, process)
        finally:
            os.close(read_fd)
            if write_fd is not None:
                os.close(write_fd)
        self.display = f":{number}"
        os.environ["DISPLAY"] = self.display

    def _start_session_bus(self):
        read_fd, write_fd = os.pipe()
        try:
            process = self._spawn(["dbus-daemon", "--session", "--nofork",
                                   f"--print-address={write_fd}"], "session-bus",
                                  pass_fds=(write_fd,))
            os.close(write_fd)
            write_fd = None
            return processes.read_line_from_fd(read_fd, "session bus address", 30, process)
        finally:
            os.close(read_fd)
            if write_fd is not None:
                os.close(write_fd)

    def _start_accessibility_bus(self):
        launcher = self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately",
                                "--a11y=1"], "at-spi-bus-launcher")

        def launcher_alive():
            if launcher.poll() is not None:
                raise RuntimeError(f"at-spi-bus-launcher exited with {launcher.returncode}")

        # Ask whether the name is owned first: calling org.a11y.Bus before the
        # launcher owns it would make the bus start a second launcher.
        def name_owned():
            launcher_alive()
            reply = _dbus_send("org.freedesktop.DBus", "/org/freedesktop/DBus",
                               "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus")
            return reply is not None and "boolean true" in reply

        wait_for(name_owned, "the accessibility bus launcher to own org.a11y.Bus", timeout=30)

        def address():
            launcher_alive()
            reply = _dbus_send("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress")
            if reply and "string \"" in reply:
                return reply.split("string \"", 1)[1].rsplit("\"", 1)[0] or None
            return None

        return wait_for(address, "org.a11y.Bus.GetAddress to answer", timeout=30)

    def _start_window_manager(self):
        process = self._spawn(["openbox", "--sm-disable"], "openbox")

        def managed():
            if process.poll() is not None:
                raise RuntimeError(f"openbox exited with {process.returncode}")
            out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                 capture_output=True, text=True, timeout=10, check=False)
            return "window id" in out.stdout

        wait_for(managed, "openbox to manage the screen", timeout=30)

    # -- programs -----------------------------------------------------------
    def install(self, folder_name="Qorvalin", executable="qorvalin", files=None, bin_dir=None,
                installed_as=None):
        """Copies the executables of the bin folder (or only the named files)
        into a fresh folder called folder_name, the executable under the name
        installed_as when given; returns the Program, not started."""
        from .program import Program  # pylint: disable=import-outside-toplevel
        program = Program(self, bin_dir or self.bin_dir, folder_name, files, executable,
                          installed_as)
        self.programs.append(program)
        return program

    def log_files(self):
        return sorted(os.path.join(self.logs, name) for name in os.listdir(self.logs))


def _dbus_send(destination, path, method, *arguments):
    result = subprocess.run(["dbus-send", "--session", "--print-reply", f"--dest={destination}",
                             path, method, *arguments],
                            capture_output=True, text=True, timeout=10, check=False)
    return result.stdout if result.returncode == 0 else None
