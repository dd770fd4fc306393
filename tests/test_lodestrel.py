"""Lodestrel, the 32-bit installer, run as a user would on a prefix's registry."""

import pytest

from installer_fixtures import (ALREADY_THERE, AUTOCAD_32, AUTOCAD_64, NO_PRODUCT, acad_prefix, files_under,
                                product, startup_file, write_registry)
from parcelio_run import SCRIPT_FAILURE, make_prefix, png_size, run_program

APPEND_FORM = (b"\r\n\r\n;CX **PROCEDURA DI CARICAMENTO AUTOMATICO DEL MENU DI PARCELIO 2000**\r\n"
               b'(setq cxfpath "c:\\\\Parcelio\\\\")\r\n'
               b'(load (strcat cxfpath "Avviello.vlx"))\r\n')
CREATE_FORM = APPEND_FORM.replace(b"PARCELIO 2000", b"Parcelio 2000")

OLD = product(AUTOCAD_32, "R16.2", "ACAD-4001:410", "AutoCAD 2006", "C:\\Program Files\\AutoCAD 2006")
NEW = product(AUTOCAD_32, "R17.2", "ACAD-7001:410", "AutoCAD 2009", "C:\\Program Files\\AutoCAD 2009")
SIXTY_FOUR = product(AUTOCAD_64, "R18.0", "ACAD-8001:410", "AutoCAD 2010 64", "C:\\Program Files\\AutoCAD 2010")


@pytest.fixture
def prefix(tmp_path):
    return acad_prefix(tmp_path / "prefix", [OLD, NEW, SIXTY_FOUR])


def location(key):
    return key[1]["AcadLocation"]


def test_lists_the_32_bit_view_in_release_order_and_installs_into_the_chosen_row(prefix):
    run = run_program("lodestrel", prefix, ["dump 1000", "select 1000 1", "click 1", "dump 1000"])
    assert run.returncode == 0, run.stderr
    assert run.dumped(1000) == ["AutoCAD 2006", "AutoCAD 2009"]   # the dialog has closed before the second dump
    assert run.message_boxes() == []
    assert startup_file(prefix, location(NEW)).read_bytes() == CREATE_FORM
    assert not startup_file(prefix, location(OLD)).exists()


@pytest.mark.parametrize("before, after", [
    (b"", APPEND_FORM),
    (b"(princ)\r\n", b"(princ)\r\n" + APPEND_FORM),
    (b"(princ)", b"(princ)" + APPEND_FORM),                 # the block's first line end ends the last line
    (b"x" * 98 + b";CX\r\n", b"x" * 98 + b";CX\r\n" + APPEND_FORM),
], ids=["empty", "unrelated", "last line without its end", "marker inside a piece"])
def test_appends_to_an_existing_file_of_the_first_row(prefix, before, after):
    startup_file(prefix, location(OLD)).write_bytes(before)
    run = run_program("lodestrel", prefix, ["click 1"])
    assert run.returncode == 0, run.stderr
    assert run.message_boxes() == []
    assert startup_file(prefix, location(OLD)).read_bytes() == after


@pytest.mark.parametrize("content", [
    b"(princ)\r\n;cx mine, not the block\r\n",
    b"x" * 99 + b";CX\r\n",                                  # characters 100 to 102 start the second piece
    CREATE_FORM,                                              # a second run
], ids=["marker in lower case", "marker past 99 characters", "second run"])
def test_a_marker_anywhere_stops_the_install_with_the_message(prefix, content):
    startup_file(prefix, location(OLD)).write_bytes(content)
    run = run_program("lodestrel", prefix, ["click 1", "answer OK"])
    assert run.returncode == 0, run.stderr
    assert run.message_boxes() == [ALREADY_THERE]
    assert startup_file(prefix, location(OLD)).read_bytes() == content


@pytest.mark.parametrize("keys", [
    [],
    [SIXTY_FOUR],
    [(OLD[0], {"ProductName": "AutoCAD 2006"}), (NEW[0], {"AcadLocation": location(NEW)})],
], ids=["no AutoCAD key", "only in the 64-bit view", "products lacking a value"])
def test_without_a_product_avanti_only_closes(tmp_path, keys):
    prefix = make_prefix(tmp_path / "prefix")
    write_registry(prefix, keys)
    before = files_under(prefix)
    run = run_program("lodestrel", prefix, ["dump 1000", "click 1", "dump 1000"])
    assert run.returncode == 0, run.stderr
    assert run.dumped(1000) == [NO_PRODUCT]
    assert run.message_boxes() == []
    assert files_under(prefix) == before


def test_a_32_bit_prefix_reads_keys_as_named(tmp_path):
    prefix = make_prefix(tmp_path / "prefix")
    write_registry(prefix, [SIXTY_FOUR], arch="win32")
    run = run_program("lodestrel", prefix, ["dump 1000"])
    assert run.dumped(1000) == ["AutoCAD 2010 64"]


def test_escape_writes_nothing(prefix):
    before = files_under(prefix)
    run = run_program("lodestrel", prefix, ["close"])
    assert run.returncode == 0
    assert files_under(prefix) == before


def test_a_missing_support_folder_is_named_and_nothing_is_written(tmp_path):
    prefix = acad_prefix(tmp_path / "prefix", [OLD], support=False)
    before = files_under(prefix)
    run = run_program("lodestrel", prefix, ["click 1", "answer OK"])
    assert run.returncode == 0, run.stderr
    assert run.message_boxes() == ["\\nImpossibile creare il file\\nC:\\Program Files\\AutoCAD 2006\\support\\acaddoc.lsp !!!"]
    assert files_under(prefix) == before


def test_a_start_up_file_that_cannot_be_read_is_not_replaced(prefix):
    startup_file(prefix, location(OLD)).mkdir()
    run = run_program("lodestrel", prefix, ["click 1", "answer OK"])
    [message] = run.message_boxes()
    assert message.startswith("\\nImpossibile leggere il file\\nC:\\Program Files\\AutoCAD 2006\\support\\acaddoc.lsp")
    assert startup_file(prefix, location(OLD)).is_dir()


def test_dialogs_and_about_box(prefix, tmp_path):
    main, about = tmp_path / "lodestrel.png", tmp_path / "lodestrel-about.png"
    run = run_program("lodestrel", prefix, [f"shot {main}", "syscmd 16", "dump 1100", f"shot {about}", "click 1",
                                            "dump 1100"])
    # The about box's OK closes it; the main dialog has no control 1100.
    assert run.returncode == SCRIPT_FAILURE
    assert run.dumped(1100) == ["Installazione Parcelio 2000"]
    assert png_size(main)[1] > png_size(main)[0] > 0
    assert png_size(about)[0] > 3 * png_size(about)[1]
