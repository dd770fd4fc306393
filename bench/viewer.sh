#!/usr/bin/env bash
# Times the drawing viewer opening one generated sheet and drawing it whole
# into a picture the size of the preview's control (the fastest of three
# runs): the open and the draw as the control does them, the whole run of the
# driver with its start, the geometry kept and the peak memory; then the same
# for a sheet a tenth the size, to show that memory follows the sheet. Then
# the start of the programs that hold the control, which load no GDAL until
# they show a DXF drawing, beside a dialog program without it (the fastest of
# three runs each). Last, on a 120 MB sheet shown in a dialog, the time from
# Escape, pressed at moments while the sheet is read and painted, to the
# dialog's end, and the longest the dialog's event loop was held before.
#
#   bench/viewer.sh [MEGABYTES]     (default 60; PARCELIO_BIN_DIR picks the build)
set -euo pipefail
megabytes=${1:-60}
. "$(dirname "$0")/bench_lib.sh"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work

value() { awk -v name="$1" '$1 == name { print $2 }' "$work/best"; }

run() {  # MEGABYTES: a generated sheet, viewed three times
  local file=$work/$1/$sheet.cxf best=""
  mkdir -p "$work/$1"
  "$root/bench/gen_sheet.py" "$file" --megabytes "$1" --no-sup >/dev/null
  for _ in 1 2 3; do
    measure "$bin/viewer_bench" "$file"
    if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then
      best=$seconds
      cp "$work/out" "$work/best"
    fi
  done
  printf '%-22s %7.1f %8s %8s %8.3f %9s %9s %9.1f\n' "$sheet.cxf" \
    "$(awk -v b="$(stat -c %s "$file")" 'BEGIN { print b / 1e6 }')" "$(value open)" "$(value draw)" "$best" \
    "$(value elements)" "$(value geometry)" "$peak"
}

printf '%d cores\n' "$(nproc)"
printf '%-22s %7s %8s %8s %8s %9s %9s %9s\n' sheet MB open draw "whole run" elements "geom. MB" "peak MB"
run "$megabytes"
run "$(awk -v m="$megabytes" 'BEGIN { print m / 10 }')"

starts() {  # NAME COMMAND...: one line of the start table
  local name=$1
  shift
  measure3 "$@"
  printf '%-34s %8.3f %9.1f\n' "$name" "$seconds" "$peak"
}

PARCELIO_BIN_DIR=$bin "$root/scripts/make-prefix" "$work/prefix" >/dev/null
export WINEPREFIX=$work/prefix
: >"$work/no-steps"
printf '\n%-34s %8s %9s\n' "program start" seconds "peak MB"
starts "vedrano -Automation" "$bin/vedrano" -Automation
starts "acad-host, no drawing" "$bin/acad-host" </dev/null
starts "tarandel, opened and closed" env PARCELIO_UI_SCRIPT="$work/no-steps" "$bin/tarandel"

# KEY_AT...: one line a moment (seconds after the dialog opened), and the longest wait.
keys() {
  local file=$work/key/$sheet.cxf at longest=0 waited
  mkdir -p "$work/key"
  "$root/bench/gen_sheet.py" "$file" --megabytes 120 --no-sup >/dev/null
  printf '\n%s, %.1f MB: Escape pressed at\n' "$sheet.cxf" "$(awk -v b="$(stat -c %s "$file")" 'BEGIN { print b / 1e6 }')"
  printf '%-10s %12s %13s %8s\n' seconds "to the end" "longest held" busy
  for at in "$@"; do
    "$bin/viewer_key_bench" "$file" "$(awk -v s="$at" 'BEGIN { print s * 1000 }')" >"$work/out" 2>"$work/err" ||
      { cat "$work/err" >&2; exit 1; }
    waited=$(awk '$1 == "key" { print $4 }' "$work/out")
    printf '%-10s %12.3f %13.3f %8s\n' "$at" "$waited" "$(awk '$1 == "longest" { print $3 }' "$work/out")" \
      "$(awk '$1 == "busy" { print ($2 ? "yes" : "no") }' "$work/out")"
    longest=$(awk -v a="$waited" -v b="$longest" 'BEGIN { print (a > b ? a : b) }')
  done
  printf '%-10s %12.3f\n' longest "$longest"
}
keys 0.2 0.5 1 1.5 2 3 4 6
