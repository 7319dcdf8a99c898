/*
 * Derives a constant table from a shader's code and forwards writes made through its handles to
 * the device. BuildConstantTable collects the registers that the instructions read, groups them
 * into entries named after their first register, such as c4, and passes them to a
 * ShaderConstantTable. A handle is the address of an entry's name, so entries must stay in place
 * while the table lives, even as GetConstantElement appends more. The value setters look up the
 * entry with Find and end in WriteFloats, which converts the values for the register set and picks
 * the vertex or pixel call.
 */
#include "platform/d3dx9/constant_table.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "platform/d3d9/shader/shader_parser.h"
#include "platform/d3dx9/d3dx9_math.h"

ShaderConstantTable::ShaderConstantTable(std::vector<Entry> entries, DWORD version, std::vector<BYTE> bytes)
    : entries_(entries.begin(), entries.end()), version_(version), bytes_(std::move(bytes)) {
    // The names must be taken from the table's own copies; pointers into the strings of the
    // argument would dangle once it is gone.
    for (Entry& e : entries_) e.desc.Name = e.name.c_str();
}

const ShaderConstantTable::Entry* ShaderConstantTable::Find(D3DXHANDLE handle) const {
    if (!handle) return nullptr;
    for (const Entry& e : entries_) {
        // A handle given out by this table is matched by address first, without comparing text.
        // The second pass lets callers pass a plain name such as "c4" instead, so a handle must be
        // a terminated string.
        if (handle == e.name.c_str()) return &e;
    }
    for (const Entry& e : entries_) {
        if (e.name == handle) return &e;
    }
    return nullptr;
}

HRESULT ShaderConstantTable::GetDesc(D3DXCONSTANTTABLE_DESC* desc) {
    if (!desc) return D3DERR_INVALIDCALL;
    desc->Creator = "shader assembler";
    desc->Version = version_;
    desc->Constants = static_cast<UINT>(entries_.size());
    return D3D_OK;
}

HRESULT ShaderConstantTable::GetConstantDesc(D3DXHANDLE constant, D3DXCONSTANT_DESC* desc, UINT* count) {
    const Entry* e = Find(constant);
    // The description's Name points into this table and is valid only as long as the table is. The
    // count is optional.
    if (!e || !desc) return D3DERR_INVALIDCALL;
    *desc = e->desc;
    if (count) *count = 1;
    return D3D_OK;
}

UINT ShaderConstantTable::GetSamplerIndex(D3DXHANDLE sampler) {
    const Entry* e = Find(sampler);
    // An unknown handle and a constant that is not a sampler both give the largest UINT, as 0 is a
    // valid sampler index.
    return e && e->desc.RegisterSet == D3DXRS_SAMPLER ? e->desc.RegisterIndex : static_cast<UINT>(-1);
}

D3DXHANDLE ShaderConstantTable::GetConstant(D3DXHANDLE parent, UINT index) {
    // The table is flat: no entry has members, so any parent gives null.
    if (parent || index >= entries_.size()) return nullptr;
    return entries_[index].name.c_str();
}

D3DXHANDLE ShaderConstantTable::GetConstantByName(D3DXHANDLE parent, const char* name) {
    if (parent || !name) return nullptr;
    const Entry* e = Find(name);
    return e ? e->name.c_str() : nullptr;
}

D3DXHANDLE ShaderConstantTable::GetConstantElement(D3DXHANDLE constant, UINT index) {
    const Entry* e = Find(constant);
    if (!e || index >= e->desc.RegisterCount) return nullptr;
    // Element 0 shares the handle of the whole run, so a write through it can still cover all the
    // registers of the run.
    if (index == 0) return e->name.c_str();
    // An element of a run is the single register at that offset, itself an entry when it was read.
    const std::string prefix = e->desc.RegisterSet == D3DXRS_FLOAT4 ? "c" : e->desc.RegisterSet == D3DXRS_INT4 ? "i" : "b";
    Entry element = *e;
    element.name = prefix + std::to_string(e->desc.RegisterIndex + index);
    element.desc.RegisterIndex = e->desc.RegisterIndex + index;
    element.desc.RegisterCount = 1;
    element.desc.Class = D3DXPC_VECTOR;
    element.desc.Rows = 1;
    // Asking again for the same element finds the entry added before, so the handle stays the same
    // and the table does not grow.
    if (const Entry* existing = Find(element.name.c_str())) return existing->name.c_str();
    entries_.push_back(std::move(element));
    // Moving a string can change the address of its text, so Name is set only once the entry is in
    // its final place.
    entries_.back().desc.Name = entries_.back().name.c_str();
    return entries_.back().name.c_str();
}

// Only the device is checked and nothing is written, as the entries carry no default values.
HRESULT ShaderConstantTable::SetDefaults(IDirect3DDevice9* device) { return device ? D3D_OK : D3DERR_INVALIDCALL; }

HRESULT ShaderConstantTable::WriteFloats(IDirect3DDevice9* device, const Entry& e, const float* values, UINT registers) {
    if (!device) return D3DERR_INVALIDCALL;
    // Values holds four floats for each register whatever the set. Cutting the count to the
    // entry's size keeps a write from spilling into neighbouring constants: a matrix written to a
    // run of three registers stores three rows.
    registers = std::min(registers, e.desc.RegisterCount);
    switch (e.desc.RegisterSet) {
        case D3DXRS_FLOAT4:
            return IsPixelShaderVersion(version_)
                       ? device->SetPixelShaderConstantF(e.desc.RegisterIndex, values, registers)
                       : device->SetVertexShaderConstantF(e.desc.RegisterIndex, values, registers);
        case D3DXRS_INT4: {
            std::vector<int> ints(static_cast<size_t>(registers) * 4);
            // The cast drops the fraction, so 2.7 becomes 2 and -2.7 becomes -2.
            for (size_t i = 0; i < ints.size(); ++i) ints[i] = static_cast<int>(values[i]);
            return IsPixelShaderVersion(version_)
                       ? device->SetPixelShaderConstantI(e.desc.RegisterIndex, ints.data(), registers)
                       : device->SetVertexShaderConstantI(e.desc.RegisterIndex, ints.data(), registers);
        }
        case D3DXRS_BOOL: {
            std::vector<BOOL> bools(registers);
            // A boolean register takes only the first of its four floats.
            for (UINT i = 0; i < registers; ++i) bools[i] = values[i * 4] != 0.0f;
            return IsPixelShaderVersion(version_)
                       ? device->SetPixelShaderConstantB(e.desc.RegisterIndex, bools.data(), registers)
                       : device->SetVertexShaderConstantB(e.desc.RegisterIndex, bools.data(), registers);
        }
        // Samplers have no value to write.
        default: return D3DERR_INVALIDCALL;
    }
}

HRESULT ShaderConstantTable::SetBool(IDirect3DDevice9* device, D3DXHANDLE constant, BOOL value) {
    return SetFloat(device, constant, value ? 1.0f : 0.0f);
}

HRESULT ShaderConstantTable::SetInt(IDirect3DDevice9* device, D3DXHANDLE constant, INT value) {
    // The value travels as a float and is turned back for an int register, so the same call also
    // works on a float constant. Floats hold whole numbers exactly up to 16777216.
    return SetFloat(device, constant, static_cast<float>(value));
}

HRESULT ShaderConstantTable::SetFloat(IDirect3DDevice9* device, D3DXHANDLE constant, FLOAT value) {
    const Entry* e = Find(constant);
    if (!e) return D3DERR_INVALIDCALL;
    // A whole register is written, so y, z and w become 0.
    const float v[4] = {value, 0.0f, 0.0f, 0.0f};
    return WriteFloats(device, *e, v, 1);
}

HRESULT ShaderConstantTable::SetVector(IDirect3DDevice9* device, D3DXHANDLE constant, const D3DXVECTOR4* vector) {
    const Entry* e = Find(constant);
    if (!e || !vector) return D3DERR_INVALIDCALL;
    const float v[4] = {vector->x, vector->y, vector->z, vector->w};
    return WriteFloats(device, *e, v, 1);
}

HRESULT ShaderConstantTable::SetFloatArray(IDirect3DDevice9* device, D3DXHANDLE constant, const FLOAT* values,
                                           UINT count) {
    const Entry* e = Find(constant);
    if (!e || !values) return D3DERR_INVALIDCALL;
    // The count is rounded up to whole registers and the rest filled with zeros: 5 values become 8
    // floats, or two registers.
    std::vector<float> padded((count + 3) / 4 * 4, 0.0f);
    std::copy(values, values + count, padded.begin());
    return WriteFloats(device, *e, padded.data(), static_cast<UINT>(padded.size() / 4));
}

HRESULT ShaderConstantTable::SetMatrix(IDirect3DDevice9* device, D3DXHANDLE constant, const D3DXMATRIX* matrix) {
    return SetMatrixArray(device, constant, matrix, 1);
}

HRESULT ShaderConstantTable::SetMatrixArray(IDirect3DDevice9* device, D3DXHANDLE constant, const D3DXMATRIX* matrices,
                                            UINT count) {
    const Entry* e = Find(constant);
    if (!e || !matrices) return D3DERR_INVALIDCALL;
    // Each matrix fills up to four registers with its rows.
    std::vector<float> rows;
    for (UINT i = 0; i < count; ++i) {
        // The matrix elements are contiguous, so 16 floats from the first one cover all four rows,
        // and row r lands in the r-th register of its group.
        rows.insert(rows.end(), &matrices[i].m[0][0], &matrices[i].m[0][0] + 16);
    }
    // WriteFloats cuts this to the entry's registers.
    return WriteFloats(device, *e, rows.data(), count * 4);
}

HRESULT ShaderConstantTable::SetMatrixTranspose(IDirect3DDevice9* device, D3DXHANDLE constant, const D3DXMATRIX* matrix) {
    // Null must be caught before the transposition reads the matrix. D3DXMatrixTranspose returns
    // its first argument, so columns of the original go out as registers.
    if (!matrix) return D3DERR_INVALIDCALL;
    D3DXMATRIX t;
    return SetMatrixArray(device, constant, D3DXMatrixTranspose(&t, matrix), 1);
}

namespace {

// The number of consecutive registers the matrix operand occupies, which is the second digit of
// the opcode's name: M4x3 reads three. Other instructions read one.
UINT MatrixRows(DWORD opcode) {
    switch (opcode) {
        case D3DSIO_M4x4: case D3DSIO_M3x4: return 4;
        case D3DSIO_M4x3: case D3DSIO_M3x3: return 3;
        case D3DSIO_M3x2: return 2;
        default: return 1;
    }
}

void AddRuns(const std::set<UINT>& used, D3DXREGISTER_SET set, const char* prefix, std::vector<ShaderConstantTable::Entry>* out) {
    auto it = used.begin();
    while (it != used.end()) {
        const UINT first = *it;
        UINT count = 1;
        ++it;
        // The set is sorted, so neighbours follow each other; a run ends at a gap or after four
        // registers, the size of a matrix. Registers 0 to 4 and 7 give c0 with four registers,
        // then c4 and c7 with one each.
        while (it != used.end() && *it == first + count && count < 4) {
            ++count;
            ++it;
        }
        ShaderConstantTable::Entry e;
        e.name = std::string(prefix).append(std::to_string(first));
        e.desc.RegisterSet = set;
        e.desc.RegisterIndex = first;
        e.desc.RegisterCount = count;
        e.desc.Class = count > 1 ? D3DXPC_MATRIX_ROWS : D3DXPC_VECTOR;
        e.desc.Type = set == D3DXRS_INT4 ? D3DXPT_INT : set == D3DXRS_BOOL ? D3DXPT_BOOL : D3DXPT_FLOAT;
        e.desc.Rows = count;
        e.desc.Columns = set == D3DXRS_BOOL ? 1 : 4;
        e.desc.Elements = 1;
        // Each component takes four bytes: three float registers give 3 * 4 * 4 = 48, one boolean
        // gives 4.
        e.desc.Bytes = count * e.desc.Columns * 4;
        out->push_back(e);
    }
}

}  // namespace

// Returns null when the code has no measurable length or cannot be parsed. Otherwise the caller
// owns the new table.
ShaderConstantTable* BuildConstantTable(const DWORD* code) {
    ParsedShader shader;
    std::string error;
    const size_t length = ShaderCodeLength(code, kMaxShaderTokens);
    if (length == 0 || !ParseShaderCode(code, length, &shader, &error)) return nullptr;
    std::set<UINT> floats, ints, bools, defined, samplers;
    for (const ShaderInstruction& ins : shader.instructions) {
        if (ins.opcode == D3DSIO_DEF) defined.insert(ins.dest.number);
        if (ins.opcode == D3DSIO_DCL && ins.dest.type == D3DSPR_SAMPLER) samplers.insert(ins.dest.number);
        // Pixel programs of version 1.x do not declare samplers; the destination number of the
        // texture instruction names the stage.
        if (ins.opcode == D3DSIO_TEX && shader.pixel && shader.major == 1) {
            samplers.insert(ins.dest.number);
        }
        for (size_t i = 0; i < ins.sources.size(); ++i) {
            const ShaderSource& s = ins.sources[i];
            // Only the second source of a matrix instruction spans several registers: m4x4 with c4
            // there reads c4 to c7, though the code names only c4.
            const UINT rows = i == 1 ? MatrixRows(ins.opcode) : 1;
            for (UINT r = 0; r < rows; ++r) {
                if (s.type == D3DSPR_CONST) floats.insert(s.number + r);
            }
            if (s.type == D3DSPR_CONSTINT) ints.insert(s.number);
            if (s.type == D3DSPR_CONSTBOOL) bools.insert(s.number);
        }
    }
    // Registers the program defines itself are not for the application to set. They must go before
    // the runs are formed, since they also split them: with c2 defined, c0 to c3 become c0 with
    // two registers and c3 with one.
    for (UINT d : defined) floats.erase(d);
    std::vector<ShaderConstantTable::Entry> entries;
    AddRuns(floats, D3DXRS_FLOAT4, "c", &entries);
    AddRuns(ints, D3DXRS_INT4, "i", &entries);
    // Passing the booleans one by one keeps neighbours from being joined, so each has its own
    // entry.
    for (UINT b : bools) AddRuns({b}, D3DXRS_BOOL, "b", &entries);
    for (UINT s : samplers) {
        ShaderConstantTable::Entry e;
        e.name = std::string(1, 's').append(std::to_string(s));
        e.desc.RegisterSet = D3DXRS_SAMPLER;
        e.desc.RegisterIndex = s;
        e.desc.RegisterCount = 1;
        e.desc.Class = D3DXPC_OBJECT;
        e.desc.Type = D3DXPT_SAMPLER2D;
        e.desc.Rows = e.desc.Columns = e.desc.Elements = 1;
        entries.push_back(e);
    }
    std::vector<BYTE> bytes(sizeof(DWORD));
    std::memcpy(bytes.data(), &shader.version, sizeof(DWORD));
    return new ShaderConstantTable(std::move(entries), shader.version, std::move(bytes));
}
