"""Both installers on an AutoCAD product whose AcadLocation Wine 8 saved in
each of its forms. Every form but the two unterminated hex strings was saved
by Wine's own reg.exe; Wine's tools cannot make those (their import adds the
closing NUL), so they follow the form of Wine's saver."""

import pytest

from installer_fixtures import (AUTOCAD_32, AUTOCAD_64, INSTALLATION_KEY, NO_PRODUCT, WineData, escaped, files_under,
                                on_c, startup_file, wine_hex, write_registry)
from parcelio_run import make_prefix, run_program

LOCATION = "C:\\Program Files (x86)\\AutoCAD 2007"
UTF16 = LOCATION.encode("utf-16-le")
INSTALLERS = {"lodestrel": (AUTOCAD_32, ["dump 1000", "click 1"]),
              "chiavor": (AUTOCAD_64, ["dump 1000", "click 1007"])}

# (id, AcadLocation as system.reg holds it, what the installer does with it)
FORMS = [
    ("REG_SZ holding NULs", WineData(f'"{escaped(LOCATION)}\\0\\0\\0\\0\\0"'), "installs"),
    ("REG_EXPAND_SZ", WineData(f'str(2):"{escaped(LOCATION)}"'), "installs"),
    ("REG_SZ without its NUL", wine_hex("AcadLocation", 1, UTF16), "installs"),
    ("REG_EXPAND_SZ without its NUL", wine_hex("AcadLocation", 2, UTF16), "installs"),
    ("zero-length REG_SZ", WineData("hex(1):"), "refuses"),
    ("a NUL after the drive letter", WineData('"C\\0:\\\\AutoCAD"'), "refuses"),
    ("no drive", WineData('"AutoCAD 2007"'), "refuses"),
    ("REG_MULTI_SZ", WineData(f'str(7):"{escaped(LOCATION)}\\0"'), "leaves out"),
    ("REG_DWORD", WineData("dword:00000001"), "leaves out"),
    ("REG_BINARY", wine_hex("AcadLocation", 3, UTF16), "leaves out"),
    ("REG_QWORD", WineData("hex(b):01,00,00,00,00,00,00,00"), "leaves out"),
]


def product_prefix(tmp_path, installer, location):
    """A prefix whose registry holds one product at the location, in the installer's view."""
    prefix = make_prefix(tmp_path / "prefix")
    base = INSTALLERS[installer][0]
    write_registry(prefix, [(f"{base}\\R17.0\\ACAD-5001:410", {"ProductName": "AutoCAD 2007",
                                                                "AcadLocation": location}),
                            (INSTALLATION_KEY, {"parceliopath": "C:\\Parcelio"})])
    return prefix


@pytest.mark.parametrize("installer", INSTALLERS)
@pytest.mark.parametrize("location, outcome", [form[1:] for form in FORMS], ids=[form[0] for form in FORMS])
def test_a_string_value_is_read_as_text_in_every_form_and_other_types_count_as_missing(tmp_path, installer,
                                                                                        location, outcome):
    prefix = product_prefix(tmp_path, installer, location)
    on_c(prefix, LOCATION).joinpath("support").mkdir(parents=True)
    work = tmp_path / "work"   # where a path without a drive would land
    work.mkdir()
    before = files_under(prefix)

    run = run_program(installer, prefix, INSTALLERS[installer][1] + ["answer OK"] * (outcome == "refuses"), cwd=work)
    assert run.returncode == 0, run.stderr
    assert list(work.iterdir()) == []
    assert run.dumped(1000) == [NO_PRODUCT if outcome == "leaves out" else "AutoCAD 2007"]
    if outcome == "installs":
        assert run.message_boxes() == []
        assert startup_file(prefix, LOCATION).read_bytes().startswith(b"\r\n\r\n;CX **PROCEDURA")
        return
    if outcome == "refuses":
        [message] = run.message_boxes()
        assert "AcadLocation" in message and "Nessun file è stato scritto" in message
    else:
        assert run.message_boxes() == []
    assert files_under(prefix) == before


@pytest.mark.parametrize("installer", INSTALLERS)
def test_a_location_spelt_in_another_case_finds_the_start_up_file_there(tmp_path, installer):
    prefix = product_prefix(tmp_path, installer, "C:\\PROGRAM FILES (X86)\\AUTODESK\\CITTÀ")
    existing = startup_file(prefix, "C:\\Program Files (x86)\\Autodesk\\Città")
    existing.parent.mkdir(parents=True)
    existing.write_bytes(b"(princ)\r\n")
    before = files_under(prefix)
    run = run_program(installer, prefix, INSTALLERS[installer][1])
    assert run.message_boxes() == []
    assert existing.read_bytes().startswith(b"(princ)\r\n\r\n\r\n;CX **PROCEDURA")   # appended to
    assert set(files_under(prefix)) - set(before) <= {str(on_c(prefix, "C:\\Parcelio\\parceliopath.ini"))}
