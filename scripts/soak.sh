#!/usr/bin/env bash
# Soak run: plays N seeded headless matches (campaign stages, PvP against each rival
# personality, the demo) with --fast under AddressSanitizer and UndefinedBehaviorSanitizer, each
# in its own process with a fresh data folder (the first two twice, to see that they replay),
# then a series of matches in one process to see whether resident memory grows from match to
# match. Reports every sanitizer report, crash, replay that differs and growth; exits 1 on any.
#   scripts/soak.sh N
# Settings (environment):
#   SOAK_SEED=1          seed of the first match; match i plays seed SOAK_SEED + i
#   SOAK_FRAMES=36000    frames per match at most (10 minutes of game time): some matches do
#                        not end without a player, and a cap keeps every run the same run
#   SOAK_JOBS=2          matches run at once
#   SOAK_SERIES=12       matches of each memory series (one campaign stage, one PvP match)
#   SOAK_GROWTH_KB=16384 resident growth over a series (after its second match) that counts
#   SOAK_OUT=DIR         keep the logs there (default: a temporary folder, removed when clean)
#   SOAK_SKIP_BUILD=1    use the asan build as it is
#   SOAK_VERBOSE=1       one line per match (its result and peak memory)
#   SOAK_PLAYER_FLAGS=   more flags for every match (a scripted player, for example)
set -uo pipefail
cd "$(dirname "$0")/.."

matches=${1:-}
if ! [[ "$matches" =~ ^[0-9]+$ ]] || [ "$matches" -lt 1 ]; then
  echo "usage: scripts/soak.sh N   (N matches, at least 1)" >&2
  exit 2
fi
seed=${SOAK_SEED:-1}
frames=${SOAK_FRAMES:-36000}
jobs=${SOAK_JOBS:-2}
series=${SOAK_SERIES:-12}
growth_kb=${SOAK_GROWTH_KB:-16384}

if [ -z "${SOAK_SKIP_BUILD:-}" ]; then
  cmake --preset asan -DHEXGUARD_WERROR=OFF >/dev/null || exit 1
  cmake --build --preset asan -j3 --target hexguard >/dev/null || { echo "soak: the asan build failed" >&2; exit 1; }
fi
game=build/asan/apps/hexguard/hexguard
[ -x "$game" ] || { echo "soak: no $game" >&2; exit 1; }

out=${SOAK_OUT:-$(mktemp -d)}
mkdir -p "$out"
# Leaks are reported at exit; the first UBSan report stops the process like an ASan report.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# The rival personalities are the design data's, so a new one is soaked without a change here.
mapfile -t rivals < <(sed -n 's/.*"Id" *: *"\([^"]*\)".*/\1/p' content/AIPersonality/*.json | sort)
[ ${#rivals[@]} -gt 0 ] || { echo "soak: no rival personality in content/AIPersonality" >&2; exit 1; }
# Stage 21 is the first stage of the campaign's second loop.
stage_count=21

# The flags of match i: a campaign stage, a PvP match, a campaign stage, the demo, over again.
match_flags() {
  local i=$1 round=$(($1 / 4))
  case $(($1 % 4)) in
    0) echo "--stage $(((2 * round) % stage_count + 1))" ;;
    1) echo "--pvp --rival ${rivals[$((round % ${#rivals[@]}))]}" ;;
    2) echo "--stage $(((2 * round + 1) % stage_count + 1))" ;;
    3) echo "--demo" ;;
  esac
}

# A log's finding, if any: a sanitizer report, or an exit that is neither a win (0) nor a loss (3).
finding_of() {
  local log=$1 status=$2
  if grep -q -E "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer" "$log"; then
    grep -m 1 -E "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$log"
  elif [ "$status" -ne 0 ] && [ "$status" -ne 3 ]; then
    echo "exit status $status"
  fi
}

# Plays match i into its log (the name's suffix tells a replay apart); the exit status is the game's.
run_match() {
  local i=$1 log=$2 data="$out/data-$1$3" flags
  flags=$(match_flags "$i")
  rm -rf "$data" && mkdir -p "$data"
  # shellcheck disable=SC2086
  /usr/bin/time -f "peak %M KB" -o "$log.time" \
    "$game" --headless --fast --seed "$((seed + i))" --frames "$frames" --matches 1 --data-dir "$data" $flags \
    ${SOAK_PLAYER_FLAGS:-} >"$log" 2>&1
  local status=$?
  rm -rf "$data"
  return $status
}

play_one() {
  local i=$1 match_seed=$((seed + $1)) flags
  flags=$(match_flags "$1")
  local log="$out/match-$i.log"
  run_match "$i" "$log" ""
  local status=$?
  local peak result finding
  peak=$(sed -n 's/^peak \([0-9]*\) KB/\1/p' "$log.time")
  finding=$(finding_of "$log" "$status")
  result=$(grep -m 1 -E "^Match (ended|unfinished)" "$log" | sed 's/^Match //')
  echo "$i|$match_seed|$flags|$status|${peak:-0}|${result:-no result}|$finding" >"$out/match-$i.result"
}

# What a replay must repeat: the result and the frames the match took.
match_end() { grep -E "^Match (ended|unfinished|1 of 1)" "$1" | sed 's/, resident.*//'; }

echo "soak: $matches matches, seeds $seed to $((seed + matches - 1)), at most $frames frames each, $jobs at once; logs in $out"
start=$(date +%s)
running=0
for ((i = 0; i < matches; i++)); do
  play_one "$i" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

findings=0
min_peak=0 max_peak=0
for ((i = 0; i < matches; i++)); do
  IFS='|' read -r _ match_seed flags status peak result finding <"$out/match-$i.result"
  [ -n "${SOAK_VERBOSE:-}" ] && echo "match $i: seed $match_seed, $flags: $result, peak $peak KB"
  if [ -n "$finding" ]; then
    findings=$((findings + 1))
    echo "FINDING match $i (seed $match_seed, $flags): $finding; log $out/match-$i.log"
  fi
  if [ "$min_peak" -eq 0 ] || [ "$peak" -lt "$min_peak" ]; then min_peak=$peak; fi
  if [ "$peak" -gt "$max_peak" ]; then max_peak=$peak; fi
done
echo "soak: $matches matches in $(($(date +%s) - start)) s; peak resident memory per process $min_peak to $max_peak KB"

# A seeded match is a pure function of its seed: the first matches are played once more and
# must end the same way on the same frame.
for ((i = 0; i < matches && i < 2; i++)); do
  run_match "$i" "$out/match-$i.replay.log" "-replay"
  if [ "$(match_end "$out/match-$i.log")" != "$(match_end "$out/match-$i.replay.log")" ]; then
    findings=$((findings + 1))
    echo "FINDING match $i (seed $((seed + i)), $(match_flags "$i")) played differently the second time:" \
      "$(match_end "$out/match-$i.log" | tr '\n' ' ')/ $(match_end "$out/match-$i.replay.log" | tr '\n' ' ')"
  fi
done

# Growth shows only inside one process: each match above starts a fresh process on a fresh data
# folder, so its peak says what that match needs, not what a match leaves behind. A series
# plays matches in a row as restarts do; the sanitizer's quarantine of freed blocks is kept
# small there so that it fills during the first match instead of looking like growth.
for flags in "--stage 1" "--pvp --rival ${rivals[0]}"; do
  log="$out/series-${flags// /_}.log"
  data="$out/series-data"
  rm -rf "$data" && mkdir -p "$data"
  # shellcheck disable=SC2086
  ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=16" \
    "$game" --headless --fast --seed "$seed" --frames "$frames" --matches "$series" --data-dir "$data" $flags \
    ${SOAK_PLAYER_FLAGS:-} >"$log" 2>&1
  status=$?
  rm -rf "$data"
  finding=$(finding_of "$log" "$status")
  mapfile -t resident < <(sed -n 's/^Match [0-9]* of [0-9]*: [0-9]* frames, resident \([0-9]*\) KB$/\1/p' "$log")
  if [ -n "$finding" ]; then
    findings=$((findings + 1))
    echo "FINDING series $flags: $finding; log $log"
  elif [ "${#resident[@]}" -ne "$series" ]; then
    findings=$((findings + 1))
    echo "FINDING series $flags: ${#resident[@]} of $series matches reported; log $log"
  else
    baseline=${resident[$((series > 1 ? 1 : 0))]}
    last=${resident[$((series - 1))]}
    echo "soak: series of $series x $flags: resident ${resident[*]} KB"
    if [ $((last - baseline)) -gt "$growth_kb" ]; then
      findings=$((findings + 1))
      echo "FINDING series $flags: resident memory grew by $((last - baseline)) KB from match 2 to match $series"
    fi
  fi
done

if [ "$findings" -gt 0 ]; then
  echo "soak: $findings findings; logs in $out"
  exit 1
fi
echo "soak: no findings"
[ -z "${SOAK_OUT:-}" ] && rm -rf "$out"
exit 0
