"""Wire format of the game link, read independently of the client's code.

Client frames: length n (16-bit big-endian), sequence, session id, parameter
word, a zero byte, the message code, n payload bytes and a 16-bit checksum.
Server TCP frames: length n, code, payload. Server datagram frames: length n,
sequence, code, payload; several may share one datagram. Once the session key
is installed every TCP frame after its length field and every server datagram
frame after its length field is enciphered, each frame from the same state.
"""

import hashlib

CHECKSUM_SEED = 0x5C
OAEP_LABEL = b"tunnel"
OAEP_OVERHEAD = 66
MAX_CLIENT_PAYLOAD = 2048
CLIENT_HEADER = 10


def frame_checksum(data):
    a = CHECKSUM_SEED
    b = CHECKSUM_SEED
    for byte in data:
        a = (a + byte) & 0xFF
        b = (b + a) & 0xFF
    return ((-(a + b)) & 0xFF) << 8 | b


def schedule_key(key):
    state = list(range(256))
    j = 0
    for i in range(256):
        j = (j + state[i] + key[i % len(key)]) & 0xFF
        state[i], state[j] = state[j], state[i]
    return bytes(state)


def _cipher(data, state, decipher):
    s = list(state)
    i = 0
    j = 0
    out = bytearray(data)
    half = len(out) // 2
    for pos in list(range(half, len(out))) + list(range(0, half)):
        i = (i + 1) & 0xFF
        j = (j + s[i]) & 0xFF
        s[i], s[j] = s[j], s[i]
        k = s[(s[i] + s[j]) & 0xFF]
        result = out[pos] ^ k
        plain = result if decipher else out[pos]
        j = (j + plain) & 0xFF
        out[pos] = result
    return bytes(out)


def encipher(data, state):
    return _cipher(data, state, False)


def decipher(data, state):
    return _cipher(data, state, True)


def mgf1_sha256(seed, length):
    out = b""
    counter = 0
    while len(out) < length:
        out += hashlib.sha256(seed + counter.to_bytes(4, "big")).digest()
        counter += 1
    return out[:length]


def oaep_decode(em, k):
    """Unmasks one k-byte block whose lead byte is 1; returns the message or
    None when the block is not a valid encoding."""
    if len(em) != k or k < OAEP_OVERHEAD or em[0] != 1:
        return None
    masked_seed = em[1:33]
    masked_db = em[33:]
    seed = bytes(x ^ y for x, y in zip(masked_seed, mgf1_sha256(masked_db, 32)))
    db = bytes(x ^ y for x, y in zip(masked_db, mgf1_sha256(seed, k - 33)))
    if db[:32] != hashlib.sha256(OAEP_LABEL).digest():
        return None
    rest = db[32:]
    index = 0
    while index < len(rest) and rest[index] == 0:
        index += 1
    if index >= len(rest) or rest[index] != 1:
        return None
    return rest[index + 1:]


class PrivateKey:
    def __init__(self, n, e, d):
        self.n = n
        self.e = e
        self.d = d

    @property
    def k(self):
        return self.n.bit_length() // 8

    @property
    def modulus_bytes(self):
        return (self.n.bit_length() + 7) // 8

    def decrypt_chunks(self, data):
        """Reverses the chunked public-key step; returns the plain bytes or
        None when the chunks or their padding are malformed."""
        out = b""
        pos = 0
        while pos < len(data):
            if pos + 2 > len(data) or data[pos] != 0:
                return None
            length = data[pos + 1]
            if length == 0 or pos + 2 + length > len(data):
                return None
            value = int.from_bytes(data[pos + 2:pos + 2 + length], "big")
            if value >= self.n:
                return None
            em = pow(value, self.d, self.n).to_bytes(self.modulus_bytes, "big")
            if any(em[:self.modulus_bytes - self.k]):
                return None
            message = oaep_decode(em[self.modulus_bytes - self.k:], self.k)
            if message is None:
                return None
            out += message
            pos += 2 + length
        return out


def key_blob(n, e):
    """The public key in the old export format the client reads."""
    def number(value):
        raw = value.to_bytes((value.bit_length() + 7) // 8, "big")
        return len(raw).to_bytes(4, "little") + raw
    return (0x0091).to_bytes(2, "little") + bytes([0, 0, 1]) + number(n) + number(e)


def build_client_frame(code, payload, sequence=0, session=0, parameter=0):
    n = min(len(payload), MAX_CLIENT_PAYLOAD)
    frame = (n.to_bytes(2, "big") + sequence.to_bytes(2, "big") + session.to_bytes(2, "big") +
             parameter.to_bytes(2, "big") + bytes([0, code]) + payload[:n])
    return frame + frame_checksum(frame).to_bytes(2, "big")


def build_server_tcp_frame(code, payload, state=None):
    body = bytes([code]) + payload
    if state is not None:
        body = encipher(body, state)
    return len(payload).to_bytes(2, "big") + body


def build_server_udp_frame(sequence, code, payload, state=None):
    body = (sequence & 0xFFFF).to_bytes(2, "big") + bytes([code]) + payload
    if state is not None:
        body = encipher(body, state)
    return len(payload).to_bytes(2, "big") + body


def parse_client_frame(body_after_length, n):
    """Fields of a plain client frame given its bytes after the length field
    (sequence to checksum). Returns a dict or None when too short."""
    if len(body_after_length) != n + 10:
        return None
    frame = n.to_bytes(2, "big") + body_after_length
    checksum = int.from_bytes(frame[10 + n:12 + n], "big")
    return {
        "length": n,
        "sequence": int.from_bytes(frame[2:4], "big"),
        "session": int.from_bytes(frame[4:6], "big"),
        "parameter": int.from_bytes(frame[6:8], "big"),
        "zero": frame[8],
        "code": frame[9],
        "payload": frame[10:10 + n],
        "checksum_ok": checksum == frame_checksum(frame[:10 + n]),
    }
