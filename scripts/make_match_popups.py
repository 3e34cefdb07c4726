#!/usr/bin/env python3
"""Writes the match interface of the gameplay scene template: the wave display, the pause
button, the pause menu and the lost-connection notice, on a portrait canvas (1080 x 1920)
inside the safe area. It replaces the "Interface" child of content/Templates/Gameplay/Gameplay.json
and leaves the rest of the file as it is; re-run it after changing the layout here."""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
GAMEPLAY = ROOT / "content" / "Templates" / "Gameplay" / "Gameplay.json"

INK = {"r": 0.106, "g": 0.122, "b": 0.165, "a": 1.0}
DIM = {"r": 0.106, "g": 0.122, "b": 0.165, "a": 0.75}
PAPER = {"r": 0.957, "g": 0.945, "b": 0.91, "a": 1.0}
HIGHLIGHT = {"r": 1.0, "g": 0.831, "b": 0.278, "a": 1.0}
COINS = {"r": 0.961, "g": 0.773, "b": 0.259, "a": 1.0}
MIDDLE_CENTER = 4
SCALE_WITH_SCREEN = 1


def v(x, y):
    return {"x": float(x), "y": float(y)}


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), size=(0, 0), pos=(0, 0)):
    anchor_max = anchor_max or anchor_min
    return {"Type": "RectNode", "Fields": {"AnchorMin": v(*anchor_min), "AnchorMax": v(*anchor_max),
                                           "Pivot": v(*pivot), "SizeDelta": v(*size), "AnchoredPosition": v(*pos)}}


def stretch():
    return rect((0, 0), (1, 1))


def image(sprite=None, color=None, raycast=False):
    fields = {"RaycastTarget": raycast}
    if sprite:
        fields["Sprite"] = sprite
    if color:
        fields["Color"] = color
    return {"Type": "Image", "Fields": fields}


def label(text, size, color=PAPER, key=None):
    components = [{"Type": "TextLabel", "Fields": {"Text": text, "FontSize": float(size), "Color": color,
                                                   "Alignment": MIDDLE_CENTER, "RaycastTarget": False}}]
    if key:
        components.append({"Type": "TranslatedText", "Fields": {"_key": key}})
    return components


def text_object(name, text, size, layout, key=None, color=PAPER, object_id=None):
    node = {"Name": name, "Components": [layout] + label(text, size, color, key)}
    if object_id:
        node["Id"] = object_id
    return node


def button(name, sprite, layout, target, method, text, key, argument=None, object_id=None):
    call = {"Target": target, "Method": method}
    if argument is not None:
        call["Argument"] = argument
    node = {"Name": name} if object_id is None else {"Name": name, "Id": object_id}
    return {**node, "Components": [layout, image(sprite, raycast=True),
                                         {"Type": "Button", "Fields": {"OnClick": [call]}}],
            "Children": [text_object("Text", text, 60, stretch(), key)]}


def switch_row(name, text, key, y, toggle_id):
    return {"Name": name, "Components": [rect((0, 1), (1, 1), (0.5, 1), (0, 120), (0, y))], "Children": [
        text_object("Label", text, 56, rect((0, 0), (0.6, 1)), key),
        {"Name": "Switch", "Id": toggle_id,
         "Components": [rect((0.8, 0.5), None, (0.5, 0.5), (200, 96)), image("UI/button_secondary", raycast=True),
                        {"Type": "UIToggle", "Fields": {
                            "HandleTransform": toggle_id + "Handle", "Frame": toggle_id, "Handle": toggle_id + "Handle",
                            "OffFrame": "UI/button_secondary", "OnFrame": "UI/button",
                            "OffHandle": "UI/panel", "OnHandle": "UI/panel", "Distance": 52.0, "MoveTime": 0.1}}],
         "Children": [{"Name": "Handle", "Id": toggle_id + "Handle",
                       "Components": [rect((0.5, 0.5), None, (0.5, 0.5), (84, 84)), image("UI/panel")]}]},
    ]}


def wave_display():
    return {"Name": "WaveDisplay", "Components": [
        rect((0.5, 1), None, (0.5, 1), (460, 170), (0, -40)),
        {"Type": "WaveDisplay", "Fields": {"_wavesText": "waveCount", "_waveTextsDisplay": ["waveTexts"],
                                           "_waveProgressSlider": "waveProgress", "_goldRushPanel": "goldRush",
                                           "_fillTime": 0.5}}],
        "Children": [
            {"Name": "Plate", "Components": [stretch(), image("UI/hud_strip")]},
            {"Name": "WaveTexts", "Id": "waveTexts", "Components": [rect((0, 0.38), (1, 1))],
             "Children": [text_object("Count", "1 / 1", 72, stretch(), object_id="waveCount")]},
            {"Name": "Progress", "Id": "waveProgress",
             "Components": [rect((0.1, 0.12), (0.9, 0.32)), image(color=INK),
                            {"Type": "Slider", "Fields": {"FillRect": "waveProgressFill", "Value": 0.0}}],
             "Children": [{"Name": "Fill", "Id": "waveProgressFill",
                           "Components": [stretch(), image(color=HIGHLIGHT)]}]},
            {"Name": "GoldRush", "Id": "goldRush", "Active": False,
             "Components": [rect((0, 0), (1, 0), (0.5, 1), (0, 90), (0, -12)), image(color=COINS)],
             "Children": [text_object("Text", "Gold rush!", 56, stretch(), "GoldRush", INK)]},
        ]}


def pause_menu():
    panel = {"Name": "Panel", "Id": "pausePanel", "Components": [rect(size=(860, 1200)), image("UI/panel")], "Children": [
        text_object("Title", "Paused", 84, rect((0, 1), (1, 1), (0.5, 1), (0, 140), (0, -50)), "PauseTitle"),
        text_object("Stage", "Stage 1", 56, rect((0, 1), (1, 1), (0.5, 1), (0, 90), (0, -190)), object_id="stageText"),
        switch_row("Music", "Music", "PauseMusic", -300, "musicSwitch"),
        switch_row("Sounds", "Sounds", "PauseSounds", -420, "soundsSwitch"),
        switch_row("Vibration", "Vibration", "PauseVibration", -540, "vibrationSwitch"),
        button("Resume", "UI/button", rect((0.5, 0), None, (0.5, 0), (620, 130), (0, 340)),
               "pauseMenu", "Hide", "Resume", "PauseResume", object_id="pauseResume"),
        button("Restart", "UI/button_secondary", rect((0.5, 0), None, (0.5, 0), (620, 130), (0, 200)),
               "pauseMenu", "Button_Restart", "Restart", "PauseRestart", object_id="pauseRestart"),
        button("GiveUp", "UI/button_secondary", rect((0.5, 0), None, (0.5, 0), (620, 130), (0, 40)),
               "pauseMenu", "Button_GiveUp", "Give up", "PauseGiveUp", object_id="pauseGiveUp"),
    ]}
    return {"Name": "PauseMenu", "Active": False, "Components": [
        stretch(), image(color=DIM, raycast=True),
        {"Type": "PauseMenu", "Id": "pauseMenu", "Fields": {
            "_bgmToggle": "musicSwitch", "_sfxToggle": "soundsSwitch", "_vibrationToggle": "vibrationSwitch",
            "_txtStage": "stageText", "Content": "pausePanel",
            "Extras": ["pauseResume", "pauseRestart", "pauseGiveUp"]}}], "Children": [panel]}


def connection_popup():
    message = {"Name": "Message", "Id": "lostMessage", "Active": False,
               "Components": [rect((0, 0), (1, 0.45))], "Children": [
                   text_object("Text", "The match cannot go on without a connection.", 48,
                               rect((0.05, 0.5), (0.95, 1)), "LostConnectionMessage"),
                   button("GiveUp", "UI/button", rect((0.5, 0), None, (0.5, 0), (620, 130), (0, 50)),
                          "connectionPopup", "Button_Continue", "Give up", "LostConnectionGiveUp")]}
    panel = {"Name": "Panel", "Id": "connectionPanel", "Components": [rect(size=(860, 900)), image("UI/panel")],
             "Children": [
        text_object("Title", "Connection lost", 76, rect((0, 1), (1, 1), (0.5, 1), (0, 140), (0, -50)),
                    "LostConnectionTitle"),
        text_object("Countdown", "10", 150, rect((0, 1), (1, 1), (0.5, 1), (0, 220), (0, -200)), object_id="countdown"),
        text_object("Back", "Connection is back", 56, rect((0, 1), (1, 1), (0.5, 1), (0, 100), (0, -430)),
                    "LostConnectionBack", HIGHLIGHT, object_id="resumeIndicator"),
        message,
    ]}
    panel["Children"][2]["Active"] = False
    return {"Name": "ConnectionPopup", "Active": False, "Components": [
        stretch(), image(color=DIM, raycast=True),
        {"Type": "ConnectionPopup", "Id": "connectionPopup", "Fields": {
            "_countDownText": "countdown", "_messageContent": "lostMessage", "_resumeIndicator": "resumeIndicator",
            "_targetTime": 10.3, "Content": "connectionPanel"}}], "Children": [panel]}


def interface():
    safe = {"Name": "SafeArea", "Components": [stretch(), {"Type": "SafeArea"}], "Children": [
        wave_display(),
        button("PauseButton", "UI/button_secondary", rect((1, 1), None, (1, 1), (140, 140), (-30, -40)),
               "pauseMenu", "Show", "II", None, True),
    ]}
    return {"Name": "Interface", "Components": [
        rect((0, 0), (1, 1)),
        {"Type": "Canvas", "Fields": {"SortingOrder": 10}},
        {"Type": "CanvasScale", "Fields": {"ScaleMode": SCALE_WITH_SCREEN,
                                           "ReferenceResolution": v(1080, 1920), "MatchWidthOrHeight": 0.5}}],
        # The popups lie over the safe area's contents and cover the whole screen.
        "Children": [safe, pause_menu(), connection_popup()]}


def main():
    scene = json.loads(GAMEPLAY.read_text())
    children = scene["data"]["Children"]
    children[:] = [child for child in children if child.get("Name") != "Interface"]
    children.append(interface())
    GAMEPLAY.write_text(json.dumps(scene, indent=1) + "\n")


if __name__ == "__main__":
    main()
