#!/usr/bin/env python3
"""The stand-in service's player market: a client market search (code 17:
the keyword, a 64-byte text, then fourteen 32-bit criteria and the page
byte at 120) is answered with one page of market results (code 31) of the
offers whose name holds the keyword, any case; an empty keyword finds them
all, and a search that finds none is answered with the no-results count
255.

    python3 market_search.py [keyword]   prints the answer's payload as hex
"""
import sys

import demo_messages

SEARCH = 17
RESULTS = 31
KEYWORD_SIZE = 64
NO_RESULTS = 255
PAGE_ROWS = 20
# The offers of the demo's market: (name, price in copper, object row).
OFFERS = [(b"Short Sword", 1800, 7), (b"Leather Jerkin", 24000, 12), (b"Healing Draught", 300, 31),
          (b"Copper Ring", 5200, 33), (b"Broad Sword", 42000, 7)]


def keyword_of(payload):
    """The search's keyword: its text up to the first zero byte."""
    return payload[:KEYWORD_SIZE].split(b"\0", 1)[0]


def result_row(index, name, price, row):
    """One row of code 31: the index on the page, values 1-5 and 11, value 6,
    values 7-10, the object row, values A and B, value 12, the price (most
    significant byte first) and the name led by its length."""
    return (bytes([index]) + bytes(6) + bytes(2) + bytes(4) + row.to_bytes(2, "big") + bytes(6)
            + price.to_bytes(4, "big") + demo_messages.short_text(name))


def results(keyword):
    """The payload of code 31 for a keyword."""
    found = [offer for offer in OFFERS if keyword.lower() in offer[0].lower()][:PAGE_ROWS]
    if not found:
        return bytes([NO_RESULTS, 0, 0, 0])
    rows = b"".join(result_row(index, *offer) for index, offer in enumerate(found))
    return bytes([len(found), 0, 0, 0]) + rows


def handle(service, record):
    if record["code"] == SEARCH:
        service.send_tcp(RESULTS, results(keyword_of(record["payload"])))


if __name__ == "__main__":
    print(results(sys.argv[1].encode() if len(sys.argv) > 1 else b"").hex())
