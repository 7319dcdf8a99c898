/*
 * Reads water bodies from the numbered river sections of an ini stream and has them built.
 * ReadRivers takes a free entry for each section, ReadRiverSection fills it from the keys, and the
 * body's kind then selects the river, lava or lake builder. A finished mesh is hung under the
 * zone's node at the zone origin before the body is entered. The small parsers for type, bank pair
 * and colour keep no state of their own.
 */
#include "game/environment/water/river_config.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "game/environment/water/river_manager.h"
#include "util/ini/ini_reader.h"
#include "util/stream/file_stream.h"
#include "util/text/number_text.h"

namespace {

constexpr int kDefaultBaseColourValue = 1515540544;
constexpr int kTextLength = 1024;

// Gives '\0' past the end, so short type names can be tested at any index.
char Lower(const char* text, std::size_t index) {
    return std::strlen(text) > index ? static_cast<char>(std::tolower(static_cast<unsigned char>(text[index]))) : '\0';
}

bool ReadFlag(IniReader& reader, const char* key) {
    int value = 0;
    reader.GetInt(key, &value, 0);
    return value != 0;
}

// last carries over from pair to pair, so a part without digits repeats the value of the pair
// before. bankPointCount must already be clamped to the size of bank.
void ReadBank(IniReader& reader, const char* side, WaterBody& body, std::array<BankPoint, kMaxBankPoints>& bank) {
    BankPoint last;
    char key[24];
    char text[64];
    for (std::uint32_t i = 0; i < body.bankPointCount; ++i) {
        std::snprintf(key, sizeof(key), "%s%02u", side, i);
        reader.GetString(key, text, sizeof(text), "");
        ParseBankPair(text, last);
        bank[i] = last;
    }
}

}  // namespace

// Only the first and third letters count, in either case. The order matters: "river" also has a v
// in third place and must be caught first, and "lava" must be caught before its l makes it a Lake.
// An unknown type keeps the current kind.
WaterKind WaterKindOfType(const char* type, WaterKind current) {
    if (type == nullptr) return current;
    const char first = Lower(type, 0);
    if (first == 'r') return River;
    if (Lower(type, 2) == 'v') return Lava;
    switch (first) {
        case 'l': return Lake;
        case 'o': return KindO;
        case 's': return KindS;
        case 'd': return KindD;
        default: return current;
    }
}

// Each part changes the point only if it contains a digit: ",40" applied to (10, 20) gives (10,
// 40).
void ParseBankPair(const char* text, BankPoint& point) {
    const char* comma = std::strchr(text, ',');
    const std::size_t firstLength = comma != nullptr ? static_cast<std::size_t>(comma - text) : std::strlen(text);
    const auto hasNumber = [](const char* from, std::size_t length) {
        return std::any_of(from, from + length, [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
    };
    if (hasNumber(text, firstLength)) point.x = static_cast<float>(ParseInt(text));
    if (comma != nullptr && hasNumber(comma + 1, std::strlen(comma + 1))) point.y = static_cast<float>(ParseInt(comma + 1));
}

// The highest byte comes first: 255 gives 0, 0, 0, 1. The unsigned copy keeps the shifts well
// defined for negative values, so -1 gives four ones.
void BaseColourOf(int value, float colour[4]) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) colour[i] = static_cast<float>((bits >> (24 - 8 * i)) & 0xFFu) / 255.0f;
}

bool ReadRiverSection(IniReader& reader, WaterBody& body) {
    char text[kTextLength];
    reader.GetString("type", text, sizeof(text), "river");
    body.kind = WaterKindOfType(text, body.kind);
    int value = 0;
    reader.GetInt("height", &value, 0);
    body.height = static_cast<float>(value);
    reader.GetInt("flow", &body.flow, 0);
    reader.GetInt("bankpoints", &value, 0);
    // Copied because value is reused for the keys that follow.
    const int bankPoints = value;
    reader.GetInt("tesselation", &value, kDefaultTesselation);
    // A negative number turns into a huge unsigned one, which BuildBankMesh rejects by its size
    // limit once there are two pairs.
    body.tesselation = static_cast<std::uint32_t>(value);
    body.extendPosX = ReadFlag(reader, "extend_posx");
    body.extendNegX = ReadFlag(reader, "extend_negx");
    body.extendPosY = ReadFlag(reader, "extend_posy");
    body.extendNegY = ReadFlag(reader, "extend_negy");
    reader.GetInt("base_color", &value, kDefaultBaseColourValue);
    BaseColourOf(value, body.baseColour);
    // Zero points mean no body, though the fields above are already overwritten. A count of 1 goes
    // on and is entered without a mesh.
    if (bankPoints == 0) return false;
    reader.GetString("name", text, sizeof(text), "river");
    body.name = text;
    reader.GetString("texture", text, sizeof(text), "watery.tga");
    body.texture = text;
    // A negative count reads no pairs; the mesh builder then refuses it.
    body.bankPointCount = static_cast<std::uint32_t>(std::clamp(bankPoints, 0, kMaxBankPoints));
    ReadBank(reader, "left", body, body.left);
    ReadBank(reader, "right", body, body.right);
    return true;
}

bool RiverManager::LoadRiverFile(int zoneSlot, const char* path, float originX, float originY) {
    FileStream file(path);
    return ReadRivers(zoneSlot, file, originX, originY);
}

// Missing section numbers are skipped. A failed build ends the reading with false, while bodies
// entered before it stay.
bool RiverManager::ReadRivers(int zoneSlot, MemoryStream& stream, float originX, float originY) {
    if (!stream.HasData()) return false;
    IniReader reader(stream);
    for (int n = 0; n < kRiverSections; ++n) {
        const int index = FirstFreeEntry();
        // Tested before the section is looked up, so a full table gives false even if no further
        // section follows.
        if (index < 0) return false;
        char section[24];
        std::snprintf(section, sizeof(section), "river%02d", n);
        if (!reader.FindSection(section)) continue;
        WaterBody& body = Body(index);
        body.zoneSlot = zoneSlot;
        if (!ReadRiverSection(reader, body)) continue;
        body.originX = originX;
        body.originY = originY;
        std::int32_t result = kWaterOk;
        if (body.kind == River) {
            // Rivers ignore the tesselation of the file; lava and lakes use it.
            body.tesselation = kRiverTesselation;
            result = BuildRiverBody(body);
        } else if (body.kind == Lava) {
            result = BuildLavaBody(body);
        } else {
            result = BuildLakeBody(body);
        }
        if (result < 0) return false;
        if (body.geometry) {
            NiNode* node = body.kind == Lava ? LavaNode(zoneSlot) : RiverNode(zoneSlot);
            if (node != nullptr) {
                // The mesh is built relative to the zone origin, so the node has to supply the
                // offset.
                node->SetTranslation(originX, originY, 0.0f);
                node->AddChild(body.geometry);
            }
            ApplyConstantAlpha(body);
        }
        // Reached without a mesh too, when there were too few bank pairs to build one.
        EnterBody(body);
    }
    return true;
}
