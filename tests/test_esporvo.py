"""Esporvo, the AutoCAD plug-in, loaded into acad-host and driven as the AutoLISP
application and a user would drive it."""

import os
import shutil
import stat

import ezdxf
import pytest
from ezdxf.lldxf.tagger import ascii_tags_loader

from parcelio_run import (SCRIPT_FAILURE, file_size_limit, make_prefix, prefix_another_user_may_enter, product_dir,
                          program, run_program, unprivileged)

MODULE = str(program("esporvo.so"))
LOAD = f'(arxload "{MODULE}")'
MAPPING_SYMBOLS = ["PARTICELLE", "ACQUE", "STRADE", "VARIE", "FAB", "MAPPALI", "MAPPALI_FAB", "FIDUCIALI",
                   "T_SIMBOLI", "T_CONFINE", "A_STRADE", "A_ACQUE", "A_CONFINE", "LATCHFRAME", "G_CONFINE",
                   "G_SIMBOLI", "LINE-offset", "LINE-EXT", "LINE-INT", "L1", "L5", "L6", "L11", "L12", "L29",
                   "L30", "L31", "L32", "L33", "L34", "L35"]
# The box of each line of impcxf.txt: the outer lines (222) before the inner ones (221).
MAPPING_BOXES = list(range(202, 204)) + list(range(206, 221)) + [222, 221] + list(range(223, 235))
SUP_FIELDS = [251, 252, 253, 254, 255, 262, 265, 257, 258, 259, 260, 261, 266]


@pytest.fixture(scope="module")
def prefix(tmp_path_factory):
    """A prefix whose sample sheets Quarvex has converted to drawings."""
    prefix = make_prefix(tmp_path_factory.mktemp("esporvo") / "prefix", samples=True)
    run = run_program("quarvex", prefix, ["click 1002", "answer OK"])
    assert run.returncode == 0, run.stderr
    return prefix


@pytest.fixture
def drawing(prefix):
    return product_dir(prefix) / "ToConvert" / "A123_001600.dxf"


@pytest.fixture
def mapping_file(prefix):
    path = product_dir(prefix) / "impcxf.txt"
    path.unlink(missing_ok=True)
    yield path
    path.unlink(missing_ok=True)


def host(prefix, lines, steps=None, drawings=()):
    """acad-host on the drawings with the lines as its input; its echo as lines."""
    stdin = "".join(line + "\n" for line in lines).encode()
    run = run_program("acad-host", prefix, steps, args=[str(d) for d in drawings], stdin=stdin)
    run.echo = run.stdout.decode("utf-8", "surrogateescape").splitlines()
    return run


def show(symbols):
    return [f"!{name}" for name in symbols]


def test_every_drawing_has_the_functions_until_it_is_closed_or_the_module_unloaded(prefix, drawing):
    # (viscxf) without its text opens nothing: silence shows the function is there.
    run = host(prefix, ["(arx)", LOAD, "(arx)", "(viscxf)", f":open {drawing}=Second.dwg", "(VISCXF)",
                        "(vissup)", ":close", "(viscxf)", '(arxunload "esporvo.so")', "(arx)", "(viscxf)",
                        "(cxfparam)"],
               drawings=[drawing])
    assert run.returncode == 0, run.stderr
    assert run.echo == ["nil", f'"{MODULE}"', '("esporvo.so")', '"esporvo.so"', "nil",
                        "; error: no function definition: VISCXF",
                        "; error: no function definition: CXFPARAM"]


@pytest.mark.parametrize("file_name", ["Esporvo.so", "esporvo-1.0.so", "plugin.arx"])
def test_a_renamed_module_finds_its_own_dialogs_and_unloads_by_its_name_alone(prefix, tmp_path, file_name):
    module = tmp_path / file_name
    shutil.copy(MODULE, module)
    name = module.stem.upper()
    run = host(prefix, [f'(arxload "{module}")', "(cxfparam)", "!esegui", f'(arxunload "{name}")', "(arx)"],
               ["dump 237", "click 2"])
    assert run.returncode == 0, run.stderr
    assert run.dumped(237) == ["Drawing1"]
    assert run.echo == [f'"{module}"', '"0"', f'"{name}"', "nil"]


def test_the_host_reports_what_it_cannot_read_and_a_bad_drawing_ends_it(prefix, tmp_path):
    run = host(prefix, ["(nothing)", "(setq esegui \"a \\\"b\\\"\")", "!ESEGUI", "!missing", "(cxfparam",
                        ":switch 2", '(arxunload "esporvo.so")', f":open {tmp_path}", ":close", ":close", "!esegui"])
    assert run.returncode == 0, run.stderr
    assert run.echo[:4] == ["; error: no function definition: NOTHING", '"a \\"b\\""', '"a \\"b\\""', "nil"]
    assert all(line.startswith("; error: ") for line in run.echo[4:]) and len(run.echo) == 10

    not_dxf = tmp_path / "note.dxf"
    not_dxf.write_text("hello\n")
    run = host(prefix, ["(arx)"], drawings=[not_dxf])
    assert run.returncode == 2
    assert run.echo == [] and str(not_dxf) in run.stderr.decode()


def layer_and_linetype_names(path):
    """The record names as the file holds them (ezdxf's document would add its defaults)."""
    names = {"LAYER": [], "LTYPE": []}
    record = None
    with open(path, encoding="cp1252", newline=None) as stream:
        for tag in ascii_tags_loader(stream):
            if tag.code == 0:
                record = tag.value if tag.value in names else None
            elif tag.code == 2 and record:
                names[record].append(tag.value)
                record = None
    return names["LAYER"], names["LTYPE"]


@pytest.mark.parametrize("made_by", ["quarvex", "ezdxf"])
def test_the_boxes_list_the_drawings_layers_and_linetypes_sorted(prefix, drawing, tmp_path, made_by, mapping_file):
    if made_by == "ezdxf":
        document = ezdxf.new()
        for name in ["strade", "Acque", "particelle"]:
            document.layers.add(name)
        drawing = tmp_path / "Made.dxf"
        document.saveas(drawing)
    layers, linetypes = layer_and_linetype_names(drawing)
    assert "0" in layers

    # Arguments are ignored; the host has a template 200 too, and the module's is shown.
    run = host(prefix, [LOAD, "(cxfparam 1 2)"], ["dump 202", "dump 222", "dump 234", "dump 237", "dump 238"],
               drawings=[drawing])
    assert run.returncode == 0, run.stderr
    assert run.dumped(202) == run.dumped(222) == sorted(layers, key=str.lower)
    assert run.dumped(234) == sorted(linetypes, key=str.lower)
    assert run.dumped(237) == [drawing.stem]
    assert run.dumped(238) == ["2000"]
    assert run.echo == [f'"{MODULE}"']


@pytest.mark.parametrize("name, shown", [("Land.dwg", "Land"), ("Land.DWG", "Land.DWG"), (None, "Drawing1"),
                                         ("Land.dwg.dwg", "Land.dwg")])
def test_the_file_name_is_the_drawings_less_dwg(prefix, drawing, name, shown, mapping_file):
    drawings = [f"{drawing}={name}"] if name else []
    run = host(prefix, [LOAD, "(cxfparam)", "!NomeCXF"], ["dump 237", "type 238 500", "click 204"],
               drawings=drawings)
    assert run.dumped(237) == [shown]
    assert run.echo[-1] == f'"{shown}"'


def saved_texts():
    lines = [f"Layer {n}".encode() for n in range(1, 32)]
    lines[0] = "Particelle à".encode("latin-1")
    lines[4] = b"F" * 120          # longer than a read takes
    lines[5] = b"ab\0cd"           # a text ends at a NUL
    return lines


# The boxes give their texts back in the Windows code page, as the platform's
# do: a character that it lacks (the l with stroke) is '?' in the file and in
# the symbol alike, and one that it has (the euro sign) is kept by both.
def test_converti_saves_the_file_and_sets_every_symbol_then_the_dialog_reopens_on_it(prefix, drawing,
                                                                                      mapping_file):
    mapping_file.write_bytes(b"".join(line + b"\r\n" for line in saved_texts()))
    steps = ["type 203 x\u0142", "select 206 0", "type 234 Linea \u20ac", "type 237 Foglio 16", "click 1",
             # The dialog again: Verifica hands back what the boxes show.
             "click 204"]
    run = host(prefix, [LOAD, "(cxfparam)", *show(["esegui", "scala", "NomeCXF", "ACQUE", "L35"]), "(cxfparam)",
                        *show(["esegui"] + MAPPING_SYMBOLS)],
               steps, drawings=[drawing])
    assert run.returncode == 0, run.stderr

    expected = saved_texts()
    expected[4] = b"F" * 99
    expected[5] = b"ab"
    expected[1] = b"x?"
    expected[2] = b"0"
    expected[30] = b"Linea \x80"
    assert mapping_file.read_bytes() == b"".join(line + b"\r\n" for line in expected)
    assert run.echo[1:6] == ['"1"', '"2000"', '"Foglio 16"', '"x?"', '"Linea \u20ac"']
    assert run.echo[6] == '"3"'
    assert run.echo[7:] == [f'"{line.decode("cp1252")}"' for line in expected]


def test_verifica_sets_the_symbols_and_leaves_the_file_and_cancel_sets_only_esegui(prefix, drawing, mapping_file):
    original = b"".join(line + b"\r\n" for line in saved_texts())
    mapping_file.write_bytes(original)
    steps = ["type 202 Scelta", "type 238 1000", "click 204",
             "click 205", "type 202 Annullata", "click 2",     # 205 stays disabled
             "click 204"]                                       # the file's texts again, and 2000
    symbols = show(["esegui", "PARTICELLE", "scala", "L35"])
    run = host(prefix, [LOAD, '(setq L35 "prima")', "(cxfparam)", *symbols, "(cxfparam)", *symbols,
                        "(cxfparam)", *symbols],
               steps, drawings=[drawing])
    assert run.returncode == 0, run.stderr
    assert mapping_file.read_bytes() == original
    assert run.echo[2:] == ['"3"', '"Scelta"', '"1000"', '"Layer 31"',
                            '"0"', '"Scelta"', '"1000"', '"Layer 31"',
                            '"3"', '"Particelle à"', '"2000"', '"Layer 31"']


@pytest.fixture
def bare_prefix():
    """A product prefix of its own, in a folder that another user may enter."""
    with prefix_another_user_may_enter() as prefix:
        yield prefix


# What CONVERTI makes of impcxf.txt, as an unprivileged user: a read-only
# file stays as it was, and read-only; a link is followed; a folder that
# cannot hold a new file has its writable file written in place; a write
# that fails (a file-size limit, as a full disk) leaves the old file whole.
# Every time the symbols are set and the dialog closes as confirmed.
@pytest.mark.parametrize("case", ["read-only file", "link", "read-only folder", "size limit"])
def test_converti_puts_the_mapping_file_in_place_whole_or_leaves_it(bare_prefix, case):
    product = product_dir(bare_prefix)
    target = product / "impcxf.txt"
    lines = [f"Layer {n}".encode() for n in range(1, 32)]
    original = b"".join(line + b"\r\n" for line in lines)
    if case == "link":
        target = bare_prefix / "elsewhere.txt"
        (product / "impcxf.txt").symlink_to(target)
    target.write_bytes(original)
    drop = unprivileged(bare_prefix)
    if case == "read-only file":
        target.chmod(0o444)
    if case == "read-only folder":
        product.chmod(0o555)
    limit = file_size_limit(len(original) // 2) if case == "size limit" else None
    start = (lambda: (limit(), drop and drop())) if limit else drop
    try:
        run = run_program("acad-host", bare_prefix, ["type 202 Nuovo", "click 1"],
                          stdin=f"{LOAD}\n(cxfparam)\n!esegui\n!PARTICELLE\n".encode(), preexec_fn=start)
    finally:
        product.chmod(0o755)
    assert run.returncode == 0, run.stderr
    assert run.stdout.decode().splitlines()[1:] == ['"1"', '"Nuovo"']
    saved = case in ("link", "read-only folder")
    assert target.read_bytes() == (b"Nuovo\r\n" + original[len(b"Layer 1\r\n"):] if saved else original)
    assert (product / "impcxf.txt").is_symlink() == (case == "link")
    assert stat.S_IMODE(target.stat().st_mode) == (0o444 if case == "read-only file" else 0o644)
    assert not [name for name in os.listdir(product) if name.endswith(".new")]


def test_a_missing_file_opens_empty_fields_and_info_opens_over_the_dialog(prefix, drawing, mapping_file):
    run = host(prefix, [LOAD, "(cxfparam)", "!PARTICELLE"], ["click 204"], drawings=[drawing])
    assert run.echo[-1] == '""'
    assert not mapping_file.exists()
    run = host(prefix, [LOAD, "(cxfparam)"], ["click 3", "dump 237"], drawings=[drawing])
    assert run.returncode == SCRIPT_FAILURE
    assert "the active dialog has no control 237" in run.stderr.decode()


def test_vissup_shows_its_thirteen_texts_unchanged_and_returns_nothing(prefix):
    figures = [f"{n} 234,5{n}" for n in range(1, 14)]
    call = "(vissup " + " ".join(f'"{f}"' for f in figures) + ")"
    run = host(prefix, [LOAD, call, '(vissup "1" "2")', "(vissup 1 2 3 4 5 6 7 8 9 10 11 12 13)"],
               [f"dump {field}" for field in SUP_FIELDS] + ["type 251 changed", "click 1"])
    assert run.returncode == 0, run.stderr
    assert [run.dumped(field) for field in SUP_FIELDS] == [[f] for f in figures]
    assert run.echo == [f'"{MODULE}"']


def test_viscxf_shows_the_file_in_the_viewer_and_ok_closes_it(prefix, drawing):
    missing = drawing.with_name("missing.dwg")
    run = host(prefix, [LOAD, f'(viscxf "{drawing}")', f'(viscxf "{missing}")', "(viscxf 12)"],
               ["dump 241", "click 1", "dump 241"])
    assert run.returncode == 0, run.stderr
    shown = run.dumped(241)
    assert shown[0] == str(drawing) and shown[1].endswith(" elementi") and not shown[1].startswith("0 ")
    assert shown[2] == str(missing) and str(missing) in shown[3]
    assert run.echo == [f'"{MODULE}"']
