#!/usr/bin/env python3
"""Writes small NIF files of extra data in several file versions, as seeds
for the NIF stream fuzz target. With --every-class it also has the engine's
own writer (make_geometry_seeds) write one file per class that the engine's
libraries register, each holding one new object of that class.

With --keyframe-bodies it writes instead bodies of keyframe data for the
keyframe fuzz target (which wraps them in a file itself): rotation, position
and scale keys of every interpolation type, and an Euler rotation.

With --patches it has nif_text write patch files for the NIF patch fuzz
target, whose zone piece holds "Fixtures" > "lamp01" > "lamp01_glow" and the
parts "pickee", "collidee", "bounding" and "visible", each with a "part":
path patches of one and two names, one whose path leads nowhere, named
patches, and a patch whose top object is no node.

Usage: make_nif_seeds.py <folder> [--every-class <make_geometry_seeds program>]
       make_nif_seeds.py --keyframe-bodies <folder>
       make_nif_seeds.py --patches <folder> <nif_text program>
"""
import math
import os
import re
import struct
import subprocess
import sys
import tempfile


def u16(v):
    return struct.pack('<H', v)


def u32(v):
    return struct.pack('<I', v)


def f32(v):
    return struct.pack('<f', v)


def text(s):
    b = s.encode('latin-1')
    return u32(len(b)) + b


NULL = 0xFFFFFFFF


def current(version, classes, indices, bodies, tops, user=True):
    out = b'Scene File Format, Version x\n' + u32(version)
    if user and version >= 0x0A000108:
        out += u32(0)
    out += u32(len(indices)) + u16(len(classes)) + b''.join(text(c) for c in classes)
    out += b''.join(u16(i) for i in indices)
    if version >= 0x05000006:
        out += u32(1) + u32(32)
    out += b''.join(bodies) + u32(len(tops)) + b''.join(u32(t) for t in tops)
    return out


def seeds():
    group = u32(0)
    yield 'strings_10_1.nif', current(
        0x0A010000,
        ['NiStringsExtraData', 'NiFloatsExtraData', 'NiBinaryExtraData'],
        [0, 1, 2],
        [group + text('names') + u32(2) + text('a') + text('bc'),
         u32(1) + text('floats') + u32(2) + f32(1.0) + f32(-2.5),
         group + text('blob') + u32(3) + b'xyz'],
        [0, 1, 2, NULL])
    yield 'colors_5_0_0_13.nif', current(
        0x0500000D,
        ['NiColorExtraData', 'NiVectorExtraData', 'NiSwitchStringExtraData'],
        [0, 1, 2],
        [group + text('c') + f32(0.2) + f32(0.4) + f32(0.6),
         group + text('v') + f32(1) + f32(2) + f32(3),
         group + text('s') + u32(1) + text('on') + u32(0)],
        [0, 1, 2])
    yield 'chain_5_0_0_10.nif', current(
        0x0500000A,
        ['NiExtraData', 'NiIntegerExtraData', 'NiBooleanExtraData'],
        [0, 1, 2],
        [group + u32(1) + u32(4) + b'abcd',
         group + u32(2) + u32(0) + u32(7),
         group + u32(NULL) + u32(0) + b'\x01'],
        [0])
    old = b'NetImmerse File Format, Version 4.0.0.2\n' + u32(0x04000002) + u32(2)
    old += text('NiStringExtraData') + u32(1) + u32(0) + text('first')
    old += text('NiVertWeightsExtraData') + u32(NULL) + u32(0) + u32(1) + u32(5)
    old += u32(1) + u32(0)
    yield 'old_4_0_0_2.nif', old


LINEAR, BEZIER, TCB, EULER = 1, 2, 3, 4


def channel(kind, keys):
    return u32(len(keys)) + (u32(kind) + b''.join(keys) if keys else b'')


def float_key(kind, time, value):
    tail = {BEZIER: f32(0.5) + f32(-0.5), TCB: f32(0.1) + f32(0.2) + f32(-0.3)}.get(kind, b'')
    return f32(time) + f32(value) + tail


def pos_key(kind, time, x):
    tail = {BEZIER: f32(1) + f32(0) + f32(0) + f32(0) + f32(1) + f32(0),
            TCB: f32(0.1) + f32(0.2) + f32(-0.3)}.get(kind, b'')
    return f32(time) + f32(x) + f32(2 * x) + f32(-x) + tail


def rot_key(kind, time, angle):
    quat = f32(math.cos(angle / 2)) + f32(0) + f32(0) + f32(math.sin(angle / 2))
    return f32(time) + quat + (f32(0.1) + f32(0.2) + f32(-0.3) if kind == TCB else b'')


def euler_rotation(order):
    axes = b''.join(channel(kind, [float_key(kind, t, t * 0.5) for t in (0.0, 1.0, 2.5)])
                    for kind in (LINEAR, BEZIER, TCB))
    return u32(1) + u32(EULER) + u32(order) + axes


def keyframe_bodies():
    def keys(make, kind, count=3):
        return channel(kind, [make(kind, 0.75 * i, 0.5 * i) for i in range(count)])
    yield 'linear.bin', keys(rot_key, LINEAR) + keys(pos_key, LINEAR) + keys(float_key, LINEAR)
    yield 'cubic.bin', keys(rot_key, TCB) + keys(pos_key, BEZIER) + keys(float_key, TCB)
    yield 'bezier_rotation.bin', keys(rot_key, BEZIER, 2) + keys(pos_key, TCB, 2) + keys(float_key, BEZIER, 2)
    yield 'euler.bin', euler_rotation(2) + channel(LINEAR, []) + keys(float_key, LINEAR, 1)


PATCH_SCENES = {
    'path_two_names.nif': '''
        node "patch" { node "Fixtures" { node "__patch_Fixtures,lamp01" {
            node "lamp01_glow" { translate 0 0 5 }
            node "lamp01_flame" { string_extra "light" "flicker" } } } }''',
    'path_one_name.nif': '''
        node "patch" { node "__patch_fixtures" {
            node "LAMP01" { translate 1 2 3 }
            node "" { }
            node "after_unnamed" { } } }''',
    'path_nowhere.nif': '''
        node "patch" { node "__patch_Fixtures,,missing" { node "child" { } } }''',
    'named_parts.nif': '''
        node "patch" {
            node "pickee" { node "part" { translate 4 0 0 } node "extra" { } }
            node "visible" { mesh "part" { box 1 1 1 } }
            node "bounding" { } }''',
    'not_a_node.nif': '''
        mesh "pickee" { box 1 1 1 }''',
}


def write_patches(folder, nif_text):
    with tempfile.TemporaryDirectory() as scratch:
        for name, scene in PATCH_SCENES.items():
            scene_path = os.path.join(scratch, name + '.scene')
            with open(scene_path, 'w', encoding='utf-8') as f:
                f.write(scene)
            subprocess.run([nif_text, 'write', scene_path, os.path.join(folder, name)], check=True)


def registered_classes(engine_folder):
    """The class names the engine's libraries register, from their tables."""
    pattern = re.compile(r'\{"(Ni\w+)",\s*\w+::CreateObject\}|Register\("(Ni\w+)"')
    names = set()
    for root, _, files in os.walk(engine_folder):
        for file_name in files:
            if file_name.endswith('.cpp'):
                with open(os.path.join(root, file_name), encoding='utf-8') as source:
                    for match in pattern.finditer(source.read()):
                        names.add(match.group(1) or match.group(2))
    return sorted(names)


def main():
    if len(sys.argv) > 2 and sys.argv[1] == '--keyframe-bodies':
        os.makedirs(sys.argv[2], exist_ok=True)
        for name, data in keyframe_bodies():
            with open(os.path.join(sys.argv[2], name), 'wb') as f:
                f.write(data)
        return
    if len(sys.argv) > 3 and sys.argv[1] == '--patches':
        os.makedirs(sys.argv[2], exist_ok=True)
        write_patches(sys.argv[2], sys.argv[3])
        return
    folder = sys.argv[1] if len(sys.argv) > 1 else '.'
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds():
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(data)
    if len(sys.argv) > 3 and sys.argv[2] == '--every-class':
        engine = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'engine')
        subprocess.run([sys.argv[3], '--classes', folder] + registered_classes(engine), check=True)


if __name__ == '__main__':
    main()
