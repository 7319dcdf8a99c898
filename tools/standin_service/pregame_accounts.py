#!/usr/bin/env python3
"""The stand-in service's pre-game part: the log-in with its password check,
the realm question, the slot lists of the three realms with two demo
characters each, the name checks, creation and deletion. The service keeps
what the client tells it: a created character appears in the next slot
list, a deleted one is gone.

Client frames it answers (payload offsets as the client writes them):
  167 log-in: password at 5 (70 bytes), account at 75 (20 bytes); answered
      by 42 (accepted) or 44 with reason 1 (wrong password) or 2 (unknown
      account)
  16  character phase: answered by the session id (40)
  252 "<account>-X": the realm question, answered by 254 (0: the player
      chooses); "-S", "-N", "-H": the slot list of realm 1, 2 or 3 (253)
  203, 194 name checks: answered by 195 (byte 50 = 1: the name may be used)
      and 204 (byte 50 = 1: the name is taken)
  205 create request (the new name), 192 delete request (the name)
  255 the realm's character list with its operation word at byte 43 of
      each entry: kept as the realm's list
"""
import character_list

LOGIN_CODE = 167
CHARACTER_PHASE_CODE = 16
CHARACTER_CODE = 252
NAME_CHECK_CODES = (203, 194)
CREATE_CODE = 205
DELETE_CODE = 192
LIST_CODE = 255
REALM_LETTERS = {b"S": 1, b"N": 2, b"H": 3}
ENTRY_OFFSET = 24
NAME_CHECK_SIZE = 56


def text_at(payload, offset, size):
    return payload[offset:offset + size].split(b"\0", 1)[0]


class PregameAccounts:
    """One account's realms and characters."""

    def __init__(self, config, session_id):
        self.account = config.get("account", "demo").encode()
        self.password = config.get("password", "demo").encode()
        self.realm_answer = config.get("realm_answer", 0)
        self.session_id = session_id
        self.realms = {realm: [] for realm in (1, 2, 3)}
        for realm, names in config.get("characters", {}).items():
            for name, model, class_id, *worn in names:
                self.realms[int(realm)].append(character_list.character_entry(
                    name.encode(), zone=b"Vale of Embers", model=model, class_id=class_id, level=5,
                    worn=[tuple(pair) for pair in (worn[0] if worn else [])]))
        self.pending_name = None

    def names(self):
        return {text_at(entry, 0, 24).lower() for entries in self.realms.values() for entry in entries}

    def handle(self, service, record):
        code = record["code"]
        payload = record["payload"]
        if code == LOGIN_CODE:
            self.login(service, payload, record)
        elif code == CHARACTER_PHASE_CODE:
            service.send_tcp(40, self.session_id.to_bytes(2, "little"))
        elif code == CHARACTER_CODE:
            letter = payload[len(text_at(payload, 0, 24)) - 1:len(text_at(payload, 0, 24))]
            if letter == b"X":
                service.send_tcp(254, bytes([self.realm_answer]))
            elif letter in REALM_LETTERS:
                service.send_tcp(253, character_list.character_list(self.realms[REALM_LETTERS[letter]]))
        elif code in NAME_CHECK_CODES:
            self.name_check(service, code, text_at(payload, 0, 24))
        elif code == CREATE_CODE:
            self.pending_name = text_at(payload, 0, 24)
        elif code == DELETE_CODE:
            name = text_at(payload, 0, 24).lower()
            for realm, entries in self.realms.items():
                self.realms[realm] = [entry for entry in entries if text_at(entry, 0, 24).lower() != name]
        elif code == LIST_CODE:
            self.store_list(payload)

    def login(self, service, payload, record):
        account = text_at(payload, 75, 20)
        password = text_at(payload, 5, 70)
        if account != self.account.lower():
            service.send_tcp(44, bytes([2, 0, 0, 0, 0]))
        elif password != self.password:
            service.send_tcp(44, bytes([1, 0, 0, 0, 0]))
        else:
            version = service.server_version
            service.send_tcp(42, version + bytes([len(self.account)]) + self.account + bytes([0, 0, 0]))
        service.log({"event": "login", "account": account.decode("latin-1"),
                     "accepted": account == self.account.lower() and password == self.password})

    def name_check(self, service, code, name):
        reply = bytearray(NAME_CHECK_SIZE)
        if code == 203:
            reply[50] = 1 if len(name) >= 3 and name.isalpha() else 0
            service.send_tcp(195, bytes(reply))
        else:
            reply[50] = 1 if name.lower() in self.names() else 0
            service.send_tcp(204, bytes(reply))

    def store_list(self, payload):
        realm = REALM_LETTERS.get(text_at(payload, 0, 20)[-1:])
        if realm is None:
            return
        entries = []
        for index in range(character_list.ENTRIES):
            start = ENTRY_OFFSET + index * character_list.ENTRY_SIZE
            entry = bytearray(payload[start:start + character_list.ENTRY_SIZE])
            if len(entry) < character_list.ENTRY_SIZE or not text_at(entry, 0, 24):
                continue
            entry[24] = 0
            entry[33] = character_list.KEEP_APPEARANCE
            entry[43:47] = bytes(4)
            entries.append(bytes(entry))
        self.realms[realm] = entries
        self.pending_name = None
