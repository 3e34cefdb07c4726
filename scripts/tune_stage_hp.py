#!/usr/bin/env python3
"""Sets the enemies' base health of the campaign stages (content/Levels/stage.NN.json, BaseHp).

The values come from the balance sweep's `sound` player: for each stage, the strongest enemies
that the sound player still beats on every seed at the power the stage economy expects, so that
at 75% of that power it falls short. Stage 1 keeps its own tuning (its balance is pinned by the
whole-match strategy test).

  python3 scripts/tune_stage_hp.py            # writes the table below into the levels
  python3 scripts/tune_stage_hp.py --search [STAGE ...]
      # plays the game to find the table again (slow; all stages from 2 when none is named),
      # writes it and prints it to paste below
Run from the repository root after building (build/dev/apps/hexguard/hexguard).
"""
import concurrent.futures
import json
import os
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
LEVELS = ROOT / "content" / "Levels"
GAME = ROOT / "build" / "dev" / "apps" / "hexguard" / "hexguard"

# Stage -> BaseHp, found by --search. Stages not listed keep their value.
STAGE_BASE_HP = {
    6: 136,
    8: 164,
    9: 166,
    11: 220,
    12: 244,
    16: 363,
    17: 399,
    18: 438,
    19: 483,
}

SEEDS = (1, 2, 3)
FIRST_TUNED_STAGE = 2
SEARCH_STEPS = 5
MIN_FACTOR = 0.5


def level_path(stage):
    return LEVELS / f"stage.{stage:02d}.json"


def read(stage):
    return json.loads(level_path(stage).read_text())


def write_hp(stage, hp):
    """Writes the value through a temporary file, so that a game starting meanwhile reads a whole file."""
    document = read(stage)
    document["data"]["BaseHp"] = int(hp)
    path = level_path(stage)
    with tempfile.NamedTemporaryFile("w", dir=path.parent, delete=False, suffix=".tmp") as out:
        out.write(json.dumps(document, indent=2) + "\n")
    os.replace(out.name, path)


def wins(stage, share):
    """How many of the seeds the sound player wins at that share of the expected power."""
    won = 0
    for seed in SEEDS:
        with tempfile.TemporaryDirectory() as data:
            run = subprocess.run([str(GAME), "--headless", "--fast", "--stage", str(stage), "--bot", "sound",
                                  "--seed", str(seed), "--power", share, "--data-dir", data],
                                 capture_output=True, text=True)
        won += 1 if "Match ended: win" in run.stdout else 0
    return won


def search(stage):
    """The largest base health (at most the authored one) that the sound player beats on every seed."""
    authored = read(stage)["data"]["BaseHp"]
    write_hp(stage, authored)
    if wins(stage, "100%") == len(SEEDS):
        return stage, authored
    # Weaker enemies than half the authored health would hide a fault that is not the health
    # (a board the player cannot cover): such a stage keeps its value.
    write_hp(stage, max(1, round(authored * MIN_FACTOR)))
    if wins(stage, "100%") < len(SEEDS):
        write_hp(stage, authored)
        return stage, authored
    low, high = MIN_FACTOR, 1.0  # factors of the authored health: low is beaten on every seed
    for _ in range(SEARCH_STEPS):
        middle = (low + high) / 2
        write_hp(stage, max(1, round(authored * middle)))
        if wins(stage, "100%") == len(SEEDS):
            low = middle
        else:
            high = middle
    hp = max(1, round(authored * low))
    write_hp(stage, hp)
    return stage, hp


def main():
    if "--search" in sys.argv:
        named = [int(a) for a in sys.argv[1:] if a.isdigit()]
        stages = named or sorted(int(p.stem.split(".")[1]) for p in LEVELS.glob("stage.*.json"))
        stages = [s for s in stages if s >= FIRST_TUNED_STAGE]
        with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
            found = dict(pool.map(search, stages))
        print("STAGE_BASE_HP = {")
        for stage in sorted(found):
            print(f"    {stage}: {found[stage]},")
        print("}")
        return
    for stage, hp in sorted(STAGE_BASE_HP.items()):
        write_hp(stage, hp)


if __name__ == "__main__":
    main()
