"""scripts/make-prefix lays out a product prefix, and keeps what a user changed."""

import os
import subprocess

from scrutel_fixtures import SOURCE

SCRIPT = SOURCE / "scripts" / "make-prefix"


def make_prefix(*args, bin_dir):
    env = dict(os.environ, PARCELIO_BIN_DIR=str(bin_dir))
    return subprocess.run([str(SCRIPT), *map(str, args)], env=env, capture_output=True, timeout=60)


def test_layout_and_files(tmp_path):
    assert make_prefix(tmp_path / "p", bin_dir=tmp_path / "bin").returncode == 0
    product = tmp_path / "p" / "drive_c" / "Parcelio"
    assert (product / "ToConvert" / "Shape").is_dir()
    assert list((product / "FromConvert").iterdir()) == []
    assert (product / "Param.txt").read_bytes() == b"0\r\n1\r\n"
    assert os.readlink(product / "Tarandel.exe") == str(tmp_path / "bin" / "tarandel")
    assert (product / "Standard.txt").read_bytes() == (SOURCE / "resources" / "converter" / "Standard.txt").read_bytes()
    dati = tmp_path / "p" / "drive_c" / "terrano" / "dati"
    for name in ("terrano.dat", "falsa_origine.dat"):
        assert (dati / name).read_bytes() == (SOURCE / "data" / "terrano" / name).read_bytes()


def test_samples_and_a_second_run_keep_user_files(tmp_path):
    prefix = tmp_path / "p"
    assert make_prefix(prefix, bin_dir=tmp_path).returncode == 0
    param = prefix / "drive_c" / "Parcelio" / "Param.txt"
    param.write_bytes(b"1\r\n0\r\n")
    assert make_prefix(prefix, "--samples", bin_dir=tmp_path).returncode == 0
    assert param.read_bytes() == b"1\r\n0\r\n"
    copied = sorted(p.name for p in (prefix / "drive_c" / "Parcelio" / "FromConvert").iterdir())
    shipped = sorted(p.name for p in (SOURCE / "data" / "samples").iterdir() if p.suffix in (".cxf", ".SUP"))
    assert copied == shipped


def test_samples_write_a_registry_for_the_installers_but_keep_one_that_is_there(tmp_path):
    prefix = tmp_path / "p"
    assert make_prefix(prefix, "--samples", bin_dir=tmp_path).returncode == 0
    registry = (prefix / "system.reg").read_text()
    assert registry.startswith("WINE REGISTRY Version 2\n") and "#arch=win64" in registry
    for version in ("2009", "2010"):
        assert f'"AcadLocation"="C:\\\\Program Files\\\\AutoCAD {version}"' in registry
        assert (prefix / "drive_c" / "Program Files" / f"AutoCAD {version}" / "support").is_dir()
    assert '"parceliopath"="C:\\\\Parcelio"' in registry
    (prefix / "system.reg").write_text("a user's registry")
    assert make_prefix(prefix, "--samples", bin_dir=tmp_path).returncode == 0
    assert (prefix / "system.reg").read_text() == "a user's registry"


def test_usage_errors(tmp_path):
    for args in ([], ["a", "b"], [tmp_path, "--sample"]):
        result = make_prefix(*args, bin_dir=tmp_path)
        assert result.returncode == 2
        assert b"usage:" in result.stderr
