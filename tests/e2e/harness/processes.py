"""Starting helper processes in their own process groups and ending them again.

Everything the harness starts carries a session mark in its environment, so
whatever those processes start in turn (bus daemons, a restarted program) can be
found and ended too, by process id, without looking at process names.
"""

import ctypes
import os
import select
import signal
import subprocess
import time

MARK_VARIABLE = "QV_E2E_SESSION"

_PR_SET_PDEATHSIG = 1
_PR_SET_CHILD_SUBREAPER = 36
_libc = ctypes.CDLL(None, use_errno=True)


def _end_with_parent():
    # Should the test process be killed outright (a CTest timeout), what it
    # started directly still gets SIGTERM instead of running on.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)


def adopt_orphans(adopt=True):
    """Makes this process (or stops making it) the parent of its orphaned
    descendants, such as a program that its own restart script started
    detached, so that their exit codes can be read (wait_adopted)."""
    if _libc.prctl(_PR_SET_CHILD_SUBREAPER, int(adopt)) != 0:
        error = ctypes.get_errno()
        raise OSError(error, f"prctl(PR_SET_CHILD_SUBREAPER): {os.strerror(error)}")


def wait_adopted(pid):
    """The exit code of an ended child or adopted process (negative: a signal),
    or None while it runs."""
    ended, status = os.waitpid(pid, os.WNOHANG)
    return os.waitstatus_to_exitcode(status) if ended == pid else None


def spawn(args, env, log_dir, log_name, cwd=None, pass_fds=()):
    """Starts args in a new session (its own process group), output to log files."""
    out = open(os.path.join(log_dir, f"{log_name}.out"), "ab")  # pylint: disable=consider-using-with
    err = open(os.path.join(log_dir, f"{log_name}.err"), "ab")  # pylint: disable=consider-using-with
    try:
        return subprocess.Popen(  # pylint: disable=consider-using-with
            args, env=env, cwd=cwd, stdin=subprocess.DEVNULL, stdout=out, stderr=err,
            pass_fds=pass_fds, start_new_session=True, preexec_fn=_end_with_parent)
    finally:
        out.close()
        err.close()


def group_alive(pgid):
    """True while a process of the group runs. Zombies do not count: ended
    processes whose parent died wait for init, which may reap them late."""
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            fields = _stat_fields(entry)
            if fields and fields[2] == str(pgid) and fields[0] != "Z":
                return True
    return False


def end_group(process, grace=3.0):
    end_groups([process], grace)


def end_groups(started, grace=3.0):
    """Ends the process groups led by the started processes, all at once:
    SIGTERM, then SIGKILL for groups still there after grace seconds."""

    def running():
        return [process for process in started
                if process.poll() is None or group_alive(process.pid)]

    for sig in (signal.SIGTERM, signal.SIGKILL):
        left = running()
        for process in left:
            try:
                os.killpg(process.pid, sig)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + grace
        while left and time.monotonic() < deadline:
            time.sleep(0.02)
            left = running()
        if not left:
            return


def marked_pids(mark):
    """Process ids whose environment carries this session's mark."""
    needle = f"\0{MARK_VARIABLE}={mark}\0".encode()
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as environ:
                if needle in b"\0" + environ.read() + b"\0":
                    found.append(int(entry))
        except OSError:
            continue
    return found


def end_pids(pids, grace=3.0):
    """Ends these processes: SIGTERM, then SIGKILL for those still there."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        for pid in pids:
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + grace
        while time.monotonic() < deadline and any(_alive(pid) for pid in pids):
            time.sleep(0.02)
        pids = [pid for pid in pids if _alive(pid)]
        if not pids:
            return


def end_marked(mark, grace=3.0):
    """Ends every process still carrying the mark; returns the ids it had to end."""
    pids = marked_pids(mark)
    end_pids(pids, grace)
    return pids


def _alive(pid):
    """True while pid runs (a zombie has ended: it waits only to be reaped)."""
    fields = _stat_fields(pid)
    return bool(fields) and fields[0] != "Z"


def _stat_fields(pid):
    """/proc/<pid>/stat after the command name: state, ppid, pgrp, ..."""
    try:
        with open(f"/proc/{pid}/stat", "rb") as stat:
            return stat.read().rsplit(b")", 1)[1].decode().split()
    except (OSError, IndexError):
        return None


def read_line_from_fd(fd, what, timeout, process):
    """Reads one newline-ended line from fd; it may arrive in several writes."""
    data = b""
    deadline = time.monotonic() + timeout
    while b"\n" not in data:
        left = deadline - time.monotonic()
        if left <= 0:
            raise TimeoutError(f"{what}: no full line within {timeout:g} s (read {data!r})")
        ready, _, _ = select.select([fd], [], [], min(left, 0.1))
        if not ready:
            if process.poll() is not None:
                raise RuntimeError(f"{what}: exited with {process.returncode} before answering")
            continue
        chunk = os.read(fd, 256)
        if not chunk:
            raise RuntimeError(f"{what}: pipe closed before a full line (read {data!r})")
        data += chunk
    return data.split(b"\n", 1)[0].decode().strip()
