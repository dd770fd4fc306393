"""Shared pieces of the validator's end-to-end tests: maps in a folder, the
program run, and its log read back."""

import re
import shutil
from pathlib import Path

from parcelio_run import SOURCE, run_program

TESTDATA = SOURCE / "validator" / "testdata"
STAMP = re.compile(rb"^\d{4}/\d{2}/\d{2} - \d{2}\.\d{2}\.\d{2} > ")
RUN_END = " *** ELABORAZIONE TERMINATA *** "


def write_map(folder, name):
    """A sheet with no records and an empty SUP file beside it: it passes."""
    path = Path(folder) / name
    path.parent.mkdir(parents=True, exist_ok=True)
    title = path.name.split(".")[0].upper()
    path.write_bytes(b"MAPPA\r\n" + title.encode() + b"\r\n1000\r\nEOF\r\n")
    path.with_name(path.name.split(".")[0] + ".sup").write_bytes(b"")
    return path


def copy_fixture(folder, title):
    """One of the validator's own fixture sheets with its SUP file."""
    for ext in ("CXF", "SUP"):
        shutil.copy(TESTDATA / f"{title}.{ext}", Path(folder) / f"{title}.{ext}")
    return Path(folder) / f"{title}.CXF"


def passed(title):
    return [f"Validazione in corso per la mappa {title}",
            f"Validazione terminata con successo per la mappa {title}"]


def log_messages(path):
    """The log's lines less their time stamps; each must end in CR LF."""
    data = Path(path).read_bytes()
    assert data.endswith(b"\r\n")
    messages = []
    for line in data[:-2].split(b"\r\n"):
        stamp = STAMP.match(line)
        assert stamp, line
        messages.append(line[stamp.end():].decode("latin-1"))
    return messages


def run_scrutel(tmp_path, args=(), steps=None, env=None):
    """Runs the program with tmp_path as its prefix; with steps, under the hook."""
    return run_program("scrutel", tmp_path, steps=steps, args=[str(a) for a in args], env=env)
