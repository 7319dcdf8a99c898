"""Packed archives (.mpk): the Python twin of tools/mpk_writer.h, and the
"archives" kind that packs files of the installation or of the description's
folder into one archive."""
import struct
import zlib

ENTRY_SIZE = 284
LEVEL = 6


def mpk(archive_name, entries):
    """The bytes of a packed archive holding the (name, bytes) entries: 5 zero
    bytes, the 16-byte header scrambled by XOR with each byte's index
    (directory CRC, packed directory size, packed name size, entry count),
    the archive's name and the directory of 284-byte entries sorted by
    lower-case name as zlib streams, then each entry's zlib stream."""
    if len(archive_name) > 255:
        raise ValueError("archive name longer than 255 characters")
    names = [name.lower() for name, _ in entries]
    if len(set(names)) != len(names):
        raise ValueError("two entries of one archive differ only in letter case")
    directory = bytearray()
    data = bytearray()
    for name, content in sorted(entries, key=lambda entry: entry[0].lower()):
        encoded = name.encode("latin-1")
        if not encoded or len(encoded) > 255:
            raise ValueError(f"entry name empty or longer than 255 characters: {name}")
        packed = zlib.compress(content, LEVEL)
        record = bytearray(ENTRY_SIZE)
        record[:len(encoded)] = encoded
        struct.pack_into("<IIII", record, 268, len(content), len(data), len(packed), zlib.crc32(packed))
        directory += record
        data += packed
    packed_name = zlib.compress(archive_name.encode("latin-1"), LEVEL)
    packed_directory = zlib.compress(bytes(directory), LEVEL)
    header = struct.pack("<IIII", zlib.crc32(packed_directory), len(packed_directory), len(packed_name),
                         len(entries))
    header = bytes(byte ^ index for index, byte in enumerate(header))
    return bytes(5) + header + packed_name + packed_directory + bytes(data)


def read_mpk(content):
    """The (name, bytes) entries of a packed archive, for checks and tests."""
    header = bytes(byte ^ index for index, byte in enumerate(content[5:21]))
    _, directory_size, name_size, count = struct.unpack("<IIII", header)
    at = 21 + name_size
    directory = zlib.decompress(content[at:at + directory_size])
    data = 21 + name_size + directory_size
    entries = []
    for index in range(count):
        record = directory[index * ENTRY_SIZE:(index + 1) * ENTRY_SIZE]
        name = record[:268].split(b"\0", 1)[0].decode("latin-1")
        size, offset, packed, _ = struct.unpack_from("<IIII", record, 268)
        body = zlib.decompress(content[data + offset:data + offset + packed])
        if len(body) != size:
            raise ValueError(f"entry {name} unpacks to {len(body)} bytes, not {size}")
        entries.append((name, body))
    return entries


def write_archive(ctx, path, entries):
    """Writes an archive to an installation path; its stored name is the
    path's file name."""
    ctx.write(path, mpk(path.rsplit("/", 1)[-1], entries))


KEYS = {"kind", "archive"}
ARCHIVE_KEYS = {"path", "files"}
FILE_KEYS = {"name", "source", "text"}


def build(desc, ctx):
    """kind = "archives": each [[archive]] has a path and [[archive.files]]
    entries, each a name with either a source file or a text."""
    ctx.table(desc, (), KEYS, {"archive"})
    for index, archive in enumerate(ctx.tables(desc["archive"], ("archive",), ARCHIVE_KEYS, {"path", "files"})):
        where = ("archive", index)
        entries = []
        for number, item in enumerate(ctx.tables(archive["files"], where + ("files",), FILE_KEYS, {"name"})):
            at = where + ("files", number)
            name = ctx.string(item, at, "name")
            if ("source" in item) == ("text" in item):
                ctx.fail(at, "an archive entry has either a source or a text")
            if "source" in item:
                with open(ctx.source(item, at, "source"), "rb") as source:
                    entries.append((name, source.read()))
            else:
                entries.append((name, ctx.string(item, at, "text").encode("latin-1")))
        try:
            write_archive(ctx, ctx.output(archive, where, "path"), entries)
        except ValueError as error:
            ctx.fail(where, str(error))

