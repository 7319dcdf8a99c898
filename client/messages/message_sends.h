#pragma once

#include <initializer_list>

#include "client/protocol/client_codes.h"
#include "client/protocol/payload_converters.h"

// Sends shared by the client messages that carry a few plain fields. Each
// sends only while the client is online.

// A payload of length bytes holding the given byte values from offset 0 on,
// the rest zero.
void SendByteFields(ClientCode code, int length, std::initializer_list<int> bytes, int parameter);

// A payload of length bytes holding one 16-bit value at offset, the rest
// zero, swapped by the message's converter.
void SendWordField(ClientCode code, int length, int offset, int value, PayloadConverter convert, int parameter);
