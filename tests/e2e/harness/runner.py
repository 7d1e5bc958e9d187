"""Runs the test functions of one e2e script in one session and reports them.

A test is a function taking the Session. On a failure the runner keeps a
screenshot, the accessibility tree and the logs in the artifacts folder.
"""

import argparse
import os
import shutil
import signal
import sys
import time
import traceback

from . import a11y, xinput
from .session import Session


def main(*tests, window_manager=False):
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin-dir", required=True, help="folder of the executables to test")
    parser.add_argument("--artifacts", help="where a failing test leaves its evidence")
    parser.add_argument("--window-manager", action="store_true",
                        help="run openbox even if the script does not ask for it")
    parser.add_argument("--time-limit", type=int, default=270,
                        help="seconds after which the script gives up and cleans up")
    parser.add_argument("--setting", action="append", default=[], metavar="NAME=VALUE",
                        help="a setting of the build the tests check against (repeatable)")
    args = parser.parse_args()
    settings = dict(setting.partition("=")[::2] for setting in args.setting)
    window_manager = window_manager or args.window_manager
    _end_cleanly_on(args.time_limit)

    failed = []
    started = time.monotonic()
    with Session(bin_dir=args.bin_dir, window_manager=window_manager,
                 settings=settings) as session:
        print(f"session up in {time.monotonic() - started:.2f} s on display {session.display}",
              flush=True)
        for test in tests:
            failed += [] if _run_one(session, test, args.artifacts) else [test.__name__]
        signal.alarm(0)  # the session's own ending must not be cut short
    print(f"{len(tests) - len(failed)} passed, {len(failed)} failed"
          f"{': ' + ', '.join(failed) if failed else ''} ({time.monotonic() - started:.2f} s)")
    sys.exit(1 if failed else 0)


class OutOfTime(BaseException):
    """The script ran longer than its time limit."""


def _end_cleanly_on(time_limit):
    """Turns the time limit and SIGTERM into exceptions, so the session still ends
    its processes; CTest's own timeout would kill the script outright."""

    def out_of_time(*_):
        raise OutOfTime(f"the script ran longer than {time_limit} s")

    def terminated(*_):
        raise SystemExit("terminated")

    signal.signal(signal.SIGALRM, out_of_time)
    signal.signal(signal.SIGTERM, terminated)
    signal.alarm(time_limit)


def _run_one(session, test, artifacts):
    first_program = len(session.programs)
    started = time.monotonic()
    try:
        test(session)
        passed = True
    except BaseException as error:  # pylint: disable=broad-except
        passed = False
        traceback.print_exc(file=sys.stdout)
        if artifacts:
            _keep_evidence(session, os.path.join(artifacts, test.__name__))
        if not isinstance(error, Exception):
            raise  # out of time or interrupted: end the session, run nothing more
    finally:
        for program in session.programs[first_program:]:
            program.stop()
    print(f"[{'  OK  ' if passed else 'FAILED'}] {test.__name__} "
          f"({time.monotonic() - started:.2f} s)", flush=True)
    return passed


def _keep_evidence(session, folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    steps = {
        "screenshot": lambda: xinput.screenshot(os.path.join(folder, "screen.png")),
        "tree": lambda: _write(os.path.join(folder, "tree.txt"),
                               "\n".join(a11y.dump(app) for app in a11y.applications())),
        "logs": lambda: shutil.copytree(session.logs, os.path.join(folder, "logs")),
    }
    for what, keep in steps.items():
        try:
            keep()
        except Exception as error:  # pylint: disable=broad-except
            print(f"could not keep the {what}: {error}")
    print(f"evidence kept in {folder}")


def _write(path, content):
    with open(path, "w", encoding="utf-8") as out:
        out.write(content + "\n")
