"""The program under test: copied into its own folder and started from another
current directory, in its own process group, on the session's display."""

import os
import shutil

from . import processes
from .poll import DEFAULT_TIMEOUT, wait_for

_HERE = os.path.dirname(os.path.abspath(__file__))
_LEAK_SUPPRESSIONS = os.path.normpath(os.path.join(_HERE, "..", "..", "..", "tools", "lsan.supp"))
_ERROR_SUPPRESSIONS = os.path.normpath(os.path.join(_HERE, "..", "asan.supp"))
_SANITIZER_REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")


class Program:
    """One copy of the program. Session.install() makes it; start() runs it."""

    def __init__(self, session, bin_dir, folder_name, files, executable, installed_as=None):
        self.session = session
        self.executable = installed_as or executable
        self.folder_name = folder_name
        # A folder and logs of its own per copy, so the tests of a script may
        # reuse names.
        self.index = len(session.programs)
        self.folder = os.path.join(session.tmp, "installed", str(self.index), folder_name)
        os.makedirs(self.folder)
        names = files if files is not None else _executables_in(bin_dir)
        if executable not in names:
            raise FileNotFoundError(f"{executable} is not in {bin_dir} (found {sorted(names)})")
        for name in names:
            copied = installed_as if name == executable and installed_as else name
            shutil.copy2(os.path.join(bin_dir, name), os.path.join(self.folder, copied))
        self.process = None
        self.env = None  # the environment of the last start
        self._runs = 0

    @property
    def path(self):
        return os.path.join(self.folder, self.executable)

    @property
    def pid(self):
        return self.process.pid if self.process else None

    def start(self, lang="C.UTF-8", cwd=None, extra_env=None, args=()):
        """Starts the program from cwd (by default a folder that is not its own)."""
        if self.running():
            raise RuntimeError(f"{self.executable} is already running")
        if cwd is None:
            cwd = os.path.join(self.session.tmp, "elsewhere")
            os.makedirs(cwd, exist_ok=True)
        env = dict(os.environ)
        env.update({
            "QT_QPA_PLATFORM": "xcb",
            "QT_ACCESSIBILITY": "1",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "LANG": lang,
            "LC_ALL": lang,
            # Reports go to files named by process id, where assert_clean_exit
            # looks: an instance that the program starts again itself writes
            # its stderr nowhere.
            "ASAN_OPTIONS": _with_option(
                _with_option(env.get("ASAN_OPTIONS", ""), "suppressions", _ERROR_SUPPRESSIONS),
                "log_path", self._sanitizer_log, replace=True),
            "UBSAN_OPTIONS": _with_option(env.get("UBSAN_OPTIONS", ""), "log_path",
                                          self._sanitizer_log, replace=True),
            "LSAN_OPTIONS": _with_option(env.get("LSAN_OPTIONS", ""), "suppressions",
                                         _LEAK_SUPPRESSIONS),
        })
        env.pop("LANGUAGE", None)
        env.update(extra_env or {})
        self.env = env
        self._runs += 1
        self.process = processes.spawn([self.path, *args], env, self.session.logs,
                                       self._log_name(), cwd=cwd)
        return self

    def running(self):
        return self.process is not None and self.process.poll() is None

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        """Waits for the program to end and returns its exit code (negative: a signal)."""
        wait_for(lambda: self.process.poll() is not None, f"{self.executable} to exit", timeout)
        return self.process.returncode

    def wait_instance_exit(self, pid, timeout=DEFAULT_TIMEOUT):
        """Waits for an instance of this copy to end and returns its exit code:
        the started one, or one it started again itself (the session adopts those)."""
        if pid == self.pid:
            return self.wait_exit(timeout)
        codes = []

        def ended():
            code = processes.wait_adopted(pid)
            codes.append(code)
            return code is not None

        wait_for(ended, f"{self.executable} (pid {pid}) to exit", timeout)
        return codes[-1]

    def assert_clean_exit(self, timeout=DEFAULT_TIMEOUT, pid=None):
        """Waits for the program (or the instance pid) to end with code 0 and
        no sanitizer report."""
        pid = pid or self.pid
        code = self.wait_instance_exit(pid, timeout)
        output = (self.stderr() if pid == self.pid else "") + self.sanitizer_reports(pid)
        reports = [line for line in output.splitlines()
                   if any(mark in line for mark in _SANITIZER_REPORTS)]
        if code != 0 or reports:
            raise AssertionError(f"{self.executable} (pid {pid}) exited with {code}; "
                                 f"stderr and sanitizer reports:\n{output}")

    def sanitizer_reports(self, pid):
        """What the sanitizers reported about the instance pid ("" when nothing)."""
        path = f"{self._sanitizer_log}.{pid}"
        try:
            with open(path, "rb") as log:
                return log.read().decode("utf-8", "replace")
        except FileNotFoundError:
            return ""

    def instances(self):
        """Ids of the running processes of this copy, also ones it started again
        itself (found by the session mark and the executable's path)."""
        return [pid for pid in processes.marked_pids(self.session.mark)
                if _executable_of(pid) == self.path]

    def wait_new_instance(self, known=(), timeout=DEFAULT_TIMEOUT):
        """Waits for a process of this copy other than the started one and known."""
        skip = {self.pid, *known}

        def new_one():
            return next((pid for pid in self.instances() if pid not in skip), None)

        return wait_for(new_one, f"{self.executable} to be started again", timeout)

    def stop(self):
        """Ends the program's process group, then any other instance of this copy."""
        if self.process is not None:
            processes.end_group(self.process)
        processes.end_pids(self.instances())

    def stderr(self):
        return self._read_log("err")

    def stdout(self):
        return self._read_log("out")

    @property
    def _sanitizer_log(self):
        return os.path.join(self.session.logs, "sanitizer")

    def _log_name(self):
        return f"{self.index}-{self.folder_name}-{self.executable}-{self._runs}"

    def _read_log(self, kind):
        path = os.path.join(self.session.logs, f"{self._log_name()}.{kind}")
        try:
            with open(path, "rb") as log:
                return log.read().decode("utf-8", "replace")
        except FileNotFoundError:
            return ""


def _executable_of(pid):
    try:
        return os.readlink(f"/proc/{pid}/exe")
    except OSError:
        return None


def _executables_in(bin_dir):
    return [name for name in os.listdir(bin_dir)
            if os.path.isfile(os.path.join(bin_dir, name))
            and os.access(os.path.join(bin_dir, name), os.X_OK)]


def _with_option(options, name, value, replace=False):
    """Sanitizer options from the environment, with name=value added unless
    they set that option already (and replace is false; the last setting wins)."""
    if f"{name}=" in options and not replace:
        return options
    return f"{options}:{name}={value}" if options else f"{name}={value}"
