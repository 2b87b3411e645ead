#!/usr/bin/env bash
# Builds every fuzz target with clang's libFuzzer (the game instrumented, with AddressSanitizer and
# UndefinedBehaviorSanitizer) in a build of its own, then runs each on its seeds. For builds whose main
# compiler is not clang.
#   [FUZZ_SECONDS=N] [FUZZ_BUILD_DIR=DIR] [FUZZ_JOBS=N] run_fuzz.sh [SOURCE_ROOT]
# Without FUZZ_SECONDS each target runs a short smoke test (20000 inputs; 500 whole start-ups for the scene
# loader); with it, each runs for N seconds. The build stays in FUZZ_BUILD_DIR (default SOURCE_ROOT/build-fuzz),
# so a later run rebuilds only what changed; the first builds the whole game once (a few minutes).
set -euo pipefail

clang="${CLANGXX:-clang++}"
if ! command -v "$clang" >/dev/null 2>&1; then
  echo "fuzz: skipped, $clang not found"
  exit 0
fi
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
probe="$(mktemp -d)"
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$probe/p.cpp"
if ! "$clang" -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1; then
  rm -rf "$probe"
  echo "fuzz: skipped, $clang has no libFuzzer runtime"
  exit 0
fi
rm -rf "$probe"

build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
targets=()
for src in "$root"/fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER="$clang" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DBORVAK_FUZZ=ON -DBORVAK_TESTS=OFF -DBORVAK_BENCH=OFF >/dev/null
cmake --build "$build" -j"${FUZZ_JOBS:-6}" --target "${targets[@]}"

# Crash inputs land where the script was started, so they outlive the corpus folders.
artifacts="$PWD/"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for name in "${targets[@]}"; do
  corpus="$work/corpus_$name"
  mkdir -p "$corpus"
  runs=20000
  max_len=4096
  case "$name" in
    # The shipped conversations are the dialogue reader's first seeds.
    dialogue_script_fuzz) cp "$root"/assets/text/*.txt "$corpus/" ;;
    # The shipped scenes up to 8 KiB (the menu is far larger) are the scene loader's.
    scene_load_fuzz)
      find "$root/assets/scenes" -name '*.json' ! -name scene_list.json -size -8k -exec cp {} "$corpus/" \;
      runs=500
      max_len=8192
      ;;
  esac
  if [[ -n "${FUZZ_SECONDS:-}" ]]; then
    "$build/fuzz/$name" -max_total_time="$FUZZ_SECONDS" -seed=1 -max_len="$max_len" -print_final_stats=1 \
      -artifact_prefix="$artifacts" "$corpus"
  else
    "$build/fuzz/$name" -runs="$runs" -seed=1 -max_len="$max_len" -artifact_prefix="$artifacts" "$corpus"
  fi
done
