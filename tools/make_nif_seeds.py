#!/usr/bin/env python3
"""Writes small NIF files of extra data in several file versions, as seeds
for the NIF stream fuzz target."""
import os
import struct
import sys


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


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else '.'
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds():
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
