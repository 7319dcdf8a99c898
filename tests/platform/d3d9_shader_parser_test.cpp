/*
 * Checks the parser that turns Direct3D 9 shader tokens into instructions, and ShaderCodeLength,
 * which finds where a token stream ends. Hand-written streams go straight into both functions,
 * with no device or assembler between. One test reads back the decoded fields of a valid program;
 * the other feeds malformed streams and wants a refusal with a message.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/d3d9/shader/shader_parser.h"

namespace {

TEST(D3D9ShaderParserTest, DecodesInstructionsAndComments) {
    // A comment whose body holds an end-token value must be skipped whole.
    const std::vector<DWORD> code = {D3DVS_VERSION(2, 0), CommentToken(2), 0x0000FFFF, 0x12345678,
                                     0x05000051, 0xA00F0003, 0x3F800000, 0, 0, 0xBF800000,
                                     0x04000002, 0x80070000, 0x90E40001, 0xA1392002, 0xB0000000, 0x0000FFFF};
    EXPECT_EQ(ShaderCodeLength(code.data(), code.size()), code.size());
    ParsedShader shader;
    std::string error;
    ASSERT_TRUE(ParseShaderCode(code.data(), code.size(), &shader, &error)) << error;
    ASSERT_EQ(shader.instructions.size(), 2u);
    EXPECT_EQ(shader.instructions[0].opcode, static_cast<DWORD>(D3DSIO_DEF));
    EXPECT_EQ(shader.instructions[0].values[3], 0xBF800000u);
    const ShaderInstruction& add = shader.instructions[1];
    EXPECT_EQ(add.dest.mask, 0x7u);
    // The opcode token 0x04000002 announces four operand tokens, yet only two sources come out:
    // one token is the destination, and 0xB0000000 is the address register that belongs to the
    // relative source before it.
    ASSERT_EQ(add.sources.size(), 2u);
    EXPECT_TRUE(add.sources[1].relative);
    EXPECT_EQ(add.sources[1].modifier, static_cast<DWORD>(D3DSPSM_NEG));
    EXPECT_EQ(add.sources[1].swizzle, 0x39u);
}

TEST(D3D9ShaderParserTest, RejectsMalformedCode) {
    struct Case {
        const char* name;
        std::vector<DWORD> code;
    };
    // The length case claims nine operand tokens where two remain. Shader model 1 opcodes carry no
    // length, so there the parser must know by itself that opcode 4 (mad) takes three sources.
    const Case cases[] = {
        {"empty", {}},
        {"no version", {0x00000001, 0x0000FFFF}},
        {"no end", {D3DPS_VERSION(2, 0), 0x02000001, 0x800F0800, 0x80E40000}},
        {"length past the end", {D3DPS_VERSION(2, 0), 0x09000001, 0x800F0800, 0x0000FFFF}},
        {"comment past the end", {D3DPS_VERSION(1, 1), CommentToken(40), 0x0000FFFF}},
        {"parameter first", {D3DVS_VERSION(1, 1), 0x800F0000, 0x0000FFFF}},
        {"shader model 1 operands missing", {D3DVS_VERSION(1, 1), 0x00000004, 0x800F0000, 0x0000FFFF}},
        {"relative token missing", {D3DVS_VERSION(2, 0), 0x02000001, 0x800F0000, 0xA0E42002, 0x0000FFFF}},
    };
    for (const Case& c : cases) {
        ParsedShader shader;
        std::string error;
        EXPECT_FALSE(ParseShaderCode(c.code.data(), c.code.size(), &shader, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    const std::vector<DWORD> endless = {D3DVS_VERSION(1, 1), 0x00000001, 0x800F0000, 0x90E40000};
    // Without an end token there is no length to give; the size passed in bounds the search and 0
    // reports the failure.
    EXPECT_EQ(ShaderCodeLength(endless.data(), endless.size()), 0u);
}

}  // namespace
