"""Key layouts: the "keyboard" kind writes keyboard.dat, the installation's
default key layouts, from layouts that name actions and keys in words.

    kind = "keyboard"
    [layouts.mmodefault]
    forward = "Up"
    walk = "Ctrl+Z"

Each layout becomes a section with "keyNN" (the key code of action NN) and
"shiftNN" (its modifier mask: Shift 1, Alt 2, Ctrl 4) for all 90 actions;
actions a layout leaves out get 0 (unbound). A layout may not give one key
and mask to two actions, nor name a key that can never be bound."""
from . import settings

KEYS = {"kind", "layouts"}
SECTIONS = ("keyboard", "mmodefault", "rpgdefault", "fpsdefault")

# Action numbers by the words of a description.
ACTIONS = {
    "forward": 0, "back": 1, "left": 2, "right": 3, "jump": 4, "down": 5, "strafe_toggle": 6, "walk": 7,
    "slide_left": 8, "slide_right": 9, "help": 10, "open": 11, "look_up": 12, "look_down": 13,
    "reset_camera": 14, "mouse_look": 18, "toggle_names": 19, "forward2": 20, "get": 21, "torch": 22,
    "target_enemy": 24, "target_friend": 25, "target_object": 26, "combat_mode": 27, "show_spells": 28,
    "sell": 29, "stats": 30, "inventory": 31, "group": 32, "back2": 33, "use_item": 34, "last_attacker": 35,
    "reply": 36, "chat_log": 37, "destroy": 38, "mouse_look_toggle": 39, "show_skills": 40, "show_combat": 41,
    "run_lock": 42, "consider": 43, "ground_target": 44, "target_group1": 45, "target_group2": 46,
    "target_group3": 47, "target_group4": 48, "target_group5": 49, "target_group6": 50, "target_group7": 51,
    "target_group8": 52, "chat_page_up": 53, "chat_page_down": 54, "sys_page_up": 55, "sys_page_down": 56,
    "sit": 57, "perf_meter": 58, "compass": 59, "delve": 60, "pan_camera": 61, "follow": 62, "stick": 63,
    "face": 64, "craft": 65, "sprint": 66, "command_window": 67, "right_hand_weapon": 68,
    "two_handed_weapon": 69, "ranged_weapon": 70, "use_item2": 71, "nearest_loot": 72, "mouse_pan": 78,
    "map_window": 79, "toggle_interface": 80, "realm_war_map": 81, "quest_journal": 82, "run_lock2": 83,
}
ACTION_COUNT = 90

# Key codes: set-1 scan codes, 100.. the mouse buttons.
_ROWS = {16: "QWERTYUIOP", 30: "ASDFGHJKL", 44: "ZXCVBNM"}
KEY_CODES = {letter: first + i for first, letters in _ROWS.items() for i, letter in enumerate(letters)}
KEY_CODES.update({f"F{n}": 58 + n for n in range(1, 11)})
KEY_CODES.update({
    "Minus": 12, "Equals": 13, "Backspace": 14, "Tab": 15, "LeftBracket": 26, "RightBracket": 27,
    "Semicolon": 39, "Tilde": 41, "BackSlash": 43, "Comma": 51, "Period": 52, "Space": 57, "CAPS": 58,
    "Scroll": 70, "Home": 71, "Up": 72, "PgUp": 73, "Left": 75, "Center": 76, "Right": 77, "Plus": 78,
    "End": 79, "Down": 80, "PgDown": 81, "Insert": 82, "Delete": 83, "F11": 87,
    "Left Mouse": 100, "Right Mouse": 101, "Middle Mouse": 102, "Mouse4": 103, "Mouse5": 104,
})
MODIFIERS = {"Shift": 1, "Alt": 2, "Ctrl": 4}
# Keys that are never bound, and keys bound only without a modifier.
NEVER = {1, 27, 28, 40, 42, 53, 54, 74, 88} | set(range(2, 12))
PLAIN_ONLY = {71, 72, 75, 77, 79, 80, 103, 104}
# The strafe toggle, mouse look and mouse pan are read while their key is
# held whatever modifiers are down, and the read uses up the key's held time:
# their key may be no other action's key, with or without modifiers.
HELD_WITH_ANY_MODIFIER = {ACTIONS["strafe_toggle"], ACTIONS["mouse_look_toggle"], ACTIONS["mouse_pan"]}


def parse_key(text):
    """(code, mask) of "Ctrl+Shift+A"; None when a word is unknown."""
    *mods, key = text.split("+")
    if key not in KEY_CODES or any(m not in MODIFIERS for m in mods) or len(set(mods)) != len(mods):
        return None
    return KEY_CODES[key], sum(MODIFIERS[m] for m in mods)


def layout_section(bindings):
    """{"keyNN": code, "shiftNN": mask} for every action of a layout given as
    {action number: (code, mask)}."""
    keys = {}
    for action in range(ACTION_COUNT):
        code, mask = bindings.get(action, (0, 0))
        keys[f"key{action:02d}"] = code
        keys[f"shift{action:02d}"] = mask
    return keys


def build(desc, ctx):
    ctx.table(desc, (), KEYS, {"layouts"})
    layouts = ctx.table(desc["layouts"], ("layouts",), set(SECTIONS), SECTIONS)
    sections = []
    for name in SECTIONS:
        where = ("layouts", name)
        layout = ctx.table(layouts[name], where, set(ACTIONS))
        bindings = {}
        for action_name in layout:
            text = ctx.string(layout, where, action_name)
            parsed = parse_key(text)
            if parsed is None:
                ctx.fail(where + (action_name,), f"unknown key '{text}' (known: {', '.join(sorted(KEY_CODES))})")
            code, mask = parsed
            if code in NEVER or (code in PLAIN_ONLY and mask != 0):
                ctx.fail(where + (action_name,), f"the key '{text}' may not be bound")
            if parsed in bindings.values():
                ctx.fail(where + (action_name,), f"the key '{text}' is bound twice in layout '{name}'")
            action = ACTIONS[action_name]
            if any(other_code == code and (action in HELD_WITH_ANY_MODIFIER or other in HELD_WITH_ANY_MODIFIER)
                   for other, (other_code, _) in bindings.items()):
                ctx.fail(where + (action_name,),
                         f"the key of '{text}' is read whatever modifiers are held and is another action's key "
                         f"in layout '{name}'")
            bindings[action] = parsed
        sections.append((name, layout_section(bindings)))
    ctx.write("keyboard.dat", settings.ini_text(sections))
