"""Quarvex's main dialog, about box, help and editor link, driven as a user would."""

import shutil
import subprocess
import time

import pytest

from parcelio_run import (SCRIPT_FAILURE, SOURCE, has_font, make_prefix, png_size, product_dir,
                          run_program)

ABOUT_LINE = "Convertitore per Files CXF versione 2.0"


@pytest.fixture
def prefix(tmp_path):
    return make_prefix(tmp_path / "prefix", samples=True)


def test_lists_the_input_sheets_sorted_without_regard_to_case_and_ends_by_itself(prefix):
    inputs = product_dir(prefix) / "FromConvert"
    (inputs / "zz_upper.CXF").write_bytes(b"")
    (inputs / "a_folder.cxf").mkdir()
    (inputs / "readme.txt").write_bytes(b"")
    samples = [p.name for p in (SOURCE / "data" / "samples").glob("*.cxf")]
    assert samples

    run = run_program("quarvex", prefix, ["dump 1004"])

    assert run.returncode == 0, run.stderr
    assert run.dumped(1004) == sorted(samples + ["zz_upper.CXF"], key=str.lower)


def test_an_empty_input_folder_gives_an_empty_list(tmp_path):
    prefix = make_prefix(tmp_path / "prefix")
    run = run_program("quarvex", prefix, ["dump 1004"])
    assert run.returncode == 0
    assert run.dumped(1004) == []


def test_shot_is_the_dialog_in_dialog_units(prefix, tmp_path):
    picture = tmp_path / "main dialog.png"
    run = run_program("quarvex", prefix, [f"shot {picture}"])
    assert run.returncode == 0, run.stderr
    width, height = png_size(picture)
    if has_font("DejaVu Sans Condensed"):
        # The stand-in font measures as the platform's: 6 by 13 per character.
        assert (width, height) == (246 * 6 // 4, 205 * 13 // 8)
    else:
        assert any(width == (246 * cx + 2) // 4 and any(height == (205 * cy + 4) // 8 for cy in range(8, 24))
                   for cx in range(3, 12))


@pytest.mark.parametrize("opening", ["syscmd 16", "syscmd 19", "click 1022"])
def test_the_about_entry_and_info_open_the_about_box(prefix, opening):
    run = run_program("quarvex", prefix, [opening, "dump 1100", "click 1", "dump 1003"])
    # The about box's OK closes it, and the main dialog is the active one again. The program
    # ends as it would, so that the sanitized build's leak check covers the box.
    assert run.returncode == 0, run.stderr
    assert run.dumped(1100) == [ABOUT_LINE]
    assert run.dumped(1003) == ["SHP"]


def test_help_shows_the_stored_document(prefix):
    run = run_program("quarvex", prefix, ["click 1023", "dump 1038", "click 1"])
    assert run.returncode == 0, run.stderr
    # The whole document on one dump line, its line ends written as \n.
    [document] = run.dumped(1038)
    assert "Help in linea di Parcelio" in document
    for entry in ["1.SCHEDA PARAMETRI", "2.START", "3.SCRIPT PER DWG", "4.SCRIPT PER XREF", "5.INFO", "6.HELP",
                  "Scheda parametri :", "Conversione CXF > DXF (START):", "Script per DWG:", "Script per XREF:"]:
        assert entry in document
    assert document.count("Torna all'inizio <>") == 4


RECORDER = r"""
#include <stdio.h>
#include <stdlib.h>
int main(int argc, char** argv)
{
    FILE* record = fopen(getenv("PARCELIO_TEST_RECORD"), "a");
    fprintf(record, "%s%d", getenv("PARCELIO_UI_SCRIPT") ? "hook " : "", argc);
    for (int i = 0; i < argc; ++i)
        fprintf(record, " [%s]", argv[i]);
    fputc('\n', record);
    return fclose(record);
}
"""


@pytest.mark.skipif(not shutil.which("cc"), reason="needs a C compiler for the recording editor")
def test_parametri_starts_the_editor_with_parametri_as_its_whole_command_line(prefix, tmp_path):
    # The editor does not take Quarvex's steps as its own.
    source = tmp_path / "recorder.c"
    source.write_text(RECORDER)
    recorder = tmp_path / "recorder"
    subprocess.run(["cc", "-o", str(recorder), str(source)], check=True)
    link = product_dir(prefix) / "Tarandel.exe"
    link.unlink()
    link.symlink_to(recorder)
    record = tmp_path / "record"

    run = run_program("quarvex", prefix, ["click 1013", "click 1013"], env={"PARCELIO_TEST_RECORD": str(record)})

    assert run.returncode == 0, run.stderr
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline and (not record.exists() or record.read_text().count("\n") < 2):
        time.sleep(0.05)
    assert record.read_text() == "1 [PARAMETRI]\n" * 2


def test_a_missing_editor_goes_unreported(prefix):
    (product_dir(prefix) / "Tarandel.exe").unlink()
    run = run_program("quarvex", prefix, ["click 1013", "dump 1004"])
    assert run.returncode == 0
    assert run.message_boxes() == []


def test_escape_closes_the_dialog(prefix):
    run = run_program("quarvex", prefix, ["close", "dump 1004"])
    # Nothing is left to dump into once the dialog has closed: the program has ended.
    assert run.returncode == 0
    assert run.dumped(1004) == []


def test_a_malformed_step_ends_the_program_with_code_3(prefix):
    run = run_program("quarvex", prefix, ["dump 1004", "press 1002"])
    assert run.returncode == SCRIPT_FAILURE
    assert "PARCELIO_UI_SCRIPT line 2: unknown step 'press'" in run.stderr.decode()
    assert run.dumped(1004) == []   # refused before anything ran
