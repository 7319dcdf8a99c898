#!/usr/bin/env python3
"""The stand-in service's side of chat: it answers the client's text
commands (client code 175) as the service does, with server chat lines
(server code 175: kind in byte 4, the text from byte 8, zero-terminated).

What is said on a channel comes back to the speaker on that channel; a
send to a name the service does not know is refused with a system line;
emotes come back as emote lines. Bracket lines ("]...") and commands it
does not know get no answer.

Friends: "/friend <name>" adds a name the service knows to the speaker's
friends (or takes it off again) and answers with a system line and the
friends list as community records (kind 100: "TF" empties the list, one
"F,row,name,level,class,zone" line per friend); "/friend window" sends the
list alone.

Appeals: "/appeal" alone opens the help page on appeals in the help topics
window; "/appeal <text>" asks whether to send the appeal (a yes/no
question, dialog_messages.py), and the client's answer (client code 130)
is acknowledged with a system line.

Who and played: "/who" answers with a system line naming the players the
service knows; "/played" with the speaker's time played.

Quit and sit: "/quit" (or "/q") is granted with the release message (server
code 164, byte 0 = 1: the client quits); "/sit" toggles the speaker between
sitting and standing with the player health message (server code 173: health
percent, stat 109, posture in byte 4 (2 sit, 0 stand), stats 111 and 105).

Titles: "/settitle" alone (the client sends it when its title window
opens) answers with the title page (server code 196 in its second mode:
lines about the player's titles and a list block of the titles to choose
from); "/settitle <id>" takes a title the player has and sends the page
again.

Script part ("chat" in the service's script):
  {"speaker": "Hero", "known": ["Rowan", "Wren"]}

    python3 chat_service.py "&g hello"     prints the answer lines as JSON
"""
import json
import sys

import dialog_messages

SERVER_CHAT = 175
TEXT_COMMAND = 175

# Command words and the channel's kind and line, "{name}" the speaker.
CHANNELS = {
    "s": (1, '@@{name} says, "{text}"'),
    "say": (1, '@@{name} says, "{text}"'),
    "g": (3, "@@[Group] {name}: {text}"),
    "gu": (4, "@@[Guild] {name}: {text}"),
    "b": (5, "@@{name}: {text}"),
    "chat": (8, "@@[Chat] {name}: {text}"),
    "os": (10, "@@[Officer] {name}: {text}"),
    "as": (11, "@@[Alliance] {name}: {text}"),
    "bc": (12, "@@[Battlegroup] {name}: {text}"),
}
EMOTE_KIND = 6
SEND_KIND = 2
SYSTEM_KIND = 0
COMMUNITY_KIND = 100
# What the friends list shows of a known name: level, class number, zone.
FRIEND_DETAILS = {"rowan": (20, 3, "Riverside"), "wren": (14, 1, "Old Mill")}
# Emotes without words of their own: the command and what the speaker sees.
EMOTES = {"wave": "You wave.", "bow": "You bow.", "cheer": "You cheer!", "laugh": "You laugh."}
APPEAL_TOPIC = b"Appeals"
APPEAL_QUESTION = b"Send your appeal to\ncustomer support?"
APPEAL_VALUE = 0x0A99
APPEAL_ANSWERS = {1: "Your appeal has been registered.  A CSR will contact you.",
                  0: "Your appeal was not sent."}
INFO_PAGE = 196
TEXT_PAGE_MODE = 1
PAGE_LINE = 100
PAGE_LIST = 200
RELEASE = 164
QUIT_GRANTED = 1
PLAYER_HEALTH = 173
SIT, STAND = 2, 0
FULL = 100
# The speaker's time played, in minutes.
PLAYED_MINUTES = 2 * 24 * 60 + 3 * 60 + 15
# The titles the demo player has: id and text.
TITLES = [(3, "the Wanderer"), (7, "Friend of the Mill"), (12, "Riverside Champion")]


def chat_line(kind, text):
    """The payload of a server chat line."""
    return bytes(4) + bytes([kind & 0xFF]) + bytes(3) + text.encode("latin-1", "replace") + b"\0"


def page_text(text):
    data = text.encode("latin-1", "replace")[:255]
    return bytes([len(data)]) + data


def title_page(titles, current):
    """The payload of the title page: its heading, two lines about the
    titles and the list block of them (value, text)."""
    current_text = dict(titles).get(current, "none")
    payload = bytearray([TEXT_PAGE_MODE, 0]) + page_text("Titles")
    for line in ("You have earned %d titles." % len(titles), "Current title: %s" % current_text):
        payload += bytes([PAGE_LINE]) + page_text(line)
    payload += bytes([PAGE_LIST, 1, len(titles)])
    for title_id, text in titles:
        payload += bytes([title_id]) + page_text(text[:63])
    return bytes(payload + bytes([0]))


def command_text(payload):
    """The text of a client text command payload (after its 8-byte head)."""
    return payload[8:].split(b"\0")[0].decode("latin-1")


class ChatService:
    def __init__(self, config=None):
        config = config or {}
        self.speaker = config.get("speaker", "Hero")
        self.known = {name.lower(): name for name in config.get("known", [])}
        self.known[self.speaker.lower()] = self.speaker
        self.friends = []
        self.title = 0
        self.sitting = False

    def answer(self, text):
        """The (kind, text) lines the service sends back for a text command."""
        if not text.startswith("&"):
            return []
        word, _, rest = text[1:].partition(" ")
        word = word.lower()
        if word in CHANNELS:
            if not rest:
                return []
            kind, form = CHANNELS[word]
            return [(kind, form.format(name=self.speaker, text=rest))]
        if word in ("send", "tell"):
            name, _, message = rest.partition(" ")
            if not name:
                return [(SYSTEM_KIND, "Usage: /send <name> <message>")]
            target = self.known.get(name.lower())
            if target is None:
                return [(SYSTEM_KIND, "%s is not in the game, or is a member of another realm." % name)]
            if not message:
                return []
            return [(SEND_KIND, '@@You send, "%s" to %s.' % (message, target))]
        if word in ("emote", "em", "me"):
            return [(EMOTE_KIND, "%s %s" % (self.speaker, rest))] if rest else []
        if word in EMOTES:
            return [(EMOTE_KIND, EMOTES[word])]
        if word == "friend":
            return self.friend(rest.strip())
        if word == "who":
            names = sorted(self.known.values())
            return [(SYSTEM_KIND, "%d players online: %s." % (len(names), ", ".join(names)))]
        if word == "played":
            days, minutes = divmod(PLAYED_MINUTES, 24 * 60)
            return [(SYSTEM_KIND, "You have played for %d days, %d hours and %d minutes."
                     % (days, minutes // 60, minutes % 60))]
        return []

    def frames(self, text):
        """The (code, payload) frames the service sends back for a text
        command: an appeal's help page or question, else chat lines."""
        word, _, rest = text[1:].partition(" ") if text.startswith("&") else ("", "", "")
        if word.lower() == "appeal":
            if rest.strip():
                return [(dialog_messages.QUESTION, dialog_messages.question(APPEAL_VALUE, APPEAL_QUESTION))]
            return [(dialog_messages.QUESTION,
                     dialog_messages.question(0, APPEAL_TOPIC, dialog_messages.NO_ANSWER,
                                              dialog_messages.HELP_TOPIC_TEXT))]
        if word.lower() == "settitle":
            return self.set_title(rest.strip())
        if word.lower() in ("quit", "q"):
            return [(RELEASE, bytes([QUIT_GRANTED]))]
        if word.lower() == "sit":
            self.sitting = not self.sitting
            posture = SIT if self.sitting else STAND
            return [(PLAYER_HEALTH, bytes([FULL, FULL, 0, 0, posture, FULL, FULL]))]
        return [(SERVER_CHAT, chat_line(kind, line)) for kind, line in self.answer(text)]

    def answered(self, payload):
        """The system line for the client's answer to the appeal question;
        answers to other questions get none."""
        value, answer = dialog_messages.answer_of(payload) or (None, None)
        if value != APPEAL_VALUE or answer not in APPEAL_ANSWERS:
            return []
        return [(SERVER_CHAT, chat_line(SYSTEM_KIND, APPEAL_ANSWERS[answer]))]

    def friend(self, name):
        if not name:
            return [(SYSTEM_KIND, "Usage: /friend <name>")]
        if name.lower() != "window":
            target = self.known.get(name.lower())
            if target is None:
                return [(SYSTEM_KIND, "%s is not in the game, or is a member of another realm." % name)]
            if target in self.friends:
                self.friends.remove(target)
                line = "%s was removed from your friend list." % target
            else:
                self.friends.append(target)
                line = "%s was added to your friend list." % target
            return [(SYSTEM_KIND, line)] + self.friends_list()
        return self.friends_list()

    def set_title(self, wanted):
        """The frames for a title command: with a title the player has, a
        system line and the page; alone, the page."""
        frames = []
        if wanted:
            texts = dict(TITLES)
            title_id = int(wanted) if wanted.isdigit() else -1
            if title_id in texts:
                self.title = title_id
                line = "Your title is now %s." % texts[title_id]
            else:
                line = "You have no such title."
            frames.append((SERVER_CHAT, chat_line(SYSTEM_KIND, line)))
        return frames + [(INFO_PAGE, title_page(TITLES, self.title))]

    def friends_list(self):
        rows = [(COMMUNITY_KIND, "TF")]
        for row, name in enumerate(self.friends):
            level, class_id, zone = FRIEND_DETAILS.get(name.lower(), (1, 0, "Unknown"))
            rows.append((COMMUNITY_KIND, 'F,%d,%s,%d,%d,"%s"' % (row, name, level, class_id, zone)))
        return rows

    def handle(self, service, record):
        """A rule action: answers one client text command or question
        answer frame."""
        if record.get("code") == dialog_messages.ANSWER:
            frames = self.answered(record["payload"])
        else:
            frames = self.frames(command_text(record["payload"]))
        for code, payload in frames:
            service.send_tcp(code, payload)


def demo_lines(speaker):
    """The system and combat lines of the demo, as (kind, text)."""
    return [(SYSTEM_KIND, "Welcome to the demo realm, %s." % speaker),
            (SEND_KIND, '@@Rowan sends, "Meet me by the river."'),
            (16, "You begin casting a healing spell."),
            (17, "You hit the grey wolf for 12 damage!"),
            (18, "The grey wolf hits your torso for 4 damage!"),
            (19, "Your skill in sword improves."),
            (1, '@@Wren says, "Nice weather for it."')]


def main():
    service = ChatService({"known": ["Rowan", "Wren"]})
    json.dump(service.answer(sys.argv[1] if len(sys.argv) > 1 else ""), sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
