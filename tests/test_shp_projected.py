"""The "SHP (Gauss Boaga)" and "SHP (Geog. WGS84)" buttons: the sample sheets
into the nine-layer set in grid and in geographic coordinates, read back by GDAL
and pyshp; Terrano's files read at every run."""

import re
import subprocess

import pytest
import shapefile

from parcelio_run import make_prefix, product_dir, run_program
from test_shp_cadastral import LAYERS, expected_features

QUESTION = "Creo un unico file Shape o Annulla per files singoli"
DONE = "\\nEsportazione files avvenuta !!!"
GAUSS_BOAGA, GEOGRAPHIC, PLAIN = 1005, 1006, 1003
# Where the sample sheets land with the sample Terrano files (west zone).
EXTENTS = {
    GAUSS_BOAGA: ((1.0e6, 2.0e6), (4.5e6, 5.5e6)),
    GEOGRAPHIC: ((0.0, 20.0), (35.0, 50.0)),
}


@pytest.fixture
def prefix(tmp_path):
    return make_prefix(tmp_path / "prefix", samples=True)


def shape_dir(prefix):
    return product_dir(prefix) / "ToConvert" / "Shape"


def dati(prefix):
    return prefix / "drive_c" / "terrano" / "dati"


def convert(prefix, button):
    run = run_program("quarvex", prefix, [f"click {button}", "answer OK", "answer OK"])
    assert run.returncode == 0, run.stderr
    return run.message_boxes()


def layer_extent(folder, name):
    """((min x, max x), (min y, max y)) as GDAL reports them, or None for an empty layer."""
    info = subprocess.run(["ogrinfo", "-so", "-ro", str(folder / f"{name}.shp"), name],
                          capture_output=True, text=True, check=True).stdout
    assert f"Geometry: {LAYERS[name][0]}" in info
    found = re.search(r"Extent: \(([-\d.e]+), ([-\d.e]+)\) - \(([-\d.e]+), ([-\d.e]+)\)", info)
    count = int(re.search(r"Feature Count: (\d+)", info).group(1))
    if count == 0:
        return count, None
    x0, y0, x1, y1 = (float(v) for v in found.groups())
    return count, ((x0, x1), (y0, y1))


def rows_and_shapes(folder, name):
    reader = shapefile.Reader(str(folder / name))
    return [list(r) for r in reader.records()], [s.points for s in reader.shapes()]


@pytest.mark.parametrize("button", [GAUSS_BOAGA, GEOGRAPHIC])
def test_every_layer_reads_back_in_its_system_with_the_rows_of_the_plain_run(prefix, button):
    maps = sorted((product_dir(prefix) / "FromConvert").glob("*.cxf"))
    assert convert(prefix, PLAIN) == [QUESTION, DONE]
    plain = {name: rows_and_shapes(shape_dir(prefix), name) for name in LAYERS}

    assert convert(prefix, button) == [QUESTION, DONE]
    (xmin, xmax), (ymin, ymax) = EXTENTS[button]
    for name in LAYERS:
        count, extent = layer_extent(shape_dir(prefix), name)
        assert count == sum(1 for m in maps for f in expected_features(m) if f[0] == name), name
        if extent:
            (x0, x1), (y0, y1) = extent
            assert xmin < x0 <= x1 < xmax and ymin < y0 <= y1 < ymax, (name, extent)
        rows, shapes = rows_and_shapes(shape_dir(prefix), name)
        assert rows == plain[name][0], name
        assert [len(s) for s in shapes] == [len(s) for s in plain[name][1]], name
        assert all(p != q for s, t in zip(shapes, plain[name][1]) for p, q in zip(s, t)), name


def test_the_geographic_run_reads_no_false_origin_and_the_grid_run_names_it_when_missing(prefix):
    assert convert(prefix, GEOGRAPHIC) == [QUESTION, DONE]
    before = {name: rows_and_shapes(shape_dir(prefix), name) for name in LAYERS}

    (dati(prefix) / "falsa_origine.dat").unlink()
    assert convert(prefix, GEOGRAPHIC) == [QUESTION, DONE]
    assert {name: rows_and_shapes(shape_dir(prefix), name) for name in LAYERS} == before

    run = run_program("quarvex", prefix, [f"click {GAUSS_BOAGA}", "answer OK"])
    assert run.message_boxes() == ["\\nImpossibile aprire il file c:\\terrano\\dati\\falsa_origine.dat !!!"]
    assert {name: rows_and_shapes(shape_dir(prefix), name) for name in LAYERS} == before


def test_a_method_other_than_0_stops_the_geographic_run_before_anything_is_written(prefix):
    lines = (dati(prefix) / "terrano.dat").read_bytes().split(b"\r\n")
    lines[7] = b"1"
    (dati(prefix) / "terrano.dat").write_bytes(b"\r\n".join(lines))
    run = run_program("quarvex", prefix, [f"click {GEOGRAPHIC}", "answer OK"])
    assert run.message_boxes() == [
        "\\nMetodo di conversione 1 nel file c:\\terrano\\dati\\terrano.dat non gestito (solo 0) !!!"]
    assert list(shape_dir(prefix).iterdir()) == []
    # The grid run reads the method and uses nothing of it.
    assert convert(prefix, GAUSS_BOAGA) == [QUESTION, DONE]


def test_an_index_map_gives_sheets_coded_as_its_borders(tmp_path):
    prefix = make_prefix(tmp_path / "prefix")
    lines = ["QUADRO D'UNIONE", "A123_0000X5", "10000"]
    for code in ("0012", "0013"):
        lines += ["BORDO", code, "10", "0", "0", "0", "0", "0", "0", "3",
                  "21000", "14000", "21100", "14000", "21100", "14100"]
    lines += ["TESTO", "nota", "15", "0", "21050", "14050", "EOF"]
    (product_dir(prefix) / "FromConvert" / "A123_0000X5.cxf").write_bytes("\r\n".join(lines).encode() + b"\r\n")

    assert convert(prefix, GAUSS_BOAGA) == [QUESTION, DONE]
    foglio, _ = rows_and_shapes(shape_dir(prefix), "foglio")
    assert foglio == [["A123", "0012", "0012", "0", "0", "FOGLIO", "10", "0"],
                      ["A123", "0013", "0013", "0", "0", "FOGLIO", "10", "0"]]
    testi, _ = rows_and_shapes(shape_dir(prefix), "testi")
    assert testi == [["A123", "0013", "nota", "0", "0", "TESTI", "15", "0"]]
