"""Brisolt, the console converter: the waiting sample sheets into one
Gauss-Boaga shapefile set with the extended schema, read back by GDAL and
pyshp; exit codes and what it prints."""

import os
import re
import subprocess

import pytest
import shapefile

from parcelio_run import make_prefix, product_dir, run_program
from test_shp_cadastral import expected_features, sheet_values

MFC_FAILURE = b"Errore irreversibile: inizializzazione di MFC non riuscita\n"
TEXT, MEASURE, COORDINATE = ("C", 50, 0), ("N", 50, 2), ("N", 50, 4)
BASE = ["COMUNE", "FOGLIO", None, "ALLEGATO", "SVILUPPO", "TIPO"]


def schema(label, *rest):
    return [(name or label, TEXT) for name in BASE] + list(rest)


AREA = schema("NUMERO", ("ALTEZZA", MEASURE), ("ROTAZIONE", MEASURE), ("FOG_PART", TEXT))
LAYERS = {  # name: (GDAL geometry, pyshp shape type, fields, TIPO)
    "foglio": ("Polygon", 5, AREA, "FOGLIO"),
    "strade": ("Polygon", 5, AREA, "STRADE"),
    "acque": ("Polygon", 5, AREA, "ACQUE"),
    "fabbricati": ("Polygon", 5, AREA, "FABBRICATI"),
    "particelle": ("Polygon", 5, AREA, "PARTICELLE"),
    "lineeVarie": ("Line String", 3, schema("TIPOLIN", ("LAYER", TEXT), ("CODICELIN", TEXT), ("FOG_PART", TEXT)),
                   "LINEE VARIE"),
    "testi": ("Point", 1, schema("TESTO", ("ALTEZZA", MEASURE), ("ROTAZIONE", MEASURE), ("EST", COORDINATE),
                                 ("NORD", COORDINATE)), "TESTI"),
    "fiduciali": ("Point", 1, schema("CODICEPF", ("ALTEZZA", MEASURE), ("ROTAZIONE", MEASURE), ("FOG_PART", TEXT),
                                     ("EST", COORDINATE), ("NORD", COORDINATE)), "TESTI"),
    "simboli": ("Point", 1, schema("CODICE", ("ALTEZZA", MEASURE), ("ROTAZIONE", MEASURE), ("EST", COORDINATE),
                                   ("NORD", COORDINATE)), "SIMBOLI"),
}
GDAL_TYPES = {TEXT: "String (50.0)", MEASURE: "Real (50.2)", COORDINATE: "Real (50.4)"}


def as_read_by_brisolt(sheet, folder):
    """The sheet with the keyword lines of the records Brisolt passes over
    removed: their value lines are then scanned one by one, as it scans them."""
    lines = sheet.read_bytes().split(b"\r\n")
    kept = [line for line in lines if line.strip() not in (b"TESTO\\", b"SIMBOLO\\", b"LINEA\\")]
    assert len(kept) < len(lines), "the samples hold backslash records"
    copy = folder / sheet.name
    copy.write_bytes(b"\r\n".join(kept))
    return copy


def expected_rows(maps, tmp_path):
    """Per layer, the rows' (COMUNE, FOGLIO, label, ALLEGATO, SVILUPPO) and
    sheet-number key, in file order."""
    rows = {name: [] for name in LAYERS}
    for sheet in maps:
        key = sheet.read_bytes().splitlines()[1].decode()[5:9].lstrip("0")
        for layer, label, _, _ in expected_features(as_read_by_brisolt(sheet, tmp_path)):
            values = sheet_values(sheet)
            rows[layer].append((values[:2] + [label] + values[2:], key))
    return rows


def check_layer(folder, name, expected):
    geometry, shape_type, fields, tipo = LAYERS[name]
    info = subprocess.run(["ogrinfo", "-so", "-ro", str(folder / f"{name}.shp"), name],
                          capture_output=True, text=True, check=True).stdout
    assert f"Geometry: {geometry}" in info
    assert f"Feature Count: {len(expected)}" in info
    assert [line for line in info.splitlines() if re.match(r"^\w+: (String|Real|Integer)", line)] == [
        f"{field}: {GDAL_TYPES[kind]}" for field, kind in fields]

    reader = shapefile.Reader(str(folder / name))
    assert reader.shapeType == shape_type
    assert [tuple(f) for f in reader.fields[1:]] == [(field, *kind) for field, kind in fields]
    names = [field for field, _ in fields]
    assert len(reader) == len(expected)
    for shape_record, (values, key) in zip(reader.iterShapeRecords(), expected):
        row = dict(zip(names, shape_record.record))
        assert [row[n] for n in names[:6]] == [v if v is not None else row[names[2]] for v in values] + [tipo]
        if "FOG_PART" in row:
            kept = name not in ("foglio", "lineeVarie")
            assert row["FOG_PART"] == (f"{key}-{row[names[2]]}" if kept else "")
        if "EST" in row:
            (x, y), = shape_record.shape.points
            assert (row["EST"], row["NORD"]) == (round(x, 4), round(y, 4))
        for x, _ in shape_record.shape.points:
            assert 1_000_000 < x < 2_000_000   # the west zone, around its false easting
    return len(expected)


@pytest.fixture
def prefix(tmp_path):
    return make_prefix(tmp_path / "prefix", samples=True)


def brisolt(prefix, args=()):
    return run_program("brisolt", prefix, args=args)


def test_the_samples_become_one_set_that_gdal_and_pyshp_read_and_the_next_run_replaces(prefix, tmp_path):
    folder = product_dir(prefix) / "FromConvert"
    # The rows follow the order of the folder search: by upper-case name, as the platform lists a folder.
    maps = [folder / name for name in sorted(os.listdir(folder), key=lambda n: n.upper().encode())
            if name.lower().endswith(".cxf")]
    shape = product_dir(prefix) / "ToConvert" / "Shape"
    for args in ((), ("--help", "x")):   # arguments are not read
        run = brisolt(prefix, args)
        assert (run.returncode, run.stdout, run.stderr) == (0, b"", b"")
    assert sorted(p.name for p in shape.iterdir()) == sorted(f"{n}.{e}" for n in LAYERS for e in ("shp", "shx", "dbf"))

    expected = expected_rows(maps, tmp_path)
    counts = {name: check_layer(shape, name, expected[name]) for name in LAYERS}
    assert all(counts[n] > 0 for n in ("foglio", "particelle", "fabbricati", "testi", "fiduciali", "lineeVarie"))

    kept = maps[0]
    for other in maps[1:]:
        other.unlink()
    assert brisolt(prefix).returncode == 0
    only = expected_rows([kept], tmp_path)
    for name in LAYERS:
        check_layer(shape, name, only[name])


def test_an_empty_folder_changes_nothing_yet_terrano_is_read(tmp_path):
    prefix = make_prefix(tmp_path / "prefix")
    shape = product_dir(prefix) / "ToConvert" / "Shape"
    (shape / "particelle.dbf").write_bytes(b"earlier")
    run = brisolt(prefix)
    assert (run.returncode, run.stdout, run.stderr) == (0, b"", b"")
    assert [p.name for p in shape.iterdir()] == ["particelle.dbf"]
    assert (shape / "particelle.dbf").read_bytes() == b"earlier"

    (prefix / "drive_c" / "terrano" / "dati" / "terrano.dat").unlink()
    run = brisolt(prefix)
    assert (run.returncode, run.stdout) == (2, b"")
    assert run.lines == ["Impossibile aprire il file c:\\terrano\\dati\\terrano.dat !!!"]
    assert [p.name for p in shape.iterdir()] == ["particelle.dbf"]


def test_a_missing_output_folder_is_told_on_standard_error_with_a_failure_code(prefix):
    (product_dir(prefix) / "ToConvert" / "Shape").rmdir()
    run = brisolt(prefix)
    assert (run.returncode, run.stdout) == (2, b"")
    told = run.lines[-1]
    assert told.startswith("Esportazione files non riuscita per: ") and told.endswith(" !!!")
    assert told.count("(file Shape non creabile: ") == 3


def test_without_drive_c_the_application_support_cannot_start(tmp_path):
    run = brisolt(tmp_path)
    assert (run.returncode, run.stdout) == (1, MFC_FAILURE)
    assert run.lines == [f"Unità C: non trovata: {tmp_path}/drive_c"]
