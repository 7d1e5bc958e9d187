"""tools/run on a machine without a display that others share.

With 127.0.0.1:5900 taken (the test holds it, or someone else does), tools/run
must print another address, and a password: the address must answer as a VNC
server that asks for that password and lets no one in without it. Two runs
from one program folder at once each get their own display and port, and each
ends when its own program ends, not waiting for the other's. A run that ends
leaves no process of its own and no private folder behind.

One run has XDG_RUNTIME_DIR set, the other has none: the password must be in
a private folder of the run's either way.
"""

import dataclasses
import errno
import os
import signal
import socket
import stat
import subprocess
import sys
from pathlib import Path

from run_on_copy import (Failure, Run, Work, alive, command_line, environment_of,
                         executable_of, printed, private_folder, wait_until,
                         work_from_command_line)

TAKEN_PORT = 5900
VNC_AUTHENTICATION, NO_AUTHENTICATION = 2, 1
ADDRESS = r"^\s*address 127\.0\.0\.1:(\d+), password (\S+)$"


def hold_port(port: int) -> socket.socket | None:
    """Listens on 127.0.0.1:port, or returns None when someone else does."""
    holder = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    try:
        holder.bind(("127.0.0.1", port))
    except OSError as error:
        holder.close()
        if error.errno == errno.EADDRINUSE:
            return None
        raise
    holder.listen()
    return holder


def security_types(port: int) -> list[int]:
    """The security types a VNC server on 127.0.0.1:port offers (RFB 3.7 on)."""
    with socket.create_connection(("127.0.0.1", port), timeout=10) as connection:
        stream = connection.makefile("rwb")
        version = stream.read(12)
        if not version.startswith(b"RFB ") or not version.endswith(b"\n"):
            raise Failure(f"127.0.0.1:{port} answers {version!r}, not as a VNC server")
        stream.write(version)
        stream.flush()
        count = stream.read(1)
        if not count:
            raise Failure(f"127.0.0.1:{port} closed the connection")
        types = list(stream.read(count[0]))
        if not types:
            raise Failure(f"127.0.0.1:{port} refused the connection")
        return types


@dataclasses.dataclass
class Served:
    """A run with no display: its program, the VNC server's port, the folder
    that holds the server's password."""
    run: Run
    program: int
    port: int
    private: Path


def check_vnc_server(run: Run, port: int, password: str, taken: set[int]) -> Path:
    """Fails unless port is a new VNC server of the run that asks for the
    printed password; returns the private folder of the password's file."""
    if port in taken:
        raise Failure(f"tools/run printed 127.0.0.1:{port}, a port taken already")
    types = security_types(port)
    if VNC_AUTHENTICATION not in types or NO_AUTHENTICATION in types:
        raise Failure(f"127.0.0.1:{port} offers security types {types}: it must ask for "
                      f"the password (type {VNC_AUTHENTICATION}) and never let anyone in "
                      f"without (type {NO_AUTHENTICATION})")
    # The server's password: the file the VNC server of this run reads it from.
    servers = [pid for pid in run.processes()
               if getattr(executable_of(pid), "name", None) == "x11vnc"]
    if len(servers) != 1:
        raise Failure(f"the run has {len(servers)} VNC servers")
    arguments = command_line(servers[0])
    if "-passwdfile" not in arguments:
        raise Failure(f"the VNC server takes its password from nowhere: {arguments}")
    password_file = Path(arguments[arguments.index("-passwdfile") + 1])
    private_folder(password_file.parent, run.work.tmp, "the password's folder")
    if stat.S_IMODE(password_file.stat().st_mode) != 0o600:
        raise Failure(f"the password file has mode {stat.S_IMODE(password_file.stat().st_mode):o}")
    if password_file.read_text().splitlines()[0] != password:
        raise Failure("the password file holds another password than the one printed")
    return password_file.parent


def start(work: Work, name: str, deadline: float, taken: set[int], **env: str) -> Served:
    run = Run(work, work.environment(**env), name, deadline)
    program = run.program()
    port_text, password = printed(ADDRESS, run).groups()
    port = int(port_text)
    private = check_vnc_server(run, port, password, taken)
    run.runtime_folder(program)
    return Served(run, program, port, private)


def press_escape(program: int) -> None:
    """Closes the main window as a person does, on the program's display."""
    env = dict(os.environ, DISPLAY=environment_of(program)["DISPLAY"])

    def main_window():
        # xdotool exits 1 while nothing matches.
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program)],
                               env=env, capture_output=True, text=True, timeout=20,
                               check=False).stdout.split()
        return found[0] if len(found) == 1 else None

    window = wait_until(main_window, "the program's main window alone on its display", 20)
    subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "Escape"],
                   env=env, timeout=20, check=True)


def check_ended_cleanly(served: Served, leftovers: list[int]) -> None:
    """Nothing of the run is left: no process, no private folder, no server."""
    try:
        wait_until(lambda: not [pid for pid in leftovers if alive(pid)],
                   "the run's processes to end", 5)
    except Failure:
        left = [command_line(pid) for pid in leftovers if alive(pid)]
        raise Failure(f"the run left {left} running") from None
    if served.private.exists():
        raise Failure(f"the run left its private folder {served.private}")
    try:
        security_types(served.port)
    except OSError:
        return
    raise Failure(f"127.0.0.1:{served.port} still answers after the run ended")


def main() -> int:
    work, deadline = work_from_command_line()
    holder = hold_port(TAKEN_PORT)
    runs = []
    try:
        # The first run builds the copy; the second starts once its program
        # runs, from the same program folder.
        own_runtime = work.tmp / "runtime"
        own_runtime.mkdir(mode=0o700)
        first = start(work, "first-run", deadline, {TAKEN_PORT},
                      XDG_RUNTIME_DIR=str(own_runtime))
        runs.append(first.run)
        second = start(work, "second-run", deadline, {TAKEN_PORT, first.port})
        runs.append(second.run)

        # The first ends when its program ends, while the second's runs on.
        leftovers = first.run.processes()
        press_escape(first.program)
        if first.run.wait_end("when its own program ended, beside another run's") != 0:
            raise Failure(f"the first run ended with {first.run.process.returncode}")
        check_ended_cleanly(first, leftovers)
        if not own_runtime.is_dir():
            raise Failure("the first run removed the runtime folder it was given")
        if not alive(second.program) or second.run.ended():
            raise Failure("the second run ended with the first")
        security_types(second.port)

        leftovers = second.run.processes()
        os.kill(second.program, signal.SIGTERM)
        second.run.wait_end("when its program ended")
        check_ended_cleanly(second, leftovers)
    except (Failure, OSError) as failure:
        for run in runs:
            print(f"-- {run.log.name}:\n{run.output()[-3000:]}", file=sys.stderr)
        print(f"FAILED: {failure!r}", file=sys.stderr)
        return 1
    finally:
        for run in runs:
            run.stop()
        work.end_strays()
        if holder is not None:
            holder.close()
    print("each run served its own display on a free port with a password, and ended alone")
    work.remove()
    return 0


if __name__ == "__main__":
    sys.exit(main())
