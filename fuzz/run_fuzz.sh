#!/usr/bin/env bash
# Builds and runs every fuzz target with clang's libFuzzer when clang++ is available, for
# builds whose main compiler is not clang. Usage: [FUZZ_SECONDS=N] run_fuzz.sh [SOURCE_ROOT]
# Each target runs 20000 inputs, or for FUZZ_SECONDS seconds when that is set (a longer campaign).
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

# Crash inputs land where the script was started, so they outlive the temp dir.
artifacts="$PWD/"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$root/src")
mkdir -p "$work/obj" "$work/targets"
pids=()
# The save code, the dialogue reader and the two engine files they read and name files through.
for src in "$root"/src/platform/save/*.cpp "$root"/src/platform/dialogue/dialogue_script.cpp "$root"/src/platform/file_reader.cpp "$root"/src/platform/byte_text.cpp; do
  "$clang" "${flags[@]}" -c "$src" -o "$work/obj/$(basename "$src" .cpp).o" &
  pids+=($!)
done
targets=()
for src in "$root"/fuzz/*_fuzz.cpp; do
  name="$(basename "$src" .cpp)"
  targets+=("$name")
  "$clang" "${flags[@]}" -c "$src" -o "$work/targets/$name.o" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done

cd "$work"
for name in "${targets[@]}"; do
  "$clang" "${flags[@]}" "$work"/obj/*.o "$work/targets/$name.o" -lcrypto -o "$work/$name"
  mkdir -p "$work/corpus_$name"
  # The shipped conversations are the dialogue reader's first seeds.
  if [ "$name" = dialogue_script_fuzz ]; then cp "$root"/assets/text/*.txt "$work/corpus_$name/"; fi
  if [[ -n "${FUZZ_SECONDS:-}" ]]; then
    "./$name" -max_total_time="$FUZZ_SECONDS" -seed=1 -max_len=4096 -print_final_stats=1 \
      -artifact_prefix="$artifacts" "corpus_$name"
  else
    "./$name" -runs=20000 -seed=1 -max_len=4096 -artifact_prefix="$artifacts" "corpus_$name"
  fi
done
