/*
 * Turns flexible vertex format codes and arrays of declaration elements into element lists.
 * ElementsFromFVF walks the code's fields in the fixed order of a vertex in memory, and Add places
 * each element where the one before it ended. FVFVertexSize sums the sizes of that same list, so
 * it matches the packed layout. Everything rests on DeclTypeSize, whose 0 for an unknown type is
 * also how ReadDeclaration recognises a bad element.
 */
#include "platform/d3d9/vertex_layout.h"

UINT DeclTypeSize(BYTE type) {
    switch (type) {
        case D3DDECLTYPE_FLOAT1: return 4;
        case D3DDECLTYPE_FLOAT2: return 8;
        case D3DDECLTYPE_FLOAT3: return 12;
        case D3DDECLTYPE_FLOAT4: return 16;
        case D3DDECLTYPE_D3DCOLOR: return 4;
        case D3DDECLTYPE_UBYTE4: return 4;
        case D3DDECLTYPE_SHORT2: return 4;
        case D3DDECLTYPE_SHORT4: return 8;
        case D3DDECLTYPE_UBYTE4N: return 4;
        case D3DDECLTYPE_SHORT2N: return 4;
        case D3DDECLTYPE_SHORT4N: return 8;
        case D3DDECLTYPE_USHORT2N: return 4;
        case D3DDECLTYPE_USHORT4N: return 8;
        // The three components of this type and of DEC3N are packed into one DWORD, so size and
        // component count do not follow from each other.
        case D3DDECLTYPE_UDEC3: return 4;
        case D3DDECLTYPE_DEC3N: return 4;
        case D3DDECLTYPE_FLOAT16_2: return 4;
        case D3DDECLTYPE_FLOAT16_4: return 8;
        default: return 0;
    }
}

UINT DeclTypeComponents(BYTE type) {
    switch (type) {
        case D3DDECLTYPE_FLOAT1: return 1;
        case D3DDECLTYPE_FLOAT2:
        case D3DDECLTYPE_SHORT2:
        case D3DDECLTYPE_SHORT2N:
        case D3DDECLTYPE_USHORT2N:
        case D3DDECLTYPE_FLOAT16_2: return 2;
        case D3DDECLTYPE_FLOAT3:
        case D3DDECLTYPE_UDEC3:
        case D3DDECLTYPE_DEC3N: return 3;
        case D3DDECLTYPE_FLOAT4:
        case D3DDECLTYPE_D3DCOLOR:
        case D3DDECLTYPE_UBYTE4:
        case D3DDECLTYPE_SHORT4:
        case D3DDECLTYPE_UBYTE4N:
        case D3DDECLTYPE_SHORT4N:
        case D3DDECLTYPE_USHORT4N:
        case D3DDECLTYPE_FLOAT16_4: return 4;
        default: return 0;
    }
}

namespace {

void Add(std::vector<D3DVERTEXELEMENT9>* out, WORD* offset, BYTE type, BYTE usage, BYTE index) {
    out->push_back(D3DVERTEXELEMENT9{0, *offset, type, D3DDECLMETHOD_DEFAULT, usage, index});
    *offset = static_cast<WORD>(*offset + DeclTypeSize(type));
}

// Relies on FLOAT1 to FLOAT4 being consecutive values. The count must be 1 to 4; zero has no type,
// which is why callers test for it.
BYTE FloatType(UINT count) { return static_cast<BYTE>(D3DDECLTYPE_FLOAT1 + (count - 1)); }

}  // namespace

std::vector<D3DVERTEXELEMENT9> ElementsFromFVF(DWORD fvf) {
    std::vector<D3DVERTEXELEMENT9> out;
    WORD offset = 0;
    const DWORD position = fvf & D3DFVF_POSITION_MASK;
    if (position == 0) return out;
    if (position == D3DFVF_XYZRHW) {
        Add(&out, &offset, D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITIONT, 0);
    } else if (position == D3DFVF_XYZW) {
        Add(&out, &offset, D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITION, 0);
    } else {
        Add(&out, &offset, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0);
        if (position >= D3DFVF_XYZB1 && position <= D3DFVF_XYZB5) {
            // The XYZB codes are 2 apart: XYZB3 is 0x00A and XYZB1 is 0x006, so (10 - 6) / 2 + 1 =
            // 3. If the last beta holds indices, two weights remain, followed by a four-byte index
            // element.
            UINT betas = (position - D3DFVF_XYZB1) / 2 + 1;
            const bool lastIndices = (fvf & (D3DFVF_LASTBETA_UBYTE4 | D3DFVF_LASTBETA_D3DCOLOR)) != 0;
            UINT weights = lastIndices ? betas - 1 : betas;
            // FloatType goes no further than four floats.
            if (weights > 4) weights = 4;
            if (weights > 0) Add(&out, &offset, FloatType(weights), D3DDECLUSAGE_BLENDWEIGHT, 0);
            if (lastIndices) {
                const BYTE type = (fvf & D3DFVF_LASTBETA_UBYTE4) ? D3DDECLTYPE_UBYTE4 : D3DDECLTYPE_D3DCOLOR;
                Add(&out, &offset, type, D3DDECLUSAGE_BLENDINDICES, 0);
            }
        }
    }
    if (fvf & D3DFVF_NORMAL) Add(&out, &offset, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL, 0);
    if (fvf & D3DFVF_PSIZE) Add(&out, &offset, D3DDECLTYPE_FLOAT1, D3DDECLUSAGE_PSIZE, 0);
    if (fvf & D3DFVF_DIFFUSE) Add(&out, &offset, D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 0);
    if (fvf & D3DFVF_SPECULAR) Add(&out, &offset, D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 1);
    UINT texCount = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    // The field is four bits wide and could say up to 15, but a format code describes at most
    // eight sets.
    if (texCount > 8) texCount = 8;
    for (UINT set = 0; set < texCount; ++set) {
        // Each set has two bits from bit 16 up, so set 1 uses bits 18 and 19. The code is not the
        // component count: 0 stands for two components, the default.
        const DWORD code = (fvf >> (set * 2 + 16)) & 3;
        const UINT components = code == D3DFVF_TEXTUREFORMAT1   ? 1
                                : code == D3DFVF_TEXTUREFORMAT3 ? 3
                                : code == D3DFVF_TEXTUREFORMAT4 ? 4
                                                                : 2;
        Add(&out, &offset, FloatType(components), D3DDECLUSAGE_TEXCOORD, static_cast<BYTE>(set));
    }
    return out;
}

UINT FVFVertexSize(DWORD fvf) {
    UINT size = 0;
    for (const D3DVERTEXELEMENT9& element : ElementsFromFVF(fvf)) size += DeclTypeSize(element.Type);
    return size;
}

bool ReadDeclaration(const D3DVERTEXELEMENT9* elements, std::vector<D3DVERTEXELEMENT9>* out) {
    out->clear();
    if (!elements) return false;
    for (unsigned i = 0; i < MAXD3DDECLLENGTH; ++i) {
        const D3DVERTEXELEMENT9& element = elements[i];
        // The end marker must be recognised before the type is checked, as its UNUSED type has
        // size 0 and would be refused.
        if (element.Stream == 0xFF) return true;
        if (DeclTypeSize(element.Type) == 0) return false;
        out->push_back(element);
    }
    // No end marker came within the allowed length. The elements read so far stay in out, so
    // callers must go by the result.
    return false;
}
