"""Colours of block entities in the drawing viewer, as CAD programs resolve them:
an entity on layer 0 takes the layer of the innermost insert above it that is
not on layer 0, at any depth; BYBLOCK the nearest insert's colour; an entity
on a layer of its own that layer's colour, whatever its kind."""

import ezdxf
import numpy
import pytest

from parcelio_run import make_prefix
from test_viewer_control import control_pixels, view

SQUARE = [(0, 0), (8, 0), (8, 8), (0, 8)]


def block_colour_cases(path):
    """Eight cases side by side, 12 units apart, each in the colour listed in SHOWN."""
    doc = ezdxf.new("R2010")
    for name, colour in [("CIANO", 4), ("VERDE", 3), ("BLU", 5), ("GIALLO", 2), ("ROSSO", 1), ("MAGENTA", 6),
                         ("ARANCIO", 30)]:
        doc.layers.add(name, color=colour)
    space = doc.modelspace()
    # A square on layer 0 in a block inserted on layer 0 inside a block inserted red on CIANO.
    doc.blocks.new("I0").add_lwpolyline(SQUARE, close=True)
    doc.blocks.new("O0").add_blockref("I0", (0, 0))
    space.add_blockref("O0", (0, 0), dxfattribs={"layer": "CIANO", "color": 1})
    # The same three inserts deep on layer 0, the outermost on VERDE.
    doc.blocks.new("D1").add_blockref("O0", (0, 0))
    doc.blocks.new("D2").add_blockref("D1", (0, 0))
    space.add_blockref("D2", (12, 0), dxfattribs={"layer": "VERDE"})
    # A BYBLOCK square in an insert on layer 0 inside a block inserted on BLU.
    doc.blocks.new("I2").add_lwpolyline(SQUARE, close=True, dxfattribs={"color": 0})
    doc.blocks.new("O2").add_blockref("I2", (0, 0))
    space.add_blockref("O2", (24, 0), dxfattribs={"layer": "BLU"})
    # The layer-0 square in an insert on GIALLO inside a block inserted on CIANO: the innermost's.
    doc.blocks.new("O3").add_blockref("I0", (0, 0), dxfattribs={"layer": "GIALLO"})
    space.add_blockref("O3", (36, 0), dxfattribs={"layer": "CIANO"})
    # Each on a layer of its own in a block inserted on layer 0: a spline by its control points,
    # one by its fit points, a hatch and a text.
    doc.blocks.new("S4").add_open_spline(SQUARE, degree=3, dxfattribs={"layer": "ROSSO"})
    space.add_blockref("S4", (48, 0))
    doc.blocks.new("S5").add_spline([(0, 0), (4, 8), (8, 0), (8, 8)], dxfattribs={"layer": "MAGENTA"})
    space.add_blockref("S5", (60, 0))
    hatch = doc.blocks.new("H6").add_hatch(256, dxfattribs={"layer": "ARANCIO"})
    hatch.paths.add_polyline_path(SQUARE, is_closed=True)
    space.add_blockref("H6", (72, 0))
    doc.blocks.new("T7").add_text("W", dxfattribs={"layer": "VERDE", "height": 8})
    space.add_blockref("T7", (84, 0))
    doc.saveas(path)


# As LibreCAD shows them.
SHOWN = [(0, 255, 255), (0, 255, 0), (0, 0, 255), (255, 255, 0), (255, 0, 0), (255, 0, 255), (255, 127, 0),
         (0, 255, 0)]


def case_colours(picture):
    """The commonest colour of each run of columns that are not all black, left to right."""
    pixels = control_pixels(picture)
    drawn = pixels.any(axis=(0, 1))
    edges = numpy.flatnonzero(numpy.diff(numpy.concatenate([[0], drawn.astype(int), [0]])))
    colours = []
    for start, end in zip(edges[::2], edges[1::2]):
        band = pixels[:, :, start:end].reshape(3, -1).T
        band = band[band.any(axis=1)]
        found, counts = numpy.unique(band, axis=0, return_counts=True)
        colours.append(tuple(int(v) for v in found[counts.argmax()]))
    return colours


def test_block_entities_take_their_colours_as_cad_programs_give_them(tmp_path):
    drawing, picture = tmp_path / "blocks.dxf", tmp_path / "blocks.png"
    block_colour_cases(drawing)
    view(make_prefix(tmp_path / "prefix"), drawing, [f"shot {picture}"])
    assert case_colours(picture) == SHOWN
