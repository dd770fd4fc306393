"""Vedrano, the map-information viewer, driven as a user would."""

import pytest

from parcelio_run import about_box_opens, has_font, make_prefix, png_size, run_program


@pytest.fixture
def prefix(tmp_path):
    return make_prefix(tmp_path / "prefix")


@pytest.mark.parametrize("switch", ["/Embedding", "-Embedding", "/Automation", "-Automation"])
def test_an_ole_switch_shows_no_window_and_ends_at_once(prefix, tmp_path, switch):
    picture = tmp_path / "never.png"
    # No display is needed either.
    run = run_program("vedrano", prefix, [f"shot {picture}"], args=["mappa", switch],
                      env={"QT_QPA_PLATFORM": "", "DISPLAY": "", "WAYLAND_DISPLAY": ""}, timeout=20)
    assert run.returncode == 0, run.stderr
    assert not picture.exists()
    assert run.message_boxes() == []


@pytest.mark.parametrize("argument", ["/embedding", "-AUTOMATION", "Embedding", "--Automation"])
def test_other_spellings_are_no_switch(prefix, tmp_path, argument):
    picture = tmp_path / "dialog.png"
    run = run_program("vedrano", prefix, [f"shot {picture}"], args=[argument])
    assert run.returncode == 0, run.stderr
    assert picture.exists()


@pytest.mark.parametrize("opening", ["syscmd 16", "syscmd 31"])
def test_the_about_entry_opens_the_about_box(prefix, opening):
    about_box_opens("vedrano", prefix, opening, "Vedrano Versione 2000")


@pytest.mark.parametrize("leaving", ["click 1", "close"])
def test_ok_and_escape_end_the_program(prefix, leaving):
    run = run_program("vedrano", prefix, [leaving, "syscmd 16"])
    # Nothing is left to take the second step: the program has ended.
    assert run.returncode == 0, run.stderr
    assert run.message_boxes() == []


def test_shot_is_the_dialog_in_dialog_units(prefix, tmp_path):
    picture = tmp_path / "vedrano.png"
    run = run_program("vedrano", prefix, [f"shot {picture}"])
    assert run.returncode == 0, run.stderr
    if has_font("DejaVu Sans Condensed"):
        assert png_size(picture) == ((326 * 6 + 2) // 4, (252 * 13 + 4) // 8)   # rounded as the platform does


def test_the_viewer_opens_its_stored_drawing_and_shows_its_notice(prefix):
    # No deliverable installs the drawing: the control tells so, and nothing else is reported.
    run = run_program("vedrano", prefix, ["dump 1000"])
    assert run.returncode == 0, run.stderr
    stored, notice = run.dumped(1000)
    assert stored == "C:\\Documenti\\Vedrano\\b522_000600-Model.dwf"
    assert stored in notice
    assert run.message_boxes() == []
