"""The "SHP" button: the sample sheets into the nine-layer shapefile set, read
back by GDAL and pyshp, in one set and in per-map folders."""

import re
import subprocess

import pytest
import shapefile

from parcelio_run import make_prefix, product_dir, run_program

QUESTION = "Creo un unico file Shape o Annulla per files singoli"
DONE = "\\nEsportazione files avvenuta !!!"
LAYERS = {  # name: (GDAL geometry, pyshp shape type, field 3, fields 7 and 8, TIPO)
    "foglio": ("Polygon", 5, "NUMERO", ("ALTEZZA", "ROTAZIONE"), "FOGLIO"),
    "strade": ("Polygon", 5, "NUMERO", ("ALTEZZA", "ROTAZIONE"), "STRADE"),
    "acque": ("Polygon", 5, "NUMERO", ("ALTEZZA", "ROTAZIONE"), "ACQUE"),
    "fabbricati": ("Polygon", 5, "NUMERO", ("ALTEZZA", "ROTAZIONE"), "FABBRICATI"),
    "particelle": ("Polygon", 5, "NUMERO", ("ALTEZZA", "ROTAZIONE"), "PARTICELLE"),
    "lineeVarie": ("Line String", 3, "TIPOLIN", ("LAYER", "CODICELIN"), "LINEE VARIE"),
    "testi": ("Point", 1, "TESTO", ("ALTEZZA", "ROTAZIONE"), "TESTI"),
    "fiduciali": ("Point", 1, "CODICEPF", ("ALTEZZA", "ROTAZIONE"), "TESTI"),
    "simboli": ("Point", 1, "CODICE", ("ALTEZZA", "ROTAZIONE"), "SIMBOLI"),
}


def border_layer(code, sheet):
    if len(code) >= 2 and code.endswith("+"):
        return "fabbricati"
    if code.startswith(sheet):
        return "foglio"
    if code.startswith("STRADA"):
        return "strade"
    if code.startswith("ACQUA"):
        return "acque"
    return "particelle"


def expected_features(path):
    """(layer, field 3, points, part starts) of each record of a well-formed sheet, in file order."""
    lines = [line.strip() for line in path.read_bytes().decode("latin-1").splitlines()]
    features, sheet, i = [], "", 0

    def pairs(start, count):
        return [(float(lines[start + 2 * k]), float(lines[start + 2 * k + 1])) for k in range(count)]

    while i < len(lines):
        word = lines[i]
        if word == "MAPPA":
            sheet = re.sub(r"\s", "", lines[i + 1])
            i += 3
        elif word == "BORDO":
            code = re.sub(r"\s", "", lines[i + 1])
            islands, total = int(lines[i + 8]), int(lines[i + 9])
            sizes = [int(s) for s in lines[i + 10:i + 10 + islands]]
            starts = [0] + [total - sum(sizes[k:]) for k in range(islands)] if islands else [0]
            first = i + 10 + islands
            features.append((border_layer(code, sheet), code, pairs(first, total), starts))
            i = first + 2 * total
        elif word in ("TESTO", "TESTO\\"):
            features.append(("testi", lines[i + 1], pairs(i + 4, 1), None))
            i += 6
        elif word in ("SIMBOLO", "SIMBOLO\\"):
            features.append(("simboli", lines[i + 1], pairs(i + 3, 1), None))
            i += 5
        elif word in ("FIDUCIALE", "FIDUCIALE\\"):
            features.append(("fiduciali", lines[i + 2], pairs(i + 3, 1), None))
            i += 7
        elif word in ("LINEA", "LINEA\\"):
            count = int(lines[i + 2])
            features.append(("lineeVarie", None, pairs(i + 3, count), None))
            i += 3 + 2 * count
        else:
            i += 1
    return features


def sheet_values(path):
    code = path.read_bytes().splitlines()[1].decode()
    return [code[0:4], str(int(code[5:9])), code[9], code[10]]


def check_layer(folder, name, maps):
    """The layer as GDAL and pyshp read it against the features of the maps, in order."""
    geometry, shape_type, label, (seventh, eighth), tipo = LAYERS[name]
    expected = [(f, sheet_values(m)) for m in maps for f in expected_features(m) if f[0] == name]

    info = subprocess.run(["ogrinfo", "-so", "-ro", str(folder / f"{name}.shp"), name],
                          capture_output=True, text=True, check=True).stdout
    assert f"Geometry: {geometry}" in info
    assert f"Feature Count: {len(expected)}" in info
    assert "(unknown)" in info  # no projection file

    reader = shapefile.Reader(str(folder / name))
    assert reader.shapeType == shape_type
    assert [tuple(f) for f in reader.fields[1:]] == [
        (field, "C", 50, 0) for field in ("COMUNE", "FOGLIO", label, "ALLEGATO", "SVILUPPO", "TIPO", seventh, eighth)]
    assert len(reader) == len(expected)
    for shape_record, ((_, text, points, starts), values) in zip(reader.iterShapeRecords(), expected):
        row = list(shape_record.record)
        assert row[:2] + row[3:6] == values + [tipo]
        if text is not None:
            assert row[2] == text
        assert [tuple(p) for p in shape_record.shape.points] == points
        if starts is not None:
            assert list(shape_record.shape.parts) == starts
    return len(expected)


@pytest.fixture
def prefix(tmp_path):
    return make_prefix(tmp_path / "prefix", samples=True)


def samples(prefix):
    return sorted((product_dir(prefix) / "FromConvert").glob("*.cxf"))


def shp(prefix, layout):
    run = run_program("quarvex", prefix, ["click 1003", f"answer {layout}", "answer OK"])
    assert run.returncode == 0, run.stderr
    return run.message_boxes()


def test_one_set_holds_every_sample_in_list_order_and_is_replaced_by_the_next_run(prefix):
    maps = samples(prefix)
    assert len(maps) == 3
    shape = product_dir(prefix) / "ToConvert" / "Shape"
    for _ in range(2):
        assert shp(prefix, "OK") == [QUESTION, DONE]
        counts = {name: check_layer(shape, name, maps) for name in LAYERS}
    assert all(counts[name] > 0 for name in ("foglio", "particelle", "fabbricati", "testi", "lineeVarie"))
    assert sorted(p.name for p in shape.iterdir()) == sorted(f"{n}.{e}" for n in LAYERS for e in ("shp", "shx", "dbf"))


def test_per_map_folders_are_named_by_the_sheets_and_only_those_converted_are_replaced(prefix):
    maps = samples(prefix)
    shape = product_dir(prefix) / "ToConvert" / "Shape"
    assert shp(prefix, "Cancel") == [QUESTION, DONE]
    assert sorted(p.name for p in shape.iterdir()) == [m.stem for m in maps]
    for m in maps:
        for name in LAYERS:
            check_layer(shape / m.stem, name, [m])

    kept = shape / maps[0].stem / "particelle.dbf"
    before = kept.stat().st_mtime_ns
    maps[0].unlink()
    assert shp(prefix, "Cancel") == [QUESTION, DONE]
    assert kept.stat().st_mtime_ns == before
    assert (shape / maps[1].stem / "particelle.dbf").stat().st_mtime_ns > before


def test_an_empty_list_says_so_and_writes_nothing(tmp_path):
    prefix = make_prefix(tmp_path / "prefix")
    run = run_program("quarvex", prefix, ["click 1003", "answer OK"])
    assert run.message_boxes() == ["Nessun file CXF autorizzato per la conversione !!!"]
    assert list((product_dir(prefix) / "ToConvert" / "Shape").iterdir()) == []


def test_a_missing_shape_folder_is_named_and_no_success_is_claimed(prefix):
    (product_dir(prefix) / "ToConvert" / "Shape").rmdir()
    boxes = shp(prefix, "OK")
    assert boxes[0] == QUESTION
    assert boxes[1].startswith("\\nEsportazione files non riuscita per:\\nA123_0015A0.cxf (file Shape non creabile: ")
    assert boxes[1].count("non creabile") == 3


def test_rings_without_vertices_leave_gdal_nothing_damaged(tmp_path):
    prefix = make_prefix(tmp_path / "prefix")
    square = ["0", "0", "10", "0", "10", "10", "0", "0"]
    inner = ["2", "2", "4", "2", "4", "4", "2", "2"]
    lines = ["MAPPA", "A123_0015A0", "1000",
             # Two islands filling the total: no vertex left for the outer ring.
             "BORDO", "1", "10", "0", "0", "0", "0", "0", "2", "8", "4", "4"] + square + inner + [
             # An empty island beside the outer ring.
             "BORDO", "2", "10", "0", "0", "0", "0", "0", "1", "4", "0"] + square + ["EOF"]
    (product_dir(prefix) / "FromConvert" / "A.cxf").write_bytes("\r\n".join(lines).encode() + b"\r\n")
    assert shp(prefix, "OK") == [QUESTION, DONE]

    shape = product_dir(prefix) / "ToConvert" / "Shape"
    info = subprocess.run(["ogrinfo", "-ro", "-al", str(shape / "particelle.shp")],
                          capture_output=True, text=True, check=True)
    assert "ERROR" not in info.stderr
    assert "Feature Count: 2" in info.stdout
    parcels = shapefile.Reader(str(shape / "particelle"))
    assert [list(s.parts) for s in parcels.shapes()] == [[0, 4], [0]]
