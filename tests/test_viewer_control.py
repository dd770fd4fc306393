"""The drawing-viewer control in a dialog, as the plug-in's preview and the
map-information viewer hold it: what it draws, the notices, and its picture."""

import re
import subprocess
import time

import ezdxf
import numpy
import pytest
from osgeo import gdal

from parcelio_run import BIN, SOURCE, make_prefix, product_dir, run_program

HOST = BIN.parent / "tests" / "viewer-host"
SHEET = SOURCE / "data" / "samples" / "A123_0015A0.cxf"
RECORD = re.compile(rb"^(BORDO|TESTO|SIMBOLO|FIDUCIALE|LINEA)", re.MULTILINE)


@pytest.fixture
def prefix(tmp_path):
    return make_prefix(tmp_path / "prefix", samples=True)


def view(prefix, path=None, steps=("dump 241",)):
    """The host's dialog 201 with path put into the control (dialog 102 with
    its stored state when there is none); the control's dump lines."""
    control = 241 if path is not None else 1000
    steps = [s.replace("241", str(control)) for s in steps]
    run = run_program(HOST, prefix, steps, args=[str(path)] if path is not None else [])
    assert run.returncode == 0, run.stderr
    return run.dumped(control)


def records(sheet_bytes):
    return len(RECORD.findall(sheet_bytes))


def visible_features(drawing):
    """GDAL's features, each entity of a block apart, less the invisible attributes, which it gives a
    fully transparent colour."""
    done = subprocess.run(["ogrinfo", "-ro", "-al", "-q", "--config", "DXF_MERGE_BLOCK_GEOMETRIES", "FALSE",
                           str(drawing)], capture_output=True, text=True, check=True)
    styles = re.findall(r"^  Style = (.*)$", done.stdout, re.MULTILINE)
    features = len(re.findall(r"^OGRFeature", done.stdout, re.MULTILINE))
    return features - sum(1 for s in styles if re.search(r"c:#[0-9a-fA-F]{6}00\b", s))


def test_a_sample_sheet_draws_one_element_a_record_told_by_content_not_by_name(prefix, tmp_path):
    sheet = SHEET.read_bytes()
    assert view(prefix, "C:\\Parcelio\\FromConvert\\a123_0015a0.CXF") == [
        "C:\\Parcelio\\FromConvert\\a123_0015a0.CXF", f"{records(sheet)} elementi"]
    renamed = tmp_path / "sheet.dxf"
    renamed.write_bytes(sheet)
    assert view(prefix, renamed)[1] == f"{records(sheet)} elementi"


def test_our_converted_drawings_and_ezdxf_drawings_draw_every_feature(prefix, tmp_path):
    run = run_program("quarvex", prefix, ["click 1002", "answer OK"])
    assert run.returncode == 0, run.stderr
    drawing = product_dir(prefix) / "ToConvert" / "A123_0015A0.dxf"
    assert view(prefix, drawing)[1] == f"{visible_features(drawing)} elementi"

    doc = ezdxf.new("R2010")
    space = doc.modelspace()
    space.add_line((0, 0), (10, 5))
    space.add_lwpolyline([(0, 0), (10, 0), (10, 10)], close=True)
    space.add_circle((5, 5), 3)
    space.add_text("Particella 12", dxfattribs={"height": 1.5, "rotation": 30}).set_placement((2, 2))
    made = tmp_path / "made.cxf"   # a DXF named like a sheet
    doc.saveas(made)
    assert view(prefix, made)[1] == "4 elementi"


def test_a_sheet_cut_short_draws_what_was_read_and_says_so(prefix, tmp_path):
    sheet = SHEET.read_bytes()
    start = sheet.index(b"\r\nBORDO\r\n", len(sheet) // 2)
    lines = sheet[start:].split(b"\r\n")
    assert lines[9].strip() == b"0"   # no islands: the vertices follow
    cut = start + len(b"\r\n".join(lines[:14]))
    short = tmp_path / "short.cxf"
    short.write_bytes(sheet[:cut])
    read = records(sheet[:cut]) - 1   # the border cut short among its vertices is not drawn
    assert view(prefix, short)[1] == f"Il file \"{short}\" è incompleto: sono mostrati gli elementi letti ({read})."


@pytest.mark.parametrize("name, content, notice", [
    ("missing.cxf", None, "Impossibile aprire il file \"{}\": file non trovato."),
    ("folder.cxf", "folder", "Impossibile aprire il file \"{}\": è una cartella."),
    ("model.dwf", b"(DWF V06.00)PK\x03\x04garbage",
     "Il file \"{}\" è un disegno DWF: si possono mostrare solo mappe CXF e disegni DXF."),
    ("model.dwg", b"AC1027\x00\x00\x00\x00\x01\x00",
     "Il file \"{}\" è un disegno DWG: si possono mostrare solo mappe CXF e disegni DXF."),
    ("garbage.cxf", bytes(range(256)) * 64, "Il file \"{}\" non è una mappa CXF né un disegno DXF."),
    ("empty.cxf", b"", "Il file \"{}\" non è una mappa CXF né un disegno DXF."),
    ("broken.dxf", b"0\r\nSECTION\r\n2\r\nHEADER\r\n" + bytes(range(256)) * 8,
     "Il file \"{}\" non è un disegno DXF leggibile."),
    # GDAL's reader would never come back from this one.
    ("stray-nul.dxf", b"0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n8\r\nA\r\x00\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n",
     "Il file \"{}\" non è un disegno DXF leggibile."),
])
def test_what_cannot_be_drawn_shows_a_notice_naming_the_file_and_the_reason(prefix, tmp_path, name, content, notice):
    path = tmp_path / name
    if content == "folder":
        path.mkdir()
    elif content is not None:
        path.write_bytes(content)
    assert view(prefix, path) == [str(path), notice.format(path)]


def test_the_map_viewers_stored_state_opens_its_drawing(prefix):
    stored = "C:\\Documenti\\Vedrano\\b522_000600-Model.dwf"
    assert view(prefix) == [stored, f"Impossibile aprire il file \"{stored}\": file non trovato."]
    folder = prefix / "drive_c" / "Documenti" / "Vedrano"
    folder.mkdir(parents=True)
    (folder / "b522_000600-Model.dwf").write_bytes(SHEET.read_bytes())
    assert view(prefix)[1] == f"{records(SHEET.read_bytes())} elementi"


def minsert_array(path):
    """A block of a line and a circle inserted as a 30000 x 30000 array, after a line."""
    doc = ezdxf.new("R2010")
    block = doc.blocks.new("B")
    block.add_line((0, 0), (1, 1))
    block.add_circle((0, 0), 0.5)
    doc.modelspace().add_line((0, 0), (5, 5))
    doc.modelspace().add_blockref("B", (0, 0)).grid(size=(30000, 30000), spacing=(2, 2))
    doc.saveas(path)


def nested_blocks(path, depth=12):
    """A block nested depth levels deep with 10 inserts a level, after a line."""
    doc = ezdxf.new("R2010")
    inner = doc.blocks.new("L0")
    inner.add_line((0, 0), (1, 0))
    for level in range(1, depth):
        block = doc.blocks.new(f"L{level}")
        for i in range(10):
            block.add_blockref(f"L{level - 1}", (2 * i, level))
    doc.modelspace().add_line((0, 0), (5, 5))
    doc.modelspace().add_blockref(f"L{depth - 1}", (0, 0))
    doc.saveas(path)


def lines(count, version="R2010"):
    doc = ezdxf.new(version)
    for i in range(count):
        doc.modelspace().add_line((0, i), (10, i))
    return doc


def cut_drawing(path):
    """122 lines, the file cut halfway through them."""
    lines(122).saveas(path)
    text = path.read_bytes()
    start, end = text.index(b"ENTITIES"), text.index(b"ENDSEC", text.index(b"ENTITIES"))
    path.write_bytes(text[:(start + end) // 2])


def marked(path):
    """Three lines, the file starting with a UTF-8 byte-order mark."""
    lines(3).saveas(path)
    path.write_bytes(b"\xef\xbb\xbf" + path.read_bytes())


def fit_spline(path):
    """A spline given only by the points it passes through, between two other entities."""
    doc = lines(1)
    doc.modelspace().add_spline(fit_points=[(0, 0), (1, 2), (3, 1), (4, 4)])
    doc.modelspace().add_circle((0, 0), 1)
    doc.saveas(path)


@pytest.mark.parametrize("make, shown", [
    (minsert_array, r'Il file "{}" è troppo grande per mostrarlo intero: sono mostrati gli elementi letti \(\d+\)\.'),
    (nested_blocks, r'Il file "{}" è troppo grande per mostrarlo intero: sono mostrati gli elementi letti \(1\)\.'),
    (cut_drawing, r'Il file "{}" è incompleto: sono mostrati gli elementi letti \(([1-9]|[1-9]\d|1[01]\d)\)\.'),
    (marked, "3 elementi"),
    (fit_spline, "3 elementi"),
])
def test_drawings_from_other_programs_show_what_they_hold_or_a_notice_within_seconds(prefix, tmp_path, make, shown):
    drawing = tmp_path / "outside.dxf"
    make(drawing)
    start = time.monotonic()
    dumped = view(prefix, drawing)
    assert time.monotonic() - start < 10
    assert re.fullmatch(shown.replace("{}", re.escape(str(drawing))), dumped[1]), dumped[1]


@pytest.mark.parametrize("name", ["vedrano", "acad-host"])
def test_the_programs_holding_the_control_start_without_gdal(name):
    needed = subprocess.run(["ldd", str(BIN / name)], capture_output=True, text=True, check=True).stdout
    assert "libgdal" not in needed


def control_pixels(picture):
    """The control's area of a shot of dialog 201 (570 by 375 units at 7,7 of 584 by 410)."""
    pixels = gdal.Open(str(picture)).ReadAsArray()[:3]
    height, width = pixels.shape[1:]
    return pixels[:, height * 10 // 410:height * 380 // 410, width * 10 // 584:width * 574 // 584]


def test_the_shot_of_a_sheet_shows_it_in_the_layers_colours(prefix, tmp_path):
    picture = tmp_path / "sheet.png"
    view(prefix, SHEET, [f"shot {picture}"])
    area = control_pixels(picture)
    colours = {tuple(c) for c in area.reshape(3, -1).T[::7]}
    # White parcels, magenta buildings, red sheet border, green texts, on black.
    for colour in [(255, 255, 255), (255, 0, 255), (255, 0, 0), (0, 255, 0), (0, 0, 0)]:
        assert colour in colours, colour

    empty = tmp_path / "empty.png"
    view(prefix, tmp_path / "missing.cxf", [f"shot {empty}"])
    assert numpy.count_nonzero(control_pixels(empty)) < area.size / 50


def test_solids_and_hatches_are_filled_in_their_colours(prefix, tmp_path):
    doc = ezdxf.new("R2010")
    doc.modelspace().add_solid([(0, 0), (10, 0), (0, 10), (10, 10)], dxfattribs={"color": 1})
    hatch = doc.modelspace().add_hatch(color=3)
    hatch.paths.add_polyline_path([(20, 0), (30, 0), (30, 10), (20, 10)], is_closed=True)
    drawing = tmp_path / "fills.dxf"
    doc.saveas(drawing)
    picture = tmp_path / "fills.png"
    view(prefix, drawing, [f"shot {picture}"])
    pixels = control_pixels(picture).reshape(3, -1).T
    # Each square fills a good part of the control, not only its outline.
    for colour in [(255, 0, 0), (0, 255, 0)]:
        assert numpy.count_nonzero((pixels == colour).all(axis=1)) > pixels.shape[0] / 10, colour


def test_texts_at_a_sheets_edge_lie_inside_the_fit(prefix, tmp_path):
    # "CONFINE DI FOGLIO" ends near the right edge of this sheet's drawing.
    picture = tmp_path / "edge.png"
    view(prefix, SOURCE / "data" / "samples" / "A123_002100.cxf", [f"shot {picture}"])
    pixels = gdal.Open(str(picture)).ReadAsArray()[:3]
    height, width = pixels.shape[1:]
    # The control (570 by 375 units at 7,7 of 584 by 410), and a band along
    # its edges, inside the margin that the fit leaves free.
    left, right = -(-width * 7 // 584) + 1, width * 577 // 584 - 1
    top, bottom = -(-height * 7 // 410) + 1, height * 382 // 410 - 1
    control = pixels[:, top:bottom, left:right]
    for band in [control[:, :, :4], control[:, :, -4:], control[:, :4, :], control[:, -4:, :]]:
        assert numpy.count_nonzero(band) == 0
