#!/usr/bin/env bash
# Times the "SHP" conversion of one generated sheet in both layouts, beside
# cp copying the bytes it wrote and ogr2ogr copying the set it wrote to a new
# shapefile set, in the same run (each the fastest of three runs); peak memory
# of each, and of the conversion of a sheet a tenth the size, to show that
# memory does not grow with it.
#
#   bench/shp.sh [MEGABYTES]     (default 60; PARCELIO_BIN_DIR picks the build)
set -euo pipefail
megabytes=${1:-60}
. "$(dirname "$0")/bench_lib.sh"


bytes_in() { find "$1" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }'; }

converted() { grep -qx 'Esportazione files avvenuta !!!' "$work/err" || { cat "$work/err" >&2; exit 1; }; }

prefix "$work/big" "$megabytes"
prefix "$work/small" "$(awk -v m="$megabytes" 'BEGIN { print m / 10 }')"
shape=$work/big/drive_c/Parcelio/ToConvert/Shape
input=$(stat -c %s "$work/big/drive_c/Parcelio/FromConvert/$sheet.cxf")

printf 'sheet: %.1f MB of CXF\n' "$(awk -v b="$input" 'BEGIN { print b / 1e6 }')"
header

WINEPREFIX=$work/big measure3 "$bin/shp_bench" single
converted
written=$(bytes_in "$shape")
row "SHP, one set" "$written"
shp_seconds=$seconds

measure3 cp -rT "$shape" "$work/cp-copy"
row "cp of the written set" "$written"
cp_seconds=$seconds

measure3 ogr2ogr -overwrite -f "ESRI Shapefile" "$work/ogr-copy" "$shape"
row "ogr2ogr of the written set" "$(bytes_in "$work/ogr-copy")"
ogr_seconds=$seconds

WINEPREFIX=$work/big measure3 "$bin/shp_bench" per-map
converted
row "SHP, per-map folders" "$(bytes_in "$shape/$sheet")"

WINEPREFIX=$work/small measure3 "$bin/shp_bench" single
converted
row "SHP, one set, a tenth the sheet" "$(bytes_in "$work/small/drive_c/Parcelio/ToConvert/Shape")"

awk -v s="$shp_seconds" -v c="$cp_seconds" -v o="$ogr_seconds" \
  'BEGIN { printf "SHP writes at %.0f%% of cp'"'"'s speed and takes %.2f times ogr2ogr'"'"'s time\n", 100 * c / s, s / o }'
