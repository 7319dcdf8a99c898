#!/usr/bin/env python3
"""Writes small seed files for the image reader fuzz targets: BMP, DDS, SGI,
TGA and NIF pixel data, one variant per header path the readers take.

Usage: make_image_seeds.py <fuzz/engine/render folder>
"""
import os
import struct
import sys

W, H = 5, 3


def pixels(channels):
    return bytes((x * 40 + y * 70 + c * 25) & 0xFF for y in range(H) for x in range(W) for c in range(channels))


def bmp(bits, top_down=False):
    colors = {4: 16, 8: 256}.get(bits, 0)
    row = ((W * bits + 7) // 8 + 3) & ~3
    body = bytearray()
    for y in range(H):
        if bits == 4:
            line = bytes(((x * 2) & 15) << 4 | ((x * 2 + 1) & 15) for x in range((W + 1) // 2))
        elif bits == 8:
            line = bytes((x * 9 + y) & 0xFF for x in range(W))
        else:
            line = pixels(bits // 8)[y * W * bits // 8:(y + 1) * W * bits // 8]
        body += line + bytes(row - len(line))
    palette = bytes(i & 0xFF for i in range(colors * 4))
    offset = 54 + len(palette)
    header = struct.pack('<HIHHIIiiHHIIiiII', 0x4D42, offset + len(body), 0, 0, offset, 40, W,
                         -H if top_down else H, 1, bits, 0, len(body), 0, 0, colors, 0)
    return header + palette + bytes(body)


def tga(image_type, depth, top_down=False, map_bits=24, map_length=16):
    palettized = image_type in (1, 9)
    cmap = b''
    if palettized:
        cmap = bytes(i & 0xFF for i in range(map_length * ((map_bits + 7) // 8)))
    unit = 1 if depth == 4 else (depth + 7) // 8
    count = (W + 1) // 2 if depth == 4 else W
    raw = bytes((i * 37) & 0xFF for i in range(count * H * unit))
    if image_type >= 9:
        packed = bytearray()
        for i in range(0, len(raw), unit * 2):
            chunk = raw[i:i + unit * 2]
            if len(chunk) == unit * 2 and i % (unit * 4) == 0:
                packed += bytes([0x81]) + chunk[:unit]
            else:
                packed += bytes([len(chunk) // unit - 1]) + chunk
        raw = bytes(packed)
    header = struct.pack('<BBBHHBHHHHBB', 2, 1 if palettized else 0, image_type, 0,
                         map_length if palettized else 0, map_bits if palettized else 0, 0, 0, W, H, depth,
                         0x20 if top_down else 0)
    return header + b'id' + cmap + raw


def sgi(channels, storage, bpc=1):
    header = struct.pack('>HBBHHHHII', 0x01DA, storage, bpc, 3, W, H, channels, 0, 255)
    header += bytes(84) + struct.pack('>I', 0) + bytes(404)
    if storage == 0:
        return header + bytes((i * 13) & 0xFF for i in range(W * H * channels * bpc))
    rows = []
    for c in range(channels):
        for y in range(H):
            values = [(x * 50 + y * 20 + c * 60) & 0xFF for x in range(W)]
            units = [0x80 | W] + values + [0]
            rows.append(b''.join(struct.pack('>H' if bpc == 2 else 'B', u) for u in units))
    base = 512 + 8 * len(rows)
    starts, offset = [], base
    for r in rows:
        starts.append(offset)
        offset += len(r)
    return header + struct.pack('>%dI' % len(rows), *starts) + struct.pack('>%dI' % len(rows),
                                                                          *[len(r) for r in rows]) + b''.join(rows)


def dds(fourcc=None, bits=0, masks=(0, 0, 0, 0), mipmaps=1):
    flags = 0x1007 | (0x20000 if mipmaps > 1 else 0)
    caps = 0x1000 | (0x400008 if mipmaps > 1 else 0)
    if fourcc:
        pf = struct.pack('<II4sIIIII', 32, 0x4, fourcc, 0, 0, 0, 0, 0)
        block = 8 if fourcc == b'DXT1' else 16
        size = lambda w, h: ((w + 3) // 4) * ((h + 3) // 4) * block
    else:
        pf = struct.pack('<IIIIIIII', 32, 0x40 | (0x1 if masks[3] else 0), 0, bits, *masks)
        size = lambda w, h: w * h * bits // 8
    header = struct.pack('<4sIIIIIII', b'DDS ', 124, flags, 8, 8, 0, 0, mipmaps) + bytes(44) + pf
    header += struct.pack('<II', caps, 0) + bytes(12)
    data = b''.join(bytes((i * 29 + level) & 0xFF for i in range(size(max(1, 8 >> level), max(1, 8 >> level))))
                    for level in range(mipmaps))
    return header + data


def nif_pixel_data():
    masks = (0xFF, 0xFF00, 0xFF0000, 0xFF000000)
    desc1 = 1 | 4 << 5 | 8 << 8 | 8 << 14 | 8 << 20 | 8 << 26
    desc2 = 0 | 8 << 5 | 16 << 10 | 24 << 15
    body = struct.pack('<II4IIIIIIII', 0, 1, *masks, 32, desc1, desc2, 0, 0xFFFFFFFF, 2, 4)
    body += struct.pack('<6I', 2, 2, 0, 1, 1, 16) + struct.pack('<I', 20) + bytes(range(20))
    head = b'Scene File Format, Version 10.1.0.0\n' + struct.pack('<III', 0x0A010000, 0, 1)
    head += struct.pack('<HI', 1, 11) + b'NiPixelData' + struct.pack('<HI', 0, 0)
    return head + body + struct.pack('<II', 1, 0)


def main():
    root = sys.argv[1]
    seeds = {
        'bmp_reader': {'p4.bmp': bmp(4), 'p8.bmp': bmp(8), 'c24.bmp': bmp(24), 'c32-top.bmp': bmp(32, True)},
        'tga_reader': {'t1.tga': tga(1, 8, map_length=20), 't1-4bit.tga': tga(1, 4), 't2.tga': tga(2, 24, True),
                       't2-16.tga': tga(2, 16), 't3.tga': tga(3, 8), 't9.tga': tga(9, 8, map_bits=32),
                       't10.tga': tga(10, 32, True), 't11.tga': tga(11, 8)},
        'sgi_reader': {'g.sgi': sgi(1, 0), 'ga-rle.sgi': sgi(2, 1), 'rgb16.sgi': sgi(3, 0, 2),
                       'rgba-rle16.sgi': sgi(4, 1, 2)},
        'dds_reader': {'dxt1.dds': dds(b'DXT1', mipmaps=4), 'dxt3.dds': dds(b'DXT3'), 'dxt5.dds': dds(b'DXT5', mipmaps=2),
                       'c16.dds': dds(None, 16, (0xF800, 0x07E0, 0x001F, 0)),
                       'c24.dds': dds(None, 24, (0xFF0000, 0xFF00, 0xFF, 0)),
                       'c32.dds': dds(None, 32, (0xFF0000, 0xFF00, 0xFF, 0xFF000000))},
        'nif_image_reader': {'pixels.nif': nif_pixel_data()},
    }
    for target, files in seeds.items():
        folder = os.path.join(root, target + '.seeds')
        os.makedirs(folder, exist_ok=True)
        for name, data in files.items():
            with open(os.path.join(folder, name), 'wb') as out:
                out.write(data)


if __name__ == '__main__':
    main()
