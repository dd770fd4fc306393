"""Runs the suite's programs as a user would: in a product prefix, on Qt's
offscreen platform, driven by the automation hook (PARCELIO_UI_SCRIPT)."""

import contextlib
import os
import pwd
import resource
import shutil
import struct
import subprocess
import tempfile
from dataclasses import dataclass
from pathlib import Path

import pytest

SOURCE = Path(os.environ.get("PARCELIO_SOURCE_DIR", Path(__file__).resolve().parent.parent))
BIN = Path(os.environ.get("PARCELIO_BIN_DIR", SOURCE / "build" / "bin"))
SCRIPT_FAILURE = 3   # exit code of a malformed or impossible step


def program(name):
    """The built program of that name, or the program at that path."""
    return BIN / name


def make_prefix(directory, samples=False):
    """A product prefix made by scripts/make-prefix; returns its folder."""
    directory = Path(directory)
    command = [str(SOURCE / "scripts" / "make-prefix"), str(directory)] + (["--samples"] if samples else [])
    subprocess.run(command, check=True, env=dict(os.environ, PARCELIO_BIN_DIR=str(BIN)))
    return directory


@contextlib.contextmanager
def prefix_another_user_may_enter(samples=False):
    """A product prefix made as make_prefix makes it, in a folder of its own
    that another user may enter (see unprivileged); removed afterwards."""
    folder = Path(tempfile.mkdtemp(prefix="parcelio-"))
    try:
        folder.chmod(0o755)
        prefix = make_prefix(folder / "prefix", samples)
        (prefix / "runtime").mkdir(mode=0o700)   # made before it is handed to another user
        yield prefix
    finally:
        shutil.rmtree(folder)


def product_dir(prefix):
    """C:\\Parcelio inside the prefix."""
    return Path(prefix) / "drive_c" / "Parcelio"


def write_steps(path, steps):
    """The hook's script: one step a line."""
    path = Path(path)
    path.write_bytes(b"".join((s if isinstance(s, bytes) else s.encode()) + b"\n" for s in steps))
    return path


@dataclass
class Run:
    returncode: int
    stdout: bytes
    stderr: bytes

    @property
    def lines(self):
        """Standard error as text lines; bytes that are not UTF-8 survive as surrogates."""
        return self.stderr.decode("utf-8", "surrogateescape").splitlines()

    def dumped(self, control_id):
        """The texts that "dump control_id" wrote, in order."""
        prefix = f"{control_id}: "
        return [line[len(prefix):] for line in self.lines if line.startswith(prefix)]

    def message_boxes(self):
        """The texts of the message boxes, as "MessageBox(CAPTION): TEXT" lines."""
        return [line.split("): ", 1)[1] for line in self.lines if line.startswith("MessageBox(")]


def program_environment(name, prefix, steps=None, env=None):
    """The environment a program runs in: the prefix, Qt's offscreen platform,
    and with steps the hook's script."""
    prefix = Path(prefix)
    runtime = prefix / "runtime"
    runtime.mkdir(mode=0o700, exist_ok=True)
    environment = dict(os.environ, WINEPREFIX=str(prefix), QT_QPA_PLATFORM="offscreen",
                       XDG_RUNTIME_DIR=str(runtime))
    environment.pop("PARCELIO_UI_SCRIPT", None)
    if steps is not None:
        environment["PARCELIO_UI_SCRIPT"] = str(write_steps(prefix / f"{Path(name).name}.steps", steps))
    environment.update(env or {})
    return environment


def run_program(name, prefix, steps=None, args=(), env=None, timeout=60, stdin=b"", argv0=None, **popen):
    """Runs a program in the prefix; with steps, under the hook, and with stdin
    as its standard input. It must end by itself within the timeout. argv0 is
    the name it is started by (its path when None); popen goes on to subprocess.run."""
    done = subprocess.run([argv0 or str(program(name)), *args], executable=str(program(name)),
                          env=program_environment(name, prefix, steps, env), capture_output=True, timeout=timeout,
                          input=stdin, **popen)
    return Run(done.returncode, done.stdout, done.stderr)


def start_program(name, prefix, steps=None, env=None, **popen):
    """Starts a program in the prefix as run_program does, without waiting:
    its subprocess.Popen, with standard output and error piped."""
    return subprocess.Popen([str(program(name))], env=program_environment(name, prefix, steps, env),
                            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **popen)


def finished(process, timeout=60):
    """The Run of a program started by start_program, once it has ended."""
    stdout, stderr = process.communicate(timeout=timeout)
    return Run(process.returncode, stdout, stderr)


def file_size_limit(limit):
    """A preexec_fn that limits the files a program writes to `limit` bytes,
    as a full disk would; the program itself must not die of it."""
    return lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (limit, resource.RLIM_INFINITY))


def unprivileged(folder):
    """A preexec_fn that runs a program as an unprivileged user, so that
    permissions bind it: "nobody", the folder and all in it made theirs, when
    the tests run as the superuser; None otherwise."""
    if os.geteuid() != 0:
        return None
    try:
        user = pwd.getpwnam("nobody")
    except KeyError:
        pytest.skip("no unprivileged user to run as")
    for root, folders, files in os.walk(folder):
        for name in [root] + [os.path.join(root, entry) for entry in folders + files]:
            os.lchown(name, user.pw_uid, user.pw_gid)

    def drop():
        os.setgroups([])
        os.setgid(user.pw_gid)
        os.setuid(user.pw_uid)
    return drop


def about_box_opens(name, prefix, opening, version_line):
    """Opens the about box of the program's main dialog, reads its version line
    (control 1100) and leaves it with OK: back in the main dialog, which has no
    control 1100, the second read is refused."""
    run = run_program(name, prefix, [opening, "dump 1100", "click 1", "dump 1100"])
    assert run.returncode == SCRIPT_FAILURE
    assert run.dumped(1100) == [version_line]
    assert "line 4: the active dialog has no control 1100" in run.stderr.decode()


def png_size(path):
    """Width and height of a PNG file, from its header."""
    data = Path(path).read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", data[16:24])


def has_font(family):
    """Whether fontconfig knows the family (the dialogs' stand-in font)."""
    if not shutil.which("fc-list"):
        return False
    listed = subprocess.run(["fc-list", ":", "family"], capture_output=True, text=True).stdout
    return any(family in line.split(",") for line in listed.splitlines())
