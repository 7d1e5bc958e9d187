"""tools/run keeps the classes of its program folder when the build folder goes.

Runs tools/run of a copy of the sources as a newcomer would on a fresh clone,
on a desktop of the test's own (the end-to-end harness): a class is saved in
the set-up window and the restart answered Yes, so the program restarts itself
through its script and qvcmd. tools/run must wait for the restarted copy,
keeping its runtime folder, and end when the copy ends. Then the build folder
is deleted and tools/run runs again: the class files must come through
untouched and the programs in the folder must be the newly built ones.

Neither run has XDG_RUNTIME_DIR, as for root on a server: the program must get
a private runtime folder, not Qt's warning. The second run has no display
server at all (Qt's offscreen platform) and ends by a signal to the program.
"""

import os
import shutil
import signal
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))
# pylint: disable=wrong-import-position
from harness import Session, a11y, controls, holds_for, processes, wait_for
from qorvalin import SETUP_TITLE, MainWindow
from run_on_copy import (PROGRAMS, Failure, Run, Work, alive, executable_of,
                         work_from_command_line)

RUNTIME_WARNING = "XDG_RUNTIME_DIR not set"
CLASS = "二班"
ROWS = "1\t张三\n2\t李四"


def save_class_and_restart(main):
    """Saves a class in the set-up window as a teacher does and answers Yes."""
    controls.click(main.settings_button)
    setup = a11y.wait_window(main.app, SETUP_TITLE)
    name_box, size_box, roster_box = a11y.by_place(setup, "text")
    for box, content in ((name_box, CLASS), (size_box, "2"), (roster_box, ROWS)):
        controls.paste_text(box, content)
        a11y.wait_text(box, content)
    controls.click(a11y.find(setup, "push button", "确认"))
    controls.message_box(main.app, "设置成功").click("是(Y)")


def snapshot(folder: Path) -> dict[str, tuple[bytes, int]]:
    return {p.name: (p.read_bytes(), p.stat().st_mtime_ns) for p in sorted(folder.iterdir())}


def check_quiet(run: Run) -> None:
    if RUNTIME_WARNING in run.output():
        raise Failure(f"Qt warned about the runtime folder:\n{run.output()[-4000:]}")


def run_and_restart(work: Work, session: Session, deadline: float) -> None:
    """The first run, on the session's display: save, restart, end the copy."""
    env = work.environment(DISPLAY=session.display,
                           DBUS_SESSION_BUS_ADDRESS=os.environ["DBUS_SESSION_BUS_ADDRESS"],
                           QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    # The session's mark lets it end whatever of the run is left should the test fail.
    env[processes.MARK_VARIABLE] = session.mark
    run = Run(work, env, "first-run", deadline)
    try:
        pid = run.program()
        runtime = run.runtime_folder(pid)
        main = MainWindow.of(pid)
        save_class_and_restart(main)

        # The program ends; qvcmd starts it again a second later, outside
        # tools/run's session. The session adopts it, so its exit code shows.
        program = work.programs / "qorvalin"
        copy = wait_for(lambda: next((other for other in processes.marked_pids(session.mark)
                                      if other != pid and executable_of(other) == program),
                                     None), "the restarted copy")
        restarted = MainWindow.of(copy)
        if controls.combo_items(restarted.classes) != [CLASS]:
            raise Failure(f"the restarted copy lists {controls.combo_items(restarted.classes)}")
        wait_for(lambda: not (work.programs / "Restart.bat").exists(),
                 "the restart script to delete itself")
        holds_for(lambda: not run.ended() and runtime.is_dir(),
                  "tools/run waiting, with its runtime folder, while the restarted copy runs", 2)

        restarted.close_by_escape()
        code = wait_for(lambda: [processes.wait_adopted(copy)] if not alive(copy)
                        else None, "the restarted copy to end")[0]
        if code != 0:
            raise Failure(f"the restarted copy ended with {code}")
        if run.wait_end("when the restarted copy ended") != 0:
            raise Failure(f"tools/run ended with {run.process.returncode}")
        if runtime.exists():
            raise Failure(f"tools/run left its runtime folder {runtime} behind")
        check_quiet(run)
    finally:
        run.stop()


def run_offscreen(work: Work, deadline: float) -> None:
    """The second run, with no display server: started, then ended by a signal."""
    run = Run(work, work.environment(QT_QPA_PLATFORM="offscreen"), "second-run", deadline)
    try:
        pid = run.program()
        runtime = run.runtime_folder(pid)
        os.kill(pid, signal.SIGTERM)
        run.wait_end("when its program ended")
        if runtime.exists():
            raise Failure(f"tools/run left its runtime folder {runtime} behind")
        check_quiet(run)
    finally:
        run.stop()


def main() -> int:
    work, deadline = work_from_command_line()
    try:
        with Session() as session:
            # A fresh clone: the programs are built and installed into the folder.
            run_and_restart(work, session, deadline)
        for name in PROGRAMS:
            if not (work.programs / name).is_file():
                raise Failure(f"{work.programs / name} was not installed")

        # The class saved above; programs that the next run must replace.
        classes = snapshot(work.programs / "数据")
        for name in PROGRAMS:
            (work.programs / name).write_bytes(b"an older build\n")

        shutil.rmtree(work.clone / "build")
        run_offscreen(work, deadline)

        if snapshot(work.programs / "数据") != classes:
            raise Failure("the class files in 数据 changed")
        for name in PROGRAMS:
            if (work.programs / name).read_bytes() != \
                    (work.clone / "build" / "bin" / name).read_bytes():
                raise Failure(f"{work.programs / name} is not the newly built program")
    except (Failure, AssertionError) as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        work.end_strays()
    print(f"classes kept in {work.programs / '数据'} across a restart and a deleted build folder")
    work.remove()
    return 0


if __name__ == "__main__":
    sys.exit(main())
