"""Outputs put in place whole: under a kill, a file-size limit, a full disk
and two runs at once, every drawing and shapefile set that Quarvex and
Brisolt leave is whole and one run's own, and a run that fails leaves the
earlier outputs byte for byte."""

import contextlib
import hashlib
import os
import re
import shutil
import signal
import subprocess
import time
from pathlib import Path

import pytest

from parcelio_run import SOURCE, file_size_limit, finished, make_prefix, product_dir, run_program, start_program

DONE = "\\nEsportazione files avvenuta !!!"
BIG = "A123_0015A0.cxf"   # the sample that grows into a sheet of some MB
RUNS = {  # name: program and the hook's steps
    "DXF": ("quarvex", ["click 1002", "answer OK"]),
    "SHP, one set": ("quarvex", ["click 1003", "answer OK", "answer OK"]),
    "SHP, per-map folders": ("quarvex", ["click 1003", "answer Cancel", "answer OK"]),
    "SHP (Gauss Boaga)": ("quarvex", ["click 1005", "answer OK", "answer OK"]),
    "Brisolt": ("brisolt", None),
}


def to_convert(prefix):
    return product_dir(prefix) / "ToConvert"


def is_temporary(path):
    name = Path(path).name
    return name.startswith(".") and name.endswith(".new")


def outputs(prefix):
    """Every file under ToConvert, by its path there: a digest of its bytes."""
    folder = to_convert(prefix)
    return {str(path.relative_to(folder)): hashlib.sha256(path.read_bytes()).hexdigest()
            for path in sorted(folder.rglob("*")) if path.is_file()}


def finished_run(name, prefix, steps, **popen):
    """A run to its end; what it told: its message boxes, or its standard error."""
    run = run_program(name, prefix, steps, **popen)
    assert run.returncode in (0, 2), run.stderr
    return run, "\n".join(run.message_boxes()) if steps else run.stderr.decode()


def grow_sheet(prefix, megabytes):
    """The sample BIG with its records repeated to about that many MB."""
    sheet = product_dir(prefix) / "FromConvert" / BIG
    lines = sheet.read_bytes().split(b"\r\n", 3)
    body = lines[3]
    sheet.write_bytes(b"\r\n".join(lines[:3]) + b"\r\n" + body * (megabytes * 2**20 // len(body) + 1))


def caught_writing(process, folder):
    """Stops the program once a temporary file of its own output has grown
    past a megabyte in the folder or below it; that file."""
    mine = f".{process.pid}-"
    deadline = time.monotonic() + 120
    while process.poll() is None and time.monotonic() < deadline:
        for path in folder.rglob(f".*{mine}*.new"):
            with contextlib.suppress(FileNotFoundError):
                if path.stat().st_size > 2**20:
                    process.send_signal(signal.SIGSTOP)
                    if path.exists():
                        return path
                    process.send_signal(signal.SIGCONT)
        time.sleep(0.002)
    raise AssertionError("the run was not caught writing an output")


@contextlib.contextmanager
def small_disk(folder):
    """The folder, its content kept, on a small file system of its own (a
    tmpfs) that the test may fill; False, and the folder as it was, where the
    machine does not let the tests mount one."""
    if os.geteuid() != 0 or not shutil.which("mount"):
        yield False
        return
    kept = folder.with_name(folder.name + ".kept")
    folder.rename(kept)
    folder.mkdir()
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=32m", "tmpfs", str(folder)],
                      capture_output=True).returncode != 0:
        folder.rmdir()
        kept.rename(folder)
        yield False
        return
    try:
        shutil.copytree(kept, folder, dirs_exist_ok=True)
        shutil.rmtree(kept)
        yield True
    finally:
        subprocess.run(["umount", "-l", str(folder)], check=True)


def fill(folder):
    """Takes the last free byte of the folder's file system."""
    fd = os.open(folder / "filler", os.O_WRONLY | os.O_CREAT)
    try:
        for size in (2**16, 2**12, 1):
            with contextlib.suppress(OSError):
                while True:
                    os.write(fd, b"\0" * size)
    finally:
        os.close(fd)


FAULTS = [
    ("DXF", "kill"), ("DXF", "file-size limit"), ("DXF", "full disk"),
    ("SHP, one set", "kill"), ("SHP, one set", "file-size limit"), ("SHP, one set", "full disk"),
    ("SHP, per-map folders", "kill"), ("SHP, per-map folders", "full disk"),
    ("Brisolt", "kill"), ("Brisolt", "file-size limit"),
]


# A run over good outputs of the sample sheets that does not end well: killed
# mid-sheet (it leaves at most hidden temporary files), or failing on a
# file-size limit or a full disk (a small tmpfs where the machine allows one,
# else the limit): every sheet is named with the write error (a set that a
# full disk keeps from being made cannot be created), and the earlier
# outputs are there byte for byte.
@pytest.mark.parametrize("run, fault", FAULTS, ids=[f"{r}, {f}" for r, f in FAULTS])
def test_a_run_that_fails_leaves_the_earlier_outputs(tmp_path, run, fault):
    prefix = make_prefix(tmp_path / "prefix", samples=True)
    name, steps = RUNS[run]
    sheets = sorted(path.name for path in (product_dir(prefix) / "FromConvert").glob("*.cxf"))
    disk = small_disk(to_convert(prefix)) if fault == "full disk" else contextlib.nullcontext(False)
    with disk as mounted:
        _, told = finished_run(name, prefix, steps)
        assert "non riuscita" not in told, told
        if fault == "kill":
            grow_sheet(prefix, 8)
            before = outputs(prefix)
            process = start_program(name, prefix, steps)
            caught_writing(process, to_convert(prefix))
            process.kill()
            finished(process)
            after = outputs(prefix)
            assert {path: after.get(path) for path in before} == before
            assert all(is_temporary(path) for path in after.keys() - before.keys())
            return
        if mounted:
            fill(to_convert(prefix))
        before = outputs(prefix)
        limit = None if mounted else file_size_limit(16 * 2**10)
        _, told = finished_run(name, prefix, steps, preexec_fn=limit)
        assert outputs(prefix) == before
        for sheet in sheets:
            assert f"{sheet} (errore di scrittura del file " in told or f"{sheet} (file Shape non creabile" in told, told


# Two DXF runs of different flags, the second started while the first is
# stopped in the middle of a drawing and both then left to end: each reports
# success, and each drawing is whole, as one of the two runs alone writes it.
def test_two_dxf_runs_at_once_leave_each_drawing_whole_from_one_run(tmp_path):
    prefix = make_prefix(tmp_path / "prefix", samples=True)
    grow_sheet(prefix, 8)
    params = product_dir(prefix) / "Param.txt"
    steps = RUNS["DXF"][1]
    alone = []
    for flags in (b"1\r\n1\r\n", b"0\r\n0\r\n"):
        params.write_bytes(flags)
        assert finished_run("quarvex", prefix, steps)[1] == DONE
        alone.append(outputs(prefix))
    assert alone[0] != alone[1]

    params.write_bytes(b"1\r\n1\r\n")
    first = start_program("quarvex", prefix, steps)
    caught_writing(first, to_convert(prefix))
    params.write_bytes(b"0\r\n0\r\n")
    second = start_program("quarvex", prefix, steps)
    caught_writing(second, to_convert(prefix))
    for process in (first, second):
        process.send_signal(signal.SIGCONT)
    for process in (first, second):
        assert finished(process).message_boxes() == [DONE]
    final = outputs(prefix)
    assert final.keys() == alone[0].keys()
    for path, digest in final.items():
        assert digest in (alone[0][path], alone[1][path]), path


# Quarvex's Gauss-Boaga set and Brisolt's into the one combined set at once:
# both report success, and the set left is wholly one of the two.
def test_quarvex_and_brisolt_at_once_leave_one_whole_set(tmp_path):
    prefix = make_prefix(tmp_path / "prefix", samples=True)
    grow_sheet(prefix, 8)
    alone = []
    for run in ("SHP (Gauss Boaga)", "Brisolt"):
        finished_run(RUNS[run][0], prefix, RUNS[run][1])
        alone.append(outputs(prefix))
    assert alone[0] != alone[1]

    quarvex = start_program("quarvex", prefix, RUNS["SHP (Gauss Boaga)"][1])
    caught_writing(quarvex, to_convert(prefix))
    brisolt = start_program("brisolt", prefix)
    caught_writing(brisolt, to_convert(prefix))
    for process in (quarvex, brisolt):
        process.send_signal(signal.SIGCONT)
    assert finished(quarvex).message_boxes()[-1] == DONE
    done = finished(brisolt)
    assert (done.returncode, done.stderr) == (0, b"")
    assert outputs(prefix) in alone


def named(told):
    """The sheets that a closing message (or Brisolt's line) names, with their reasons."""
    return dict(re.findall(r"(\S+\.cxf) \(([^)]*)\)", told.replace("\\n", "\n")))


EVERY_CONVERSION = dict(RUNS, **{"SHP (Geog. WGS84)": ("quarvex", ["click 1006", "answer OK", "answer OK"])})


# The sample cut every 37 bytes, and the sample with a text line of a MB or
# with NUL bytes in a text: every conversion names each of them, wherever the
# cut falls, and writes nothing at all, not even an empty set.
@pytest.mark.parametrize("run", EVERY_CONVERSION)
def test_every_conversion_refuses_a_sheet_cut_anywhere_and_writes_nothing_of_it(tmp_path, run):
    prefix = make_prefix(tmp_path / "prefix")
    inputs = product_dir(prefix) / "FromConvert"
    sample = (SOURCE / "data" / "samples" / "A123_001600.cxf").read_bytes()
    expected = {}
    for end in range(37, len(sample), 37):
        (inputs / f"C{end:05}.cxf").write_bytes(sample[:end])
        expected[f"C{end:05}.cxf"] = "file CXF troncato"
    text = b"\r\nVIA GARIBALDI\r\n"
    (inputs / "LONG.cxf").write_bytes(sample.replace(text, b"\r\n" + b"T" * 2**20 + b"\r\n"))
    (inputs / "NUL.cxf").write_bytes(sample.replace(text, b"\r\nVIA\0GARIBALDI\r\n"))
    expected.update({"LONG.cxf": "riga più lunga di 98 caratteri", "NUL.cxf": "carattere NUL dentro un valore"})

    name, steps = EVERY_CONVERSION[run]
    assert named(finished_run(name, prefix, steps)[1]) == expected
    assert outputs(prefix) == {}


def damaged_sheets():
    """Damaged copies of a sample under a sheet code of their own, by name,
    with the reason each is refused for; the damage stands at the sheet's end,
    after every other record of it has been converted."""
    sample = (SOURCE / "data" / "samples" / "A123_002100.cxf").read_bytes().replace(b"A123_002100", b"B999_0099Z9")
    lines = sample.split(b"\r\n")   # ..., the last X, the last Y, EOF, ""
    at_text = lines.index(b"TESTO") + 1

    def replaced(index, line):
        return b"\r\n".join(lines[:index] + [line] + lines[index + 1:])

    return {
        "D_abc.cxf": (replaced(-4, b"abc"), "coordinata non numerica"),
        "D_inf.cxf": (replaced(-4, b"inf"), "coordinata non numerica"),
        "D_beyond.cxf": (replaced(-4, b"1e999"), "coordinata non rappresentabile"),
        "D_nul.cxf": (replaced(-4, b"2034\0.703"), "carattere NUL dentro un valore"),
        "D_long_number.cxf": (replaced(-4, b"  20507.799" + b" " * 98), "riga più lunga di 98 caratteri"),
        "D_long_text.cxf": (replaced(at_text, b"X" * 120), "riga più lunga di 98 caratteri"),
        "D_cut.cxf": (sample[:len(sample) // 2], "file CXF troncato"),
        "D_cut_number.cxf": (sample[:sample.rindex(b"2\r\nEOF")], "file CXF troncato"),
        "D_no_eof.cxf": (sample[:sample.rindex(b"EOF")], "file CXF troncato"),
    }


# Damaged sheets beside the good ones, through every conversion: each is
# named with its reason, and the outputs are byte for byte those of the good
# sheets alone, also for the sheet without header lines that follows them,
# which takes the values of the last good sheet.
@pytest.mark.parametrize("run", EVERY_CONVERSION)
def test_damaged_sheets_leave_every_output_as_the_good_sheets_alone(tmp_path, run):
    name, steps = EVERY_CONVERSION[run]
    good = make_prefix(tmp_path / "good", samples=True)
    sample = (SOURCE / "data" / "samples" / "A123_001600.cxf").read_bytes()
    (product_dir(good) / "FromConvert" / "Z_NO_HEADER.cxf").write_bytes(sample.split(b"\r\n", 3)[3])
    both = tmp_path / "both"
    shutil.copytree(good, both, symlinks=True)
    for sheet, (data, _) in damaged_sheets().items():
        (product_dir(both) / "FromConvert" / sheet).write_bytes(data)

    assert named(finished_run(name, good, steps)[1]) == {}
    told = finished_run(name, both, steps)[1]
    assert named(told) == {sheet: reason for sheet, (_, reason) in damaged_sheets().items()}
    assert outputs(both) == outputs(good)
    assert outputs(good)


# Per-map folders: a sheet whose folder an earlier sheet of the batch has
# taken, or whose name gives no folder, is named and skipped; the first
# sheet's set stays in its folder, and nothing lands in the Shape folder itself.
def test_per_map_folders_that_clash_or_are_no_folder_are_named_and_skipped(tmp_path):
    prefix = make_prefix(tmp_path / "prefix")
    sample = (SOURCE / "data" / "samples" / "A123_002100.cxf").read_bytes()
    for name in ("A123_0016AC.cxf", "A123_0016AF.cxf", "cxf.cxf"):
        (product_dir(prefix) / "FromConvert" / name).write_bytes(sample)
    told = finished_run("quarvex", prefix, RUNS["SHP, per-map folders"][1])[1]
    assert named(told) == {"A123_0016AF.cxf": "cartella A123_0016A già usata per A123_0016AC.cxf",
                           "cxf.cxf": "il nome del file non dà un nome di cartella"}
    shape = to_convert(prefix) / "Shape"
    assert [path.name for path in shape.iterdir()] == ["A123_0016A"]
    assert len(list((shape / "A123_0016A").iterdir())) == 27
