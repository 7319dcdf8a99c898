/*
 * Checks the D3DX replacements that need no GL: the shader assembler, constant tables, shader
 * profiles and matrix helpers. Assembler tests turn source text into tokens and compare them, or
 * the error text, with what is written out here. Tests that need a device take one from
 * RecordingFactory with a chosen set of caps; the constant table test writes through the table and
 * reads the registers back from that device. The matrix tests fix the convention of row vectors,
 * on which the register checks for SetMatrix and SetMatrixTranspose rest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/d3d9/caps_profiles.h"
#include "platform/d3d9/recording/recording_factory.h"
#include "platform/d3dx9/d3dx9.h"
#include "tests/util/testing/temp_folder.h"

namespace {

// Returns the tokens, or an empty vector on failure. The message buffer is copied to errors when
// the caller wants it, and released either way.
std::vector<DWORD> Assemble(const std::string& text, std::string* errors = nullptr) {
    ID3DXBuffer* code = nullptr;
    ID3DXBuffer* messages = nullptr;
    const HRESULT hr = D3DXAssembleShader(text.c_str(), static_cast<UINT>(text.size()), nullptr, nullptr, 0, &code, &messages);
    std::vector<DWORD> tokens;
    if (SUCCEEDED(hr)) {
        const auto* p = static_cast<const DWORD*>(code->GetBufferPointer());
        tokens.assign(p, p + code->GetBufferSize() / sizeof(DWORD));
        code->Release();
    }
    if (messages) {
        if (errors) *errors = static_cast<const char*>(messages->GetBufferPointer());
        messages->Release();
    }
    return tokens;
}

struct Fixture {
    const char* name;
    const char* source;
    // The whole stream, from the version token to the end token 0x0000FFFF.
    std::vector<DWORD> expected;
};

// Streams are compared whole, so a surplus, missing or shifted token fails as well as a wrong one.
TEST(D3DXAssemblerTest, MatchesHandWrittenByteCode) {
    // Shader model 1 opcodes carry no length, so mov is 0x00000001 there and 0x02000001 in ps_2_0.
    // From model 2 on the length counts the tokens after the opcode: mad has a destination, three
    // sources and an address token for a0.x, hence 0x05000004. vs_1_1 marks a relative source with
    // bit 0x2000 alone and adds no address token. A leading + sets 0x40000000 in the opcode; _x2
    // and _sat go into the destination token, _bx2 and the minus sign into the source token.
    const Fixture fixtures[] = {
        {"vs_1_1 transform and colour",
         "vs_1_1\n"
         "dcl_position v0\n"
         "dcl_texcoord1 v3\n"
         "m4x4 oPos, v0, c0   // clip position\n"
         "mov oD0, c4\n"
         "mov oT0.xy, v3\n"
         "mov r0, c[a0.x + 5]\n",
         {0xFFFE0101, 0x0000001F, 0x80000000, 0x900F0000, 0x0000001F, 0x80010005, 0x900F0003, 0x00000014, 0xC00F0000,
          0x90E40000, 0xA0E40000, 0x00000001, 0xD00F0000, 0xA0E40004, 0x00000001, 0xE0030000, 0x90E40003, 0x00000001,
          0x800F0000, 0xA0E42005, 0x0000FFFF}},
        {"vs_2_0 lengths, def and relative addressing",
         "vs_2_0\n"
         "def c10, 1.0, 0.5, 0, -1\n"
         "dcl_normal v1\n"
         "mad r0.xyz, v1, c10.x, -c[a0.x + 2].yzwx\n",
         {0xFFFE0200, 0x05000051, 0xA00F000A, 0x3F800000, 0x3F000000, 0x00000000, 0xBF800000, 0x0200001F, 0x80000003,
          0x900F0001, 0x05000004, 0x80070000, 0x90E40001, 0xA000000A, 0xA1392002, 0xB0000000, 0x0000FFFF}},
        {"vs_2_0 loop with the loop counter as index",
         "vs_2_0\n"
         "loop aL, i0\n"
         "mov r0, c[aL + 2]\n"
         "endloop\n",
         {0xFFFE0200, 0x0200001B, 0xF0E40800, 0xF0E40000, 0x03000001, 0x800F0000, 0xA0E42002, 0xF0000800, 0x0000001D,
          0x0000FFFF}},
        {"ps_1_1 texture and modifiers",
         "ps.1.1\n"
         "tex t0\n"
         "mul_x2 r0, t0, v0_bx2\n"
         "+add_sat r0.a, 1-t0, -v1\n",
         {0xFFFF0101, 0x00000042, 0xB00F0000, 0x00000005, 0x810F0000, 0xB0E40000, 0x94E40000, 0x40000002, 0x80180000,
          0xB6E40000, 0x91E40001, 0x0000FFFF}},
        {"ps_1_4 phases",
         "ps_1_4\n"
         "texcrd r1.xyz, t1\n"
         "texld r0, t0\n"
         "phase\n"
         "mov r0, r0_bias\n",
         {0xFFFF0104, 0x00000040, 0x80070001, 0xB0E40001, 0x00000042, 0x800F0000, 0xB0E40000, 0x0000FFFD, 0x00000001,
          0x800F0000, 0x82E40000, 0x0000FFFF}},
        {"ps_2_0 samplers and texture loads",
         "ps_2_0\n"
         "dcl t0.xy\n"
         "dcl_2d s0\n"
         "dcl_cube s1\n"
         "texld r0, t0, s0\n"
         "texldp_pp r1, t0, s1\n"
         "mov oC0, r0\n",
         {0xFFFF0200, 0x0200001F, 0x80000000, 0xB0030000, 0x0200001F, 0x90000000, 0xA00F0800, 0x0200001F, 0x98000000,
          0xA00F0801, 0x03000042, 0x800F0000, 0xB0E40000, 0xA0E40800, 0x03010042, 0x802F0001, 0xB0E40000, 0xA0E40801,
          0x02000001, 0x800F0800, 0x80E40000, 0x0000FFFF}},
    };
    for (const Fixture& f : fixtures) {
        std::string errors;
        const std::vector<DWORD> code = Assemble(f.source, &errors);
        EXPECT_EQ(code, f.expected) << f.name << "\n" << errors;
    }
}

TEST(D3DXAssemblerTest, ErrorsNameTheLine) {
    struct Case {
        const char* source;
        // Searched for inside the error text, so the assembler may put more around it.
        const char* message;
    };
    const Case cases[] = {
        {"mov r0, r1\n", "shader(1): error: the program must start with its version"},
        {"vs_1_1\n\nfoo r0, r1\n", "shader(3): error: unknown instruction 'foo'"},
        {"vs_1_1\nmov r0\n", "shader(2): error: 'mov' takes 2 operands, found 1"},
        {"vs_1_1\nmov r0.xz y, r1\n", "shader(2): error: invalid write mask"},
        {"ps_2_0\nmov r0, q3\n", "shader(2): error: invalid source register 'q3'"},
        {"ps_1_1\ntexld r0, t0\n", "shader(2): error: use 'tex' in pixel shader 1.1"},
        {"vs_3_0\n", "shader(1): error: unsupported shader version"},
        {"vs_1_1\ndef c0, 1, 2, x, 4\n", "shader(2): error: invalid value 'x'"},
        {"vs_1_1\nmov r0, r1.xq\n", "shader(2): error: invalid swizzle"},
        {"ps_1_1\nphase\n", "shader(2): error: 'phase' needs pixel shader 1.4"},
        {"", "shader(0): error: no shader version"},
    };
    for (const Case& c : cases) {
        std::string errors;
        EXPECT_TRUE(Assemble(c.source, &errors).empty()) << c.source;
        EXPECT_NE(errors.find(c.message), std::string::npos) << "got: " << errors;
    }
}

TEST(D3DXAssemblerTest, AssemblesFromFilesWithEitherSeparator) {
    const TempFolder folder;
    const std::string path = folder.Write("d3dx9_program.vsh", "vs_1_1\ndcl_position v0\nmov oPos, v0\n");
    // The file was written under its own path but is opened by a name with backslashes, so where /
    // is the separator the loader must translate them.
    std::string name = path;
    for (char& c : name) {
        if (c == '/') c = '\\';
    }
    ID3DXBuffer* code = nullptr;
    ID3DXBuffer* errors = nullptr;
    ASSERT_EQ(D3DXAssembleShaderFromFileA(name.c_str(), nullptr, nullptr, 0, &code, &errors), D3D_OK);
    // One version token, three for dcl, three for mov and the end token make 8.
    EXPECT_EQ(code->GetBufferSize(), 8u * 4u);
    code->Release();
    EXPECT_EQ(D3DXAssembleShaderFromFileA((folder / "missing.vsh").c_str(), nullptr, nullptr, 0, &code, &errors),
              D3DERR_NOTFOUND);
    ASSERT_NE(errors, nullptr);
    errors->Release();
    std::remove(path.c_str());
}

TEST(D3DXShaderTest, HighLevelCompilationFailsClearly) {
    ID3DXBuffer* code = nullptr;
    ID3DXBuffer* errors = nullptr;
    ID3DXConstantTable* table = nullptr;
    const char* source = "float4 main() : COLOR { return 1; }";
    // 35 is the length of the source text. The caller gets E_NOTIMPL, no code and no table, but a
    // message buffer that it has to release.
    EXPECT_EQ(D3DXCompileShader(source, 35, nullptr, nullptr, "main", "ps_2_0", 0, &code, &errors, &table), E_NOTIMPL);
    EXPECT_EQ(code, nullptr);
    EXPECT_EQ(table, nullptr);
    ASSERT_NE(errors, nullptr);
    EXPECT_NE(std::string(static_cast<const char*>(errors->GetBufferPointer())).find("not available"), std::string::npos);
    errors->Release();
}

TEST(D3DXShaderTest, ProfilesFollowTheCaps) {
    struct Case {
        D3DCAPS9 caps;
        const char* vs;
        const char* ps;
    };
    const Case cases[] = {{CapsShaderModel2(), "vs_2_0", "ps_2_0"},
                          {CapsShaderModel1(), "vs_1_1", "ps_1_4"},
                          {CapsFixedFunction(), nullptr, nullptr}};
    for (const Case& c : cases) {
        // Declared before the factory, which gets its address, so that it outlives both factory
        // and device.
        CallLog log;
        auto* factory = new RecordingFactory(c.caps, &log);
        D3DPRESENT_PARAMETERS pp;
        pp.Windowed = 1;
        IDirect3DDevice9* device = nullptr;
        ASSERT_EQ(factory->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &device), D3D_OK);
        const char* vs = D3DXGetVertexShaderProfile(device);
        const char* ps = D3DXGetPixelShaderProfile(device);
        // EXPECT_STREQ takes two null pointers as equal, which the fixed-function case relies on.
        EXPECT_STREQ(vs, c.vs);
        EXPECT_STREQ(ps, c.ps);
        device->Release();
        factory->Release();
    }
}

TEST(D3DXShaderTest, ConstantTablesOfAssembledPrograms) {
    const std::vector<DWORD> code = Assemble(
        "vs_1_1\ndcl_position v0\ndef c20, 1, 1, 1, 1\nm4x4 oPos, v0, c0\nmul oD0, c4, c20\nmov oT0, c9\n");
    ASSERT_FALSE(code.empty());
    ID3DXConstantTable* table = nullptr;
    ASSERT_EQ(D3DXGetShaderConstantTable(code.data(), &table), D3D_OK);
    D3DXCONSTANTTABLE_DESC desc;
    table->GetDesc(&desc);
    EXPECT_EQ(desc.Constants, 3u) << "c0-c3, c4 and c9; c20 is defined in the code";
    D3DXHANDLE matrix = table->GetConstantByName(nullptr, "c0");
    ASSERT_NE(matrix, nullptr);
    D3DXCONSTANT_DESC constant;
    UINT count = 0;
    table->GetConstantDesc(matrix, &constant, &count);
    // The source names c0 alone, but m4x4 reads c0 to c3, so one constant spans four registers.
    EXPECT_EQ(constant.RegisterCount, 4u);
    EXPECT_EQ(constant.Class, D3DXPC_MATRIX_ROWS);
    EXPECT_EQ(table->GetConstantByName(nullptr, "c20"), nullptr);
    // A handle reads as a register name here: element 2 of the matrix at c0 is "c2". The SetVector
    // calls below pass such names directly.
    D3DXHANDLE row2 = table->GetConstantElement(matrix, 2);
    ASSERT_NE(row2, nullptr);
    EXPECT_STREQ(row2, "c2");

    CallLog log;
    auto* factory = new RecordingFactory(CapsShaderModel2(), &log);
    D3DPRESENT_PARAMETERS pp;
    pp.Windowed = 1;
    IDirect3DDevice9* device = nullptr;
    factory->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &device);
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, 1, 2, 3);
    ASSERT_EQ(table->SetMatrix(device, matrix, &m), D3D_OK);
    const D3DXVECTOR4 v{5, 6, 7, 8};
    ASSERT_EQ(table->SetVector(device, "c9", &v), D3D_OK);
    // Room for ten registers of four floats. Element 12 is c3.x, where SetMatrix puts the x
    // translation from the last row; element 36 is c9.x.
    float registers[40];
    device->GetVertexShaderConstantF(0, registers, 10);
    EXPECT_EQ(registers[12], 1.0f);
    EXPECT_EQ(registers[14], 3.0f);
    EXPECT_EQ(registers[36], 5.0f);
    EXPECT_EQ(table->SetVector(device, "c5", &v), D3DERR_INVALIDCALL) << "c5 is not read";
    // m4x4 takes the dot product of the vertex with each register, so a matrix made for row
    // vectors has to be transposed for it. The x translation moves from c3.x (element 12) to c0.w
    // (element 3), and element 12 becomes 0.
    ASSERT_EQ(table->SetMatrixTranspose(device, matrix, &m), D3D_OK);
    device->GetVertexShaderConstantF(0, registers, 4);
    EXPECT_EQ(registers[3], 1.0f) << "the translation lands in the last column";
    EXPECT_EQ(registers[11], 3.0f);
    EXPECT_EQ(registers[12], 0.0f);
    EXPECT_EQ(table->SetMatrixTranspose(device, matrix, nullptr), D3DERR_INVALIDCALL);
    device->Release();
    factory->Release();
    table->Release();
}

TEST(D3DXMathTest, MatrixHelpers) {
    D3DXMATRIX a, b, product, inverse;
    D3DXMatrixRotationY(&a, 0.7f);
    D3DXMatrixTranslation(&b, 3, -2, 5);
    D3DXMatrixMultiply(&product, &a, &b);
    float det = 0;
    ASSERT_NE(D3DXMatrixInverse(&inverse, &det, &product), nullptr);
    // A rotation has determinant 1, and a translation does not change it.
    EXPECT_NEAR(det, 1.0f, 1e-5f);
    D3DXMATRIX identity;
    D3DXMatrixMultiply(&identity, &product, &inverse);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(identity.m[r][c], r == c ? 1.0f : 0.0f, 1e-5f);
    }
    // The order of the product matters: with the rotation first, the translation (3, -2, 5)
    // reaches the last row untouched; the other way round it would be rotated.
    EXPECT_EQ(product._41, 3.0f) << "row vectors: the translation stays in the last row";
    D3DXMATRIX singular;
    // A zero scale on y makes the determinant 0, so there is no inverse and null must come back.
    D3DXMatrixScaling(&singular, 1, 0, 1);
    EXPECT_EQ(D3DXMatrixInverse(&inverse, &det, &singular), nullptr);
    D3DXMATRIX t;
    D3DXMatrixTranspose(&t, &b);
    EXPECT_EQ(t._14, 3.0f);
}

// Left-handed rotations of row vectors: a quarter turn about x takes y to z,
// about y takes z to x, about z takes x to y; the axis itself stays.
TEST(D3DXMathTest, AxisRotations) {
    struct Case {
        const char* name;
        D3DXMATRIX* (*rotate)(D3DXMATRIX*, float);
        // Row and column indices: x is 0, y is 1 and z is 2.
        int axis, from, to;
    };
    const Case cases[] = {
        {"x", D3DXMatrixRotationX, 0, 1, 2},
        {"y", D3DXMatrixRotationY, 1, 2, 0},
        {"z", D3DXMatrixRotationZ, 2, 0, 1},
    };
    for (const Case& c : cases) {
        // At a quarter turn the cosines vanish, so the second angle is needed to check them and
        // their place on the diagonal.
        for (const float angle : {1.5707963f, 0.3f}) {
            SCOPED_TRACE(std::string(c.name) + " by " + std::to_string(angle));
            D3DXMATRIX m;
            ASSERT_EQ(c.rotate(&m, angle), &m);
            float expected[4][4] = {};
            expected[c.axis][c.axis] = expected[3][3] = 1.0f;
            expected[c.from][c.from] = expected[c.to][c.to] = std::cos(angle);
            // With row vectors, row "from" is the image of that axis. For x this gives [1][2] =
            // sin and [2][1] = -sin; with the signs exchanged the matrix would turn the other way.
            expected[c.from][c.to] = std::sin(angle);
            expected[c.to][c.from] = -std::sin(angle);
            for (int r = 0; r < 4; ++r) {
                for (int k = 0; k < 4; ++k) EXPECT_NEAR(m.m[r][k], expected[r][k], 1e-6f) << r << "," << k;
            }
        }
    }
}

}  // namespace
