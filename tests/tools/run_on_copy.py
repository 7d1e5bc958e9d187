"""tools/run on a copy of the sources, as a newcomer runs it on a fresh clone.

HOME is a folder of the test, so the real ~/Qorvalin is never touched, and
TMPDIR too, so whatever tools/run leaves there shows. Where ccache is
installed, the copy's builds share the suite's cache and cost little.
"""

import argparse
import os
import re
import shutil
import signal
import stat
import subprocess
import time
from pathlib import Path

SOURCES = ["CMakeLists.txt", "cmake", "src", "tests", "bench", "tools"]
PROGRAMS = ["qorvalin", "qvcmd"]


class Failure(Exception):
    pass


class Work:
    """The test's folder: the copy of the sources, HOME and TMPDIR."""

    def __init__(self, source: Path, folder: Path):
        self.folder = folder.resolve()
        shutil.rmtree(self.folder, ignore_errors=True)
        self.clone, self.home, self.tmp = (self.folder / name for name in ("clone", "home", "tmp"))
        self.clone.mkdir(parents=True)
        ignore = shutil.ignore_patterns("__pycache__")
        for name in SOURCES:
            if (source / name).is_dir():
                shutil.copytree(source / name, self.clone / name, ignore=ignore, symlinks=True)
            else:
                shutil.copy2(source / name, self.clone / name)
        self.home.mkdir()
        self.tmp.mkdir()
        self.programs = self.home / "Qorvalin"

    def environment(self, **more: str) -> dict[str, str]:
        """A plain environment: no display, no runtime folder."""
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": str(self.home),
               "TMPDIR": str(self.tmp), "LANG": "C.UTF-8"}
        if "CMAKE_BUILD_PARALLEL_LEVEL" in os.environ:
            env["CMAKE_BUILD_PARALLEL_LEVEL"] = os.environ["CMAKE_BUILD_PARALLEL_LEVEL"]
        cache = ccache_folder()
        if cache:
            env["CCACHE_DIR"] = cache
        env.update(more)
        return env

    def end_strays(self) -> None:
        """Ends whatever still runs a program of the work folder."""
        for pid in all_pids():
            executable = executable_of(pid)
            if executable and executable.is_relative_to(self.folder):
                try:
                    os.kill(pid, signal.SIGKILL)
                except OSError:
                    pass

    def remove(self) -> None:
        shutil.rmtree(self.folder, ignore_errors=True)


def ccache_folder() -> str | None:
    """The suite's compiler cache, as this environment's ccache finds it."""
    if not shutil.which("ccache"):
        return None
    found = subprocess.run(["ccache", "-k", "cache_dir"], capture_output=True, text=True,
                           timeout=30, check=False)
    return found.stdout.strip() or None


# -- processes ---------------------------------------------------------------
def all_pids() -> list[int]:
    return [int(entry) for entry in os.listdir("/proc") if entry.isdigit()]


def executable_of(pid: int) -> Path | None:
    try:
        return Path(os.readlink(f"/proc/{pid}/exe"))
    except OSError:
        return None


def session_of(pid: int) -> int | None:
    try:
        return os.getsid(pid)
    except OSError:
        return None


def environment_of(pid: int) -> dict[str, str]:
    try:
        raw = Path(f"/proc/{pid}/environ").read_bytes()
    except OSError:
        return {}
    pairs = (item.decode(errors="replace").partition("=") for item in raw.split(b"\0") if item)
    return {name: value for name, _, value in pairs}


def command_line(pid: int) -> list[str]:
    try:
        raw = Path(f"/proc/{pid}/cmdline").read_bytes()
    except OSError:
        return []
    return [item.decode(errors="replace") for item in raw.split(b"\0")[:-1]]


def alive(pid: int) -> bool:
    """True while pid runs; a zombie has ended."""
    try:
        state = Path(f"/proc/{pid}/stat").read_bytes().rsplit(b")", 1)[1].split()[0]
    except (OSError, IndexError):
        return False
    return state != b"Z"


def current_folder(pid: int) -> Path | None:
    try:
        return Path(os.readlink(f"/proc/{pid}/cwd"))
    except OSError:
        return None


def wait_until(condition, what: str, timeout: float):
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise Failure(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(0.1)


def private_folder(path: Path, tmp: Path, what: str) -> None:
    """Fails unless path is a folder only we may enter, in the test's TMPDIR."""
    info = os.stat(path)
    if not stat.S_ISDIR(info.st_mode) or stat.S_IMODE(info.st_mode) != 0o700 or \
            info.st_uid != os.getuid():
        raise Failure(f"{what} {path} is not a private folder: "
                      f"mode {stat.S_IMODE(info.st_mode):o}, owner {info.st_uid}")
    if not path.is_relative_to(tmp):
        raise Failure(f"{what} {path} is not in the temporary folder {tmp}")


# -- one tools/run -----------------------------------------------------------
class Run:
    """One tools/run in a session of its own, its output in a log file."""

    def __init__(self, work: Work, env: dict[str, str], name: str, deadline: float):
        self.work = work
        self.log = work.folder / f"{name}.log"
        self.deadline = deadline
        with open(self.log, "wb") as out:
            self.process = subprocess.Popen(
                [str(work.clone / "tools" / "run")], cwd=work.clone, env=env,
                stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
                start_new_session=True)

    def output(self) -> str:
        return self.log.read_text(errors="replace")

    def ended(self) -> bool:
        return self.process.poll() is not None

    def wait_for(self, condition, what: str):
        """Waits for condition while tools/run runs, until the test's deadline."""
        while time.monotonic() < self.deadline:
            result = condition()
            if result:
                return result
            if self.ended():
                raise Failure(f"tools/run ended (code {self.process.returncode}) before "
                              f"{what}; its output:\n{self.output()[-4000:]}")
            time.sleep(0.2)
        raise Failure(f"timed out waiting for {what}")

    def processes(self) -> list[int]:
        """The processes of the run's session, tools/run and its children."""
        return [pid for pid in all_pids() if session_of(pid) == self.process.pid and alive(pid)]

    def program(self) -> int:
        """The id of the program it started, once it has entered its folder and
        made its data folder; fails when it runs from elsewhere."""
        program = self.work.programs / "qorvalin"

        def started():
            for pid in self.processes():
                executable = executable_of(pid)
                if executable is not None and executable.name == program.name:
                    if executable != program:
                        raise Failure(f"the program runs from {executable}, not from {program}")
                    return pid
            return None

        pid = self.wait_for(started, f"the program to run from {program}")
        # The program makes its folder the current one after Qt has started
        # (and would have warned), and then creates its data folder.
        self.wait_for(lambda: current_folder(pid) == self.work.programs,
                      "the program to enter its folder")
        self.wait_for(lambda: (self.work.programs / "数据").is_dir(), "the data folder")
        return pid

    def runtime_folder(self, pid: int) -> Path:
        """The program's XDG_RUNTIME_DIR, which must be private."""
        runtime = environment_of(pid).get("XDG_RUNTIME_DIR", "")
        if not runtime:
            raise Failure("the program was started without XDG_RUNTIME_DIR")
        private_folder(Path(runtime), self.work.tmp, "runtime folder")
        return Path(runtime)

    def wait_end(self, what: str, timeout: float = 20) -> int:
        """Waits for tools/run to end and returns its exit code."""
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"tools/run did not end {what} within {timeout:g} s; its output:\n"
                          f"{self.output()[-4000:]}") from None

    def stop(self) -> None:
        """Ends the run's session outright, for the clean-up after a failure."""
        if not self.ended():
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        self.process.wait(timeout=60)


def printed(pattern: str, run: Run) -> re.Match:
    """Waits until tools/run has printed a line that matches."""
    return run.wait_for(lambda: re.search(pattern, run.output(), re.MULTILINE),
                        f"tools/run to print {pattern!r}")


def work_from_command_line() -> tuple[Work, float]:
    """The copy named by --source and --work, and the deadline of the whole test."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", type=Path, required=True)
    parser.add_argument("--work", type=Path, required=True)
    parser.add_argument("--time-limit", type=float, default=1700)
    args = parser.parse_args()
    return Work(args.source, args.work), time.monotonic() + args.time_limit
