"""Tarandel, the parameters editor, driven as a user would; and started by Quarvex's "Parametri"."""

import os
import resource
import shutil
import signal
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import pytest

from parcelio_run import about_box_opens, has_font, make_prefix, png_size, product_dir, program, run_program

SOLO_TESTO = b"1\r\n0\r\n"
ATTRIBUTI = b"0\r\n1\r\n"
SAVED = "\\nSalvataggio Parametri effettuato !!!"
NOT_OPENED = "\\nSpiacente file pointer non aperto !!!"
SC_CLOSE = 0xF060


@pytest.fixture
def prefix(tmp_path):
    return make_prefix(tmp_path / "prefix")


def params(prefix):
    return product_dir(prefix) / "Param.txt"


def product_files(prefix):
    return sorted(p.name for p in product_dir(prefix).iterdir())


@pytest.mark.parametrize("argv0", [None, "PARAMETRI"])
@pytest.mark.parametrize("clicks, saved", [
    ([], ATTRIBUTI),                                  # opens on "Attributi" whatever the file holds
    (["click 1000"], SOLO_TESTO),
    (["click 1000", "click 1000"], SOLO_TESTO),       # the checked choice again changes nothing
    (["click 1000", "click 1001"], ATTRIBUTI),
])
def test_salva_writes_the_six_bytes_of_the_mode(prefix, argv0, clicks, saved):
    params(prefix).write_bytes(SOLO_TESTO)
    before = product_files(prefix)

    run = run_program("tarandel", prefix, [*clicks, "click 1", "answer OK"], argv0=argv0)

    assert run.returncode == 0, run.stderr
    assert run.message_boxes() == [SAVED]
    assert run.lines.count(f"MessageBox(Tarandel): {SAVED}") == 1
    assert params(prefix).read_bytes() == saved
    assert product_files(prefix) == before


def test_the_dialog_stays_open_to_save_again(prefix):
    run = run_program("tarandel", prefix, ["click 1", "answer OK", "click 1000", "click 1", "answer OK"])
    assert run.returncode == 0, run.stderr
    assert run.message_boxes() == [SAVED, SAVED]
    assert params(prefix).read_bytes() == SOLO_TESTO


@pytest.mark.parametrize("leaving", ["click 2", "close", f"syscmd {SC_CLOSE}"])
def test_leaving_after_a_change_writes_nothing(prefix, leaving):
    params(prefix).write_bytes(b"1\r\n1\r\nkept as it was")
    run = run_program("tarandel", prefix, ["click 1000", leaving, "dump 1000"])
    # The dialog has closed: nothing is left to dump into, and the program has ended.
    assert run.returncode == 0, run.stderr
    assert run.dumped(1000) == []
    assert run.message_boxes() == []
    assert params(prefix).read_bytes() == b"1\r\n1\r\nkept as it was"


def test_a_missing_product_folder_is_told_and_nothing_is_written(prefix):
    product = product_dir(prefix)
    shutil.rmtree(product)

    run = run_program("tarandel", prefix, ["click 1", "answer OK", "dump 1000"])

    assert run.returncode == 0, run.stderr
    assert run.message_boxes() == [NOT_OPENED]
    assert run.dumped(1000) == ["Solo Testo"]   # the dialog stayed open
    assert not product.exists()


def limit_file_size():
    # Writes beyond a few bytes fail, as on a full disk.
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (3, resource.RLIM_INFINITY))


def test_a_failed_write_is_not_reported_as_saved_and_leaves_the_file_whole(prefix):
    params(prefix).write_bytes(SOLO_TESTO)
    before = product_files(prefix)

    run = run_program("tarandel", prefix, ["click 1", "answer OK"], preexec_fn=limit_file_size)

    assert run.returncode == 0, run.stderr
    [message] = run.message_boxes()
    assert message != SAVED
    assert "Param.txt" in message
    assert params(prefix).read_bytes() == SOLO_TESTO
    assert product_files(prefix) == before


@pytest.mark.parametrize("opening", ["syscmd 16", "syscmd 19"])
def test_the_about_entry_opens_the_about_box(prefix, opening):
    about_box_opens("tarandel", prefix, opening, "Tarandel Versione 1.0")


def test_shot_is_the_dialog_in_dialog_units(prefix, tmp_path):
    picture = tmp_path / "tarandel.png"
    run = run_program("tarandel", prefix, [f"shot {picture}", "dump 1002", "dump 1005"])
    assert run.returncode == 0, run.stderr
    assert run.dumped(1002) == ["Numero Foglio"] and run.dumped(1005) == ["Tipologia"]
    if has_font("DejaVu Sans Condensed"):
        assert png_size(picture) == ((217 * 6 + 2) // 4, (143 * 13 + 4) // 8)   # rounded as the platform does


def editors_in(prefix):
    """The pids of the editors running in this prefix."""
    editor = program("tarandel").resolve()
    mine = f"WINEPREFIX={prefix}".encode()
    found = []
    for entry in Path("/proc").iterdir():
        try:
            if entry.name.isdigit() and Path(os.readlink(entry / "exe")) == editor \
                    and mine in (entry / "environ").read_bytes().split(b"\0"):
                found.append(int(entry.name))
        except OSError:
            pass
    return found


def test_quarvex_parametri_starts_the_editor_from_the_product_folder_as_parametri(prefix):
    assert (product_dir(prefix) / "Tarandel.exe").resolve() == program("tarandel").resolve()
    # The editor keeps Quarvex's output open until it ends: Quarvex's run is
    # collected once the editor has been seen and stopped.
    with ThreadPoolExecutor(1) as pool:
        quarvex = pool.submit(run_program, "quarvex", prefix, ["click 1013"])
        deadline = time.monotonic() + 20
        editors = []
        while not editors and time.monotonic() < deadline:
            time.sleep(0.1)
            editors = editors_in(prefix)
        try:
            assert len(editors) == 1
            [pid] = editors
            assert Path(f"/proc/{pid}/cmdline").read_bytes() == b"PARAMETRI\0"
            time.sleep(0.5)   # its dialog is open: it waits for the user
            state = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[0]
            assert state != "Z"
        finally:
            for pid in editors:
                os.kill(pid, signal.SIGTERM)
        run = quarvex.result()
    assert run.returncode == 0, run.stderr
    assert params(prefix).read_bytes() == ATTRIBUTI   # as make-prefix left it
