"""tools/run keeps the classes of its program folder when the build folder goes.

Runs tools/run of a copy of the sources as a newcomer would on a fresh clone,
then saves a class into the program folder's 数据, deletes the build folder and
runs tools/run again. The class files must come through untouched and the
programs in the folder must be the newly built ones. In that second run the
program restarts itself: tools/run must wait for the copy before it ends.

HOME is a temporary folder, so the real ~/Qorvalin is never touched. There is
no display server (Qt's offscreen platform) and no XDG_RUNTIME_DIR, as for root
on a server: the program must get a private runtime folder, not Qt's warning.
"""

import argparse
import os
import shutil
import signal
import stat
import subprocess
import sys
import time
from pathlib import Path

SOURCES = ["CMakeLists.txt", "cmake", "src", "tests", "bench", "tools"]
PROGRAMS = ["qorvalin", "qvcmd"]
RUNTIME_WARNING = "XDG_RUNTIME_DIR not set"

# A class as the set-up window saves it: GBK bytes, CR LF line ends.
CLASS_FILES = {
    "config.ini": "[程序配置]\r\n班级名=一班|\r\n".encode("gbk"),
    "一班.ini": "[程序配置]\r\n班级人数=2\r\n[学号数据]\r\n1=张三\r\n2=李四\r\n".encode("gbk"),
}


class Failure(Exception):
    pass


def copy_sources(source: Path, clone: Path) -> None:
    clone.mkdir(parents=True)
    ignore = shutil.ignore_patterns("__pycache__")
    for name in SOURCES:
        if (source / name).is_dir():
            shutil.copytree(source / name, clone / name, ignore=ignore, symlinks=True)
        else:
            shutil.copy2(source / name, clone / name)


def programs_running(name: str, session: int | None = None) -> dict[int, Path]:
    """The processes (of one session, if given) that run a program of that file name."""
    found = {}
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            executable = Path(os.readlink(entry / "exe"))
            if executable.name == name and \
                    (session is None or os.getsid(int(entry.name)) == session):
                found[int(entry.name)] = executable
        except OSError:
            pass  # gone, or not ours
    return found


def started_from(program: Path, session: int) -> int | None:
    """The id of the program once it runs; fails when it runs from elsewhere."""
    for pid, executable in programs_running(program.name, session).items():
        if executable != program:
            raise Failure(f"the program runs from {executable}, not from {program}")
        return pid
    return None


def current_folder(pid: int) -> Path | None:
    try:
        return Path(os.readlink(f"/proc/{pid}/cwd"))
    except OSError:
        return None


def environment_of(pid: int) -> dict[str, str]:
    raw = Path(f"/proc/{pid}/environ").read_bytes()
    pairs = (item.decode(errors="replace").partition("=") for item in raw.split(b"\0") if item)
    return {name: value for name, _, value in pairs}


def wait_until(condition, what: str, deadline: float):
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.2)
    raise Failure(f"timed out waiting for {what}")


def end_strays(work: Path) -> None:
    """Ends whatever still runs a program of the work folder."""
    for entry in Path("/proc").iterdir():
        try:
            if entry.name.isdigit() and Path(os.readlink(entry / "exe")).is_relative_to(work):
                os.kill(int(entry.name), signal.SIGKILL)
        except OSError:
            pass


class Run:
    """One tools/run in a session of its own, its output in a log file."""

    def __init__(self, clone: Path, env: dict[str, str], log: Path, deadline: float):
        self.log = log
        self.deadline = deadline
        with open(log, "wb") as out:
            self.process = subprocess.Popen(
                [str(clone / "tools" / "run")], cwd=clone, env=env,
                stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
                start_new_session=True)

    def output(self) -> str:
        return self.log.read_text(errors="replace")

    def wait_for(self, condition, what: str):
        while time.monotonic() < self.deadline:
            result = condition()
            if result:
                return result
            if self.process.poll() is not None:
                raise Failure(f"tools/run ended (code {self.process.returncode}) before "
                              f"{what}; its output:\n{self.output()[-4000:]}")
            time.sleep(0.5)
        raise Failure(f"timed out waiting for {what}")

    def stop(self) -> None:
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
        self.process.wait(timeout=60)


def snapshot(folder: Path) -> dict[str, tuple[bytes, int]]:
    return {p.name: (p.read_bytes(), p.stat().st_mtime_ns) for p in sorted(folder.iterdir())}


def check_runtime_folder(pid: int, tmp: Path) -> Path:
    runtime = environment_of(pid).get("XDG_RUNTIME_DIR", "")
    if not runtime:
        raise Failure("the program was started without XDG_RUNTIME_DIR")
    info = os.stat(runtime)
    if not stat.S_ISDIR(info.st_mode) or stat.S_IMODE(info.st_mode) != 0o700 or \
            info.st_uid != os.getuid():
        raise Failure(f"runtime folder {runtime} is not a private folder: "
                      f"mode {stat.S_IMODE(info.st_mode):o}, owner {info.st_uid}")
    if not Path(runtime).is_relative_to(tmp):
        raise Failure(f"runtime folder {runtime} is not in the temporary folder {tmp}")
    return Path(runtime)


# The restart script as the program writes it: a second's wait, then a copy.
RESTART_SCRIPT = b'@echo off \r\n@ping 127.0.0.1 -n 2 >nul\r\nstart "" "qorvalin"\r\ndel Restart.bat'


def restart(run: Run, program: Path, pid: int, runtime: Path) -> None:
    """Restarts the program as it restarts itself: qvcmd runs the script in a
    session of its own and the program ends at once. tools/run must keep the
    runtime folder (and a virtual display) while the copy runs, then end."""
    folder = program.parent
    (folder / "Restart.bat").write_bytes(RESTART_SCRIPT)
    interpreter = subprocess.Popen(
        [str(folder / "qvcmd"), "Restart.bat"], cwd=folder, env=environment_of(pid),
        start_new_session=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL)
    os.kill(pid, signal.SIGKILL)

    def copy_started():
        for other, executable in programs_running(program.name).items():
            if executable == program and other != pid:
                return other
        return None

    try:
        copy = wait_until(copy_started, "the restarted copy", run.deadline)
    finally:
        interpreter.wait(timeout=60)
    try:
        time.sleep(2)  # tools/run would have ended by now if it did not wait
        if run.process.poll() is not None:
            raise Failure("tools/run ended when the program restarted, under its running copy")
        if not runtime.is_dir():
            raise Failure("tools/run removed the runtime folder of the restarted copy")
    finally:
        os.kill(copy, signal.SIGTERM)
    try:
        run.process.wait(timeout=30)
    except subprocess.TimeoutExpired:
        raise Failure("tools/run did not end when the restarted copy ended") from None


def run_program(clone: Path, env: dict[str, str], log: Path, deadline: float,
                folder: Path, tmp: Path, restarts: bool = False) -> None:
    """Runs tools/run until the program stands in the folder, then ends it."""
    run = Run(clone, env, log, deadline)
    try:
        program = folder / "qorvalin"
        pid = run.wait_for(lambda: started_from(program, run.process.pid),
                           f"the program to run from {program}")
        # The program makes its folder the current one after Qt has started
        # (and would have warned), and then creates its data folder.
        run.wait_for(lambda: current_folder(pid) == folder, "the program to enter its folder")
        run.wait_for(lambda: (folder / "数据").is_dir(), "the data folder")
        runtime = check_runtime_folder(pid, tmp)
        if restarts:
            restart(run, program, pid, runtime)
    finally:
        run.stop()
    if runtime.exists():
        raise Failure(f"tools/run left its runtime folder {runtime} behind")
    if RUNTIME_WARNING in run.output():
        raise Failure(f"Qt warned about the runtime folder:\n{run.output()[-4000:]}")


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", type=Path, required=True)
    parser.add_argument("--work", type=Path, required=True)
    parser.add_argument("--time-limit", type=float, default=1700)
    args = parser.parse_args()
    deadline = time.monotonic() + args.time_limit

    work = args.work.resolve()
    shutil.rmtree(work, ignore_errors=True)
    clone, home, tmp = work / "clone", work / "home", work / "tmp"
    copy_sources(args.source, clone)
    home.mkdir()
    tmp.mkdir()
    folder = home / "Qorvalin"

    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": str(home),
           "TMPDIR": str(tmp), "LANG": "C.UTF-8", "QT_QPA_PLATFORM": "offscreen"}
    if "CMAKE_BUILD_PARALLEL_LEVEL" in os.environ:
        env["CMAKE_BUILD_PARALLEL_LEVEL"] = os.environ["CMAKE_BUILD_PARALLEL_LEVEL"]

    try:
        # A fresh clone: the programs are built and installed into the folder.
        run_program(clone, env, work / "first-run.log", deadline, folder, tmp)
        for name in PROGRAMS:
            if not (folder / name).is_file():
                raise Failure(f"{folder / name} was not installed")

        # A teacher's class; programs that the next run must replace.
        for name, content in CLASS_FILES.items():
            (folder / "数据" / name).write_bytes(content)
        classes = snapshot(folder / "数据")
        for name in PROGRAMS:
            (folder / name).write_bytes(b"an older build\n")

        shutil.rmtree(clone / "build")
        run_program(clone, env, work / "second-run.log", deadline, folder, tmp, restarts=True)

        if snapshot(folder / "数据") != classes:
            raise Failure("the class files in 数据 changed")
        for name in PROGRAMS:
            if (folder / name).read_bytes() != (clone / "build" / "bin" / name).read_bytes():
                raise Failure(f"{folder / name} is not the newly built program")
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        end_strays(work)
    print(f"classes kept in {folder / '数据'} across a deleted build folder")
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
