# What every benchmark shares: the tree, the programs, a scratch folder, the
# sheet's name, and the timing helpers.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bin=${PARCELIO_BIN_DIR:-$root/build/bin}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sheet=A123_0015A0

prefix() {  # DIR MEGABYTES: a prefix with one generated sheet named $sheet
  PARCELIO_BIN_DIR=$bin "$root/scripts/make-prefix" "$1"
  "$root/bench/gen_sheet.py" "$1/drive_c/Parcelio/FromConvert/$sheet.cxf" --megabytes "$2" --no-sup >/dev/null
}

# Runs a command; sets seconds and peak (resident megabytes); its output is
# left in $work/out.
measure() {
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f %M -o "$work/rss" "$@" >"$work/out" 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  end=$(date +%s%N)
  seconds=$(awk -v n=$((end - start)) 'BEGIN { printf "%.3f", n / 1e9 }')
  peak=$(awk '{ printf "%.1f", $1 / 1024 }' "$work/rss")
}

# measure, three times, keeping the fastest run and the highest peak: the
# machine may be busy with other work.
measure3() {
  local best="" top=0
  for _ in 1 2 3; do
    measure "$@"
    if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$seconds; fi
    top=$(awk -v a="$peak" -v b="$top" 'BEGIN { print (a > b ? a : b) }')
  done
  seconds=$best
  peak=$top
}

row() {  # NAME BYTES: one line of the table, from the last measure
  awk -v name="$1" -v s="$seconds" -v b="$2" -v m="$peak" \
    'BEGIN { printf "%-34s %8.3f %10.1f %9.1f %9.1f\n", name, s, b / 1e6, b / 1e6 / s, m }'
}

header() {  # the table's head
  printf '%-34s %8s %10s %9s %9s\n' run seconds "written MB" "MB/s" "peak MB"
}
