# What the fuzz runs share: the tree, the clang build, and the targets.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build-fuzz
mkdir -p "$build/artifacts"

# Every target's name: one per fuzz/*_fuzz.cpp.
fuzz_targets() {
  local source
  for source in "$root"/fuzz/*_fuzz.cpp; do basename "$source" .cpp; done
}

fuzz_build() {  # TARGET...
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DPARCELIO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --target "$@" -j "${PARCELIO_JOBS:-4}"
}

# Runs TARGET on CORPUS (where new inputs go) and its seed corpus in the tree,
# with any further libFuzzer flags; a crash, or an input that takes more than
# ten seconds, leaves its reproducer under build-fuzz/artifacts/.
fuzz_run() {  # TARGET CORPUS FLAG...
  local target=$1 corpus=$2
  shift 2
  local seeds=()
  [ -d "$root/fuzz/corpus/$target" ] && seeds=("$root/fuzz/corpus/$target")
  "$build/bin/$target" -malloc_limit_mb=256 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$target-" "$@" "$corpus" "${seeds[@]}"
}
