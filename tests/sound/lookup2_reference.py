"""Bob Jenkins' 1996 hash (lookup2), written from its published description:
three 32-bit registers a, b (the golden ratio 0x9e3779b9) and c (the initial
value); each 12-byte block is added little-endian to a, b and c and mixed;
the length is added to c; the last bytes go into a (0-3), b (4-7) and c
(8-10, shifted up one byte); a final mix; the hash is c. Reads one name per
line as hex bytes and prints the hash of each in decimal."""
import sys

M = 0xFFFFFFFF


def mix(a, b, c):
    a = (a - b - c) & M; a ^= c >> 13
    b = (b - c - a) & M; b ^= (a << 8) & M
    c = (c - a - b) & M; c ^= b >> 13
    a = (a - b - c) & M; a ^= c >> 12
    b = (b - c - a) & M; b ^= (a << 16) & M
    c = (c - a - b) & M; c ^= b >> 5
    a = (a - b - c) & M; a ^= c >> 3
    b = (b - c - a) & M; b ^= (a << 10) & M
    c = (c - a - b) & M; c ^= b >> 15
    return a, b, c


def word(data):
    return int.from_bytes(bytes(data).ljust(4, b"\0"), "little")


def lookup2(key, initval):
    a = b = 0x9E3779B9
    c = initval
    k = 0
    n = len(key)
    while n - k >= 12:
        a = (a + word(key[k:k + 4])) & M
        b = (b + word(key[k + 4:k + 8])) & M
        c = (c + word(key[k + 8:k + 12])) & M
        a, b, c = mix(a, b, c)
        k += 12
    c = (c + n) & M
    rest = key[k:]
    a = (a + word(rest[0:4])) & M
    b = (b + word(rest[4:8])) & M
    c = (c + ((word(rest[8:11]) << 8) & M)) & M
    a, b, c = mix(a, b, c)
    return c


for line in open(sys.argv[1]):
    print(lookup2(bytes.fromhex(line.strip()), int(sys.argv[2], 0)))
