#!/usr/bin/env bash
# The sweep's leave-one-out mode: its goal check names the items whose removal makes no stage
# worse and those whose removal makes one better; a short real run plays only what the full
# choice took, and an item it did not take left out replays the full choice's result exactly.
#   leave_one_out_test.sh BALANCE_SH HEXGUARD WORKDIR
set -uo pipefail
balance=$1 hexguard=$2 work=$3
failed=0
fail() { echo "FAIL: $*"; failed=1; }
rm -rf "$work"; mkdir -p "$work/mixed" "$work/all"

header="item,stage,share,played,win_share,waves_survived,lives_left,win_share_delta,waves_delta,lives_delta"
# a: fewer waves on stage 2 at 75%; b: only fewer lives (not an outcome), and not played on stage 2;
# c: a lost stage at the expected power with the same waves; d: worse on stage 1, better on stage 2.
cat > "$work/mixed/leave_one_out.csv" <<CSV
$header
a,1,100%,1,1.00,8.00,15.00,+0.00,+0.00,+0.00
a,2,75%,1,0.00,6.00,0.00,+0.00,-2.00,+0.00
b,1,100%,1,1.00,8.00,9.00,+0.00,+0.00,-6.00
b,2,75%,0,0.00,8.00,0.00,+0.00,+0.00,+0.00
c,1,100%,1,0.00,8.00,0.00,-1.00,+0.00,-15.00
d,1,75%,1,0.00,7.00,0.00,+0.00,-1.00,+0.00
d,2,75%,1,0.00,9.00,0.00,+0.00,+1.00,+0.00
none,1,100%,1,1.00,8.00,15.00,+0.00,+0.00,+0.00
none,2,75%,1,0.00,8.00,0.00,+0.00,+0.00,+0.00
CSV
out=$(bash "$balance" --leave-one-out --check-only --out "$work/mixed"); status=$?
[ "$status" -eq 1 ] || fail "an item that makes nothing worse: status $status, not 1"
grep -q '^NOT MET .*1 of 4 make none worse: b$' <<< "$out" || fail "the failing item is not named alone: $out"
grep -q '^best pick a: worse without it at 2@75%$' <<< "$out" || fail "a's stage and power are not named: $out"
grep -q '^best pick c: worse without it at 1@100%$' <<< "$out" || fail "a lost stage is not worse: $out"
grep -q '^better without d at 2@75%$' <<< "$out" || fail "a stage made better is not named: $out"
[ "$(echo "$out" | grep -c '^better without')" -eq 1 ] || fail "only d makes a stage better: $out"

grep -v '^b,' "$work/mixed/leave_one_out.csv" > "$work/all/leave_one_out.csv"
out=$(bash "$balance" --leave-one-out --check-only --out "$work/all"); status=$?
[ "$status" -eq 0 ] || fail "every item makes a stage worse: status $status, not 0 ($out)"
grep -q '^met .* 3 items' <<< "$out" || fail "the met goal is not reported: $out"

# A real run on the first stage: the kunai is in the starting deck, the shot unlocks later.
bash "$balance" --leave-one-out --items "weapons.kunai weapons.shot" --stages "1" --jobs 2 --hexguard "$hexguard" \
  --out "$work/run" > "$work/run.log" 2>&1; status=$?
[ "$status" -le 1 ] || fail "the short run failed with status $status: $(cat "$work/run.log")"
table="$work/run/leave_one_out.csv"
[ "$(head -1 "$table" 2>/dev/null)" = "$header" ] || fail "no table header in $table"
for share in 100% 75%; do
  full=$(grep -E "^none,1,$share,1," "$table")
  [ -n "$full" ] || fail "no full-choice row at $share: $(cat "$table")"
  grep -Eq "^weapons\.kunai,1,$share,1," "$table" || fail "the chosen kunai is not played at $share: $(cat "$table")"
  # Not chosen: not played, and the full choice's figures with no difference.
  shot=$(grep -E "^weapons\.shot,1,$share," "$table")
  [ "${shot#weapons.shot,1,$share,0,}" = "${full#none,1,$share,1,}" ] || fail "the unchosen shot's row is not the full one: '$shot' vs '$full'"
done
[ "$(wc -l < "$table")" -eq 7 ] || fail "not one row per item, stage and power: $(cat "$table")"
grep -q '2 runs not played' "$work/run.log" || fail "the shot's runs were played: $(cat "$work/run.log")"

# The skip rule on a real pair: leaving out a tower the choice does not take replays the match.
run() {
  local data; data=$(mktemp -d "$work/data.XXXXXX")
  "$hexguard" --headless --fast --bot sound --seed 2 --power 75% --stage 1 --data-dir "$data" "$@" 2>/dev/null | grep '^Match ended:'
  rm -rf "$data"
}
with=$(run); without=$(run --without weapons.shot)
[ -n "$with" ] || fail "no result line"
[ "$with" = "$without" ] || fail "an unchosen tower left out changed the match: '$with' vs '$without'"

[ "$failed" -eq 0 ] && echo "leave-one-out: 5 passed, 0 failed"
exit "$failed"
