"""Drawings read back by the real clients: ezdxf (recover and audit) and GDAL."""

import collections
import re
import subprocess

import ezdxf
from ezdxf import recover


def ezdxf_clean(path):
    """The drawing as ezdxf loads it, with no error or fix from recovery or audit."""
    doc, recovered = recover.readfile(str(path))
    assert not recovered.errors and not recovered.fixes, [str(e) for e in recovered.errors + recovered.fixes]
    audited = doc.audit()
    assert not audited.errors and not audited.fixes, [str(e) for e in audited.errors + audited.fixes]
    return ezdxf.readfile(str(path))


def gdal_features_per_layer(path):
    """GDAL's features by the DXF layer they come from; GDAL must read the file without a word on errors."""
    done = subprocess.run(["ogrinfo", "-ro", "-al", "-q", str(path)], capture_output=True, text=True)
    assert done.returncode == 0 and not done.stderr, done.stderr
    return collections.Counter(re.findall(r"^  Layer \(String\) = (.*)$", done.stdout, re.MULTILINE))
