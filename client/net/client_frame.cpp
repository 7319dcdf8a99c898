/*
 * Lays out a client frame as a 10-byte header, the payload and a 2-byte checksum, using the
 * big-endian helpers for every 16-bit field.
 */
#include "client/net/client_frame.h"

#include <algorithm>
#include <cstring>

#include "client/net/frame_checksum.h"
#include "client/net/frame_codec.h"
#include "client/net/net_link.h"
#include "game/state/player/player_records.h"

void WriteBigEndian16(std::uint8_t* at, int value) {
    at[0] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    at[1] = static_cast<std::uint8_t>(value & 0xFF);
}

int ReadBigEndian16(const std::uint8_t* at) { return (at[0] << 8) | at[1]; }

int BuildClientFrame(const NetLinkBlock& link, std::uint8_t* frame, const void* payload, int code, int length,
                     int parameter) {
    // The clamped n is used for the length field, the copy and the checksum position, so they
    // agree; a negative length gives an empty payload.
    const int n = std::clamp(length, 0, kMaxClientPayload);
    WriteBigEndian16(frame, n);
    // The sequence number is only read here; advancing it is left to the caller.
    WriteBigEndian16(frame + 2, link.tcpSequence);
    WriteBigEndian16(frame + 4, GetPlayerStat(kSessionIdStat));
    WriteBigEndian16(frame + 6, parameter);
    frame[8] = 0;
    frame[9] = static_cast<std::uint8_t>(code);
    if (n > 0) {
        std::memcpy(frame + kClientHeaderSize, payload, static_cast<std::size_t>(n));
    }
    // The checksum comes last because it covers header and payload: with n = 4 it sums bytes 0-13
    // and is stored at 14-15.
    WriteBigEndian16(frame + kClientHeaderSize + n, FrameChecksum(frame, static_cast<std::size_t>(n) + kClientHeaderSize));
    return n;
}
