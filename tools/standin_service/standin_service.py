#!/usr/bin/env python3
"""The stand-in game service for the client's tests and demo.

Listens on 127.0.0.1 (TCP and UDP, free ports unless given), speaks the
link's frames, checksum, key exchange and stream cipher, and follows a JSON
script: "steps" run in order (send frames, wait for client frames, sleep,
close) and "rules" answer client frames whenever they arrive. Every frame
received is written as one JSON line to the log file, so a test can assert
what the client sent. The service stops by itself once the steps are done and the
client has left (or was closed by a "close" step), after --max-seconds, or
after --max-messages received frames. Between the end of the steps and then
it keeps the session alive: a time echo (code 41) every 10 seconds.

Script example:
  {"server_version": "34010808",
   "steps": [{"op": "wait_key"},
             {"op": "send_tcp", "code": 70, "payload": "0102"},
             {"op": "wait_tcp", "code": 12},
             {"op": "close"}],
   "rules": [{"when": {"transport": "tcp", "code": 50},
              "send": [{"op": "send_tcp", "code": 51, "echo": true}]}]}

Steps and rule actions ("op"):
  send_tcp   one server frame: "code" and a payload; "split_at" and
             "split_delay_ms" send it in two pieces
  send_udp   one datagram of "frames" (each "sequence", "code", payload) to
             the client's last datagram address or to "to_port"
  wait_tcp   wait ("timeout", seconds) for a client frame, optionally of
  wait_udp   one "code" and whose payload begins with the hex text
             "payload"; each wait takes the oldest such frame not yet taken;
             a failed wait ends the script unless "required" is false; with
             "keep_alive" a time echo goes out every ten seconds meanwhile,
             as after the steps
  wait_key   wait until the client's session key has arrived
  sleep      keep serving for "ms" milliseconds
  close      end the client's connection in order (the client sees a close)
  pregame    (in rules) hands the frame to the pre-game accounts of the
             script's "pregame" object (pregame_accounts.py: log-in, realm,
             slot lists, name checks, creation and deletion)
  chat       (in rules) answers a client text command as the service's chat
             does, after the script's "chat" object (chat_service.py)
  quest      (in rules) answers the client's answers to the demo quest's
             windows (quest_service.py)
  merchant_trade
             (in rules) answers the merchant's and the trade partner's
             frames after the script's "merchant_trade" object
             (merchant_trade.py)
  house      (in rules) answers the owner's house windows (house_records.py)
  market_search
             (in rules) answers a market search with the demo market's
             offers that hold its keyword (market_search.py)
  vault      (in rules) answers the talk to the script's "vault" keeper and
             the moves into, out of and within the vault (vault_keeper.py)
Payloads are hex text ("payload"), a pattern ({"fill": {"length": n,
"seed": s}}: byte i is (7 * i + s) mod 256), or the received payload
("echo": true, in rules). "raw" sends bytes as they are, unframed.
A client connect request (code 244, byte 0 = 0) is answered with the key
exchange (code 34, byte 0 = 1 and "server_version") unless
"auto_key_exchange" is false; any code 34 with byte 0 = 1 that the service
sends makes it read the next client frame as the session key under RSA.

Log lines: client frames carry "transport", "form" (plain, rsa, cipher),
"length", "sequence", "session", "parameter", "code", "payload" (hex) and
"checksum_ok"; events carry "event" (connected, key, client_closed,
closed_by_service, wait_failed, end, ...).
"""

import argparse
import json
import os
import selectors
import socket
import sys
import time

import chat_service
import house_records
import item_use
import market_search
import merchant_trade
import pregame_accounts
import protocol
import quest_service
import spell_use
import vault_keeper

KEY_EXCHANGE_CODE = 34
CONNECT_CODE = 244
DEFAULT_SERVER_VERSION = "34010808"
# After the steps, while the client stays, a time echo every this many
# seconds keeps the client's link watch (30 s without a frame) content.
ECHO_CODE = 41
ECHO_PAYLOAD = bytes(16)
ECHO_EVERY_SECONDS = 10.0


class StopService(Exception):
    pass


def fill_pattern(length, seed):
    return bytes((7 * i + seed) & 0xFF for i in range(length))


def payload_of(action, received=None):
    if action.get("echo") and received is not None:
        return received["payload"]
    if "fill" in action:
        return fill_pattern(action["fill"]["length"], action["fill"].get("seed", 0))
    return bytes.fromhex(action.get("payload", ""))


class StandinService:
    def __init__(self, args, script, key):
        self.script = script
        self.key = key
        self.log_file = open(args.log, "w") if args.log else None
        self.deadline = time.monotonic() + args.max_seconds
        self.max_messages = args.max_messages
        self.received_count = 0
        self.selector = selectors.DefaultSelector()
        self.listener = socket.create_server(("127.0.0.1", args.tcp_port))
        self.listener.setblocking(False)
        self.udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.udp.bind(("127.0.0.1", args.udp_port))
        self.udp.setblocking(False)
        self.selector.register(self.listener, selectors.EVENT_READ, "accept")
        self.selector.register(self.udp, selectors.EVENT_READ, "udp")
        self.client = None
        self.client_buffer = b""
        self.client_gone = False
        self.client_udp_address = None
        self.cipher_state = None
        self.key_pending = False
        self.server_version = bytes.fromhex(script.get("server_version", DEFAULT_SERVER_VERSION))
        self.auto_key_exchange = script.get("auto_key_exchange", True)
        self.unconsumed = []
        self.pregame = (pregame_accounts.PregameAccounts(script["pregame"], script.get("session_id", 0x0102))
                        if "pregame" in script else None)
        self.chat = chat_service.ChatService(script.get("chat"))
        self.merchant_trade = merchant_trade.MerchantTrade(script.get("merchant_trade"))
        self.vault = vault_keeper.VaultKeeper(script.get("vault"), self.merchant_trade.backpack)
        self.write_ports(args.port_file)

    # Logging and ports.

    def log(self, record):
        if self.log_file:
            self.log_file.write(json.dumps(record) + "\n")
            self.log_file.flush()

    def write_ports(self, port_file):
        ports = {"tcp_port": self.listener.getsockname()[1], "udp_port": self.udp.getsockname()[1]}
        if port_file:
            temporary = port_file + ".tmp"
            with open(temporary, "w") as out:
                json.dump(ports, out)
            os.replace(temporary, port_file)
        else:
            print(json.dumps(ports), flush=True)

    # The network.

    def pump(self, timeout):
        now = time.monotonic()
        if now >= self.deadline:
            raise StopService("time limit")
        for key, _ in self.selector.select(min(timeout, self.deadline - now)):
            if key.data == "accept":
                self.accept()
            elif key.data == "tcp":
                self.read_tcp()
            elif key.data == "udp":
                self.read_udp()

    def pump_until(self, done, timeout):
        end = time.monotonic() + timeout
        while not done():
            remaining = end - time.monotonic()
            if remaining <= 0:
                return False
            self.pump(min(remaining, 0.05))
        return True

    def accept(self):
        connection, address = self.listener.accept()
        if self.client is not None:
            self.log({"event": "replaced_connection"})
            self.drop_client()
        connection.setblocking(False)
        connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.client = connection
        self.client_buffer = b""
        self.client_gone = False
        self.selector.register(connection, selectors.EVENT_READ, "tcp")
        self.log({"event": "connected", "port": address[1]})

    def drop_client(self):
        self.selector.unregister(self.client)
        self.client.close()
        self.client = None

    def read_tcp(self):
        try:
            data = self.client.recv(65536)
        except (BlockingIOError, InterruptedError):
            return
        except ConnectionError:
            data = b""
        if not data:
            self.log({"event": "client_closed"})
            self.drop_client()
            self.client_gone = True
            return
        self.client_buffer += data
        while len(self.client_buffer) >= 2:
            n = int.from_bytes(self.client_buffer[:2], "big")
            if len(self.client_buffer) < n + 12:
                break
            frame = self.client_buffer[:n + 12]
            self.client_buffer = self.client_buffer[n + 12:]
            self.handle_tcp_frame(frame)

    def read_udp(self):
        while True:
            try:
                datagram, address = self.udp.recvfrom(65536)
            except (BlockingIOError, InterruptedError):
                return
            self.client_udp_address = address
            offset = 0
            while offset + 12 <= len(datagram):
                n = int.from_bytes(datagram[offset:offset + 2], "big")
                if offset + n + 12 > len(datagram):
                    break
                fields = protocol.parse_client_frame(datagram[offset + 2:offset + n + 12], n)
                offset += n + 12
                self.received({"transport": "udp", "form": "plain", "from_port": address[1], **fields})

    # Client frames.

    def handle_tcp_frame(self, frame):
        n = int.from_bytes(frame[:2], "big")
        body = frame[2:]
        form = "plain"
        plain = self.key.decrypt_chunks(body) if self.key_pending else None
        if plain is not None and len(plain) >= 10:
            body = plain
            n = len(plain) - 10
            form = "rsa"
        elif self.cipher_state is not None:
            body = protocol.decipher(body, self.cipher_state)
            form = "cipher"
        fields = protocol.parse_client_frame(body, n)
        if fields is None:
            self.log({"event": "bad_frame", "bytes": frame.hex()})
            return
        record = {"transport": "tcp", "form": form, "wire_length": len(frame), **fields}
        if form == "rsa" and fields["code"] == CONNECT_CODE and fields["payload"][:1] == b"\x01":
            payload = fields["payload"]
            key = payload[6:6 + payload[5]] if len(payload) >= 6 else b""
            self.cipher_state = protocol.schedule_key(key)
            self.key_pending = False
            self.log({"event": "key", "key_length": len(key), "client_version": payload[1:5].hex()})
            # The session key never reaches the log: its bytes are logged as zeros.
            record["payload"] = payload[:6] + bytes(len(key)) + payload[6 + len(key):]
        self.received(record)
        if (form == "plain" and self.auto_key_exchange and fields["code"] == CONNECT_CODE
                and fields["payload"][:1] == b"\x00"):
            self.send_tcp(KEY_EXCHANGE_CODE, b"\x01" + self.server_version)

    def received(self, record):
        self.received_count += 1
        self.log({**record, "payload": record["payload"].hex()})
        self.unconsumed.append(record)
        for rule in self.script.get("rules", []):
            if all(record.get(field) == value for field, value in rule["when"].items()):
                for action in rule["send"]:
                    self.act(action, record)
        if self.received_count >= self.max_messages:
            raise StopService("message limit")

    def take(self, transport, code, payload=None):
        for index, record in enumerate(self.unconsumed):
            if (record["transport"] == transport and (code is None or record["code"] == code)
                    and (payload is None or record["payload"].hex().startswith(payload.lower()))):
                del self.unconsumed[index]
                return record
        return None

    # Sending.

    def send_tcp(self, code, payload, split_at=None, split_delay_ms=100):
        """Sends one server frame; a key-exchange request (code 34 with byte
        0 = 1) makes the next client frame the session key under RSA."""
        if self.client is None:
            return
        frame = protocol.build_server_tcp_frame(code, payload, self.cipher_state)
        if code == KEY_EXCHANGE_CODE and payload[:1] == b"\x01":
            self.key_pending = True
        if split_at is None:
            self.send_raw(frame)
        else:
            self.send_raw(frame[:split_at])
            time.sleep(split_delay_ms / 1000)
            self.send_raw(frame[split_at:])

    def send_raw(self, data):
        self.client.setblocking(True)
        try:
            self.client.sendall(data)
        finally:
            self.client.setblocking(False)

    def send_udp(self, action):
        address = ("127.0.0.1", action["to_port"]) if "to_port" in action else self.client_udp_address
        if address is None:
            self.log({"event": "error", "what": "no client datagram address yet"})
            return
        if "raw" in action:
            datagram = bytes.fromhex(action["raw"])
        else:
            datagram = b"".join(
                protocol.build_server_udp_frame(frame["sequence"], frame["code"], payload_of(frame),
                                                self.cipher_state)
                for frame in action["frames"])
        self.udp.sendto(datagram, address)

    def close_client(self):
        if self.client is None:
            return
        self.client.shutdown(socket.SHUT_WR)
        self.pump_until(lambda: self.client is None, 2.0)
        if self.client is not None:
            self.drop_client()
        self.client_gone = True
        self.log({"event": "closed_by_service"})

    # Steps and rules.

    def act(self, action, received=None):
        op = action["op"]
        if op == "send_tcp":
            if self.client is None:
                return
            if "raw" in action:
                self.send_raw(bytes.fromhex(action["raw"]))
                return
            self.send_tcp(action["code"], payload_of(action, received), action.get("split_at"),
                          action.get("split_delay_ms", 100))
        elif op == "send_udp":
            self.send_udp(action)
        elif op == "wait_tcp" or op == "wait_udp":
            transport = "tcp" if op == "wait_tcp" else "udp"
            def taken():
                return self.take(transport, action.get("code"), action.get("payload")) is not None
            if not self.wait_for_frame(taken, action.get("timeout", 10), action.get("keep_alive", False)):
                self.log({"event": "wait_failed", "step": action})
                if action.get("required", True):
                    raise StopService("wait failed")
        elif op == "wait_key":
            if not self.pump_until(lambda: self.cipher_state is not None, action.get("timeout", 10)):
                self.log({"event": "wait_failed", "step": action})
                raise StopService("wait failed")
        elif op == "sleep":
            self.pump_until(lambda: False, action["ms"] / 1000)
        elif op == "close":
            self.close_client()
        elif op == "chat":
            if received is not None:
                self.chat.handle(self, received)
        elif op == "merchant_trade":
            if received is not None:
                self.merchant_trade.handle(self, received)
        elif op == "use":
            if received is not None:
                item_use.handle(self, received)
        elif op == "quest":
            if received is not None:
                quest_service.handle(self, received)
        elif op == "spell_use":
            if received is not None:
                spell_use.handle(self, received)
        elif op == "vault":
            if received is not None:
                self.vault.handle(self, received)
        elif op == "house":
            if received is not None:
                house_records.handle(self, received)
        elif op == "market_search":
            if received is not None:
                market_search.handle(self, received)
        elif op == "pregame":
            if self.pregame is not None and received is not None:
                self.pregame.handle(self, received)
        else:
            raise ValueError("unknown step " + op)

    def run(self):
        reason = "client left"
        try:
            self.pump_until(lambda: self.client is not None, self.deadline - time.monotonic())
            for step in self.script.get("steps", []):
                self.act(step)
            self.serve_until_client_gone()
        except StopService as stop:
            reason = str(stop)
        self.finish(reason)

    def wait_for_frame(self, taken, timeout, keep_alive):
        """Pumps until taken() holds or the timeout passes; with keep_alive a
        time echo goes out every ECHO_EVERY_SECONDS meanwhile."""
        if not keep_alive:
            return self.pump_until(taken, timeout)
        end = time.monotonic() + timeout
        while not self.pump_until(taken, min(ECHO_EVERY_SECONDS, end - time.monotonic())):
            if time.monotonic() >= end:
                return False
            self.send_tcp(ECHO_CODE, ECHO_PAYLOAD)
        return True

    def serve_until_client_gone(self):
        """Keeps the session alive after the steps as a service does: rules
        still answer, and a time echo goes out every ECHO_EVERY_SECONDS while
        the client is connected. Stops at the time limit like every pump."""
        while not self.pump_until(lambda: self.client_gone, ECHO_EVERY_SECONDS):
            self.send_tcp(ECHO_CODE, ECHO_PAYLOAD)

    def finish(self, reason):
        if self.client is not None:
            try:
                self.client.shutdown(socket.SHUT_WR)
                self.pump_until(lambda: self.client is None, 1.0)
            except (OSError, StopService):
                pass
            if self.client is not None:
                self.drop_client()
        self.log({"event": "end", "reason": reason, "received": self.received_count})
        self.listener.close()
        self.udp.close()
        if self.log_file:
            self.log_file.close()


def load_key(path):
    with open(path) as source:
        fields = json.load(source)
    return protocol.PrivateKey(int(fields["n"], 16), int(fields["e"], 16), int(fields["d"], 16))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--script", help="JSON script file (default: answer the key exchange only)")
    parser.add_argument("--log", help="file for the JSON lines of received frames and events")
    parser.add_argument("--port-file", help="file to write the TCP and UDP ports to (default: standard output)")
    parser.add_argument("--key", default=os.path.join(here, "standin_test_key.json"), help="private key JSON")
    parser.add_argument("--tcp-port", type=int, default=0)
    parser.add_argument("--udp-port", type=int, default=0)
    parser.add_argument("--max-seconds", type=float, default=30.0)
    parser.add_argument("--max-messages", type=int, default=100000)
    args = parser.parse_args()
    script = {"rules": []}
    if args.script:
        with open(args.script) as source:
            script = json.load(source)
    StandinService(args, script, load_key(args.key)).run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
