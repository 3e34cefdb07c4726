#!/usr/bin/env python3
"""Shapes the campaign stages' wave ramps and lives (content/Levels/stage.NN.json) so that the
naive player survives fewer waves as the campaign goes on, while the sound player keeps winning.

The difficulty brain scales every player's enemies to that player's own damage, times the level's
AutoBalanceDifficultyFactor and the wave's BaseHpFactor. What tells the naive player (cheapest
piece on the first free cell, no merges) from the sound one is how much of its damage turns into
kills, so the wave at which the ramp outgrows that share is where the naive player falls. A ramp
that climbs to its top within the first few waves (and then only creeps, its last wave kept where
it was, so the stage's demand stays what the sound player was tuned against) brings that wave
forward; fewer lives let fewer enemies through before the end.

For each stage the search plays every pair of a rise (the waves the ramp takes to reach its top)
and lives from the grid below, and keeps the pair whose naive mean waves survived over the seeds
is nearest the target curve among those with which the sound player wins every seed at the
expected power. Stage 1 keeps its content (its balance is pinned by the whole-match strategy test).

  python3 scripts/tune_naive_curve.py            # writes the table below into the levels
  python3 scripts/tune_naive_curve.py --search [--game PATH] [STAGE ...]
      # plays the game to find the table again (all stages from 2 when none is named), writes
      # it and prints it to paste below
Run from the repository root after building (the release build is the fast one:
--game build/release/apps/hexguard/hexguard) and after tune_stage_hp.py (which sets the levels'
difficulty factors this ramp is laid over). The search plays copies of the levels (--content), so
the real levels change only once it is done.
"""
import concurrent.futures
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

import tune_stage_hp  # the command line's stages and game, read alike

ROOT = pathlib.Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
LEVELS = CONTENT / "Levels"
GAME = ROOT / "build" / "dev" / "apps" / "hexguard" / "hexguard"

# Stage -> (rise, lives), found by --search. A rise of None keeps the level's ramp as it is.
STAGE_SHAPE = {
    # The naive player's mean waves survived over seeds 1-3 with the shape (target in brackets),
    # found by --search and then moved by hand where the search's nearest shape left two rises in
    # a row or a halving; each checked with the sound player winning every seed at the expected
    # power. From stage 6 the shapes are laid over STAGE_EASE.
    2: (5, 15),  # 3.33 (3.67)
    3: (None, 10),  # 3.00 (3.67)
    4: (None, 6),  # 4.33 (3.33): no shape below 4.33 but a loss in the first wave
    5: (2, 15),  # 3.00 (3.33)
    6: (4, 8),  # 4.00 (3.00)
    7: (4, 7),  # 3.00 (3.00): fewer lives, so that 6-8 fall once the heroes moved
    8: (4, 10),  # 2.67 (2.67)
    9: (4, 2),  # 3.00 (2.67)
    10: (None, 6),  # 2.33 (2.33)
    11: (None, 10),  # 2.00 (2.33)
    12: (5, 10),  # 2.00 (2.00)
    13: (None, 5),  # 1.00 (2.00): a life fewer, below stage 12 under its harder enemies
    14: (9, 10),  # 4.00 (1.67): the nearer shapes left 15 no shape between a halving and a rise
    15: (None, 8),  # 2.33 (1.67)
    16: (2, 10),  # 1.67 (1.33)
    17: (10, 6),  # 2.00 (1.33): a rise, so that 18 may fall
    18: (2, 10),  # 1.67 (1.00)
    19: (6, 10),  # 3.00 (1.00): a rise, so that 20 may fall
    20: (None, 13),  # 2.33 (0.67)
}

# Stage -> ease: the ramp's first wave is that many times easier than the shape makes it, the
# waves after less so, up to the last wave, which keeps its demand. On the stages where the sound
# player's newest towers buy several times the starters' damage for their figure (the stage's
# arsenal edge over the one before the towers' rise; scripts/make_towers.py), the difficulty
# factor tuned for the sound player would stop the naive one, which keeps the starters, in the
# first waves. Set by hand: that ratio at first, raised where the naive player still fell in the
# first waves, lowered on stage 20 where it then survived more than on stage 1.
STAGE_EASE = {6: 2.4, 7: 2.5, 8: 1.82, 9: 2.0, 10: 1.61, 11: 5.0, 12: 6.0, 13: 7.0, 14: 6.0, 15: 8.0, 16: 9.0, 17: 8.0, 18: 11.0, 19: 12.0, 20: 2.5}

SEEDS = (1, 2, 3)
FIRST_TUNED_STAGE = 2
# Never more matches at once than this (the machine is shared).
JOBS = 5
# After its top the ramp climbs this much a wave, so every wave stays a little harder.
CREEP = 0.01
# The rises tried, as shares of the ramp's length (1.0: the even ramp of today), and the lives,
# as amounts taken from the stage's authored lives.
RISE_SHARES = (1.0, 0.6, 0.35, 0.15)
LIVES_OFF = (0, 2, 4)
# The naive player's mean waves survived by stage: stage 1's own figure, then a third of a wave
# (one seed's wave) down every other stage, so that no two stages in a row fail to fall.
FIRST_STAGE_WAVES = 4.0


def target(stage):
    return FIRST_STAGE_WAVES - (stage // 2) / 3.0


def level_path(stage, content=CONTENT):
    return content / "Levels" / f"stage.{stage:02d}.json"


def read(stage, content=CONTENT):
    return json.loads(level_path(stage, content).read_text())


def ramp(waves, rise):
    """The waves' BaseHpFactors for a ramp that reaches its top after `rise` ramp waves. The first
    wave (its health is the level's base health alone), rest waves (factor 1.0) and a wave sharing
    the factor of the one before (the snake before the last wave) keep their place; the last
    wave keeps its factor."""
    steps = [i for i, w in enumerate(waves)
             if i > 0 and w["BaseHpFactor"] != 1.0 and w["BaseHpFactor"] != waves[i - 1]["BaseHpFactor"]]
    factors = [w["BaseHpFactor"] for w in waves]
    if rise is None or not steps:
        return factors
    top = waves[-1]["BaseHpFactor"]
    count = len(steps)
    rise = max(1, min(rise, count))
    plateau = top - CREEP * (count - rise)
    for k, index in enumerate(steps, start=1):
        factors[index] = round(1.0 + (plateau - 1.0) * min(1.0, k / rise) + CREEP * max(0, k - rise), 3)
    for i in range(1, len(waves)):
        if waves[i]["BaseHpFactor"] == waves[i - 1]["BaseHpFactor"] and waves[i]["BaseHpFactor"] != 1.0:
            factors[i] = factors[i - 1]
    return factors


def ramp_steps(waves):
    """The indices of the ramp's waves: not the first, not a rest wave, not one sharing the
    factor of the wave before."""
    return [i for i, w in enumerate(waves)
            if i > 0 and w["BaseHpFactor"] != 1.0 and w["BaseHpFactor"] != waves[i - 1]["BaseHpFactor"]]


def ease(waves, factors, steps, k):
    """The factors with the ramp's k-th step eased by STAGE_EASE's share (k below 1 takes an
    ease off); a wave sharing the factor of the one before keeps sharing it."""
    out = list(factors)
    for j, index in enumerate(steps, start=1):
        out[index] = round(out[index] * k ** (j / len(steps) - 1.0), 3)
    for i in range(1, len(waves)):
        if i not in steps and factors[i] == factors[i - 1] and factors[i] != 1.0:
            out[i] = out[i - 1]
    return out


def ramp_length(stage, content=CONTENT):
    return len([f for f in ramp(read(stage, content)["data"]["Waves"], None)[1:] if f != 1.0])


def write_shape(stage, rise, lives, source=CONTENT, content=CONTENT):
    """Writes through a temporary file, so that a game starting meanwhile reads a whole file. The
    ramp is laid over the even ramp of `source`'s level."""
    document = read(stage, source)
    waves = document["data"]["Waves"]
    easing = STAGE_EASE.get(stage, 1.0)
    steps = ramp_steps(waves)
    # The shape is laid over the level's ramp without its ease, and eased again.
    for wave, factor in zip(waves, ease(waves, [w["BaseHpFactor"] for w in waves], steps, 1.0 / easing)):
        wave["BaseHpFactor"] = factor
    for wave, factor in zip(waves, ease(waves, ramp(waves, rise), steps, easing)):
        wave["BaseHpFactor"] = factor
    document["data"]["PlayerHealth"] = int(lives)
    path = level_path(stage, content)
    with tempfile.NamedTemporaryFile("w", dir=path.parent, delete=False, suffix=".tmp") as out:
        out.write(json.dumps(document, indent=2) + "\n")
    os.replace(out.name, path)


def content_copy(folder):
    """A content folder whose levels are copies and everything else links to the real pack."""
    folder.mkdir()
    for entry in CONTENT.iterdir():
        if entry.name == "Levels":
            shutil.copytree(entry, folder / "Levels")
        else:
            os.symlink(entry, folder / entry.name)
    return folder


def play(stage, bot, seed, share, content):
    with tempfile.TemporaryDirectory() as data:
        run = subprocess.run([str(GAME), "--headless", "--fast", "--stage", str(stage), "--bot", bot,
                              "--seed", str(seed), "--power", share, "--data-dir", data,
                              "--content", str(content)], capture_output=True, text=True)
    found = re.search(r"Match ended: (\w+),.*waves survived (\d+)", run.stdout)
    if not found:
        raise RuntimeError(f"no result for stage {stage} {bot} seed {seed}: {run.stderr[-300:]}")
    return found.group(1) == "win", int(found.group(2))


def sound_wins(stage, content):
    return all(play(stage, "sound", seed, "100%", content)[0] for seed in SEEDS)


def search(stage, work):
    """The shape whose naive mean is nearest the target among those the sound player wins with,
    and every shape tried with its naive mean (None: the sound player loses a seed)."""
    content = content_copy(work / f"stage{stage}")
    goal = target(stage)
    length = ramp_length(stage)
    authored = read(stage)["data"]["PlayerHealth"]
    shapes = []
    for share in RISE_SHARES:
        rise = None if share == 1.0 else max(1, round(share * length))
        for off in LIVES_OFF:
            if (rise, authored - off) not in shapes and authored - off >= 1:
                shapes.append((rise, authored - off))
    means = {}
    for rise, lives in shapes:
        write_shape(stage, rise, lives, CONTENT, content)
        means[(rise, lives)] = sum(play(stage, "naive", seed, "100%", content)[1] for seed in SEEDS) / len(SEEDS)
    tried = {}
    # The nearest first; a tie goes to the more lives and the gentler ramp.
    order = sorted(shapes, key=lambda s: (abs(means[s] - goal), -s[1], -(s[0] or length + 1)))
    for shape in order:
        write_shape(stage, *shape, CONTENT, content)
        wins = sound_wins(stage, content)
        tried[shape] = means[shape] if wins else None
        if wins:
            return stage, shape, means, tried
    return stage, (None, authored), means, tried


def main():
    global GAME
    GAME = tune_stage_hp.game_from_arguments(GAME)
    if "--search" in sys.argv:
        stages = tune_stage_hp.stages_from_arguments(FIRST_TUNED_STAGE)
        with tempfile.TemporaryDirectory() as work, concurrent.futures.ThreadPoolExecutor(max_workers=JOBS) as pool:
            found = list(pool.map(lambda s: search(s, pathlib.Path(work)), stages))
        print("STAGE_SHAPE = {")
        for stage, shape, means, tried in sorted(found):
            notes = ", ".join(f"{r}/{l}: {m:.2f}{' (sound loses)' if tried.get((r, l), 0) is None else ''}"
                              for (r, l), m in sorted(means.items(), key=lambda i: (-(i[0][0] or 99), -i[0][1])))
            print(f"    {stage}: {shape},  # target {target(stage):.2f}; rise/lives: naive mean {notes}")
            write_shape(stage, *shape)
        print("}")
        return
    for stage, shape in sorted(STAGE_SHAPE.items()):
        write_shape(stage, *shape)


if __name__ == "__main__":
    main()
