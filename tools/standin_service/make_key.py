#!/usr/bin/env python3
"""Makes the stand-in service's RSA key pair.

Writes the private half as JSON for the stand-in service and the tests, the
public half as a key blob in the client's old export format, and optionally
the blob as a C++ source file that the client builds in as its default key.
The modulus has 1026 bits, as the client's key-exchange frame sizes assume.
"""

import argparse
import json
import secrets

from protocol import key_blob

PUBLIC_EXPONENT = 65537
MODULUS_BITS = 1026
MILLER_RABIN_ROUNDS = 40
SMALL_PRIMES = [p for p in range(3, 2000) if all(p % q for q in range(2, int(p ** 0.5) + 1))]


def is_probable_prime(n):
    if n < 2:
        return False
    for p in SMALL_PRIMES:
        if n % p == 0:
            return n == p
    d = n - 1
    r = 0
    while d % 2 == 0:
        d //= 2
        r += 1
    for _ in range(MILLER_RABIN_ROUNDS):
        a = secrets.randbelow(n - 3) + 2
        x = pow(a, d, n)
        if x in (1, n - 1):
            continue
        for _ in range(r - 1):
            x = pow(x, 2, n)
            if x == n - 1:
                break
        else:
            return False
    return True


def random_prime(bits):
    while True:
        candidate = secrets.randbits(bits) | (0b11 << (bits - 2)) | 1
        if candidate % PUBLIC_EXPONENT != 1 and is_probable_prime(candidate):
            return candidate


def make_key_pair():
    half = MODULUS_BITS // 2
    while True:
        p = random_prime(half)
        q = random_prime(half)
        n = p * q
        if p != q and n.bit_length() == MODULUS_BITS:
            phi = (p - 1) * (q - 1)
            return n, pow(PUBLIC_EXPONENT, -1, phi), p, q


def cpp_source(blob):
    rows = []
    for start in range(0, len(blob), 12):
        rows.append("    " + ", ".join(f"0x{b:02x}" for b in blob[start:start + 12]) + ",")
    body = "\n".join(rows)
    return (
        '#include "client/net/built_in_service_key.h"\n\n'
        "// The public half of the stand-in service's key pair (made by\n"
        "// tools/standin_service/make_key.py), used when main.dat names no key file.\n"
        f"const std::uint8_t kBuiltInServiceKeyBlob[kBuiltInServiceKeyBlobSize] = {{\n{body}\n}};\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--private-out", required=True, help="JSON file for the private key")
    parser.add_argument("--blob-out", required=True, help="file for the public key blob")
    parser.add_argument("--cpp-out", help="C++ source holding the blob as the client's built-in key")
    args = parser.parse_args()

    n, d, p, q = make_key_pair()
    with open(args.private_out, "w") as out:
        json.dump({"purpose": "test key of the stand-in service only", "n": hex(n), "e": hex(PUBLIC_EXPONENT), "d": hex(d), "p": hex(p), "q": hex(q)}, out, indent=1)
        out.write("\n")
    blob = key_blob(n, PUBLIC_EXPONENT)
    with open(args.blob_out, "wb") as out:
        out.write(blob)
    if args.cpp_out:
        with open(args.cpp_out, "w") as out:
            out.write(cpp_source(blob))


if __name__ == "__main__":
    main()
