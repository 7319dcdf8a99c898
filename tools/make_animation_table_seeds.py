#!/usr/bin/env python3
"""Writes seeds for the animation tables fuzz target: a first byte choosing
the table (0 actions, 1 combat actions, 2 animation sounds, 3 emotes), then
the CSV file with its two header lines.

Usage: make_animation_table_seeds.py <fuzz/game/figures/animation_tables.seeds folder>
"""
import os
import sys

ACTIONS = 200


def action_row(figure, values):
    row = [0] * ACTIONS
    for action, template in values.items():
        row[action] = template
    return f"{figure},fig{figure}," + ",".join(str(value) for value in row) + "\n"


def table(choice, head, rows):
    return bytes([choice]) + (head + "".join(rows)).encode("latin-1")


def main():
    folder = sys.argv[1]
    head = "# demo table\nkey,name,values\n"
    seeds = {
        "actions.bin": table(0, head, [action_row(3, {0: 2, 1: 2, 2: 3, 8: 1, 9: 5}),
                                       action_row(499, {199: 3999}), action_row(500, {0: 1})]),
        "actions_short_row.bin": table(0, head, ["7,short,1,2,3\n", "8\n"]),
        "combat.bin": table(1, head, [action_row(3, {0: 1, 4: 1, 5: 4, 133: 77}), action_row(0, {})]),
        "sounds.bin": table(2, head, ["3,12,swing,40\n", "3,199,last,41\n", "499,1,edge,-5\n", "4,200,beyond,42\n"]),
        "sounds_quoted.bin": table(2, head, ['"3","12","a ""quoted"" name",40\n', "3,1\n"]),
        "emotes.bin": table(3, head, ["1,wave,5,6\n", "99,last,-1,2147483647\n", "100,beyond,1,1\n"]),
        "emotes_negative.bin": table(3, head, ["-3,minus,1,1\n"]),
    }
    os.makedirs(folder, exist_ok=True)
    for file_name, content in seeds.items():
        with open(os.path.join(folder, file_name), "wb") as out:
            out.write(content)


if __name__ == "__main__":
    main()
