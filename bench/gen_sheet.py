#!/usr/bin/python3
"""Writes a synthetic CXF map sheet and its SUP area file.

    gen_sheet.py OUT.cxf --parcels N [--seed S] [--scale D] [--no-sup]
    gen_sheet.py OUT.cxf --megabytes M [--seed S] ...

The title of OUT is the sheet code (11 characters, such as A123_0015A0).
The sheet is a jittered grid of cells: rows of roads, columns of roads and a
canal, islands cut out of the sheet border, and exactly N parcels (one to
three cells each) with buildings, ponds, texts, symbols, fiducial points and
lines. Parcels, roads, waters and islands tile the border, so the SUP
figures written beside it match what a validator measures. Both files are
streamed: memory stays small whatever the size. The output depends only on
the arguments.
"""

import argparse
import math
import os
import random
import sys

MASK64 = (1 << 64) - 1
JITTER = 2.5            # metres a grid node may move, far below a cell's size
BYTES_PER_PARCEL = 465  # measured average, for --megabytes
ROAD_NAMES = ["VIA ROMA", "VIA GARIBALDI", "VIA DEI MULINI", "STRADA PROVINCIALE 12",
              "VIA SANT'AMBROGIO", "STRADA VICINALE DEL BOSCO", "VIA CAVOUR",
              "VIA PER BERGAMO", "STRADA COMUNALE DELLE CASCINE", "VIA MANZONI"]
PLACE_NAMES = ["C.NA BIANCA", "C.NA SANT'ANNA", "LOCALITA' PRATO GRANDE", "MOLINO VECCHIO",
               "C.NA BOSCHETTO", "RONCO", "CAMPAGNA ALTA", "C.NA FORNACE"]
WATER_NAME = "ROGGIA MOLINARA"
LINEA_CODES = [1, 5, 6, 11, 12, 24, 29, 30, 31, 32, 33, 34, 35]
FIDUCIAL_SYMBOL = 7


def mix(seed, i, j):
    """A 64-bit hash of a grid node, so that nodes need not be stored."""
    h = (seed * 0x9E3779B97F4A7C15 + i * 0xBF58476D1CE4E5B9 + j * 0x94D049BB133111EB) & MASK64
    h ^= h >> 31
    h = (h * 0xD6E8FEB86659FD93) & MASK64
    return h ^ (h >> 32)


def exact(v):
    """The value as the sheet will hold it, so that areas match the file."""
    return float("%.3f" % v)


def ring_area(ring):
    s = 0.0
    for (x0, y0), (x1, y1) in zip(ring, ring[1:]):
        s += x0 * y1 - x1 * y0
    return abs(s) * 0.5


def record_area(rings):
    return ring_area(rings[0]) - sum(ring_area(r) for r in rings[1:])


class Layout:
    """The grid: column and row positions and kinds, islands, node positions."""

    def __init__(self, parcels, seed):
        rng = random.Random(seed)
        self.seed = seed
        self.col_offset = rng.randrange(2, 5)
        self.row_offset = rng.randrange(2, 5)
        self._size(parcels)
        self.xs = self._steps(rng, self.col_kind, (18.0, 38.0))
        self.ys = self._steps(rng, self.row_kind, (20.0, 42.0))
        self.x_play = self._play(self.xs)
        self.y_play = self._play(self.ys)
        self.x0 = exact(20000.0 + rng.uniform(0.0, 3000.0))
        self.y0 = exact(12000.0 + rng.uniform(0.0, 2500.0))
        self.islands = self._islands(rng, parcels)

    def _size(self, parcels):
        """Columns and rows with room for the parcels at about 1.6 cells each."""
        self.nx = max(1, round(math.sqrt(parcels * 2.6 * 1.3)))
        while True:
            self.col_kind = self._col_kinds()
            self.runs = self._runs()
            cells = sum(n for _, n in self.runs)
            fewest = sum((n + 2) // 3 for _, n in self.runs)
            low, high = -(-parcels // max(cells, 1)), parcels // max(fewest, 1)
            if cells and low <= high:
                break
            self.nx -= 1
        rows = min(max(-(-parcels * 16 // (10 * cells)), low), high)
        self.ny = rows
        while True:
            self.row_kind = self._row_kinds()
            if self.row_kind.count("P") >= rows:
                break
            self.ny += 1

    def _col_kinds(self):
        kinds = ["P"] * self.nx
        for i in range(1, self.nx - 1):
            if (i - self.col_offset) % 6 == 0:
                kinds[i] = "R"
        if self.nx >= 8:
            canal = self.nx - 3 if kinds[self.nx - 3] == "P" else self.nx - 4
            kinds[canal] = "W"
        return kinds

    def _row_kinds(self):
        kinds = ["P"] * self.ny
        for j in range(1, self.ny - 1):
            if (j - self.row_offset) % 7 == 0:
                kinds[j] = "R"
        return kinds

    @staticmethod
    def _steps(rng, kinds, parcel_size):
        """Node positions along one axis: roads and the canal are narrow."""
        sizes = {"P": parcel_size, "R": (7.0, 12.0), "W": (5.0, 9.0)}
        pos = [0.0]
        for kind in kinds:
            pos.append(pos[-1] + round(rng.uniform(*sizes[kind]), 1))
        return pos

    @staticmethod
    def _play(pos):
        """How far each node may move: a small part of its narrower cell."""
        steps = [b - a for a, b in zip(pos, pos[1:])]
        return [min(JITTER, 0.15 * min(steps[max(k - 1, 0):k + 1])) for k in range(len(pos))]

    def _runs(self):
        """Runs of parcel columns in a row, as (first column, length)."""
        runs, start = [], None
        for i, kind in enumerate(self.col_kind + ["R"]):
            if kind == "P" and start is None:
                start = i
            elif kind != "P" and start is not None:
                runs.append((start, i - start))
                start = None
        return runs

    def _islands(self, rng, parcels):
        """Whole runs, away from the sheet's edge, cut out of the border."""
        inner = [(j, r) for j in range(1, self.ny - 1) if self.row_kind[j] == "P"
                 for r, (i0, length) in enumerate(self.runs)
                 if i0 > 0 and i0 + length < self.nx]
        wanted = min(len(inner), 1 + parcels // 20000)
        while wanted > 0:
            chosen = set(rng.sample(inner, wanted))
            if self.parcel_cells(chosen) >= parcels:
                return chosen
            wanted -= 1
        return set()

    def parcel_cells(self, islands):
        cells = self.row_kind.count("P") * sum(length for _, length in self.runs)
        return cells - sum(self.runs[r][1] for _, r in islands)

    def row_runs(self, j):
        if self.row_kind[j] != "P":
            return []
        return [run for r, run in enumerate(self.runs) if (j, r) not in self.islands]

    def node(self, i, j):
        h = mix(self.seed, i, j)
        dx = ((h & 0xFFFF) / 65535.0 * 2.0 - 1.0) * self.x_play[i]
        dy = (((h >> 16) & 0xFFFF) / 65535.0 * 2.0 - 1.0) * self.y_play[j]
        return (exact(self.x0 + self.xs[i] + dx), exact(self.y0 + self.ys[j] + dy))

    def strip(self, i0, i1, j0, j1):
        """Closed boundary of the cell block columns i0..i1-1, rows j0..j1-1."""
        ring = [self.node(i, j0) for i in range(i0, i1 + 1)]
        ring += [self.node(i1, j) for j in range(j0 + 1, j1 + 1)]
        ring += [self.node(i, j1) for i in range(i1 - 1, i0 - 1, -1)]
        ring += [self.node(i0, j) for j in range(j1 - 1, j0 - 1, -1)]
        return ring

    def point(self, i, j, u, v):
        """A point of cell (i, j) by its fractions along the cell's sides."""
        (ax, ay), (bx, by) = self.node(i, j), self.node(i + 1, j)
        (cx, cy), (dx, dy) = self.node(i + 1, j + 1), self.node(i, j + 1)
        x = (1 - u) * (1 - v) * ax + u * (1 - v) * bx + u * v * cx + (1 - u) * v * dx
        y = (1 - u) * (1 - v) * ay + u * (1 - v) * by + u * v * cy + (1 - u) * v * dy
        return (exact(x), exact(y))

    def quad(self, i, j, u0, u1, v0, v1):
        corners = [(u0, v0), (u1, v0), (u1, v1), (u0, v1), (u0, v0)]
        return [self.point(i, j, u, v) for u, v in corners]


class SheetWriter:
    """Writes records in the sheet's line forms and keeps the SUP figures."""

    def __init__(self, out, sup_parcels):
        self.out = out
        self.sup_parcels = sup_parcels
        self.counts = {"PARTIC": 0, "FABBRIC": 0, "STRADE": 0, "ACQUE": 0, "SVIL-ALL": 0}
        self.areas = dict.fromkeys(self.counts, 0.0)
        self.areas["CONFINE"] = 0.0

    def lines(self, *values):
        self.out.write(("\r\n".join(values) + "\r\n").encode("ascii"))

    @staticmethod
    def coord(v):
        return "%11.3f" % v

    @staticmethod
    def count(n):
        return "%6d" % n

    def bordo(self, code, height, angle, label, centroid, rings):
        sizes = [len(r) for r in rings]
        values = ["BORDO", code, str(height), "%.4f" % angle,
                  self.coord(label[0]), self.coord(label[1]),
                  self.coord(centroid[0]), self.coord(centroid[1]),
                  self.count(len(rings) - 1), self.count(sum(sizes))]
        values += [self.count(n) for n in sizes[1:]]
        for ring in rings:
            for x, y in ring:
                values += [self.coord(x), self.coord(y)]
        self.lines(*values)

    def area(self, kind, code, height, angle, label, centroid, rings):
        self.bordo(code, height, angle, label, centroid, rings)
        measured = record_area(rings)
        self.counts[kind] += 1
        self.areas[kind] += measured
        if kind == "PARTIC":
            self.sup_parcels.write(("%-10s%10d\r\n" % (code, int(measured + 0.5))).encode("ascii"))

    def border(self, code, label, centroid, rings):
        self.bordo(code, 25, 0.0, label, centroid, rings)
        self.areas["CONFINE"] = ring_area(rings[0])
        self.counts["SVIL-ALL"] = len(rings) - 1
        self.areas["SVIL-ALL"] = sum(ring_area(r) for r in rings[1:])

    def testo(self, text, height, angle, at, backslash=False):
        self.lines("TESTO\\" if backslash else "TESTO", text, str(height), "%.4f" % angle,
                   self.coord(at[0]), self.coord(at[1]))

    def simbolo(self, code, angle, at, backslash=False):
        self.lines("SIMBOLO\\" if backslash else "SIMBOLO", str(code), "%.4f" % angle,
                   self.coord(at[0]), self.coord(at[1]))

    def fiduciale(self, number, at, label):
        self.lines("FIDUCIALE", str(number), str(FIDUCIAL_SYMBOL), self.coord(at[0]),
                   self.coord(at[1]), self.coord(label[0]), self.coord(label[1]))

    def linea(self, code, points, backslash=False):
        values = ["LINEA\\" if backslash else "LINEA", str(code), self.count(len(points))]
        for x, y in points:
            values += [self.coord(x), self.coord(y)]
        self.lines(*values)

    def summary(self):
        """The thirteen figures, in the order a SUP file gives them."""
        a = self.areas
        total = a["SVIL-ALL"] + a["STRADE"] + a["ACQUE"] + a["PARTIC"]
        figures = [("N." + k, self.counts[k]) for k in self.counts]
        figures += [(k, a[k]) for k in self.counts]
        figures += [("TOTALE", total), ("CONFINE", a["CONFINE"]),
                    ("SBILANCIO", total - a["CONFINE"])]
        return ["%-10s%10d" % (k, int(math.floor(v + 0.5))) for k, v in figures]


class SpanPicker:
    """Splits runs of parcel cells into exactly the wanted number of parcels."""

    def __init__(self, layout, parcels, rng):
        self.rng = rng
        self.left = parcels
        runs = [length for j in range(layout.ny) for _, length in layout.row_runs(j)]
        self.min_after = sum((n + 2) // 3 for n in runs)
        self.max_after = sum(runs)

    def spans(self, length):
        self.min_after -= (length + 2) // 3
        self.max_after -= length
        result = []
        while length > 0:
            fits = [s for s in range(1, min(3, length) + 1)
                    if self.min_after + (length - s + 2) // 3 <= self.left - 1
                    <= self.max_after + length - s]
            aim = (length + self.max_after) / max(self.left, 1)
            weights = [1.0 / (0.3 + abs(s - aim)) for s in fits]
            s = self.rng.choices(fits, weights)[0]
            result.append(s)
            length -= s
            self.left -= 1
        return result


class Sheet:
    """The records of one sheet, in the order a sheet lists them."""

    def __init__(self, layout, writer, code, parcels, seed):
        self.g = layout
        self.w = writer
        self.code = code
        self.rng = random.Random(seed * 7 + 1)
        self.spans = SpanPicker(layout, parcels, self.rng)
        self.parcel_no = 0
        self.road_no = 0
        self.water_no = 0
        self.fiducial_no = 0

    def write(self):
        self.border()
        for j in range(self.g.ny):
            self.row(j)
        details = random.Random(self.g.seed * 7 + 2)
        for j in range(self.g.ny):
            self.details(j, details)
        self.w.lines("EOF")

    def border(self):
        g = self.g
        rings = [g.strip(0, g.nx, 0, g.ny)]
        for j, r in sorted(g.islands):
            i0, length = g.runs[r]
            rings.append(g.strip(i0, i0 + length, j, j + 1))
        self.w.border(self.code, g.point(0, 0, 0.4, 0.3), g.point(0, 0, 0.5, 0.5), rings)

    def row(self, j):
        g = self.g
        if g.row_kind[j] == "R":
            self.road_no += 1
            mid = g.nx // 2
            self.w.area("STRADE", "STRADA%d" % (self.road_no % 10000), 20, 0.0,
                        g.point(mid, j, 0.5, 0.5), g.point(mid, j, 0.5, 0.5),
                        [g.strip(0, g.nx, j, j + 1)])
            return
        if j == 0 or g.row_kind[j - 1] == "R":
            self.column_strips(j)
        for i0, length in g.row_runs(j):
            i = i0
            for span in self.spans.spans(length):
                self.parcel(i, j, span)
                i += span

    def column_strips(self, j0):
        g = self.g
        j1 = j0
        while j1 < g.ny and g.row_kind[j1] == "P":
            j1 += 1
        mid = (j0 + j1) // 2
        for i, kind in enumerate(g.col_kind):
            rings = [g.strip(i, i + 1, j0, j1)]
            at = g.point(i, mid, 0.5, 0.5)
            if kind == "R":
                self.road_no += 1
                self.w.area("STRADE", "STRADA%d" % (self.road_no % 10000), 20, 1.5708,
                            at, at, rings)
            elif kind == "W":
                self.water_no += 1
                self.w.area("ACQUE", "ACQUA%d" % (self.water_no % 100000), 20, 1.5708,
                            at, at, rings)

    def parcel(self, i, j, span):
        g, rng = self.g, self.rng
        self.parcel_no += 1
        code = str(self.parcel_no)
        cell = i + span // 2
        rings = [g.strip(i, i + span, j, j + 1)]
        pond = span == 1 and rng.random() < 0.06
        if pond:
            rings.append(g.quad(i, j, 0.55, 0.85, 0.55, 0.85))
            centroid = g.point(cell, j, 0.3, 0.3)
        else:
            centroid = g.point(cell, j, 0.5, 0.5)
        label = centroid if rng.random() < 0.8 else g.point(cell, j, 0.75, 0.2)
        angle = rng.choice([0.0, 0.0, 0.0, 0.2618, -0.5, 1.5708])
        self.w.area("PARTIC", code, rng.choice([15, 18, 18, 20]), angle, label, centroid, rings)
        if pond:
            self.water_no += 1
            at = g.point(i, j, 0.7, 0.7)
            self.w.area("ACQUE", "ACQUA%d" % (self.water_no % 100000), 12, 0.0, at, at,
                        [rings[1]])
        else:
            self.buildings(code, cell, j, rng.choices([0, 1, 2], [5, 4, 1])[0])

    def buildings(self, code, i, j, count):
        rng = self.rng
        bands = {1: [(0.25, 0.65)], 2: [(0.12, 0.42), (0.58, 0.88)]}.get(count, [])
        for u0, u1 in bands:
            v0 = rng.uniform(0.2, 0.4)
            v1 = v0 + rng.uniform(0.25, 0.4)
            at = self.g.point(i, j, (u0 + u1) / 2, (v0 + v1) / 2)
            self.w.area("FABBRIC", code + "+", 12, 0.0, at, at,
                        [self.g.quad(i, j, u0, u1, v0, v1)])

    def details(self, j, rng):
        """Texts, symbols, fiducial points and lines of row j."""
        g, w = self.g, self.w
        if g.row_kind[j] == "R":
            i = rng.randrange(g.nx)
            w.testo(rng.choice(ROAD_NAMES), rng.choice([30, 40]), 0.0, g.point(i, j, 0.2, 0.4))
            return
        for i, kind in enumerate(g.col_kind):
            if kind == "W" and rng.random() < 0.3:
                w.testo(WATER_NAME, 25, 1.5708, g.point(i, j, 0.3, 0.2))
        for i0, length in g.row_runs(j):
            i = i0 + rng.randrange(length)
            if rng.random() < 0.3:
                w.simbolo(rng.randrange(1, 21), rng.choice([0.0, 0.7854, 3.1416]),
                          g.point(i, j, 0.8, 0.8), backslash=rng.random() < 0.2)
            if rng.random() < 0.12:
                w.testo(rng.choice(PLACE_NAMES), 50, 0.0, g.point(i, j, 0.1, 0.15),
                        backslash=rng.random() < 0.5)
            if rng.random() < 0.12:
                self.fiducial_no += 1
                at = g.node(i + 1, j)
                w.fiduciale(self.fiducial_no % 100, at, (at[0] + 4.0, at[1] + 4.0))
            if rng.random() < 0.4:
                end = min(i0 + length, i + rng.randrange(1, 4))
                w.linea(rng.choice(LINEA_CODES), [g.node(k, j) for k in range(i, end + 1)],
                        backslash=rng.random() < 0.15)
        if j == 0:
            w.testo("CONFINE DI FOGLIO", 60, 0.0, g.point(g.nx - 1, 0, 0.3, 0.3), backslash=True)
            w.linea(12, g.strip(0, g.nx, 0, g.ny))


def parse_args(argv):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("out", help="the sheet to write; its title is the 11-character sheet code")
    size = p.add_mutually_exclusive_group(required=True)
    size.add_argument("--parcels", type=int, help="number of parcels")
    size.add_argument("--megabytes", type=float, help="approximate size of the sheet")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--scale", type=int, default=2000, help="scale denominator")
    p.add_argument("--no-sup", action="store_true", help="write no SUP file")
    args = p.parse_args(argv)
    if args.megabytes is not None:
        args.parcels = max(1, int(args.megabytes * 1e6 / BYTES_PER_PARCEL))
    if args.parcels < 1:
        p.error("--parcels must be at least 1")
    code = os.path.splitext(os.path.basename(args.out))[0]
    if len(code) != 11 or any(c.isspace() for c in code):
        p.error("the title of OUT must be an 11-character sheet code, such as A123_0015A0")
    args.code = code
    return args


def main(argv):
    args = parse_args(argv)
    sup = os.path.splitext(args.out)[0] + ".SUP"
    part = sup + ".part"
    layout = Layout(args.parcels, args.seed)
    with open(args.out, "wb") as out, open(part if not args.no_sup else os.devnull, "wb") as lines:
        writer = SheetWriter(out, lines)
        writer.lines("MAPPA", args.code, str(args.scale))
        Sheet(layout, writer, args.code, args.parcels, args.seed).write()
    if args.no_sup:
        return 0
    with open(sup, "wb") as f, open(part, "rb") as lines:
        f.write(("\r\n".join(writer.summary()) + "\r\n").encode("ascii"))
        while True:
            chunk = lines.read(1 << 20)
            if not chunk:
                break
            f.write(chunk)
    os.remove(part)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
