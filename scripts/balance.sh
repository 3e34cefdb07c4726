#!/usr/bin/env bash
# The balance sweep: every campaign stage with each scripted player over a few seeds, at the power
# the stage economy expects and at 75% of it, and PvP against each rival personality; writes the
# table and its plots under docs/balance/ and checks the balance goals on it.
#
#   scripts/balance.sh [--stages "1 2 3"] [--seeds "1 2 3"] [--jobs N] [--out DIR]
#                      [--hexguard PATH] [--no-plots] [--no-pvp] [--check-only]
#   scripts/balance.sh --leave-one-out [--items "ID ..."] [--stages ...] [--seeds "1"] [--jobs N]
#                      [--out DIR] [--hexguard PATH] [--check-only]
# --leave-one-out plays the sound player at the expected power and at 75% of it over the stages,
# once with its full choice and once per tower, hero and skill of content/ left out of it
# (--without) where the full choice took that item (elsewhere the full choice's result stands,
# marked as not played), writes leave_one_out.csv and names the items whose removal makes some
# stage worse (win share or waves survived), those that make none worse, and those whose removal
# makes a stage better. The exit status is 0 when every goal holds, 1 when one does not, 2 on bad use.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
hexguard="$root/build/dev/apps/hexguard/hexguard"
out="$root/docs/balance"
stages=""
seeds="1 2 3"
jobs=3
plots=1
check_only=0
pvp=1
leave_one_out=0
items=""
seeds_given=0
strategies="naive merger sound"
shares="100% 75%"

while [ $# -gt 0 ]; do
  case "$1" in
    --stages) stages="$2"; shift 2 ;;
    --seeds) seeds="$2"; seeds_given=1; shift 2 ;;
    --leave-one-out) leave_one_out=1; shift ;;
    --items) items="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --hexguard) hexguard="$2"; shift 2 ;;
    --no-plots) plots=0; shift ;;
    --no-pvp) pvp=0; shift ;;
    --check-only) check_only=1; shift ;;
    *) echo "balance.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done

if [ "$check_only" -eq 0 ] && [ ! -x "$hexguard" ]; then
  echo "balance.sh: no game at $hexguard (build it, or pass --hexguard)" >&2
  exit 2
fi
# The campaign's stages are the boards of content/Boards/Campaign.
campaign=$(find "$root/content/Boards/Campaign" -maxdepth 1 -name 'stage_*' | wc -l)
if [ -z "$stages" ]; then
  stages=$(seq 1 "$campaign" | tr '\n' ' ')
fi
personalities=""
if [ "$pvp" -eq 1 ]; then
  personalities=$(find "$root/content/AIPersonality" -name 'ai.*.json' -printf '%f\n' | sed 's/\.json$//' | sort | tr '\n' ' ')
fi
mkdir -p "$out"

# ---- leave one out ----
if [ "$leave_one_out" -eq 1 ]; then
  loo="$out/leave_one_out.csv"
  [ "$seeds_given" -eq 1 ] || seeds="1"
  if [ -z "$items" ]; then
    # Every tower kind, hero and skill of the pack, by the id its file gives.
    items=$(for folder in GamePieces Characters Skills; do
      for file in "$root/content/$folder"/*.json; do
        grep -m1 '"Id"' "$file" | sed 's/.*"Id": *"\([^"]*\)".*/\1/'
      done
    done | tr '\n' ' ')
  fi
  if [ "$check_only" -eq 0 ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    # "stage seed share item" -> "item,stage,share,seed,win,waves,lives|choices" ("-" for the full
    # choice; the choices are the deck's towers, the hero and the skill the run set up).
    play_without() {
      local stage=$1 seed=$2 share=$3 item=$4 data line
      data=$(mktemp -d "$work/data.XXXXXX")
      local args=(--headless --fast --bot sound --seed "$seed" --power "$share" --stage "$stage" --data-dir "$data")
      [ "$item" = - ] || args+=(--without "$item")
      line=$("$hexguard" "${args[@]}" 2>/dev/null | grep '^Match ended:' || true)
      rm -rf "$data"
      [ -n "$line" ] || { echo "balance.sh: no result for stage $stage seed $seed at $share without $item" >&2; return 0; }
      echo "$line" | awk -v stage="$stage" -v seed="$seed" -v share="$share" -v item="$item" '
        { win = ($3 == "win,") ? 1 : 0
          match($0, /waves survived [0-9]+/); waves = substr($0, RSTART + 15, RLENGTH - 15)
          match($0, /lives [0-9]+/); lives = substr($0, RSTART + 6, RLENGTH - 6)
          choices = ""
          if (match($0, /; deck [^;]*/)) choices = substr($0, RSTART + 7, RLENGTH - 7)
          if (match($0, /; hero [^@;]*/)) choices = choices " " substr($0, RSTART + 7, RLENGTH - 7)
          if (match($0, /; skill [^@;]*/)) choices = choices " " substr($0, RSTART + 8, RLENGTH - 8)
          printf "%s,%s,%s,%s,%d,%d,%d|%s\n", item, stage, share, seed, win, waves, lives, choices }'
    }
    export -f play_without
    export hexguard work
    for stage in $stages; do
      for share in $shares; do
        for seed in $seeds; do echo "$stage $seed $share -"; done
      done
    done | xargs -P "$jobs" -L 1 bash -c 'play_without "$@"' _ > "$work/full"
    # A left-out item the full choice did not take cannot change that run (the choice is made
    # before the match and a seeded match replays exactly): only the runs whose choices hold the
    # item are played; the others take the full choice's result, marked as not played.
    awk -F'|' -v items="$items" '
      { split($1, f, ","); n = split(items, list, " ")
        for (i = 1; i <= n; i++) {
          chosen = index(" " $2 " ", " " list[i] " ") > 0
          if (chosen) print f[2], f[4], f[3], list[i] > "/dev/stderr"
          else printf "%s,%s,%s,%s,%s,%s,%s,0\n", list[i], f[2], f[3], f[4], f[5], f[6], f[7] } }' \
      "$work/full" > "$work/skipped" 2> "$work/plan"
    xargs -P "$jobs" -L 1 bash -c 'play_without "$@"' _ < "$work/plan" | sed 's/|.*/,1/' > "$work/played"
    sed 's/|.*/,1/' "$work/full" | cat - "$work/played" "$work/skipped" > "$work/runs"
    # Means over the seeds, and each item's difference from the full choice on the same stage and
    # power.
    awk -F, '
      { key = $1 "," $2 "," $3; if (!(key in n)) order[++keys] = key
        n[key]++; win[key] += $5; waves[key] += $6; lives[key] += $7; played[key] += $8 }
      END {
        print "item,stage,share,played,win_share,waves_survived,lives_left,win_share_delta,waves_delta,lives_delta"
        for (i = 1; i <= keys; i++) { k = order[i]; split(k, part, ","); full = "-," part[2] "," part[3]
          if (!(full in n)) continue
          w = win[k] / n[k]; v = waves[k] / n[k]; l = lives[k] / n[k]
          fw = win[full] / n[full]; fv = waves[full] / n[full]; fl = lives[full] / n[full]
          printf "%s,%s,%s,%d,%.2f,%.2f,%.2f,%+.2f,%+.2f,%+.2f\n", (part[1] == "-" ? "none" : part[1]), part[2], part[3],
            (played[k] > 0 ? 1 : 0), w, v, l, w - fw, v - fv, l - fl } }' \
      "$work/runs" | { read -r header; echo "$header"; sort -t, -k1,1 -k2,2n -k3,3r; } > "$loo"
    echo "balance.sh: $(($(wc -l < "$work/full") + $(wc -l < "$work/played"))) matches played, $(wc -l < "$work/skipped") runs not played (item not chosen), table in $loo"
  fi
  [ -f "$loo" ] || { echo "balance.sh: no table at $loo" >&2; exit 2; }
  # The goal: leaving each item out makes some stage worse (a lower win share or fewer waves
  # survived) at some power. A stage made better by leaving an item out is a fault of the choice.
  awk -F, '
    NR == 1 || $1 == "none" { next }
    { if (!($1 in worse)) { worse[$1] = ""; better[$1] = ""; order[++n] = $1 }
      if ($8 + 0 < 0 || $9 + 0 < 0) worse[$1] = worse[$1] " " $2 "@" $3
      if ($8 + 0 > 0 || ($8 + 0 == 0 && $9 + 0 > 0)) better[$1] = better[$1] " " $2 "@" $3 }
    END {
      failing = ""; count = 0
      for (i = 1; i <= n; i++) {
        item = order[i]
        if (worse[item] == "") { failing = failing " " item; count++ }
        else printf "best pick %s: worse without it at%s\n", item, worse[item]
        if (better[item] != "") printf "better without %s at%s\n", item, better[item]
      }
      if (failing == "") printf "met     every one of the %d items left out makes some stage worse (win share or waves survived)\n", n
      else printf "NOT MET every item left out makes some stage worse: %d of %d make none worse:%s\n", count, n, failing
      exit failing != "" }' "$loo"
  exit $?
fi

runs="$out/runs.csv"
table="$out/balance.csv"

if [ "$check_only" -eq 0 ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  # One line per match: "kind stage strategy share seed rival".
  for stage in $stages; do
    for strategy in $strategies; do
      for share in $shares; do
        for seed in $seeds; do echo "campaign $stage $strategy $share $seed -"; done
      done
    done
  done > "$work/plan"
  for rival in $personalities; do
    for strategy in $strategies; do
      for seed in $seeds; do echo "pvp pvp $strategy 100% $seed $rival"; done
    done
  done >> "$work/plan"

  # Each match gets a profile of its own, so no match sees another's progress.
  play() {
    local kind=$1 stage=$2 strategy=$3 share=$4 seed=$5 rival=$6 data line
    data=$(mktemp -d "$work/data.XXXXXX")
    local args=(--headless --fast --bot "$strategy" --seed "$seed" --power "$share" --data-dir "$data")
    if [ "$kind" = pvp ]; then args+=(--pvp --rival "$rival"); else args+=(--stage "$stage"); fi
    line=$("$hexguard" "${args[@]}" 2>/dev/null | grep '^Match ended:' || true)
    rm -rf "$data"
    [ -n "$line" ] || { echo "balance.sh: no result for $kind $stage $strategy $share $seed $rival" >&2; return 0; }
    # "Match ended: win, wave 8, loop 0; bot sound, seed 1, power 0, waves survived 8, lives 15, cash unspent 6"
    echo "$line" | awk -v kind="$kind" -v stage="$stage" -v strategy="$strategy" -v share="$share" -v rival="$rival" '
      { win = ($3 == "win,") ? 1 : 0
        match($0, /power [0-9]+/); power = substr($0, RSTART + 6, RLENGTH - 6)
        match($0, /waves survived [0-9]+/); waves = substr($0, RSTART + 15, RLENGTH - 15)
        match($0, /lives [0-9]+/); lives = substr($0, RSTART + 6, RLENGTH - 6)
        match($0, /cash unspent -?[0-9]+/); cash = substr($0, RSTART + 13, RLENGTH - 13)
        name = (kind == "pvp") ? "pvp:" rival : stage
        printf "%s,%s,%s,%s,%d,%d,%d,%d\n", name, strategy, share, power, win, waves, lives, cash }'
  }
  export -f play
  export hexguard work
  echo "stage,strategy,share,power,win,waves_survived,lives_left,cash_unspent" > "$runs"
  xargs -P "$jobs" -L 1 bash -c 'play "$@"' _ < "$work/plan" | sort -t, -k1,1V -k2,2 -k3,3r >> "$runs"

  # The table: one row per stage, strategy and power share, averaged over the seeds.
  awk -F, 'NR > 1 {
      key = $1 "," $2 "," $3
      if (!(key in n)) order[++keys] = key
      n[key]++; power[key] += $4; win[key] += $5; waves[key] += $6; lives[key] += $7; cash[key] += $8 }
    END {
      print "stage,strategy,share,power,win_share,waves_survived,lives_left,cash_unspent"
      for (i = 1; i <= keys; i++) { k = order[i]
        printf "%s,%d,%.2f,%.2f,%.2f,%.1f\n", k, power[k] / n[k], win[k] / n[k], waves[k] / n[k], lives[k] / n[k], cash[k] / n[k] } }' \
    "$runs" > "$table"
  echo "balance.sh: $(($(wc -l < "$runs") - 1)) matches, table in $table"
fi

# ---- plots ----
if [ "$plots" -eq 1 ] && [ "$check_only" -eq 0 ]; then
  if ! command -v gnuplot > /dev/null; then
    echo "balance.sh: gnuplot is missing (scripts/deps.sh installs gnuplot-nox); no plots" >&2
  else
    awk -F, '$2 == "naive" && $3 == "100%" && $1 !~ /^pvp/ { print $1, $6 }' "$table" > "$out/naive.dat"
    awk -F, '$2 == "sound" && $1 !~ /^pvp/ { if ($3 == "100%") full[$1] = $5; else part[$1] = $5; if (!($1 in seen)) { seen[$1]; order[++n] = $1 } }
      END { for (i = 1; i <= n; i++) print order[i], full[order[i]], part[order[i]] }' "$table" > "$out/sound.dat"
    gnuplot <<EOF
set terminal pngcairo size 900,500 noenhanced
set grid
set key top right
set xlabel "campaign stage"
set output "$out/naive_waves.png"
set title "Waves survived by the naive player at the expected power"
set ylabel "waves survived (mean over seeds)"
set yrange [0:*]
plot "$out/naive.dat" using 1:2 with linespoints lw 2 pt 7 title "naive"
set output "$out/sound_wins.png"
set title "Win share of the sound player"
set ylabel "win share"
set yrange [0:1.05]
plot "$out/sound.dat" using 1:2 with linespoints lw 2 pt 7 title "expected power", \
     "$out/sound.dat" using 1:3 with linespoints lw 2 pt 5 title "75% of the expected power"
EOF
    rm -f "$out/naive.dat" "$out/sound.dat"
  fi
fi

# ---- goals ----
awk -F, -v campaign="$campaign" '
  NR == 1 { next }
  $1 ~ /^pvp:/ { rival = substr($1, 5); rivals[rival]; pvp[rival "," $2] = $5; next }
  { s = $1 + 0; if (!(s in seen)) { seen[s]; list[++n] = s }
    if ($2 == "sound" && $3 == "100%") soundFull[s] = $5
    if ($2 == "sound" && $3 == "75%") soundPart[s] = $5
    if ($2 == "naive" && $3 == "100%") naive[s] = $6 }
  function report(ok, text) { printf "%s %s\n", ok ? "met    " : "NOT MET", text; if (!ok) failed = 1 }
  END {
    # Sorted stage numbers.
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (list[j] < list[i]) { t = list[i]; list[i] = list[j]; list[j] = t }
    lost = ""
    for (i = 1; i <= n; i++) if (soundFull[list[i]] < 1) lost = lost " " list[i]
    report(lost == "", "sound wins every stage at the expected power" (lost == "" ? "" : " (not:" lost ")"))
    # The later stages: the last third of the campaign, those of them the sweep played.
    later = ""; won = ""
    for (i = 1; i <= n; i++) if (list[i] > campaign - int(campaign / 3)) {
      later = later " " list[i]; if (soundPart[list[i]] >= 1) won = won " " list[i] }
    if (later == "") printf "skipped sound loses the later stages at 75%% of the power (none in this sweep)\n"
    else report(won == "", "sound loses the later stages (" substr(later, 2) ") at 75% of the power" (won == "" ? "" : " (wins:" won ")"))
    cliff = ""; flat = ""; run = 0
    for (i = 2; i <= n; i++) {
      a = naive[list[i - 1]]; b = naive[list[i]]
      if (b < a / 2) cliff = cliff " " list[i]
      run = (b >= a) ? run + 1 : 0
      if (run >= 2) flat = flat " " list[i]
    }
    first = naive[list[1]]; last = naive[list[n]]
    report(n < 2 || last < first, sprintf("naive survives fewer waves over the campaign (%.1f at stage %d, %.1f at stage %d)", first, list[1], last, list[n]))
    report(cliff == "", "naive never drops by more than half from one stage to the next" (cliff == "" ? "" : " (at:" cliff ")"))
    report(flat == "", "naive has no flat stretch of three stages or more" (flat == "" ? "" : " (ending at:" flat ")"))
    for (r in rivals) {
      report(pvp[r ",naive"] < 1, sprintf("%s beats naive in a share of PvP matches (naive wins %.2f)", r, pvp[r ",naive"]))
      report(pvp[r ",sound"] > 0, sprintf("%s loses to sound in a share of PvP matches (sound wins %.2f)", r, pvp[r ",sound"]))
    }
    exit failed }' "$table"
