"""Where the viewer finds its DXF reader and how it starts and collects it, in the
plug-in's preview inside acad-host and in a dialog program holding the control:
the reader beside the plug-in first, a whole drawing shown whole whatever the host
has done to its signals and standard descriptors, and no reader left behind."""

import os
import shutil
import signal
import subprocess
import time
from pathlib import Path

import ezdxf
import pytest

from parcelio_run import BIN, make_prefix, program, program_environment, run_program

READER = program("parcelio-dxf-reader").resolve()
VIEWER_HOST = BIN.parent / "tests" / "viewer-host"


@pytest.fixture(scope="module")
def prefix(tmp_path_factory):
    return make_prefix(tmp_path_factory.mktemp("start") / "prefix")


@pytest.fixture(scope="module")
def drawing(tmp_path_factory):
    """Three lines and a circle."""
    path = tmp_path_factory.mktemp("drawing") / "drawing.dxf"
    doc = ezdxf.new("R2010")
    space = doc.modelspace()
    for y in range(3):
        space.add_line((0, y), (10, y))
    space.add_circle((5, 5), 3)
    doc.saveas(path)
    return path


@pytest.mark.parametrize("host_beside_a_reader", [False, True])
def test_the_reader_beside_the_plug_in_is_used_first_wherever_the_host_lies(prefix, tmp_path, drawing,
                                                                            host_beside_a_reader):
    plugin = tmp_path / "plugin"
    plugin.mkdir()
    shutil.copy2(program("esporvo.so"), plugin)
    started = tmp_path / "started"
    reader = plugin / "parcelio-dxf-reader"
    reader.write_text(f'#!/bin/sh\ntouch "{started}"\nexec "{READER}"\n')
    reader.chmod(0o755)
    host = program("acad-host")
    if not host_beside_a_reader:
        (tmp_path / "host").mkdir()
        host = Path(shutil.copy2(host, tmp_path / "host"))
    run = run_program(host, prefix, ["dump 241"],
                      stdin=f'(arxload "{plugin / "esporvo.so"}")\n(viscxf "{drawing}")\n'.encode())
    assert run.returncode == 0, run.stderr
    assert run.dumped(241) == [str(drawing), "4 elementi"]
    assert started.exists()


def host_state(closed_stdin, ignores_children, blocks_cpu_signal):
    def prepare():
        if closed_stdin:
            os.close(0)
        if ignores_children:
            signal.signal(signal.SIGCHLD, signal.SIG_IGN)
        if blocks_cpu_signal:
            signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGXCPU})
    return prepare


# The drawing opened by a host whose standard input is closed is its
# descriptor 0; a host that ignores SIGCHLD never learns how the reader ended.
@pytest.mark.parametrize("closed_stdin, ignores_children, blocks_cpu_signal",
                         [(True, False, False), (False, True, False), (True, True, True)])
def test_a_whole_drawing_shows_whole_whatever_the_host_did_to_its_process(prefix, drawing, closed_stdin,
                                                                          ignores_children, blocks_cpu_signal):
    run = run_program(VIEWER_HOST, prefix, ["dump 241"], args=[str(drawing)],
                      preexec_fn=host_state(closed_stdin, ignores_children, blocks_cpu_signal))
    assert run.returncode == 0, run.stderr
    assert run.dumped(241) == [str(drawing), "4 elementi"]


def children(pid):
    """The states of the process's children, zombies included."""
    found = []
    for entry in Path("/proc").iterdir():
        try:
            if entry.name.isdigit():
                fields = (entry / "stat").read_text().rsplit(")", 1)[1].split()
                if int(fields[1]) == pid:
                    found.append(fields[0])
        except (OSError, IndexError, ValueError):
            pass
    return found


@pytest.mark.parametrize("ignores_children", [False, True])
def test_many_previews_in_one_session_leave_no_reader_and_no_zombie(prefix, drawing, ignores_children):
    previews = 12
    host = subprocess.Popen([str(program("acad-host"))],
                            env=program_environment("acad-host", prefix, ["dump 241", "close"] * previews),
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            preexec_fn=host_state(False, ignores_children, False))
    try:
        host.stdin.write(f'(arxload "{program("esporvo.so")}")\n'.encode()
                         + f'(viscxf "{drawing}")\n'.encode() * previews + b'(setq FINE "fine")\n')
        host.stdin.flush()
        while host.stdout.readline().strip() not in (b'"fine"', b""):
            pass
        deadline = time.monotonic() + 2
        while children(host.pid) and time.monotonic() < deadline:
            time.sleep(0.02)
        assert children(host.pid) == []
        descriptors = len(os.listdir(f"/proc/{host.pid}/fd"))
    finally:
        _, err = host.communicate(timeout=30)
    assert host.returncode == 0, err
    assert err.decode().count("241: 4 elementi") == previews
    assert descriptors < previews   # one kept a preview would show
