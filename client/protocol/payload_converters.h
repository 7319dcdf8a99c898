/*
 * Declares the byte-order converters for message payloads, one function per field layout, all with
 * the signature of PayloadConverter so that they can be stored and called through one pointer
 * type. The server group is for payloads that arrive, the client group for payloads about to be
 * sent. Each call changes the caller's buffer, so a payload must pass through its converter
 * exactly once, and a false result means its fields are still in the order they came in.
 */
#pragma once

#include <cstdint>
#include <initializer_list>

// One converter per payload layout: it swaps exactly the layout's 16-bit and
// 32-bit fields between network and host order, in place. A payload shorter
// than its layout is left untouched and the converter returns false.
using PayloadConverter = bool (*)(std::uint8_t* payload, int length);

// The shared worker behind the converters. Both lists hold byte offsets from the start of the
// payload, not field numbers; length is the number of bytes really present. A null payload gives
// false.
bool ConvertLayout(std::uint8_t* payload, int length, std::initializer_list<int> words,
                   std::initializer_list<int> longs);
// Bytes a layout of these fields needs.
int LayoutSize(std::initializer_list<int> words, std::initializer_list<int> longs);

// Server to client.
bool ConvertServerWord0(std::uint8_t* payload, int length);
// In these names the numbers are byte offsets, and with "To" the last one is the start of the last
// word, not the size: Words0To4 covers offsets 0, 2 and 4 and needs 6 bytes.
bool ConvertServerWords0And2(std::uint8_t* payload, int length);
bool ConvertServerWord2(std::uint8_t* payload, int length);
bool ConvertServerWords0To4(std::uint8_t* payload, int length);
bool ConvertServerWords0To6(std::uint8_t* payload, int length);
bool ConvertServerWords2To6(std::uint8_t* payload, int length);
bool ConvertServerLong0(std::uint8_t* payload, int length);
// From here on the offsets cannot be read from the name; they stand only in the definition, which
// must change together with the code that reads the fields.
bool ConvertServer4(std::uint8_t* payload, int length);
bool ConvertServer8(std::uint8_t* payload, int length);
bool ConvertServer18(std::uint8_t* payload, int length);
bool ConvertServer32(std::uint8_t* payload, int length);
bool ConvertServer41(std::uint8_t* payload, int length);
bool ConvertServer47(std::uint8_t* payload, int length);
bool ConvertServer75(std::uint8_t* payload, int length);
bool ConvertServer76(std::uint8_t* payload, int length);
bool ConvertServer77(std::uint8_t* payload, int length);
bool ConvertServer78(std::uint8_t* payload, int length);
bool ConvertServer105(std::uint8_t* payload, int length);
bool ConvertServer108(std::uint8_t* payload, int length);
bool ConvertServer126(std::uint8_t* payload, int length);
bool ConvertServer129(std::uint8_t* payload, int length);
bool ConvertServer145(std::uint8_t* payload, int length);
bool ConvertServer146(std::uint8_t* payload, int length);
bool ConvertServer161(std::uint8_t* payload, int length);
bool ConvertServer169(std::uint8_t* payload, int length);
bool ConvertServer175(std::uint8_t* payload, int length);
bool ConvertServer178(std::uint8_t* payload, int length);
bool ConvertServer201(std::uint8_t* payload, int length);
bool ConvertServer209(std::uint8_t* payload, int length);
bool ConvertServer211(std::uint8_t* payload, int length);
bool ConvertServer217(std::uint8_t* payload, int length);
bool ConvertServer218(std::uint8_t* payload, int length);
bool ConvertServer219(std::uint8_t* payload, int length);
bool ConvertServer223(std::uint8_t* payload, int length);
bool ConvertServer227(std::uint8_t* payload, int length);
bool ConvertServer234(std::uint8_t* payload, int length);
bool ConvertServer245(std::uint8_t* payload, int length);
bool ConvertServer251(std::uint8_t* payload, int length);

// Client to server.
bool ConvertClientWord0(std::uint8_t* payload, int length);
// These must match how the payload was filled. A field written with U16 or U32 of MessageWriter is
// in host order and has to be listed, while one written with U16Big or U32Big is already in
// network order and must not be, or the swap would reverse it.
bool ConvertClientWord2(std::uint8_t* payload, int length);
bool ConvertClientWords0And2(std::uint8_t* payload, int length);
bool ConvertClientWords0To4(std::uint8_t* payload, int length);
bool ConvertClientWords0To6(std::uint8_t* payload, int length);
bool ConvertClientWords0To10(std::uint8_t* payload, int length);
bool ConvertClientWords0To14(std::uint8_t* payload, int length);
bool ConvertClient1(std::uint8_t* payload, int length);
bool ConvertClient12(std::uint8_t* payload, int length);
bool ConvertClient17(std::uint8_t* payload, int length);
bool ConvertClient64(std::uint8_t* payload, int length);
// The longs come first in the payload, at 0 and 4, and the words follow at 8 and 10.
// ConvertClientWordLong has the word first.
bool ConvertClientTwoLongsTwoWords(std::uint8_t* payload, int length);
bool ConvertClientWordLong(std::uint8_t* payload, int length);
bool ConvertClient228(std::uint8_t* payload, int length);
bool ConvertClient235(std::uint8_t* payload, int length);
bool ConvertClient236(std::uint8_t* payload, int length);
