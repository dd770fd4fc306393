"""The viewer's DXF reader and the reading of hostile or cut files, in the plug-in's
preview inside acad-host, driven through the hook: the reader ends with its host and
its dialog, keeps within its limits, and what the control shows."""

import os
import subprocess
import time
from pathlib import Path

import ezdxf
import numpy
import pytest

from parcelio_run import SOURCE, make_prefix, program, program_environment, run_program
from test_viewer_control import control_pixels, nested_blocks

LOAD = f'(arxload "{program("esporvo.so")}")'
READER = program("parcelio-dxf-reader").resolve()
SHEET = SOURCE / "data" / "samples" / "A123_0015A0.cxf"


@pytest.fixture(scope="module")
def prefix(tmp_path_factory):
    return make_prefix(tmp_path_factory.mktemp("reader") / "prefix")


def bomb(path, padded_to=0):
    """Blocks nested eight deep: 10^8 lines from a few kilobytes, after one line;
    padded with a hole to the size given."""
    nested_blocks(path, depth=9)
    if padded_to:
        os.truncate(path, padded_to)
    return path


def readers_of(path):
    """The reader processes reading that file: their standard input is it."""
    found = []
    for entry in Path("/proc").iterdir():
        try:
            if entry.name.isdigit() and Path(entry / "exe").resolve() == READER and \
                    os.readlink(entry / "fd" / "0") == str(path):
                found.append(int(entry.name))
        except OSError:
            pass
    return found


def resident_kb(pid):
    try:
        status = Path(f"/proc/{pid}/status").read_text()
    except OSError:
        return 0
    return next((int(line.split()[1]) for line in status.splitlines() if line.startswith("VmRSS:")), 0)


def start_preview(prefix, path, steps):
    """acad-host showing the file in the preview, its dialog driven by the steps."""
    lines = path.with_name(path.name + ".lsp")
    lines.write_text(f'{LOAD}\n(viscxf "{path}")\n')
    with open(lines, "rb") as stdin:
        return subprocess.Popen([str(program("acad-host"))], env=program_environment("acad-host", prefix, steps),
                                stdin=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE)


def gone_within(path, seconds):
    deadline = time.monotonic() + seconds
    while readers_of(path) and time.monotonic() < deadline:
        time.sleep(0.02)
    return not readers_of(path)


def test_the_reader_dies_with_its_host_killed_mid_read(prefix, tmp_path):
    path = bomb(tmp_path / "bomb.dxf")
    host = start_preview(prefix, path, ["dump 241"])
    time.sleep(1.5)
    assert readers_of(path), "the reader should still be reading"
    host.kill()
    host.wait(10)
    assert gone_within(path, 1.0)


def test_closing_the_preview_while_it_reads_returns_at_once_and_stops_the_reader(prefix, tmp_path):
    path = bomb(tmp_path / "bomb.dxf")
    start = time.monotonic()
    run = run_program("acad-host", prefix, ["close"], stdin=f'{LOAD}\n(viscxf "{path}")\n'.encode())
    assert run.returncode == 0, run.stderr
    assert time.monotonic() - start < 3   # the reading alone would take its 4 s limit
    assert not readers_of(path)


def test_a_bomb_padded_with_a_hole_ends_within_its_limit_and_the_reader_stays_small(prefix, tmp_path):
    path = bomb(tmp_path / "padded.dxf", padded_to=1 << 30)
    host = start_preview(prefix, path, ["dump 241"])
    start, peak = time.monotonic(), 0
    while host.poll() is None and time.monotonic() - start < 60:
        peak = max([peak] + [resident_kb(pid) for pid in readers_of(path)])
        time.sleep(0.05)
    _, err = host.communicate(timeout=10)
    # The time counts the bytes the file holds, not its size: the 4 s of a small file.
    assert time.monotonic() - start < 10
    assert 0 < peak < 1 << 20
    assert f'241: Il file "{path}" è troppo grande per mostrarlo intero: sono mostrati gli elementi letti (1).' \
        in err.decode()


def colours_shown(picture):
    pixels = control_pixels(picture).reshape(3, -1).T
    colours, counts = numpy.unique(pixels, axis=0, return_counts=True)
    return {tuple(int(v) for v in c): n for c, n in zip(colours, counts)}


def coloured_blocks(path):
    """A block of a red circle, a green line, a BYBLOCK line and a BYLAYER line on a
    yellow layer, inserted blue on layer 0, and again inside a magenta insert."""
    doc = ezdxf.new("R2010")
    doc.layers.add("GIALLO", color=2)
    block = doc.blocks.new("B")
    block.add_circle((0, 0), 5, dxfattribs={"color": 1})
    block.add_line((-5, -5), (5, 5), dxfattribs={"color": 3})
    block.add_line((-5, 5), (5, -5), dxfattribs={"color": 0})
    block.add_line((0, -6), (0, 6), dxfattribs={"color": 256, "layer": "GIALLO"})
    doc.blocks.new("N").add_blockref("B", (0, 0), dxfattribs={"color": 0})
    doc.modelspace().add_blockref("B", (0, 0), dxfattribs={"color": 5})
    doc.modelspace().add_blockref("N", (20, 0), dxfattribs={"color": 6})
    doc.saveas(path)


def lone_text(path):
    doc = ezdxf.new("R2010")
    doc.modelspace().add_text("Particella 12", dxfattribs={"height": 1.5}).set_placement((2, 2))
    doc.saveas(path)


def test_block_entities_keep_their_colours_and_a_lone_text_fills_the_view(prefix, tmp_path):
    blocks, text = tmp_path / "blocks.dxf", tmp_path / "text.dxf"
    coloured_blocks(blocks)
    lone_text(text)
    shots = tmp_path / "blocks.png", tmp_path / "text.png"
    run = run_program("acad-host", prefix, [f"shot {shots[0]}", "click 1", f"shot {shots[1]}"],
                      stdin=f'{LOAD}\n(viscxf "{blocks}")\n(viscxf "{text}")\n'.encode())
    assert run.returncode == 0, run.stderr
    shown = colours_shown(shots[0])
    # Red, green, yellow of the layer, the inserts' blue and magenta for BYBLOCK; nothing white.
    for colour in [(255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255)]:
        assert shown.get(colour, 0) > 50, colour
    assert shown.get((255, 255, 255), 0) == 0

    columns = numpy.flatnonzero(control_pixels(shots[1]).any(axis=(0, 1)))
    assert columns.size and columns[-1] - columns[0] > control_pixels(shots[1]).shape[2] / 2


@pytest.mark.parametrize("short", [3, 5, 8, 12, 17])
def test_a_sheet_cut_near_its_end_is_told(prefix, tmp_path, short):
    cut = tmp_path / "cut.cxf"
    cut.write_bytes(SHEET.read_bytes()[:-short])
    run = run_program("acad-host", prefix, ["dump 241"], stdin=f'{LOAD}\n(viscxf "{cut}")\n'.encode())
    assert run.returncode == 0, run.stderr
    assert run.dumped(241)[1].startswith(f'Il file "{cut}" è incompleto: sono mostrati gli ')
