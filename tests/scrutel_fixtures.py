"""Shared pieces of the validator's end-to-end tests: maps in a folder, the
program run, and its log read back."""

import os
import re
import shutil
import subprocess
from pathlib import Path

SOURCE = Path(os.environ.get("PARCELIO_SOURCE_DIR", Path(__file__).resolve().parent.parent))
BIN = Path(os.environ.get("PARCELIO_BIN_DIR", SOURCE / "build" / "bin"))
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


def run_scrutel(args, tmp_path, steps=None, env=None):
    """Runs the program; with steps, under the automation hook."""
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    environment.pop("PARCELIO_UI_SCRIPT", None)
    if steps is not None:
        script = tmp_path / "steps.txt"
        script.write_text("\n".join(steps) + "\n")
        environment["PARCELIO_UI_SCRIPT"] = str(script)
    environment.update(env or {})
    environment = {k: v for k, v in environment.items() if v is not None}
    return subprocess.run([str(BIN / "scrutel"), *args], env=environment, capture_output=True,
                          timeout=60, cwd=tmp_path)


def message_boxes(stderr):
    return [line for line in stderr.decode("latin-1").splitlines() if line.startswith("MessageBox(")]
