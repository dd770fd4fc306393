#!/usr/bin/env bash
# Times the "SHP" conversion of one generated sheet (one set), by the driver
# and by Quarvex itself (the automation hook presses "SHP"), beside cp
# copying the bytes it wrote and ogr2ogr copying the set it wrote to a new
# shapefile set. The four run in turn, ROUNDS times; the times are medians,
# and so are the ratios, each taken within a round, so that a machine busy
# with other work weighs on both sides of a ratio alike (peak memory: the
# highest of the rounds). Then the fastest of three runs of the
# per-map layout, and the peak memory of a sheet a tenth the size, to show
# that memory does not grow with it.
#
#   bench/shp.sh [MEGABYTES] [ROUNDS]  (default 60 and 7; PARCELIO_BIN_DIR picks the build)
set -euo pipefail
megabytes=${1:-60}
rounds=${2:-7}
. "$(dirname "$0")/bench_lib.sh"


bytes_in() { find "$1" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }'; }

converted() { grep -q 'Esportazione files avvenuta !!!' "$work/err" || { cat "$work/err" >&2; exit 1; }; }

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# Quarvex under the hook: "SHP", OK for one set, OK to the closing message.
printf 'click 1003\nanswer OK\nanswer OK\n' >"$work/shp.steps"
mkdir -m 700 "$work/runtime"
quarvex_shp() {  # PREFIX
  WINEPREFIX=$1 QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/runtime PARCELIO_UI_SCRIPT=$work/shp.steps \
    measure "$bin/quarvex"
}

prefix "$work/big" "$megabytes"
prefix "$work/small" "$(awk -v m="$megabytes" 'BEGIN { print m / 10 }')"
shape=$work/big/drive_c/Parcelio/ToConvert/Shape
input=$(stat -c %s "$work/big/drive_c/Parcelio/FromConvert/$sheet.cxf")

printf 'sheet: %.1f MB of CXF; %d rounds\n' "$(awk -v b="$input" 'BEGIN { print b / 1e6 }')" "$rounds"
header
: >"$work/ratios"
for round in $(seq "$rounds"); do
  times=() peaks=()
  WINEPREFIX=$work/big measure "$bin/shp_bench" single
  converted
  times+=("$seconds") peaks+=("$peak")
  quarvex_shp "$work/big"
  converted
  times+=("$seconds") peaks+=("$peak")
  written=$(bytes_in "$shape")
  rm -rf "$work/cp-copy" "$work/ogr-copy"
  measure cp -rT "$shape" "$work/cp-copy"
  times+=("$seconds") peaks+=("$peak")
  measure ogr2ogr -overwrite -f "ESRI Shapefile" "$work/ogr-copy" "$shape"
  times+=("$seconds") peaks+=("$peak")
  echo "${times[*]} ${peaks[*]}" >>"$work/ratios"
done
for column in 1 2 3 4; do
  seconds=$(awk -v c="$column" '{ print $c }' "$work/ratios" | median)
  peak=$(awk -v c="$((column + 4))" '$c > m { m = $c } END { print m }' "$work/ratios")
  case $column in
    1) row "SHP, one set, driver (median)" "$written" ;;
    2) row "SHP, one set, Quarvex (median)" "$written" ;;
    3) row "cp of the written set (median)" "$written" ;;
    4) row "ogr2ogr of the written set (median)" "$(bytes_in "$work/ogr-copy")" ;;
  esac
done

WINEPREFIX=$work/big measure3 "$bin/shp_bench" per-map
converted
row "SHP, per-map folders" "$(bytes_in "$shape/$sheet")"

WINEPREFIX=$work/small measure3 "$bin/shp_bench" single
converted
row "SHP, one set, a tenth the sheet" "$(bytes_in "$work/small/drive_c/Parcelio/ToConvert/Shape")"

for who in "the driver:1" "Quarvex:2"; do
  column=${who#*:}
  speed=$(awk -v c="$column" '{ print 100 * $3 / $c }' "$work/ratios" | median)
  times=$(awk -v c="$column" '{ print $4 / $c }' "$work/ratios" | median)
  printf 'SHP through %s writes at %.0f%% of cp'"'"'s speed and %.2f times as fast as ogr2ogr (medians of paired runs)\n' \
    "${who%:*}" "$speed" "$times"
done
