"""The "DXF" button: the sample sheets into drawings on the template, read
back by ezdxf and GDAL and checked entity by entity against the sheets."""

import collections

import pytest

from dxf_clients import ezdxf_clean, gdal_features_per_layer
from parcelio_run import SOURCE, make_prefix, product_dir, run_program

DONE = "\\nEsportazione files avvenuta !!!"
SECTION = b"0\r\nSECTION\r\n2\r\nENTITIES\r\n"
END = b"0\r\nENDSEC\r\n0\r\nEOF"
LAYERS = {  # class: ring layer, label layer
    "CONFINE": ("G_CONFINE", "A_CONFINE"),
    "STRADA": ("G_STRADE", "A_STRADE"),
    "ACQUA": ("G_ACQUE", "A_ACQUE"),
    "FABBRICATI": ("G_F_RES", "CAMPITURE"),
    "PARTICELLE": ("G_PARTIC", "T_PARTIC"),
}
LINEA_STYLES = {5: ("VARIE", "DASHED"), 6: ("VARIE", "DOT"), 12: ("LATCHFRAME", "CONTINUOUS"),
                29: ("VARIE", "BORDER"), 30: ("LATCHFRAME", "PHANTOM"), 31: ("VARIE", "DIVIDE2"),
                32: ("VARIE", "DIVIDEX2"), 33: ("VARIE", "DIVIDE"), 34: ("VARIE", "DASHDOT"),
                35: ("VARIE", "HIDDEN")}


def border_class(code, sheet):
    found = None
    for prefix, name in (("STRADA", "STRADA"), ("ACQUA", "ACQUA"), (sheet, "CONFINE")):
        if code.startswith(prefix):
            found = name
    if len(code) >= 2 and code.endswith("+"):
        return "FABBRICATI"
    return found or "PARTICELLE"


def expected_entities(path, text_label, attribute_label):
    """(type, layer, linetype) counts and vertices per layer of a well-formed sheet."""
    lines = path.read_bytes().decode("latin-1").split("\r\n")
    entities, vertices = collections.Counter(), collections.Counter()
    sheet, i = "", 0
    while i < len(lines):
        word = lines[i]
        if word == "MAPPA":
            sheet = "".join(lines[i + 1].split())
            i += 3
        elif word == "BORDO":
            code = "".join(lines[i + 1].split())
            text_x, text_y, centroid_x, centroid_y = lines[i + 4:i + 8]
            islands, total = int(lines[i + 8]), int(lines[i + 9])
            ring, label = LAYERS[border_class(code, sheet)]
            entities["POLYLINE", ring, None] += 1 + islands
            vertices[ring] += total
            entities["INSERT", label, None] += attribute_label
            entities["TEXT", label, None] += text_label
            entities["LINE", "VARIE", None] += (not text_x.startswith(centroid_x)
                                                and not text_y.startswith(centroid_y))
            i += 10 + islands + 2 * total
        elif word in ("TESTO", "TESTO\\"):
            entities["TEXT", "T_CONFINE" if word.endswith("\\") else "T_SIMBOLI", None] += 1
            i += 6
        elif word in ("SIMBOLO", "SIMBOLO\\"):
            parameter = word == "SIMBOLO" and int(lines[i + 1]) in (1, 3)
            entities["INSERT", "G_PARAMETRI" if parameter else "G_SIMBOLI", None] += 1
            i += 5
        elif word in ("FIDUCIALE", "FIDUCIALE\\"):
            entities["INSERT", "FIDUCIALI", None] += 1
            entities["TEXT", "FIDUCIALI", None] += 1
            i += 7
        elif word in ("LINEA", "LINEA\\"):
            layer, linetype = LINEA_STYLES.get(int(lines[i + 1]), ("VARIE", "CONTINUOUS"))
            count = int(lines[i + 2])
            entities["POLYLINE", layer, linetype] += 1
            vertices[layer] += count
            i += 3 + 2 * count
        else:
            i += 1
    return +entities, +vertices


def gdal_expected(entities):
    """GDAL gives a label block's five attributes as five features, and any other entity as one."""
    counts = collections.Counter()
    for (kind, layer, _), n in entities.items():
        counts[layer] += n * (5 if kind == "INSERT" and layer in {l for _, l in LAYERS.values()} else 1)
    return counts


def read_back(path):
    doc = ezdxf_clean(path)
    entities, vertices = collections.Counter(), collections.Counter()
    for e in doc.modelspace():
        is_line = e.dxftype() == "POLYLINE" and e.dxf.layer in ("VARIE", "LATCHFRAME")
        entities[e.dxftype(), e.dxf.layer, e.dxf.linetype if is_line else None] += 1
        if e.dxftype() == "POLYLINE":
            vertices[e.dxf.layer] += len(e.vertices)
    return doc, entities, vertices


@pytest.fixture
def prefix(tmp_path):
    return make_prefix(tmp_path / "prefix", samples=True)


def samples():
    return sorted((SOURCE / "data" / "samples").glob("*.cxf"))


@pytest.mark.parametrize("param, text_label, attribute_label",
                         [(b"1\r\n1\r\n", 1, 1), (b"0\r\n1\r\n", 0, 1), (b"1\r\n0\r\n", 1, 0)])
def test_samples_convert_into_drawings_the_clients_read(prefix, param, text_label, attribute_label):
    (product_dir(prefix) / "Param.txt").write_bytes(param)
    template = (product_dir(prefix) / "Standard.txt").read_bytes()

    run = run_program("quarvex", prefix, ["click 1002", "answer OK"])

    assert run.returncode == 0, run.stderr
    assert run.message_boxes() == [DONE]
    for sheet in samples():
        drawing = product_dir(prefix) / "ToConvert" / (sheet.stem + ".dxf")
        data = drawing.read_bytes()
        assert data.startswith(template + SECTION + b"0\r\nPOLYLINE\r\n5\r\n42cc\r\n")
        assert data.endswith(END) and b"\n" not in data.replace(b"\r\n", b"")
        entities, vertices = expected_entities(sheet, text_label, attribute_label)
        doc, found, found_vertices = read_back(drawing)
        assert (found, found_vertices) == (entities, vertices), sheet.name
        if attribute_label:
            label = next(e for e in doc.modelspace() if e.dxftype() == "INSERT" and e.dxf.name == "AREA")
            assert [a.dxf.tag for a in label.attribs] == ["FOGLIO", "AREA", "X", "Y", "TIPO"]
            assert label.attribs[0].dxf.text == str(int(sheet.stem[5:9]))
        assert gdal_features_per_layer(drawing) == gdal_expected(entities)


def test_a_sheet_with_only_its_header_gives_the_template_and_an_empty_section(tmp_path):
    prefix = make_prefix(tmp_path / "prefix")
    (product_dir(prefix) / "FromConvert" / "A123_0099A0.cxf").write_bytes(b"MAPPA\r\nA123_0099A0\r\n1000\r\nEOF\r\n")

    run = run_program("quarvex", prefix, ["click 1002", "answer OK"])

    assert run.message_boxes() == [DONE]
    drawing = product_dir(prefix) / "ToConvert" / "A123_0099A0.dxf"
    assert drawing.read_bytes() == (product_dir(prefix) / "Standard.txt").read_bytes() + SECTION + END
    assert len(ezdxf_clean(drawing).modelspace()) == 0


def test_an_empty_list_says_so(tmp_path):
    prefix = make_prefix(tmp_path / "prefix")
    run = run_program("quarvex", prefix, ["click 1002", "answer OK"])
    assert run.message_boxes() == ["Nessun file CXF autorizzato per la conversione !!!"]
    assert [p.name for p in (product_dir(prefix) / "ToConvert").iterdir()] == ["Shape"]


def test_a_drawing_that_cannot_be_written_is_named_and_no_success_is_claimed(prefix):
    names = [sheet.stem for sheet in samples()]
    (product_dir(prefix) / "ToConvert" / (names[1] + ".dxf")).mkdir()

    run = run_program("quarvex", prefix, ["click 1002", "answer OK"])

    assert run.message_boxes() == [
        f"\\nEsportazione files non riuscita per:\\n{names[1]}.cxf (file DXF non creabile) !!!"]
    for name in names[:1] + names[2:]:
        ezdxf_clean(product_dir(prefix) / "ToConvert" / (name + ".dxf"))
