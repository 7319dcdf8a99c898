#!/usr/bin/env python3
"""Builds an update tree for the updater from folders of files.

The tree is what an update server serves: the server configuration, the
updater's own text manifest, the product's pre-manifest and compressed
manifest, the notes, the command file, optional content packages and the
compressed files themselves, each program file with its detached signature.

    build_update_tree.py TREE.json

The layout (JSON) names:
  host          "host:port" the tree is served at (required)
  out           folder to write the tree into (required)
  patcher       folder of the updater's own files
  product       folder of the product's files
  prepatch      folder of the coming version's files (pre-patch tree)
  notes         file served as readme.txt
  command       file served as command.dat
  packages      [{"name", "directory", "source", "max_patch_size", "urls"}]
  status        lines 4.. of the configuration (keyword block), default none
  extra_entries [{"path", "content"}] product manifest entries written as given
  sign_tool     the brenmor_sign program; with "key" every file gets a .sig
  key           private key (DER) to sign with
  install       folder of an installation: gets update.dat and prepatch.dat
"""
import json
import os
import struct
import subprocess
import sys
import time
import zlib

HEADER = "Vantor Patch"


def manifest_time(seconds):
    """Manifest times are local wall-clock seconds: file time minus the zone offset."""
    return (int(seconds) - time.timezone) & 0xFFFFFFFF


def list_files(folder):
    files = []
    for root, _dirs, names in os.walk(folder):
        for name in sorted(names):
            full = os.path.join(root, name)
            files.append((os.path.relpath(full, folder).replace(os.sep, "/"), full))
    return sorted(files)


def write(path, data):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


# Files signed by one run of the signing tool: its command line stays short.
SIGNED_PER_RUN = 200


def sign_all(layout, pairs):
    """Writes the detached signature of each (file, signature path) pair when
    the layout names a signing tool and key."""
    if not (layout.get("sign_tool") and layout.get("key")):
        return
    for first in range(0, len(pairs), SIGNED_PER_RUN):
        command = [layout["sign_tool"], "sign-each", layout["key"]]
        for source, signature in pairs[first:first + SIGNED_PER_RUN]:
            command += [source, signature]
        subprocess.run(command, check=True)


def publish_files(folder, base_dir, signing, extra=()):
    """Writes compressed files under base_dir and adds each file with its
    signature path to signing; returns the manifest lines."""
    lines = []
    for rel, full in list_files(folder):
        with open(full, "rb") as source:
            data = source.read()
        packed = zlib.compress(data)
        target = os.path.join(base_dir, rel.lower())
        write(target, packed)
        signing.append((full, target + ".sig"))
        stamp = manifest_time(os.stat(full).st_mtime)
        lines.append("%x,%x,%x,%x,%s" % (len(data), len(packed), zlib.crc32(data), stamp, rel))
    for entry in extra:
        data = entry["content"].encode()
        packed = zlib.compress(data)
        lines.append("%x,%x,%x,%x,%s" % (len(data), len(packed), zlib.crc32(data), 0, entry["path"]))
    return lines


def manifest_text(lines):
    return "%s\n%d\n%s\n" % (HEADER, len(lines), "\n".join(lines))


def publish_product(folder, base_dir, name, signing, extra=()):
    """The compressed manifest `name` and its pre-manifest vpatch.dat."""
    text = manifest_text(publish_files(folder, base_dir, signing, extra)).encode()
    packed = zlib.compress(text)
    write(os.path.join(base_dir, name), packed)
    stamp = manifest_time(time.time()) - 100
    pre = b"VP~" + struct.pack("<IIIi", len(text), len(packed), zlib.crc32(text),
                               stamp - (1 << 32) if stamp >= (1 << 31) else stamp)
    write(os.path.join(base_dir, "vpatch.dat"), pre)


def config_text(layout, product_base):
    host = layout["host"]
    lines = [HEADER, host + "/patcher", host + "/" + product_base]
    status = layout.get("status", ["", "none"])
    lines += status
    if len(status) > 1 and status[1].lower() == "down":
        return "\n".join(lines) + "\n"
    packages = layout.get("packages", [])
    if packages:
        lines.append("[options]")
        for package in packages:
            lines.append("[%s]" % package["name"])
            lines.append("max_patch_size=%d" % package.get("max_patch_size", 0))
            lines.append("directory=%s" % package["directory"])
            lines.append("default_url=%s/packages/%s" % (host, package["name"].lower()))
            for number, url in enumerate(package.get("urls", []), 1):
                lines.append("url%d=%s" % (number, url))
        lines.append("[/options]")
    lines.append("[mft]")
    lines.append("patcher=%s/patcher" % host)
    lines.append("product=%s/%s" % (host, product_base))
    return "\n".join(lines) + "\n"


def build(layout):
    out = layout["out"]
    host = layout["host"]
    os.makedirs(out, exist_ok=True)
    write(os.path.join(out, "config.txt"), config_text(layout, "product").encode())
    write(os.path.join(out, "prepatch-config.txt"), config_text(layout, "prepatch").encode())
    signing = []
    if layout.get("patcher"):
        lines = publish_files(layout["patcher"], os.path.join(out, "patcher"), signing)
        write(os.path.join(out, "patcher", "vpatch.dat"), manifest_text(lines).encode())
    else:
        write(os.path.join(out, "patcher", "vpatch.dat"), manifest_text([]).encode())
    product = os.path.join(out, "product")
    os.makedirs(product, exist_ok=True)
    if layout.get("product"):
        publish_product(layout["product"], product, "gfl.mft", signing, layout.get("extra_entries", ()))
    if layout.get("prepatch"):
        publish_product(layout["prepatch"], os.path.join(out, "prepatch"), "pfl.mft", signing)
    notes = layout.get("notes")
    if notes:
        with open(notes, "rb") as source:
            data = source.read()
        write(os.path.join(product, "readme.txt"), data)
        stamp = manifest_time(os.stat(notes).st_mtime)
        write(os.path.join(product, "notes.mft"), ("%s\n%x,%x\n" % (HEADER, len(data), stamp)).encode())
    if layout.get("command"):
        with open(layout["command"], "rb") as source:
            write(os.path.join(product, "command.dat"), source.read())
    for package in layout.get("packages", []):
        publish_product(package["source"], os.path.join(out, "packages", package["name"].lower()), "gfl.mft",
                        signing)
    sign_all(layout, signing)
    install = layout.get("install")
    if install:
        servers = "%s\n%s/config.txt\n%s/config.txt\n" % (HEADER, host, host)
        write(os.path.join(install, "update.dat"), servers.encode())
        prepatch = "%s\n%s/prepatch-config.txt\n%s/prepatch-config.txt\n" % (HEADER, host, host)
        write(os.path.join(install, "prepatch.dat"), prepatch.encode())


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    with open(argv[1], encoding="utf-8") as source:
        build(json.load(source))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
