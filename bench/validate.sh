#!/usr/bin/env bash
# Times Scrutel's batch run on one generated sheet and its SUP file, and
# prints its peak memory and the log it wrote.
#
#   bench/validate.sh [PARCELS]     (default 10000; PARCELIO_BIN_DIR picks the build)
set -euo pipefail
parcels=${1:-10000}
. "$(dirname "$0")/bench_lib.sh"

"$root/bench/gen_sheet.py" "$work/$sheet.cxf" --parcels "$parcels" >/dev/null
printf 'sheet: %d parcels, %.1f MB of CXF, %.1f MB of SUP\n' "$parcels" \
  "$(awk -v b="$(stat -c %s "$work/$sheet.cxf")" 'BEGIN { print b / 1e6 }')" \
  "$(awk -v b="$(stat -c %s "$work/$sheet.SUP")" 'BEGIN { print b / 1e6 }')"

start=$(date +%s%N)
/usr/bin/time -f %M -o "$work/rss" "$bin/scrutel" "$work/$sheet.cxf"
end=$(date +%s%N)
awk -v n=$((end - start)) 'BEGIN { printf "validation: %.3f s\n", n / 1e9 }'
awk '{ printf "peak memory: %.1f MB\n", $1 / 1024 }' "$work/rss"
sed 's/^/log: /' "$work/Scrutel.log"
