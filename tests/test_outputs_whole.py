"""Outputs put in place whole: under a kill, a file-size limit, a full disk
and two runs at once, every drawing and shapefile set that Quarvex and
Brisolt leave is whole and one run's own, and a run that fails leaves the
earlier outputs byte for byte. A read-only output is left for root too; in
a folder that cannot hold a new file nothing is left less than it was; a set
that a kill left mixed is the killed run's after the next start; long names
and links are written as any other."""

import contextlib
import hashlib
import os
import pwd
import re
import shutil
import signal
import stat
import subprocess
import time
from pathlib import Path

import pytest
import shapefile

from parcelio_run import (SOURCE, file_size_limit, finished, make_prefix, prefix_another_user_may_enter, product_dir,
                          program, program_environment, run_program, start_program, unprivileged)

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
    after every other record of it has been converted, or in a value of its
    header or of its first border (the sheet's own), which a later sheet
    without header would take or the border's row would hold."""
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
        "D_code_cr.cxf": (replaced(1, b"B999_00\r99Z9"), "ritorno a capo dentro un valore"),
        "D_code_nul.cxf": (replaced(1, b"B999_0099\0Z9"), "carattere NUL dentro un valore"),
        "D_scale_cr.cxf": (replaced(2, b"20\r00"), "ritorno a capo dentro un valore"),
        "D_height_nul.cxf": (replaced(5, b"2\x005"), "carattere NUL dentro un valore"),
        "D_angle_cr.cxf": (replaced(6, b"0.00\r00"), "ritorno a capo dentro un valore"),
        "D_islands_cr.cxf": (replaced(11, b"   \r 0"), "ritorno a capo dentro un valore"),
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


SMALL_FILE_WRITERS = {  # name: program and the hook's steps
    "Tarandel": ("tarandel", ["click 1", "answer OK"]),
    "Script per DWG": ("quarvex", ["click 1014", "answer OK"]),
    "Script per XREF": ("quarvex", ["click 1015", "answer OK"]),
}
ESPORVO_INPUT = f'(arxload "{program("esporvo.so")}")\n(cxfparam)\n'.encode()


def run_and_tell(run, prefix, **popen):
    """One of RUNS or SMALL_FILE_WRITERS, or the plug-in's "CONVERTI ...", run
    to its end; what it told."""
    if run == "Esporvo":
        done = run_program("acad-host", prefix, ["type 202 Nuovo", "click 1"], stdin=ESPORVO_INPUT, **popen)
        assert done.returncode == 0, done.stderr
        return "\n".join(done.message_boxes())
    name, steps = SMALL_FILE_WRITERS[run] if run in SMALL_FILE_WRITERS else RUNS[run]
    if run.startswith("Script"):   # a drawing for the script to name
        (to_convert(prefix) / "A123_002100.dxf").touch()
    return finished_run(name, prefix, steps, **popen)[1]


READ_ONLY = [  # the run, its output made read-only (in C:\Parcelio), what the run tells of it
    ("DXF", "ToConvert/A123_002100.dxf", "\\nA123_002100.cxf (file DXF in sola lettura)"),
    ("SHP, one set", "ToConvert/Shape/foglio.dbf", "\\nA123_002100.cxf (file Shape in sola lettura: {path})"),
    ("Brisolt", "ToConvert/Shape/foglio.dbf", " A123_002100.cxf (file Shape in sola lettura: {path})"),
    ("Tarandel", "Param.txt", "\\nSpiacente file pointer non aperto !!!"),
    ("Esporvo", "impcxf.txt",
     "\\nSpiacente, impostazioni non salvate:\\nC:\\PARCELIO\\impcxf.txt in sola lettura: resta com'era !!!"),
    ("Script per DWG", "CXFtoDWG.scr",
     "\\nCreazione dello SCRIPT non riuscita !!!\\nc:\\Parcelio\\CXFtoDWG.scr in sola lettura: resta com'era"),
    ("Script per XREF", "DWGtoXREF.scr",
     "\\nCreazione dello SCRIPT non riuscita !!!\\nc:\\Parcelio\\DWGtoXREF.scr in sola lettura: resta com'era"),
]


# A file without any write permission is left as it is and named, also when
# the program runs as root: read-only is the file's mode, as the platform's
# read-only attribute binds its administrators too.
@pytest.mark.parametrize("run, output, told", READ_ONLY, ids=[row[0] for row in READ_ONLY])
def test_a_read_only_output_is_left_as_it_is_and_named_for_root_too(tmp_path, run, output, told):
    prefix = make_prefix(tmp_path / "prefix", samples=True)
    run_and_tell(run, prefix)
    path = product_dir(prefix) / output
    path.write_bytes(b"earlier\r\n")
    path.chmod(0o444)
    assert told.format(path=path) in run_and_tell(run, prefix)
    assert path.read_bytes() == b"earlier\r\n"
    assert stat.S_IMODE(path.stat().st_mode) == 0o444


# An immutable script (chattr +i) is refused as a read-only one, for root too.
def test_an_immutable_script_is_named_as_read_only(tmp_path):
    prefix = make_prefix(tmp_path / "prefix", samples=True)
    path = product_dir(prefix) / "CXFtoDWG.scr"
    path.write_bytes(b"earlier\r\n")
    if subprocess.run(["chattr", "+i", str(path)], capture_output=True).returncode != 0:
        pytest.skip("this file system keeps no immutable flag")
    try:
        told = run_and_tell("Script per DWG", prefix)
    finally:
        subprocess.run(["chattr", "-i", str(path)], check=True)
    assert READ_ONLY[-2][2] in told
    assert path.read_bytes() == b"earlier\r\n"


SAVED = "\\nSalvataggio Parametri effettuato !!!"
KEPT = "\\nSpiacente, parametri non salvati: Param.txt resta com'era !!!"
LEFT_CHANGED = "\\nSpiacente, parametri non salvati: Param.txt non è più com'era !!!"
IN_PLACE = [  # the run, its output and earlier bytes, a file-size limit, what the run tells, the bytes left
    ("Tarandel", "Param.txt", b"1\r\n0\r\n", None, SAVED, b"0\r\n1\r\n"),
    ("Tarandel", "Param.txt", b"1\r\n", 4, KEPT, b"1\r\n"),
    ("Tarandel", "Param.txt", b"1\r\n0\r\n; saved by hand\r\n", 4, LEFT_CHANGED, None),
    ("DXF", "ToConvert/A123_002100.dxf", b"earlier drawing\r\n", 2**12,
     "\\nA123_002100.cxf (cartella ToConvert non scrivibile)", b"earlier drawing\r\n"),
    ("SHP, one set", "ToConvert/Shape/foglio.shp", b"earlier layer", None,
     "\\nA123_002100.cxf (cartella non scrivibile: {folder})", b"earlier layer"),
    ("Script per DWG", "CXFtoDWG.scr", b"_E\r\n", 4,
     "\\nCreazione dello SCRIPT non riuscita !!!\\nc:\\Parcelio\\CXFtoDWG.scr non scritto: resta com'era", b"_E\r\n"),
    ("Script per XREF", "DWGtoXREF.scr", b"_XREF\r\n_A\r\n", 4,
     "\\nCreazione dello SCRIPT non riuscita !!!\\nc:\\Parcelio\\DWGtoXREF.scr non scritto: non è più com'era", None),
    ("Esporvo", "impcxf.txt", b"0\r\n", 4,
     "\\nSpiacente, impostazioni non salvate:\\nC:\\PARCELIO\\impcxf.txt non scritto: resta com'era !!!", b"0\r\n"),
]


# A folder that cannot hold a new file, its outputs writable, as an
# unprivileged user: a small text file is written in place and, when that
# fails, gets its earlier bytes back, the message saying so only when it is
# so; a drawing or a set is never written in place, and the sheet is named.
@pytest.mark.parametrize("run, output, earlier, limit, told, left", IN_PLACE,
                         ids=["saved", "kept", "not kept", "drawing", "set", "script kept", "script not kept",
                              "mapping kept"])
def test_in_a_folder_that_cannot_hold_a_new_file_nothing_is_left_less_than_it_was(run, output, earlier, limit,
                                                                                   told, left):
    with prefix_another_user_may_enter(samples=True) as prefix:
        path = product_dir(prefix) / output
        path.write_bytes(earlier)
        drop = unprivileged(prefix)
        path.parent.chmod(0o555)
        limited = file_size_limit(limit) if limit else None
        try:
            told_now = run_and_tell(run, prefix,
                                    preexec_fn=lambda: [step() for step in (limited, drop) if step])
        finally:
            path.parent.chmod(0o755)
        assert told.format(folder=path.parent) in told_now
        if left is not None:
            assert path.read_bytes() == left
        assert not [name for name in os.listdir(path.parent) if name.endswith(".new")]


def killed_after_the_first_rename_of_its_set(name, prefix, steps):
    """Runs the program killed as it starts its third rename: the first puts
    its set's note in place, the second the set's first file."""
    if not shutil.which("strace"):
        pytest.skip("strace is needed to stop a run between two renames")
    command = ["strace", "-o", "/dev/null", "-e", "trace=/^rename", "-e", "inject=/^rename:signal=SIGKILL:when=3",
               str(program(name))]
    done = subprocess.run(command, env=program_environment(name, prefix, steps), capture_output=True, timeout=60)
    if done.returncode != -signal.SIGKILL and b"ptrace" in done.stderr:
        pytest.skip("this machine does not let strace trace a program")
    assert done.returncode == -signal.SIGKILL, done.stderr


def shape_files(prefix):
    """Every file under ToConvert\\Shape, by its path there: a digest of its bytes."""
    return {path: digest for path, digest in outputs(prefix).items() if path.startswith("Shape/")}


KILLED_SETS = [("SHP, one set", "brisolt"), ("SHP, per-map folders", "brisolt"), ("Brisolt", "quarvex")]


# A run killed right after the first rename of a set leaves a layer whose
# files disagree; the next start of a program that writes sets, with nothing
# to convert, finishes the noted renames: every layer's files agree, and
# are byte for byte those of the killed run had it ended.
@pytest.mark.parametrize("run, starter", KILLED_SETS, ids=[f"{run}, then {starter}" for run, starter in KILLED_SETS])
def test_a_set_that_a_kill_left_mixed_is_the_killed_runs_after_the_next_start(tmp_path, run, starter):
    name, steps = RUNS[run]
    whole = make_prefix(tmp_path / "whole", samples=True)
    finished_run(name, whole, steps)
    prefix = make_prefix(tmp_path / "prefix", samples=True)
    inputs = product_dir(prefix) / "FromConvert"
    first = inputs / "A123_0015A0.cxf"
    sheets = {path: path.read_bytes() for path in inputs.glob("*.cxf")}
    for path in sheets:
        path.unlink()
    first.write_bytes(sheets[inputs / "A123_002100.cxf"])   # an earlier set unlike the killed run's
    finished_run(name, prefix, steps)
    for path, sheet in sheets.items():
        path.write_bytes(sheet)

    killed_after_the_first_rename_of_its_set(name, prefix, steps)
    mixed = shape_files(prefix)
    layer = "Shape/" + ("A123_0015A0/" if "per-map" in run else "") + "foglio"
    assert mixed[layer + ".shp"] == shape_files(whole)[layer + ".shp"]
    assert mixed[layer + ".shx"] != shape_files(whole)[layer + ".shx"]

    for path in sheets:
        path.unlink()
    done = run_program(starter, prefix, [] if starter == "quarvex" else None)
    assert done.returncode == 0 and (starter == "quarvex" or done.stderr == b""), done.stderr
    after = shape_files(prefix)
    assert after == {path: digest for path, digest in shape_files(whole).items() if path in after}
    assert any(path.startswith(layer) for path in after)
    for path in (to_convert(prefix) / "Shape").rglob("*.shp"):
        reader = shapefile.Reader(str(path))
        assert len(reader.shapes()) == reader.numRecords == len(reader.records()), path


# A name as long as the file system allows, less the extension: the hidden
# name beside it is shortened, and the sheet converts as any other.
def test_a_sheet_of_a_240_character_name_converts(tmp_path):
    prefix = make_prefix(tmp_path / "prefix")
    sample = (SOURCE / "data" / "samples" / "A123_002100.cxf").read_bytes()
    stem = "A" * 240
    for name in (stem, "B"):
        (product_dir(prefix) / "FromConvert" / f"{name}.cxf").write_bytes(sample)
    assert finished_run("quarvex", prefix, RUNS["DXF"][1])[1] == DONE
    assert (to_convert(prefix) / f"{stem}.dxf").read_bytes() == (to_convert(prefix) / "B.dxf").read_bytes()
    assert finished_run("quarvex", prefix, RUNS["SHP, per-map folders"][1])[1].endswith("\n" + DONE)
    made = outputs(prefix)
    assert {path[len(f"Shape/{stem}/"):]: digest for path, digest in made.items() if path.startswith(f"Shape/{stem}/")} \
        == {path[len("Shape/B/"):]: digest for path, digest in made.items() if path.startswith("Shape/B/")}
    assert not [path for path in made if is_temporary(path)]


# A drawing whose name is a link to a file not made yet: the file is made
# where the link points, as a plain write would make it, and the link stays.
def test_a_link_to_a_drawing_not_made_yet_is_written_through(tmp_path):
    prefix = make_prefix(tmp_path / "prefix", samples=True)
    shutil.copy(product_dir(prefix) / "FromConvert" / "A123_002100.cxf", product_dir(prefix) / "FromConvert" / "B.cxf")
    elsewhere = tmp_path / "elsewhere"
    elsewhere.mkdir()
    link = to_convert(prefix) / "A123_002100.dxf"
    link.symlink_to(elsewhere / "drawing.dxf")
    assert finished_run("quarvex", prefix, RUNS["DXF"][1])[1] == DONE
    assert link.is_symlink()
    assert (elsewhere / "drawing.dxf").read_bytes() == (to_convert(prefix) / "B.dxf").read_bytes()


# Under a file-size limit shapelib has its own words for what failed (here:
# a header that could not be written cannot be read back): they are in the
# reasons the run gives, and nowhere else on standard error.
@pytest.mark.parametrize("run", ["SHP, one set", "Brisolt"])
def test_shapelibs_own_messages_are_in_the_reasons_only(tmp_path, run):
    prefix = make_prefix(tmp_path / "prefix", samples=True)
    name, steps = RUNS[run]
    done = run_program(name, prefix, steps, preexec_fn=file_size_limit(64))   # less than a header
    told = done.message_boxes() if steps else done.lines
    words = ".shp file is unreadable, or corrupt."
    assert f"foglio.shp: {words})" in told[-1], told
    assert [line for line in done.lines if words in line] == [line for line in done.lines if line.endswith(told[-1])]


WHILE_WRITTEN = [  # the run, its output made read-only while it is written (below ToConvert), what the run tells
    ("DXF", "A123_0015A0.dxf", "A123_0015A0.cxf (file DXF in sola lettura)"),
    ("SHP, one set", "Shape/foglio.dbf", "A123_0015A0.cxf (file Shape in sola lettura: {path})"),
    ("Brisolt", "Shape/foglio.dbf", "A123_0015A0.cxf (file Shape in sola lettura: {path})"),
]


# Read-only is looked at as an output is put in place: a file that loses its
# write permission while the run writes it is left as it is and named, and
# a set with such a file stays wholly the earlier one.
@pytest.mark.parametrize("run, output, told", WHILE_WRITTEN, ids=[row[0] for row in WHILE_WRITTEN])
def test_an_output_made_read_only_while_it_is_written_is_left_and_named(tmp_path, run, output, told):
    prefix = make_prefix(tmp_path / "prefix", samples=True)
    name, steps = RUNS[run]
    finished_run(name, prefix, steps)
    grow_sheet(prefix, 8)
    before = outputs(prefix)
    path = to_convert(prefix) / output
    process = start_program(name, prefix, steps)
    caught_writing(process, to_convert(prefix))
    path.chmod(0o444)
    process.send_signal(signal.SIGCONT)
    done = finished(process)
    said = "\n".join(done.message_boxes()) if steps else done.stderr.decode()
    assert told.format(path=path) in said, said
    after = outputs(prefix)
    kept = [p for p in before if p.startswith("Shape/")] if "Shape" in output else [output]
    assert {p: after[p] for p in kept} == {p: before[p] for p in kept}
    assert stat.S_IMODE(path.stat().st_mode) == 0o444
    assert not [p for p in after if is_temporary(p) or ".renames." in p]


def nobodys(path):
    """Makes the file or folder the unprivileged user's."""
    user = unprivileged_user()
    os.lchown(path, user.pw_uid, user.pw_gid)


def unprivileged_user():
    if os.geteuid() != 0:
        pytest.skip("needs the superuser, to run against files another user cannot touch")
    try:
        return pwd.getpwnam("nobody")
    except KeyError:
        pytest.skip("no unprivileged user")


def note_of(*entries):
    """A note's bytes: each entry its kind, then its names, each ended by a NUL."""
    return b"".join(kind.encode() + b"".join(name.encode() + b"\0" for name in names) for kind, *names in entries)


PLANTED = [  # what stands as the note of a folder the unprivileged user owns, what the run tells of it
    ("another user's note", "di un altro utente"),
    ("absolute names", "voce estranea al set: {temporary} -> {victim}"),
    ("'..'", "voce estranea al set: .."),
    ("a removal of another file", "voce estranea al set: readme.txt"),
    ("a folder", "non è un file"),
    ("a FIFO", "non è un file"),
]


# A note planted in a sheet's own folder, which an unprivileged user owns, as
# root runs Quarvex into it: root's file in a shared sticky folder, and the
# user's own file beside the note, stay as they are; the note is named with
# why in the run's message, and the sheet's new set goes in place whole, its
# note superseding the planted one (a folder stays).
@pytest.mark.parametrize("planted, why", PLANTED, ids=[row[0] for row in PLANTED])
def test_a_planted_note_changes_nothing_but_the_set_and_is_named(tmp_path, planted, why):
    prefix = make_prefix(tmp_path / "prefix", samples=True)
    shared = tmp_path / "shared"
    shared.mkdir()
    shared.chmod(0o1777)
    victim = shared / "victim"
    victim.write_bytes(b"root's")
    temporary = shared / ".victim.1-0.new"
    temporary.write_bytes(b"the user's")
    nobodys(temporary)
    folder = to_convert(prefix) / "Shape" / "A123_002100"
    folder.mkdir()
    nobodys(folder)
    readme = folder / "readme.txt"
    readme.write_bytes(b"the user's")
    nobodys(readme)
    note = folder / ".renames.note"
    if planted == "a folder":
        note.mkdir()
    elif planted == "a FIFO":
        os.mkfifo(note)
    else:
        note.write_bytes({"another user's note": note_of(("R", str(temporary), str(victim))),
                          "absolute names": note_of(("R", str(temporary), str(victim))),
                          "'..'": note_of(("D", "..")),
                          "a removal of another file": note_of(("D", "readme.txt"))}[planted])
    if planted in ("another user's note", "a folder", "a FIFO"):
        nobodys(note)   # the others are root's own, so that their entries are what is refused
    _, told = finished_run("quarvex", prefix, RUNS["SHP, per-map folders"][1])
    assert f"\\n{note} (nota delle rinomine non eseguita: {why.format(temporary=temporary, victim=victim)})" \
        in told, told
    assert told.count(str(note)) == 1
    assert "A123_002100.cxf (" not in told
    assert victim.read_bytes() == b"root's" and temporary.read_bytes() == b"the user's"
    assert readme.read_bytes() == b"the user's"
    assert note.is_dir() == (planted == "a folder") and note.exists() == (planted == "a folder")
    assert len([path for path in folder.iterdir() if path.suffix in (".shp", ".shx", ".dbf")]) == 27
    assert not [path for path in folder.iterdir() if is_temporary(path)]
    for path in folder.glob("*.shp"):
        reader = shapefile.Reader(str(path))
        assert len(reader.shapes()) == reader.numRecords, path


# A folder under Shape that is a link is not entered at start: a note of
# root's own in the folder it leads to is left there, and so is every file.
def test_a_note_in_a_folder_reached_through_a_link_is_not_finished(tmp_path):
    prefix = make_prefix(tmp_path / "prefix")
    outside = tmp_path / "outside"
    outside.mkdir()
    for name, data in {"foglio.shp": b"root's", ".foglio.shp.1-0.new": b"root's too", "foglio.cpg": b"kept",
                       ".renames.note": note_of(("R", ".foglio.shp.1-0.new", "foglio.shp"), ("D", "foglio.cpg"))}.items():
        (outside / name).write_bytes(data)
    before = {path.name: path.read_bytes() for path in outside.iterdir()}
    (to_convert(prefix) / "Shape" / "Linked").symlink_to(outside)
    for name, steps in (("brisolt", None), ("quarvex", [])):
        done = run_program(name, prefix, steps)
        assert done.returncode in (0, 2), done.stderr
        assert {path.name: path.read_bytes() for path in outside.iterdir()} == before


# Brisolt names on standard error a note of the Shape folder that it could
# not finish (here a folder stands at its name), and puts its set in place.
def test_brisolt_names_a_note_it_could_not_finish_and_writes_its_set(tmp_path):
    prefix = make_prefix(tmp_path / "prefix", samples=True)
    shape = to_convert(prefix) / "Shape"
    note = shape / ".renames.note"
    note.mkdir()
    done = run_program("brisolt", prefix)
    assert f" {note} (nota delle rinomine non eseguita: non è un file) !!!" in done.stderr.decode(), done.stderr
    assert sorted(path.name for path in shape.iterdir() if not path.name.startswith(".")) == \
        sorted(f"{layer}.{extension}" for layer in ("foglio", "strade", "acque", "fabbricati", "particelle",
                                                    "lineeVarie", "testi", "fiduciali", "simboli")
               for extension in ("shp", "shx", "dbf"))
