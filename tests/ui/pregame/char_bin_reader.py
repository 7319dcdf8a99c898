"""Reads char.bin with struct, independently of the client: prints one JSON
list of ten records (the fields the tests compare), or the error."""
import json
import struct
import sys

RECORD = 380


def text(raw):
    return raw.split(b"\0", 1)[0].decode("latin-1")


def record(raw):
    return {
        "name": text(raw[4:24]),
        "stat_row_1": list(raw[24:34]),
        "stat_row_4": list(raw[60:70]),
        "class_id": raw[72], "level": raw[73], "size": raw[74], "gender": raw[75],
        "model": struct.unpack_from("<H", raw, 76)[0],
        "variant": raw[79], "race": raw[80],
        "stat1": struct.unpack_from("<i", raw, 84)[0],
        "wide": list(struct.unpack_from("<40H", raw, 88)),
        "location": text(raw[172:204]),
        "second": text(raw[204:212]),
        "worn": list(struct.unpack_from("<16I", raw, 244)),
        "region": struct.unpack_from("<H", raw, 310)[0],
        "realm": struct.unpack_from("<H", raw, 312)[0],
        "tutorial": struct.unpack_from("<H", raw, 314)[0],
        "a": list(struct.unpack_from("<5h", raw, 320)),
        "b": list(struct.unpack_from("<7h", raw, 330)),
        "colours": list(raw[344:347]),
        "class58": raw[347], "custom": raw[348], "source": raw[349],
        "saved_model": struct.unpack_from("<H", raw, 350)[0],
    }


def main():
    data = open(sys.argv[1], "rb").read()
    if len(data) != 10 * RECORD:
        print(json.dumps({"error": "size %d" % len(data)}))
        return 1
    print(json.dumps([record(data[i * RECORD:(i + 1) * RECORD]) for i in range(10)]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
