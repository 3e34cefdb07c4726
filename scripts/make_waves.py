#!/usr/bin/env python3
"""Places the campaign's late enemy kinds in the waves of content/Levels.

Stage 1 stays as it is. From the middle campaign on, some waves carry bomb enemies (explosive,
fire and freeze bombs) between their plain enemies, where a blast reaches the enemies around
it; a few late stages get a snake-boss wave before their last wave, the snake's body being the
wave's other enemies. The last wave of every stage is left alone (it holds the stage's hex boss
and sets the stage's demand), and so are the gold-rush waves. The PvP levels keep their waves:
a bomb killed on the rival's side clears its crowd, and the rival then holds its lives.

The script is repeatable: it first takes out what it placed before (bomb lines, snake waves),
then places them again. Run from the repository root: python3 scripts/make_waves.py
"""
import copy
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
LEVELS = ROOT / "content" / "Levels"

BOMB_KINDS = {"Explosive": "Red", "FireBomb": "Orange", "FreezeBomb": "Blue"}
SNAKE = ("Snake", "Green")

# Difficulty indices of EnemyDifficulty.
EASY, NORMAL, BOSS = 1, 2, 5

# Campaign stage -> bomb kinds by the first stage they appear on.
BOMB_FROM_STAGE = {"Explosive": 5, "FireBomb": 8, "FreezeBomb": 11}
# Late stages with a snake-boss wave before the last wave, and the size of its body.
SNAKE_STAGES = {14: 8, 17: 9, 20: 10}


def line(kind, variation, amount, difficulty, coins, delay=0.0):
    return {
        "Type": {"Type": kind, "Variation": variation},
        "Amount": amount,
        "Difficulty": difficulty,
        "ColorOverride": {"r": 0.0, "g": 0.0, "b": 0.0, "a": 0.0},
        "Coins": coins,
        "EnemyDistanceOverride": 0.0,
        "Delay": delay,
    }


def first_kind(wave):
    return wave["Enemies"][0]["Type"]["Type"] if wave["Enemies"] else ""


def strip(waves):
    """Takes out what an earlier run placed."""
    kept = [w for w in waves if first_kind(w) != SNAKE[0]]
    for wave in kept:
        wave["Enemies"] = [e for e in wave["Enemies"] if e["Type"]["Type"] not in BOMB_KINDS]
    return kept


def bomb_waves(waves):
    """Indices of the waves that may carry bombs: past the opening, not gold rush, not the last."""
    return [i for i, w in enumerate(waves[:-1]) if i >= 3 and first_kind(w) != "Diamond"]


def place_bombs(waves, kinds, amount):
    # Every other eligible wave, taking the kinds in turn; the bomb walks second, among the
    # plain enemies, so its blast has targets in front and behind.
    slots = bomb_waves(waves)[::2]
    for n, index in enumerate(slots):
        kind = kinds[n % len(kinds)]
        enemies = waves[index]["Enemies"]
        enemies.insert(min(1, len(enemies)), line(kind, BOMB_KINDS[kind], amount, EASY, 2))


def snake_wave(waves, body):
    template = copy.deepcopy(waves[-2])
    template["SkillReward"] = 0
    template["ShowUpgradesScreenOnFinish"] = False
    template["Enemies"] = [
        line(SNAKE[0], SNAKE[1], 1, BOSS, 10),
        line("Basic", "Green", body, NORMAL, 1),
        line("Runner", "Blue", max(2, body // 3), EASY, 1),
    ]
    return template


def campaign(stage, waves):
    if stage == 1:
        return waves
    waves = strip(waves)
    kinds = [k for k, first in BOMB_FROM_STAGE.items() if stage >= first]
    if kinds:
        place_bombs(waves, kinds, 2 if stage >= 15 else 1)
    if stage in SNAKE_STAGES:
        waves.insert(len(waves) - 1, snake_wave(waves, SNAKE_STAGES[stage]))
    return waves


def main():
    for path in sorted(LEVELS.glob("*.json")):
        name = path.stem
        document = json.loads(path.read_text())
        waves = document["data"]["Waves"]
        if not name.startswith("stage."):
            continue
        waves = campaign(int(name.split(".")[1]), waves)
        document["data"]["Waves"] = waves
        path.write_text(json.dumps(document, indent=2) + "\n")


if __name__ == "__main__":
    main()
