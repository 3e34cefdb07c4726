#!/usr/bin/env bash
# Installs what is missing, builds and runs every test through ctest: the development build,
# then the release build with one brief run of each benchmark, then the AddressSanitizer/UBSan
# build, then a short run of each fuzz target.
#   ./test.sh           everything
#   ./test.sh --quick   the development build's tests only
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
hexguard_install_deps

quick=0
[ "${1:-}" = "--quick" ] && quick=1
jobs=$(nproc)
werror=OFF
[ -n "${CI:-}" ] && werror=ON

cmake --preset dev -DHEXGUARD_WERROR=$werror >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"

if [ $quick -eq 1 ]; then
  exit 0
fi

# The build a newcomer makes first: it must be free of warnings (an error under CI), and each
# benchmark runs once briefly, so that none can rot unnoticed. Figures from such a short run
# mean nothing; measure with the benchmark alone.
cmake --preset release -DHEXGUARD_WERROR=$werror >/dev/null
cmake --build --preset release -j "$jobs"
for bench in build/release/bench/*_bench; do
  [ -x "$bench" ] || continue
  echo "Benchmark $(basename "$bench"), briefly"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$bench" --benchmark_min_time=0.01 >/dev/null
done

# Warnings are held to account in the dev build; the sanitizer build at -O1 gets false
# maybe-uninitialized reports from the standard library, so it does not turn them into errors.
cmake --preset asan -DHEXGUARD_WERROR=OFF >/dev/null
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j "$jobs"
# A short soak on that build: a few seeded whole matches (a campaign stage, PvP, another stage,
# the demo), each capped at 3 minutes of game time, and two short series in one process for
# memory growth (about a minute); scripts/soak.sh with a larger N is the long run.
SOAK_SKIP_BUILD=1 SOAK_JOBS="$jobs" SOAK_FRAMES=10800 SOAK_SERIES=4 scripts/soak.sh 4

if [ -d fuzz ]; then
  cmake --preset fuzz -DHEXGUARD_WERROR=OFF >/dev/null
  cmake --build --preset fuzz -j "$jobs" --target fuzz_targets
  # A short run per target (eight targets: about two minutes at the default); each starts from
  # its seeds with the options of fuzz/<target>.options (the input length limit). A finding
  # leaves its input in build/fuzz/findings/ and fails the script.
  fuzz_seconds=${HEXGUARD_FUZZ_SECONDS:-15}
  findings=build/fuzz/findings
  mkdir -p "$findings"
  for target in build/fuzz/fuzz/*_fuzz; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus=$(mktemp -d)
    seeds=fuzz/corpus/$name
    options=()
    [ -f "fuzz/$name.options" ] && read -r -a options < "fuzz/$name.options"
    echo "Fuzzing $name for ${fuzz_seconds}s"
    "$target" -max_total_time="$fuzz_seconds" -print_final_stats=0 -artifact_prefix="$findings/$name-" \
      "${options[@]}" "$corpus" $( [ -d "$seeds" ] && echo "$seeds" ) > "$corpus.log" 2>&1 \
      || { tail -n 40 "$corpus.log"; rm -rf "$corpus" "$corpus.log"; exit 1; }
    tail -n 1 "$corpus.log"
    rm -rf "$corpus" "$corpus.log"
  done
fi
