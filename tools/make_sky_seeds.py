#!/usr/bin/python3
"""Writes the demo's sky files as seeds for the sky file fuzz target, through
the content pipeline's own writer: every [[sky]] of the sky description, each
with its main settings, the canopy, cloud and light-and-fog sections of clear
and stormy weather, the star colours, the celestial objects, the skyline,
rain and snow.

Usage: make_sky_seeds.py <fuzz/game/environment/sky_config.seeds folder>
"""
import os
import sys
import tomllib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content import sky  # noqa: E402

DESCRIPTION = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'content', 'areas', 'sky.toml')


def main():
    folder = sys.argv[1]
    with open(DESCRIPTION, 'rb') as f:
        description = tomllib.load(f)
    for entry in description['sky']:
        with open(os.path.join(folder, 'demo_' + entry['name']), 'w', encoding='latin-1', newline='') as out:
            out.write(sky.sky_text(entry, description['folder']))


if __name__ == '__main__':
    main()
