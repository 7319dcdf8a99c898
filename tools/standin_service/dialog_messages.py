"""The service's questions and help pages (server code 129 of a kind that is
neither a quest offer nor a window switch): the client keeps the request
kind and value and shows the text by its text kind: 0 a message with one
button, 1 a yes/no question (answered with client code 130), 2 and above
the help topic of that name in the help topics window."""

QUESTION = 129
ANSWER = 130
# Request kinds: 1 wants no answer, 100 a yes/no answer from the service.
NO_ANSWER = 1
YES_NO = 100
MESSAGE_TEXT = 0
QUESTION_TEXT = 1
HELP_TOPIC_TEXT = 2


def question(value, text, request_kind=YES_NO, text_kind=QUESTION_TEXT):
    payload = bytearray(12)
    payload[0:2] = (100).to_bytes(2, "big")
    payload[4:6] = value.to_bytes(2, "big")
    payload[10] = request_kind
    payload[11] = text_kind
    return bytes(payload) + text + b"\0"


def answer_of(payload):
    """(value, answer) of a client answer (code 130: object, value, a second
    value, the request kind and the answer)."""
    if len(payload) < 8:
        return None
    return int.from_bytes(payload[2:4], "big"), payload[7]
