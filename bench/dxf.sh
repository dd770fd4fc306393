#!/usr/bin/env bash
# Times the "DXF" conversion of one generated sheet beside cp copying the
# drawing it wrote, with the peak memory of each, then converts a sheet a
# tenth the size to show that memory does not grow with the sheet.
#
#   bench/dxf.sh [MEGABYTES]     (default 60; PARCELIO_BIN_DIR picks the build)
set -euo pipefail
megabytes=${1:-60}
. "$(dirname "$0")/bench_lib.sh"


prefix "$work/big" "$megabytes"
prefix "$work/small" "$(awk -v m="$megabytes" 'BEGIN { print m / 10 }')"
drawing=$work/big/drive_c/Parcelio/ToConvert/$sheet.dxf
input=$(stat -c %s "$work/big/drive_c/Parcelio/FromConvert/$sheet.cxf")

printf 'sheet: %.1f MB of CXF, labels as attribute blocks\n' "$(awk -v b="$input" 'BEGIN { print b / 1e6 }')"
header

WINEPREFIX=$work/big measure "$bin/dxf_bench"
grep -qx 'Esportazione files avvenuta !!!' "$work/err" || { cat "$work/err" >&2; exit 1; }
written=$(stat -c %s "$drawing")
row "DXF" "$written"
dxf_seconds=$seconds

measure cp "$drawing" "$work/cp-copy.dxf"
row "cp of the drawing" "$written"
cp_seconds=$seconds

WINEPREFIX=$work/small measure "$bin/dxf_bench"
row "DXF, a tenth the sheet" "$(stat -c %s "$work/small/drive_c/Parcelio/ToConvert/$sheet.dxf")"

awk -v d="$dxf_seconds" -v c="$cp_seconds" 'BEGIN { printf "DXF writes at %.0f%% of cp'"'"'s speed\n", 100 * c / d }'
