#!/usr/bin/env bash
# The sweep's leave-one-out mode: its goal check names exactly the items whose removal changes no
# stage's win share or waves survived, and a short real run writes one row per item and stage.
#   leave_one_out_test.sh BALANCE_SH HEXGUARD WORKDIR
set -uo pipefail
balance=$1 hexguard=$2 work=$3
failed=0
fail() { echo "FAIL: $*"; failed=1; }
rm -rf "$work"; mkdir -p "$work/mixed" "$work/all"

header="item,stage,win_share,waves_survived,lives_left,win_share_delta,waves_delta,lives_delta"
# a: fewer waves on stage 2; b: only fewer lives (not an outcome); c: a lost stage with the same waves.
cat > "$work/mixed/leave_one_out.csv" <<CSV
$header
a,1,1.00,8.00,15.00,+0.00,+0.00,+0.00
a,2,0.00,6.00,0.00,+0.00,-2.00,+0.00
b,1,1.00,8.00,9.00,+0.00,+0.00,-6.00
b,2,0.00,8.00,0.00,+0.00,+0.00,+0.00
c,1,0.00,8.00,0.00,-1.00,+0.00,-15.00
none,1,1.00,8.00,15.00,+0.00,+0.00,+0.00
none,2,0.00,8.00,0.00,+0.00,+0.00,+0.00
CSV
out=$(bash "$balance" --leave-one-out --check-only --out "$work/mixed"); status=$?
[ "$status" -eq 1 ] || fail "an item that changes nothing: status $status, not 1"
echo "$out" | grep -q '^NOT MET .*1 of 3 change none: b$' || fail "the failing item is not named alone: $out"

grep -v '^b,' "$work/mixed/leave_one_out.csv" > "$work/all/leave_one_out.csv"
out=$(bash "$balance" --leave-one-out --check-only --out "$work/all"); status=$?
[ "$status" -eq 0 ] || fail "every item changes a stage: status $status, not 0 ($out)"
echo "$out" | grep -q '^met .* 2 items' || fail "the met goal is not reported: $out"

# A real run: the full choice and one item left out, on the first stage.
bash "$balance" --leave-one-out --items "weapons.kunai" --stages "1" --jobs 2 --hexguard "$hexguard" \
  --out "$work/run" > "$work/run.log" 2>&1; status=$?
[ "$status" -le 1 ] || fail "the short run failed with status $status: $(cat "$work/run.log")"
table="$work/run/leave_one_out.csv"
[ "$(head -1 "$table" 2>/dev/null)" = "$header" ] || fail "no table header in $table"
grep -Eq '^none,1,[01]\.[0-9]{2},[0-9.]+,[0-9.]+,\+0\.00,\+0\.00,\+0\.00$' "$table" || fail "no full-choice row: $(cat "$table")"
grep -Eq '^weapons\.kunai,1,' "$table" || fail "no row for the item left out: $(cat "$table")"
[ "$(wc -l < "$table")" -eq 3 ] || fail "not one row per item and stage: $(cat "$table")"

[ "$failed" -eq 0 ] && echo "leave-one-out: 3 passed, 0 failed"
exit "$failed"
