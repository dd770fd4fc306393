"""Chiavor, the 64-bit installer, run as a user would on a prefix's registry."""

import os
import time

import pytest

from installer_fixtures import (ALREADY_THERE, AUTOCAD_32, AUTOCAD_64, INSTALLATION_KEY, NO_PRODUCT, WineData,
                                acad_prefix, files_under, on_c, product, startup_file)
from parcelio_run import SCRIPT_FAILURE, make_prefix, png_size, product_dir, run_program

MAKER_PAGE = "https://www.brenvold.it"
SETQ = b'(setq cxfpath "C:/Parcelio/" )'
HEADER = b";CX **PROCEDURA DI CARICAMENTO AUTOMATICO DEL MENU DI Parcelio**"
APPEND_FORM = b"\r\n\r\n" + HEADER + b"\r\n" + SETQ + b'\r\n(load (strcat cxfpath "Avviello.vlx"))\r\n'
CREATE_FORM = APPEND_FORM.replace(b"Avviello.vlx", b"avviello.vlx")

FIRST = product(AUTOCAD_64, "R18.0", "ACAD-8001:410", "AutoCAD 2010", "C:\\Program Files\\AutoCAD 2010")
SECOND = product(AUTOCAD_64, "R18.1", "ACAD-9001:410", "AutoCAD 2011", "C:\\Program Files\\AutoCAD 2011")
THIRTY_TWO = product(AUTOCAD_32, "R17.2", "ACAD-7001:410", "AutoCAD 2009", "C:\\Program Files\\AutoCAD 2009")


def installation(folder):
    return (INSTALLATION_KEY, {"parceliopath": folder})


def location(key):
    return key[1]["AcadLocation"]


@pytest.fixture
def prefix(tmp_path):
    return acad_prefix(tmp_path / "prefix", [FIRST, SECOND, THIRTY_TWO], [installation("C:\\Parcelio")])


def path_file(prefix):
    return product_dir(prefix) / "parceliopath.ini"


def test_the_sample_prefix_lists_its_64_bit_product_under_the_label(tmp_path):
    prefix = make_prefix(tmp_path / "prefix", samples=True)
    run = run_program("chiavor", prefix, ["dump 1006", "dump 1000", "click 1007"])
    assert run.returncode == 0, run.stderr
    assert run.dumped(1006) == ["HKEY_LOCAL_MACHINE Software Subkeys:"]
    assert run.dumped(1000) == ["AutoCAD 2010 - Italiano"]
    assert startup_file(prefix, "C:\\Program Files\\AutoCAD 2010").read_bytes() == CREATE_FORM


def test_each_ok_installs_into_the_selected_row_and_the_dialog_stays(prefix):
    startup_file(prefix, location(FIRST)).write_bytes(b"")
    run = run_program("chiavor", prefix, ["dump 1000", "click 1007", "select 1000 1", "click 1007",
                                          "click 1007", "answer OK", "dump 1000"])
    assert run.returncode == 0, run.stderr
    assert run.dumped(1000) == ["AutoCAD 2010", "AutoCAD 2011"] * 2
    assert run.message_boxes() == [ALREADY_THERE]   # the second press on the same product
    assert startup_file(prefix, location(FIRST)).read_bytes() == APPEND_FORM
    assert startup_file(prefix, location(SECOND)).read_bytes() == CREATE_FORM
    assert path_file(prefix).read_bytes() == b"C:/Parcelio/"
    setq = CREATE_FORM.split(b"\r\n")[3]
    assert setq == SETQ and len(setq) == 30


def test_the_path_file_is_rewritten_even_when_the_block_is_there(prefix):
    startup_file(prefix, location(FIRST)).write_bytes(CREATE_FORM)
    path_file(prefix).write_bytes(b"stale\r\n")
    run = run_program("chiavor", prefix, ["click 1007", "answer OK"])
    assert run.message_boxes() == [ALREADY_THERE]
    assert path_file(prefix).read_bytes() == b"C:/Parcelio/"
    assert startup_file(prefix, location(FIRST)).read_bytes() == CREATE_FORM


def test_a_folder_ending_in_a_backslash_is_used_as_it_is(tmp_path):
    prefix = acad_prefix(tmp_path / "prefix", [FIRST], [installation("C:\\Parcelio\\")])
    run = run_program("chiavor", prefix, ["click 1007"])
    assert run.message_boxes() == []
    assert path_file(prefix).read_bytes() == b"C:/Parcelio//"   # C:\Parcelio\\parceliopath.ini
    assert b'(setq cxfpath "C:/Parcelio//" )\r\n' in startup_file(prefix, location(FIRST)).read_bytes()


@pytest.mark.parametrize("extra, message", [
    ([], "\\nCartella di Parcelio non trovata nel registro (HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Brenvold"
         "\\Parcelio, valore parceliopath) !!!"),
    ([(INSTALLATION_KEY, {"other": "C:\\Parcelio"})], None),
    ([installation("")], None),
    ([installation('C:\\Par"celio')], "\\nLa cartella di Parcelio nel registro contiene virgolette o caratteri di "
                                      'controllo:\\nC:\\Par"celio\\nNessun file è stato scritto !!!'),
    ([installation("C:\\Parcelio\n(command)")], None),
    ([installation("C:\\" + "P" * 108)], None),   # its path file would take 128 characters
    ([installation("Parcelio")], "\\nIl valore parceliopath del registro non è una cartella su un'unità "
                                 "(C:\\...):\\nParcelio\\nNessun file è stato scritto !!!"),
    ([installation("C:\\Łódź")], "\\nLa cartella di Parcelio nel registro contiene caratteri che AutoCAD non può "
                                 "leggere (codifica Windows-1252):\\nC:\\Łódź\\nNessun file è stato scritto !!!"),
], ids=["no key", "no value", "empty value", "double quote", "line end", "too long", "no drive",
        "beyond the code page"])
def test_a_product_folder_that_is_missing_or_unfit_writes_nothing(tmp_path, extra, message):
    prefix = acad_prefix(tmp_path / "prefix", [FIRST], extra)
    for folder in ("Parcelio", 'Par"celio', "P" * 108, "Łódź"):
        on_c(prefix, "C:\\" + folder).mkdir(exist_ok=True)
    before = files_under(prefix)
    run = run_program("chiavor", prefix, ["click 1007", "answer OK"])
    assert run.returncode == 0, run.stderr
    [shown] = run.message_boxes()
    if message:
        assert shown == message
    assert "Nessun file è stato scritto" in shown or "non trovata" in shown
    assert files_under(prefix) == before


@pytest.mark.parametrize("parceliopath, folder, lisp_folder", [
    ("C:\\Città\\Parcelio", "C:\\Città\\Parcelio", b"C:/Citt\xe0/Parcelio/"),
    ("C:\\Prezzi €", "C:\\Prezzi €", b"C:/Prezzi \x80/"),
    (WineData('"C:\\\\Parcelio\\0\\0\\0"'), "C:\\Parcelio", b"C:/Parcelio/"),   # Wine's REG_SZ holding NULs
], ids=["accented letter", "euro sign", "NULs"])
def test_both_files_hold_the_folder_in_the_windows_code_page(tmp_path, parceliopath, folder, lisp_folder):
    prefix = acad_prefix(tmp_path / "prefix", [FIRST], [installation(parceliopath)])
    on_c(prefix, folder).mkdir(parents=True, exist_ok=True)
    run = run_program("chiavor", prefix, ["click 1007"])
    assert run.message_boxes() == []
    assert (on_c(prefix, folder) / "parceliopath.ini").read_bytes() == lisp_folder
    assert startup_file(prefix, location(FIRST)).read_bytes() == CREATE_FORM.replace(b"C:/Parcelio/", lisp_folder)


def test_a_start_up_path_beyond_127_characters_writes_nothing(tmp_path):
    long_location = "C:\\" + "A" * 105   # 108 characters, 128 with \support\acaddoc.lsp
    prefix = acad_prefix(tmp_path / "prefix", [product(AUTOCAD_64, "R18.0", "P", "Lunga", long_location)],
                         [installation("C:\\Parcelio")])
    before = files_under(prefix)
    run = run_program("chiavor", prefix, ["dump 1000", "click 1007", "answer OK"])
    assert run.dumped(1000) == ["Lunga"]   # listed: the listing has no limits of its own
    assert run.message_boxes()[0].startswith("\\nPercorso troppo lungo:\\nC:\\AAA")
    assert files_under(prefix) == before


# A path file that cannot be written is named with why, and whether it is as
# it was; nothing else is written then.
@pytest.mark.parametrize("folder, read_only, told", [
    ("C:\\Altrove", False, "C:\\Altrove\\parceliopath.ini non apribile in scrittura: resta com'era"),
    ("C:\\Parcelio", True, "C:\\Parcelio\\parceliopath.ini in sola lettura: resta com'era"),
], ids=["missing folder", "read-only"])
def test_a_path_file_that_cannot_be_written_is_named(tmp_path, folder, read_only, told):
    prefix = acad_prefix(tmp_path / "prefix", [FIRST], [installation(folder)])
    if read_only:
        path_file(prefix).write_bytes(b"earlier")
        path_file(prefix).chmod(0o444)
    run = run_program("chiavor", prefix, ["click 1007", "answer OK"])
    assert run.message_boxes() == ["\\nImpossibile scrivere il file\\n" + told + " !!!"]
    assert not startup_file(prefix, location(FIRST)).exists()
    if read_only:
        assert path_file(prefix).read_bytes() == b"earlier"


def test_without_a_product_the_row_is_unselected_and_ok_does_nothing(tmp_path):
    prefix = acad_prefix(tmp_path / "prefix", [THIRTY_TWO], [installation("C:\\Parcelio")])
    before = files_under(prefix)
    run = run_program("chiavor", prefix, ["click 1007", "dump 1000", "close"])
    assert run.returncode == 0, run.stderr
    assert run.dumped(1000) == [NO_PRODUCT]
    assert run.message_boxes() == []
    assert files_under(prefix) == before


def test_an_unreadable_registry_shows_the_systems_text_and_lists_nothing(tmp_path):
    prefix = make_prefix(tmp_path / "prefix")
    (prefix / "system.reg").write_text("REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software]\n")
    run = run_program("chiavor", prefix, ["answer OK", "dump 1000", "click 1007"])
    assert run.returncode == 0, run.stderr
    assert run.message_boxes() == ["Il database del Registro di sistema è danneggiato."]
    assert run.dumped(1000) == []


def test_escape_writes_nothing(prefix):
    before = files_under(prefix)
    assert run_program("chiavor", prefix, ["close", "click 1007"]).returncode == 0
    assert files_under(prefix) == before


STAND_IN_OPENER = """#!/bin/sh
printf '%s\\n' "$@" > "$0.part"
/bin/mv "$0.part" "$0.args"
"""


def test_the_about_button_opens_the_makers_page_and_the_box_stays(prefix, tmp_path):
    opener = tmp_path / "bin" / "xdg-open"
    opener.parent.mkdir()
    opener.write_text(STAND_IN_OPENER)
    opener.chmod(0o755)
    run = run_program("chiavor", prefix, ["syscmd 16", "dump 1", "click 1", "dump 1100", "close", "dump 1006"],
                      env={"PATH": f"{opener.parent}:{os.environ['PATH']}"})
    assert run.returncode == 0, run.stderr
    assert run.dumped(1) == [MAKER_PAGE]
    assert run.dumped(1100) == ["Installazione pacchetti"]   # still open after the button
    assert run.dumped(1006) == ["HKEY_LOCAL_MACHINE Software Subkeys:"]
    assert run.message_boxes() == []
    args = opener.parent / "xdg-open.args"
    for _ in range(200):
        if args.exists():
            break
        time.sleep(0.05)
    assert args.read_text() == MAKER_PAGE + "\n"


def test_a_browser_that_cannot_start_is_told_with_the_systems_text(prefix, tmp_path):
    run = run_program("chiavor", prefix, ["syscmd 16", "click 1", "answer OK", "close"],
                      env={"PATH": str(tmp_path / "nowhere")})
    assert run.message_boxes() == ["Impossibile trovare il file specificato."]


def test_shots_of_both_dialogs(prefix, tmp_path):
    main, about = tmp_path / "chiavor.png", tmp_path / "chiavor-about.png"
    run = run_program("chiavor", prefix, [f"shot {main}", "syscmd 16", f"shot {about}", "close", "dump 1100"])
    assert run.returncode == SCRIPT_FAILURE   # the about box has closed: the main dialog has no 1100
    assert png_size(main)[1] > png_size(main)[0] * 0.8
    assert png_size(about)[0] > 2 * png_size(about)[1]
