# Sourced by the build scripts: sets `jobs` from BORVAK_JOBS (default: one per processor), or stops with 2.
jobs=${BORVAK_JOBS:-$(nproc)}
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "BORVAK_JOBS must be a whole number of 1 or more, not '$jobs'" >&2
  exit 2
fi
