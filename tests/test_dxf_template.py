"""The DXF template Standard.txt: a drawing head that the clients load, with
everything the conversion's entities refer to."""

import re

import pytest

from dxf_clients import ezdxf_clean, gdal_features_per_layer
from parcelio_run import SOURCE

TEMPLATE = SOURCE / "resources" / "converter" / "Standard.txt"
LAYERS = ["G_CONFINE", "G_STRADE", "G_ACQUE", "G_F_RES", "G_PARTIC", "A_CONFINE", "A_STRADE", "A_ACQUE",
          "CAMPITURE", "T_PARTIC", "T_CONFINE", "T_SIMBOLI", "G_SIMBOLI", "G_PARAMETRI", "FIDUCIALI", "VARIE",
          "LATCHFRAME"]
DASHED_LINETYPES = ["DASHED", "DOT", "BORDER", "PHANTOM", "DIVIDE2", "DIVIDEX2", "DIVIDE", "DASHDOT", "HIDDEN"]
FIRST_ENTITY_HANDLE = 0x42CC


@pytest.fixture(scope="module")
def drawing(tmp_path_factory):
    """The template alone, closed with an empty ENTITIES section."""
    path = tmp_path_factory.mktemp("template") / "alone.dxf"
    path.write_bytes(TEMPLATE.read_bytes() + b"0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nENDSEC\r\n0\r\nEOF")
    return path


def groups(data):
    lines = data.decode("ascii").split("\r\n")
    return list(zip(lines[0::2], lines[1::2]))


def test_is_a_release_2000_head_ending_with_a_complete_section():
    data = TEMPLATE.read_bytes()
    assert data.endswith(b"0\r\nENDSEC\r\n")
    assert b"\n" not in data.replace(b"\r\n", b"")
    pairs = groups(data)
    assert ("1", "AC1015") in pairs
    sections = [value for (code, value), previous in zip(pairs[1:], pairs) if previous == ("0", "SECTION")]
    assert sections == ["HEADER", "CLASSES", "TABLES", "BLOCKS"]


def test_loads_alone_in_ezdxf_and_gdal(drawing):
    doc = ezdxf_clean(drawing)
    assert doc.dxfversion == "AC1015"
    assert len(doc.modelspace()) == 0
    assert gdal_features_per_layer(drawing) == {}


def test_defines_what_the_entities_refer_to(drawing):
    doc = ezdxf_clean(drawing)
    assert set(LAYERS) <= {layer.dxf.name for layer in doc.layers}
    for name in DASHED_LINETYPES:
        pattern = doc.linetypes.get(name).pattern_tags.tags
        assert any(tag.code == 49 and tag.value < 0 for tag in pattern), name
    assert "CONTINUOUS" in doc.linetypes
    area = doc.blocks.get("AREA")
    assert [attdef.dxf.tag for attdef in area.query("ATTDEF")] == ["FOGLIO", "AREA", "X", "Y", "TIPO"]
    for code in range(1, 21):
        assert len(doc.blocks.get(str(code))) > 0, code


def test_handles_stay_below_the_entities_and_the_seed_above_any_run():
    pairs = groups(TEMPLATE.read_bytes())
    after_header = pairs[pairs.index(("0", "ENDSEC")):]
    handles = [int(value, 16) for code, value in after_header if code in ("5", "105")]
    owners = [int(value, 16) for code, value in after_header if code == "330"]
    assert handles and max(handles + owners) < FIRST_ENTITY_HANDLE
    assert len(set(handles)) == len(handles)
    seed = pairs[pairs.index(("9", "$HANDSEED")) + 1]
    # A run takes at most two handles for each byte it reads: the seed leaves room for any sheet on a disk.
    assert seed[0] == "5" and int(seed[1], 16) >= 2 ** 48
    assert re.fullmatch(r"[0-9A-F]+", seed[1])
