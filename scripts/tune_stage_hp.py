#!/usr/bin/env python3
"""Sets how strong the enemies of the campaign stages are (content/Levels/stage.NN.json).

Up to stage 3 an enemy's health is the level's BaseHp times its wave's factor. From stage 4 on the
difficulty brain sets it from the player's measured damage per second, and the level's
AutoBalanceDifficultyFactor scales what it sets (BaseHp then counts for the first wave only), so
that factor is what is tuned there.

The values come from the balance sweep's `sound` player: for each stage, the strongest enemies
that the sound player still beats on every seed at the power the stage economy expects, so that
at 75% of that power it falls short. Stage 1 keeps its own tuning (its balance is pinned by the
whole-match strategy test).

  python3 scripts/tune_stage_hp.py            # writes the tables below into the levels
  python3 scripts/tune_stage_hp.py --search [--raise] [--game PATH] [STAGE ...]
      # plays the game to find the tables again (slow; all stages from 2 when none is named),
      # writes them and prints them to paste below; --raise also makes stronger the enemies
      # of a stage that the sound player beats at their authored strength
Run from the repository root after building (build/dev/apps/hexguard/hexguard, or the faster
release build given with --game build/release/apps/hexguard/hexguard).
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

# Stage -> BaseHp (the first wave's health from BRAIN_FROM_STAGE on), found by --search before
# BRAIN_FROM_STAGE. Stages not listed keep their value.
STAGE_BASE_HP = {
    # Below the search's value, so that the naive player's waves survived do not halve from stage 2.
    3: 90,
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
# Stage -> AutoBalanceDifficultyFactor, found by --search --raise (stages from BRAIN_FROM_STAGE):
# the strongest enemies the sound player beats on every seed at the expected power, so that at 75%
# it falls short. They rise with the arsenal's worth for its figure (scripts/make_towers.py), and
# are laid under the early waves' ease of scripts/tune_naive_curve.py: search again after either
# changes. Searched again from each found value (the last time with MAX_FACTOR at 1.06, a finer
# step) until it moved no more: at that edge a choice weaker than the sound player's own loses a
# seed at the expected power, which the leave-one-out sweep sees.
STAGE_DIFFICULTY = {
    4: 3.876,  # held: the search finds each time up to twice as strong, never a loss
    5: 0.34,
    6: 1.329,
    7: 1.492,  # the search's 1.539 lifts the naive player's waves on stage 7 above stage 6
    8: 1.731,
    9: 1.874,
    10: 1.461,
    11: 6.975,
    12: 8.551,
    13: 10.419,
    14: 7.437,
    15: 3.791,
    16: 10.177,
    17: 5.238,
    18: 12.566,
    19: 10.359,
    20: 1.861,
}

SEEDS = (1, 2, 3)
FIRST_TUNED_STAGE = 2
# The first stage whose enemies' health the difficulty brain sets.
BRAIN_FROM_STAGE = 4
SEARCH_STEPS = 5
# Weaker enemies than this share of the authored strength would hide a fault that is not the
# enemies (a board the player cannot cover): such a stage keeps its value.
MIN_FACTOR = 0.3
# With --raise, a stage that the sound player beats at its authored strength is searched up to
# this many times that strength.
MAX_FACTOR = 2.0
RAISE = False
# Never more matches at once than this (the machine is shared).
JOBS = 4


def level_path(stage):
    return LEVELS / f"stage.{stage:02d}.json"


def read(stage):
    return json.loads(level_path(stage).read_text())


def field_of(stage):
    return "AutoBalanceDifficultyFactor" if stage >= BRAIN_FROM_STAGE else "BaseHp"


def rounded(field, value):
    return max(1, int(round(value))) if field == "BaseHp" else round(value, 3)


def write_value(stage, value, field=None):
    """Writes the value through a temporary file, so that a game starting meanwhile reads a whole file."""
    field = field or field_of(stage)
    document = read(stage)
    document["data"][field] = rounded(field, value)
    path = level_path(stage)
    with tempfile.NamedTemporaryFile("w", dir=path.parent, delete=False, suffix=".tmp") as out:
        out.write(json.dumps(document, indent=2) + "\n")
    os.replace(out.name, path)


def wins(stage, share):
    """How many of the seeds the sound player wins at that share of the expected power, up to
    the first seed it loses."""
    won = 0
    for seed in SEEDS:
        with tempfile.TemporaryDirectory() as data:
            run = subprocess.run([str(GAME), "--headless", "--fast", "--stage", str(stage), "--bot", "sound",
                                  "--seed", str(seed), "--power", share, "--data-dir", data],
                                 capture_output=True, text=True)
        if "Match ended: win" not in run.stdout:
            break  # one lost seed settles it
        won += 1
    return won


def search(stage):
    """The strongest enemies (at most the authored strength) that the sound player beats on every seed."""
    authored = read(stage)["data"][field_of(stage)]
    if wins(stage, "100%") == len(SEEDS):
        return stage, (_search_up(stage, authored) if RAISE else authored)
    write_value(stage, authored * MIN_FACTOR)
    if wins(stage, "100%") < len(SEEDS):
        write_value(stage, authored)
        return stage, authored
    return stage, _bisect(stage, authored, MIN_FACTOR, 1.0)


def _search_up(stage, authored):
    """The strongest enemies up to MAX_FACTOR times the authored strength that the sound player
    beats on every seed, for a stage it beats at the authored strength."""
    return _bisect(stage, authored, 1.0, MAX_FACTOR)


def _bisect(stage, authored, low, high):
    """Halves the range of shares of the authored value, low beaten on every seed and high not,
    and writes and returns the value at the last share beaten."""
    for _ in range(SEARCH_STEPS):
        middle = (low + high) / 2
        write_value(stage, authored * middle)
        if wins(stage, "100%") == len(SEEDS):
            low = middle
        else:
            high = middle
    value = rounded(field_of(stage), authored * low)
    write_value(stage, value)
    return value


def game_from_arguments(default):
    """The game given with --game, else `default`."""
    if "--game" in sys.argv:
        return pathlib.Path(sys.argv[sys.argv.index("--game") + 1]).resolve()
    return default


def stages_from_arguments(first):
    """The stages named on the command line, else every stage of the levels; none before `first`."""
    named = [int(a) for a in sys.argv[1:] if a.isdigit()]
    stages = named or sorted(int(p.stem.split(".")[1]) for p in LEVELS.glob("stage.*.json"))
    return [s for s in stages if s >= first]


def main():
    global GAME, RAISE
    RAISE = "--raise" in sys.argv
    GAME = game_from_arguments(GAME)
    if "--search" in sys.argv:
        stages = stages_from_arguments(FIRST_TUNED_STAGE)
        with concurrent.futures.ThreadPoolExecutor(max_workers=JOBS) as pool:
            found = dict(pool.map(search, stages))
        for name, brain in (("STAGE_BASE_HP", False), ("STAGE_DIFFICULTY", True)):
            print(name + " = {")
            for stage in sorted(found):
                if (stage >= BRAIN_FROM_STAGE) == brain:
                    print(f"    {stage}: {found[stage]},")
            print("}")
        return
    for stage, hp in sorted(STAGE_BASE_HP.items()):
        write_value(stage, hp, "BaseHp")
    for stage, factor in sorted(STAGE_DIFFICULTY.items()):
        write_value(stage, factor, "AutoBalanceDifficultyFactor")


if __name__ == "__main__":
    main()
