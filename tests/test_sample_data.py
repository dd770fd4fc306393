"""The sample sheets and the sheet generator: sheets the validator finds clean."""

import shutil
import subprocess

import pytest

from scrutel_fixtures import RUN_END, SOURCE, log_messages, passed, run_scrutel

GENERATOR = SOURCE / "bench" / "gen_sheet.py"
SAMPLES = sorted((SOURCE / "data" / "samples").glob("*.cxf"))


def generate(path, *args):
    subprocess.run(["/usr/bin/python3", str(GENERATOR), str(path), *args], check=True, timeout=120)


def test_shipped_samples_pass_the_validator(tmp_path):
    assert len(SAMPLES) >= 2
    for sheet in SAMPLES:
        shutil.copy(sheet, tmp_path)
        shutil.copy(sheet.with_suffix(".SUP"), tmp_path)
    assert run_scrutel(tmp_path, [str(tmp_path / sheet.name) for sheet in SAMPLES]).returncode == 0
    expected = [line for sheet in SAMPLES for line in passed(sheet.stem)]
    assert log_messages(tmp_path / "Scrutel.log") == expected + [RUN_END]


@pytest.mark.parametrize("parcels, seed", [(1, 1), (2, 5), (7, 2), (60, 3), (2500, 4)])
def test_generated_sheet_has_the_parcels_asked_and_passes(tmp_path, parcels, seed):
    sheet = tmp_path / "B456_0003B0.cxf"
    generate(sheet, "--parcels", str(parcels), "--seed", str(seed))
    data = sheet.read_bytes()
    assert data.count(b"\n") == data.count(b"\r\n")
    sup = sheet.with_suffix(".SUP").read_bytes().decode().splitlines()
    assert f"N.PARTIC{parcels:12d}" in sup
    assert len([line for line in sup if line[:1].isdigit()]) == parcels
    run_scrutel(tmp_path, [str(sheet)])
    assert log_messages(tmp_path / "Scrutel.log") == passed("B456_0003B0") + [RUN_END]


def test_generator_is_deterministic_and_seeded(tmp_path):
    for name in ("a", "b", "c"):
        (tmp_path / name).mkdir()
    generate(tmp_path / "a" / "A123_0015A0.cxf", "--parcels", "30", "--seed", "8")
    generate(tmp_path / "b" / "A123_0015A0.cxf", "--parcels", "30", "--seed", "8")
    generate(tmp_path / "c" / "A123_0015A0.cxf", "--parcels", "30", "--seed", "9", "--no-sup")
    first, second, other = (tmp_path / n / "A123_0015A0.cxf" for n in ("a", "b", "c"))
    assert first.read_bytes() == second.read_bytes()
    assert (tmp_path / "a" / "A123_0015A0.SUP").read_bytes() == (tmp_path / "b" / "A123_0015A0.SUP").read_bytes()
    assert first.read_bytes() != other.read_bytes()
    assert sorted(p.name for p in (tmp_path / "c").iterdir()) == ["A123_0015A0.cxf"]
