"""Registries and AutoCAD folders for the installers' tests."""

from pathlib import Path

from parcelio_run import make_prefix

AUTOCAD_32 = "Software\\Wow6432Node\\Autodesk\\AutoCAD"   # the 32-bit view in a 64-bit prefix
AUTOCAD_64 = "Software\\Autodesk\\AutoCAD"
INSTALLATION_KEY = "Software\\Wow6432Node\\Brenvold\\Parcelio"
NO_PRODUCT = "Nessun programma AutoDesk Trovato"
ALREADY_THERE = "\\nL'applicativo si trova già nella procedura di Avvio di AutoCAD !!!"


def escaped(text):
    """A name or string as Wine's registry file writes it."""
    return text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")


class WineData(str):
    """A value's data exactly as system.reg holds it after the '=': 'dword:00000001', 'str(2):"..."'."""


def wine_hex(name, value_type, data):
    """The data of a value that Wine saves as bytes ("hex(1):43,00,..."), wrapped
    over lines where Wine's saver wraps it, for a value of that name."""
    text = "hex:" if value_type == 3 else f"hex({value_type:x}):"
    count = len(escaped(name)) + 3 + len(text)
    for i, byte in enumerate(data):
        text += f"{byte:02x}"
        count += 2
        if i < len(data) - 1:
            text += ","
            count += 1
            if count > 76:
                text += "\\\n  "
                count = 2
    return WineData(text)


def write_registry(prefix, keys, arch="win64"):
    """system.reg holding the keys, in order: (path, {name: value}) pairs; a
    value is a text, or WineData written as it stands."""
    lines = ["WINE REGISTRY Version 2", ";; All keys relative to \\\\Machine", "", f"#arch={arch}", ""]
    for path, values in keys:
        lines.append(f"[{escaped(path)}] 1734393600")
        lines += [f'"{escaped(name)}"=' + (value if isinstance(value, WineData) else f'"{escaped(value)}"')
                  for name, value in values.items()]
        lines.append("")
    (Path(prefix) / "system.reg").write_text("\n".join(lines))


def product(base, release, key, name, location):
    """A product key with its two values."""
    return (f"{base}\\{release}\\{key}", {"ProductName": name, "AcadLocation": location})


def on_c(prefix, windows_path):
    """The host path of a C:\\ path spelt as it is stored."""
    return Path(prefix) / "drive_c" / windows_path[3:].replace("\\", "/")


def acad_prefix(directory, products, extra=(), support=True):
    """A sample prefix whose registry holds the products (and extra keys), each
    AutoCAD folder with its support folder unless told otherwise."""
    prefix = make_prefix(directory)
    write_registry(prefix, list(products) + list(extra))
    if support:
        for _, values in products:
            on_c(prefix, values["AcadLocation"]).joinpath("support").mkdir(parents=True, exist_ok=True)
    return prefix


def startup_file(prefix, location):
    return on_c(prefix, location) / "support" / "acaddoc.lsp"


def files_under(prefix):
    """Every file of the prefix's drive C:, to show that nothing was written."""
    return sorted(str(p) for p in (Path(prefix) / "drive_c").rglob("*") if p.is_file() or p.is_symlink())
