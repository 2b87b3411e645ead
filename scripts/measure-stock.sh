#!/usr/bin/env bash
# Measures what each level makes of every template during play and writes it into the level's scene file as
# its "stock" (docs/scene-format.md): the copies made ahead when the scene loads, so that pools that grow in
# play allocate nothing. Run it again after content changes what a level makes (new pools, denser waves,
# other templates); it builds the game first.
#
#   scripts/measure-stock.sh [--dry-run] [SCENE...]
#
# SCENE defaults to every scene that has a stock already (the four arcade levels and the story levels with
# pools); name a scene to give it its first. Each is played by the bot with the seeds and length of the
# difficulty runs (docs/difficulty.md: seeds 1-10, 600 s, no drawing); a template's stock is the most copies
# any of those runs made of it, a quarter more and at least two more, for runs that go further. --dry-run
# prints the stock lines instead of writing them. BORVAK_JOBS=N runs N at once (default: one per processor).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$here/scripts/jobs.sh"
dry=0
scenes=()
for a in "$@"; do
  case "$a" in
    --dry-run) dry=1 ;;
    -*) echo "unknown option '$a' (usage: scripts/measure-stock.sh [--dry-run] [SCENE...])" >&2; exit 2 ;;
    *) scenes+=("$a") ;;
  esac
done
if [ ${#scenes[@]} -eq 0 ]; then
  for f in "$here"/assets/scenes/*.json; do
    if grep -q '^  "stock": {' "$f"; then scenes+=("$(basename "$f" .json)"); fi
  done
fi
[ ${#scenes[@]} -gt 0 ] || { echo "no scene has a stock; name the scenes to measure" >&2; exit 2; }
for s in "${scenes[@]}"; do
  if ! [[ "$s" =~ ^[A-Za-z0-9_]+$ ]] || [ ! -f "$here/assets/scenes/$s.json" ]; then
    echo "no scene '$s' in assets/scenes" >&2
    exit 2
  fi
done

SEEDS=$(seq 1 10)
SECONDS_PER_RUN=600
WIDTH=110  # the scene files' line length

BORVAK_JOBS=$jobs "$here/scripts/build.sh" borvak >/dev/null
bin="$here/build/borvak"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The runs, several at once; a failed run stops the measurement.
for s in "${scenes[@]}"; do
  for seed in $SEEDS; do echo "$s $seed"; done
done | xargs -P "$jobs" -L 1 bash -c '
  bin=$0 work=$1 secs=$2 scene=$3 seed=$4
  dir="$work/$scene.$seed"
  mkdir -p "$dir"
  if ! "$bin" --headless --scene "$scene" --seconds "$secs" --autoplay --no-render --seed "$seed" \
      --data-dir "$dir/data" --stock-report "$dir/stock.txt" >"$dir/out" 2>&1; then
    echo "$scene, seed $seed failed:" >&2
    cat "$dir/out" >&2
    exit 255
  fi' "$bin" "$work" "$SECONDS_PER_RUN" || { echo "measurement stopped" >&2; exit 1; }

# {"name": copies, ...} in name order, packed into lines of the scene files' width.
stock_lines() {
  local scene=$1
  cat "$work/$scene".*/stock.txt | awk -v scene="$scene" -v width="$WIDTH" '
    $1 == scene { if ($3 + 0 > most[$2]) most[$2] = $3 + 0 }
    END {
      n = 0
      for (t in most) names[++n] = t
      for (i = 2; i <= n; ++i)
        for (j = i; j > 1 && names[j - 1] > names[j]; --j) { x = names[j]; names[j] = names[j - 1]; names[j - 1] = x }
      for (i = 1; i <= n; ++i) {
        m = most[names[i]]
        extra = int((m + 3) / 4)
        if (extra < 2) extra = 2
        items[i] = "\"" names[i] "\": " (m + extra)
      }
      one = "  \"stock\": {"
      for (i = 1; i <= n; ++i) one = one (i > 1 ? ", " : "") items[i]
      one = one "},"
      if (length(one) <= width) { print one; exit }
      print "  \"stock\": {"
      line = "   "
      for (i = 1; i <= n; ++i) {
        item = " " items[i] (i < n ? "," : "")
        if (length(line item) > width) { print line; line = "   " }
        line = line item
      }
      print line
      print "  },"
    }'
}

for s in "${scenes[@]}"; do
  lines=$(stock_lines "$s")
  if [ -z "$lines" ] || [ "$lines" = '  "stock": {},' ]; then
    echo "$s: no template was made during play; its file is left as it is" >&2
    continue
  fi
  if [ $dry -eq 1 ]; then
    echo "$s:"
    echo "$lines"
    continue
  fi
  file="$here/assets/scenes/$s.json"
  if [ "$(head -n 1 "$file")" != "{" ]; then
    echo "$file: expected '{' alone on the first line; not written" >&2
    exit 1
  fi
  # The old stock (one line, or from its opening line to the "}," that closes it) goes, the new one comes
  # first after the opening brace; nothing else in the file changes.
  awk -v lines="$lines" '
    NR == 1 { print; print lines; next }
    skipping { if ($0 ~ /^  },?$/) skipping = 0; next }
    /^  "stock": \{/ { if ($0 !~ /\},?$/) skipping = 1; next }
    { print }' "$file" >"$work/$s.json"
  mv "$work/$s.json" "$file"
  if ! "$bin" --headless --scene "$s" --frames 1 --data-dir "$work/check.$s" >/dev/null 2>"$work/check.$s.err"; then
    echo "$s: the scene no longer loads:" >&2
    cat "$work/check.$s.err" >&2
    exit 1
  fi
  echo "$s: $(echo "$lines" | grep -o '": [0-9][0-9]*' | wc -l) templates, $(echo "$lines" | grep -o '": [0-9][0-9]*' | awk '{ n += $2 } END { print n }') copies"
done
