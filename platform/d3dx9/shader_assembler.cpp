/*
 * Turns shader assembly text into Direct3D 9 byte code in one pass, a line at a time.
 * AssembleShaderText hands the text to an Assembler, whose Run strips comments and gives each
 * remaining line to Statement. From there it goes to Version, Define, Declare or Instruction; the
 * last three encode their operands through Register, Destination and Source and append the result
 * with Emit. The version has to come first, because register letters, operand counts and token
 * layout depend on it. Errors are collected with their line numbers while reading goes on, and a
 * failed run yields no code.
 */
#include "platform/d3dx9/shader_assembler.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <sstream>

#include "platform/d3d9/shader/shader_tokens.h"

namespace {

// The operand layout of an instruction: dests is 0 or 1, and sources counts the operands after it.
// Instruction refuses a statement whose operand count differs from the sum, so "mad" with 1 and 3
// takes four.
struct OpcodeInfo {
    DWORD opcode;
    int dests;
    int sources;
};

// Instructions by name. Texture loads depend on the version and are handled apart.
const std::map<std::string, OpcodeInfo>& Opcodes() {
    // Built on first use and shared from then on. Keys are lower case and carry no suffix, since
    // Instruction strips suffixes before the lookup. texkill and texdepth list their one register
    // as a destination, so it is encoded with a write mask instead of a swizzle.
    static const std::map<std::string, OpcodeInfo> table = {
        {"nop", {D3DSIO_NOP, 0, 0}},          {"mov", {D3DSIO_MOV, 1, 1}},
        {"add", {D3DSIO_ADD, 1, 2}},          {"sub", {D3DSIO_SUB, 1, 2}},
        {"mad", {D3DSIO_MAD, 1, 3}},          {"mul", {D3DSIO_MUL, 1, 2}},
        {"rcp", {D3DSIO_RCP, 1, 1}},          {"rsq", {D3DSIO_RSQ, 1, 1}},
        {"dp3", {D3DSIO_DP3, 1, 2}},          {"dp4", {D3DSIO_DP4, 1, 2}},
        {"min", {D3DSIO_MIN, 1, 2}},          {"max", {D3DSIO_MAX, 1, 2}},
        {"slt", {D3DSIO_SLT, 1, 2}},          {"sge", {D3DSIO_SGE, 1, 2}},
        {"exp", {D3DSIO_EXP, 1, 1}},          {"log", {D3DSIO_LOG, 1, 1}},
        {"lit", {D3DSIO_LIT, 1, 1}},          {"dst", {D3DSIO_DST, 1, 2}},
        {"lrp", {D3DSIO_LRP, 1, 3}},          {"frc", {D3DSIO_FRC, 1, 1}},
        {"m4x4", {D3DSIO_M4x4, 1, 2}},        {"m4x3", {D3DSIO_M4x3, 1, 2}},
        {"m3x4", {D3DSIO_M3x4, 1, 2}},        {"m3x3", {D3DSIO_M3x3, 1, 2}},
        {"m3x2", {D3DSIO_M3x2, 1, 2}},        {"call", {D3DSIO_CALL, 0, 1}},
        {"callnz", {D3DSIO_CALLNZ, 0, 2}},    {"loop", {D3DSIO_LOOP, 0, 2}},
        {"ret", {D3DSIO_RET, 0, 0}},          {"endloop", {D3DSIO_ENDLOOP, 0, 0}},
        {"label", {D3DSIO_LABEL, 0, 1}},      {"pow", {D3DSIO_POW, 1, 2}},
        {"crs", {D3DSIO_CRS, 1, 2}},          {"sgn", {D3DSIO_SGN, 1, 3}},
        {"abs", {D3DSIO_ABS, 1, 1}},          {"nrm", {D3DSIO_NRM, 1, 1}},
        {"rep", {D3DSIO_REP, 0, 1}},          {"endrep", {D3DSIO_ENDREP, 0, 0}},
        {"if", {D3DSIO_IF, 0, 1}},            {"else", {D3DSIO_ELSE, 0, 0}},
        {"endif", {D3DSIO_ENDIF, 0, 0}},      {"break", {D3DSIO_BREAK, 0, 0}},
        {"mova", {D3DSIO_MOVA, 1, 1}},        {"texkill", {D3DSIO_TEXKILL, 1, 0}},
        {"texbem", {D3DSIO_TEXBEM, 1, 1}},    {"texbeml", {D3DSIO_TEXBEML, 1, 1}},
        {"texreg2ar", {D3DSIO_TEXREG2AR, 1, 1}}, {"texreg2gb", {D3DSIO_TEXREG2GB, 1, 1}},
        {"texm3x2pad", {D3DSIO_TEXM3x2PAD, 1, 1}}, {"texm3x2tex", {D3DSIO_TEXM3x2TEX, 1, 1}},
        {"texm3x3pad", {D3DSIO_TEXM3x3PAD, 1, 1}}, {"texm3x3tex", {D3DSIO_TEXM3x3TEX, 1, 1}},
        {"texm3x3spec", {D3DSIO_TEXM3x3SPEC, 1, 2}}, {"texm3x3vspec", {D3DSIO_TEXM3x3VSPEC, 1, 1}},
        {"expp", {D3DSIO_EXPP, 1, 1}},        {"logp", {D3DSIO_LOGP, 1, 1}},
        {"cnd", {D3DSIO_CND, 1, 3}},          {"texreg2rgb", {D3DSIO_TEXREG2RGB, 1, 1}},
        {"texdp3tex", {D3DSIO_TEXDP3TEX, 1, 1}}, {"texm3x2depth", {D3DSIO_TEXM3x2DEPTH, 1, 1}},
        {"texdp3", {D3DSIO_TEXDP3, 1, 1}},    {"texm3x3", {D3DSIO_TEXM3x3, 1, 1}},
        {"texdepth", {D3DSIO_TEXDEPTH, 1, 0}}, {"cmp", {D3DSIO_CMP, 1, 3}},
        {"bem", {D3DSIO_BEM, 1, 2}},          {"dp2add", {D3DSIO_DP2ADD, 1, 3}},
        {"dsx", {D3DSIO_DSX, 1, 1}},          {"dsy", {D3DSIO_DSY, 1, 1}},
        {"phase", {D3DSIO_PHASE, 0, 0}},
    };
    return table;
}

struct Usage {
    const char* name;
    DWORD usage;
};

// The numbers are Direct3D 9's declaration usage codes. One name can be the beginning of another
// (position, positiont), which the search in Declare has to allow for.
constexpr Usage kUsages[] = {
    {"position", 0}, {"blendweight", 1}, {"blendindices", 2}, {"normal", 3}, {"psize", 4}, {"texcoord", 5},
    {"tangent", 6},  {"binormal", 7},    {"tessfactor", 8},   {"positiont", 9}, {"color", 10}, {"fog", 11},
    {"depth", 12},   {"sample", 13},
};

// The lambda takes an unsigned char because tolower is undefined for the negative values a plain
// char can hold.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Also removes the carriage return that getline leaves behind when lines end in CR LF. Text of
// nothing but white space gives an empty string.
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Starting at 0, rfind can match only at the front and does not search the rest of the string.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Takes one to five decimal digits and nothing else, so the value is at most 99999 and cannot
// overflow. "12" gives 12, while "-1", "1x" and an empty string give no value.
std::optional<DWORD> ParseNumber(const std::string& s) {
    if (s.empty() || s.size() > 5) return std::nullopt;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    return static_cast<DWORD>(std::strtoul(s.c_str(), nullptr, 10));
}

// The state of one assembly. code_ and errors_ belong to the caller and must outlive the object.
// version_ is 0 until a version statement is accepted, and nothing resets failed_ once it is set,
// so an object serves a single text.
class Assembler {
public:
    Assembler(std::vector<DWORD>* code, std::string* errors) : code_(code), errors_(errors) {}

    bool Run(const std::string& text) {
        std::istringstream in(text);
        std::string raw;
        int lineNumber = 0;
        while (std::getline(in, raw)) {
            ++lineNumber;
            line_ = lineNumber;
            // Whichever comment mark comes first ends the line. A mark that is absent gives npos,
            // the largest value, so it loses to one that is present; without either, substr keeps
            // the whole line.
            const size_t comment = std::min(raw.find("//"), raw.find(';'));
            std::string line = Trim(raw.substr(0, comment));
            if (!line.empty()) Statement(line);
        }
        // Catches a text without any statement, which would otherwise pass as a program holding
        // just the end token.
        if (version_ == 0) Error("no shader version (such as vs_1_1 or ps_2_0)");
        // Readers of the byte code stop at this token, so it must come last.
        if (!failed_) code_->push_back(D3DSIO_END);
        return !failed_;
    }

private:
    void Error(const std::string& message) {
        // Recording the failure without stopping lets the following lines be checked too.
        failed_ = true;
        *errors_ += "shader(" + std::to_string(line_) + "): error: " + message + "\n";
    }

    bool Pixel() const { return IsPixelShaderVersion(version_); }
    // The version token keeps the major number in bits 8 to 15 and the minor in bits 0 to 7:
    // ps_1_4 gives 1 and 4.
    DWORD Major() const { return (version_ >> 8) & 0xFF; }
    DWORD Minor() const { return version_ & 0xFF; }

    // True means that the word has the form of a version, not that it was accepted. A known one is
    // stored and written to the code; an unsupported one, such as vs_3_0, is reported here. The
    // separators may be underscores or dots, as in vs.1.1.
    bool Version(const std::string& word) {
        const std::string w = Lower(word);
        if (w.size() != 6 || (w[0] != 'v' && w[0] != 'p') || w[1] != 's' || (w[2] != '_' && w[2] != '.') ||
            (w[4] != '_' && w[4] != '.')) {
            return false;
        }
        // A character that is no digit ends up outside the known numbers: the x of ps_2_x gives
        // 120 - 48 = 72, so the word is reported as unsupported.
        const DWORD major = static_cast<DWORD>(w[3] - '0'), minor = static_cast<DWORD>(w[5] - '0');
        const bool vs = w[0] == 'v';
        const bool known = vs ? ((major == 1 && minor == 1) || (major == 2 && minor == 0))
                              : ((major == 1 && minor >= 1 && minor <= 4) || (major == 2 && minor == 0));
        if (!known) {
            Error("unsupported shader version '" + word + "'");
            return true;
        }
        version_ = vs ? D3DVS_VERSION(major, minor) : D3DPS_VERSION(major, minor);
        code_->push_back(version_);
        return true;
    }

    void Statement(std::string line) {
        bool coissue = false;
        // A leading plus asks for pairing with the instruction before. Only the flag is kept here;
        // Instruction decides whether the version allows it. Index 0 exists because Run passes on
        // no empty lines.
        if (line[0] == '+') {
            coissue = true;
            line = Trim(line.substr(1));
        }
        size_t split = 0;
        while (split < line.size() && !std::isspace(static_cast<unsigned char>(line[split]))) ++split;
        const std::string word = line.substr(0, split);
        std::vector<std::string> operands;
        std::string rest = Trim(line.substr(split));
        if (!rest.empty()) {
            std::string current;
            int depth = 0;
            for (char c : rest) {
                if (c == '[') ++depth;
                if (c == ']') --depth;
                // Only commas outside square brackets separate operands.
                if (c == ',' && depth == 0) {
                    operands.push_back(Trim(current));
                    current.clear();
                } else {
                    current += c;
                }
            }
            // The last operand has no comma after it. A trailing comma, as in "mov r0,", therefore
            // leaves an empty operand that is reported instead of being ignored.
            operands.push_back(Trim(current));
        }
        if (version_ == 0) {
            // Version has already reported an unsupported version and returned true, so this
            // message is left for words that are no version at all.
            if (!Version(word)) Error("the program must start with its version, found '" + word + "'");
            return;
        }
        // This call can append another version token, which does no harm as the error makes
        // AssembleShaderText discard the code.
        if (Version(word)) {
            Error("a second version statement");
            return;
        }
        const std::string name = Lower(word);
        // These are split off before Instruction because def takes literal values and the name of
        // a dcl carries its usage.
        if (name == "def" || name == "defi" || name == "defb") return Define(name, operands);
        if (StartsWith(name, "dcl")) return Declare(name, operands);
        Instruction(name, operands, coissue);
    }

    // ---- Operands ----

    std::optional<DWORD> Register(std::string text, bool dest, DWORD* relativeToken, bool* relative) {
        *relative = false;
        // Register names ignore case. relative becomes true, and relativeToken is written, just
        // for the c[...] form. Masks, swizzles and modifiers are left to the callers, which add
        // them to the returned token.
        const std::string lower = Lower(text);
        auto typed = [&](DWORD type, const std::string& number) -> std::optional<DWORD> {
            auto n = ParseNumber(number);
            if (!n) return std::nullopt;
            return RegisterToken(type, *n);
        };
        // Whole names are tested before the two-letter prefixes: "odepth" would otherwise be read
        // as "od" with the number "epth" and fail.
        if (lower == "opos") return RegisterToken(D3DSPR_RASTOUT, D3DSRO_POSITION);
        if (lower == "ofog") return RegisterToken(D3DSPR_RASTOUT, D3DSRO_FOG);
        if (lower == "opts") return RegisterToken(D3DSPR_RASTOUT, D3DSRO_POINT_SIZE);
        if (lower == "odepth") return RegisterToken(D3DSPR_DEPTHOUT, 0);
        if (lower == "al") return RegisterToken(D3DSPR_LOOP, 0);
        if (StartsWith(lower, "od")) return typed(D3DSPR_ATTROUT, lower.substr(2));
        if (StartsWith(lower, "ot")) return typed(D3DSPR_TEXCRDOUT, lower.substr(2));
        if (StartsWith(lower, "oc")) return typed(D3DSPR_COLOROUT, lower.substr(2));
        if (lower.empty()) return std::nullopt;
        const std::string number = lower.substr(1);
        switch (lower[0]) {
            case 'r': return typed(D3DSPR_TEMP, number);
            case 'v': return typed(D3DSPR_INPUT, number);
            case 'i': return typed(D3DSPR_CONSTINT, number);
            case 'b': return typed(D3DSPR_CONSTBOOL, number);
            case 's': return typed(D3DSPR_SAMPLER, number);
            case 'l': return typed(D3DSPR_LABEL, number);
            case 'p': return typed(D3DSPR_PREDICATE, number);
            // Texture registers exist here for pixel shaders only and address registers for vertex
            // shaders only, so t0 and a0 are never both valid.
            case 't': return Pixel() ? typed(D3DSPR_TEXTURE, number) : std::nullopt;
            case 'a': return Pixel() ? std::nullopt : typed(D3DSPR_ADDR, number);
            case 'c': {
                if (number.size() > 2 && number.front() == '[' && number.back() == ']') {
                    // An indexed constant can only be read, and only by a vertex shader.
                    if (Pixel() || dest) return std::nullopt;
                    // c[a0.x + n], c[n + a0.x], c[a0.x], and in shader model 2 loops c[aL + n].
                    std::string inside = number.substr(1, number.size() - 2);
                    inside.erase(std::remove_if(inside.begin(), inside.end(),
                                                [](unsigned char c) { return std::isspace(c); }),
                                 inside.end());
                    DWORD offset = 0;
                    std::string address;
                    const size_t plus = inside.find('+');
                    if (plus == std::string::npos) {
                        address = inside;
                    } else {
                        std::string a = inside.substr(0, plus), b = inside.substr(plus + 1);
                        // The number may stand on either side. For c[4 + a0.x] the left part is
                        // "4", so the parts are swapped, leaving a0.x as the address and 4 as the
                        // offset.
                        if (ParseNumber(a)) std::swap(a, b);
                        auto n = ParseNumber(b);
                        if (!n) return std::nullopt;
                        offset = *n;
                        address = a;
                    }
                    if (address == "al" && Major() >= 2) {
                        *relativeToken = RegisterToken(D3DSPR_LOOP, 0);
                    } else if (address == "a0.x" || address == "a0") {
                        *relativeToken = RegisterToken(D3DSPR_ADDR, 0);  // component x
                    } else {
                        return std::nullopt;
                    }
                    *relative = true;
                    // The token holds the offset as its register number plus a flag: c[a0.x + 4]
                    // is constant 4 marked as relative.
                    return RegisterToken(D3DSPR_CONST, offset) | D3DSHADER_ADDRMODE_RELATIVE;
                }
                return typed(D3DSPR_CONST, number);
            }
            default: return std::nullopt;
        }
    }

    // The colour letters stand for the same components as the coordinates, from r for x to a for
    // w. Both callers depend on -1 being below every valid index.
    static int ComponentIndex(char c) {
        switch (std::tolower(static_cast<unsigned char>(c))) {
            case 'x': case 'r': return 0;
            case 'y': case 'g': return 1;
            case 'z': case 'b': return 2;
            case 'w': case 'a': return 3;
            default: return -1;
        }
    }

    // Bits 16 to 19 stand for x, y, z and w, so "xz" gives 0x10000 + 0x40000 = 0x50000.
    std::optional<DWORD> WriteMask(const std::string& mask) {
        DWORD bits = 0;
        int last = -1;
        for (char c : mask) {
            const int index = ComponentIndex(c);
            // As last starts at -1, this single test refuses wrong order ("zx"), repeats ("xx")
            // and unknown letters, whose index is -1.
            if (index <= last) return std::nullopt;
            last = index;
            bits |= 1u << (16 + index);
        }
        return bits;
    }

    // Packs four two-bit selectors from bit 16 upwards; letters may repeat and come in any order.
    // Missing ones repeat the last letter given, so "xy" reads as xyyy: 0, 1, 1, 1 at bits 16, 18,
    // 20 and 22, or 0x540000.
    std::optional<DWORD> Swizzle(const std::string& swizzle) {
        if (swizzle.empty() || swizzle.size() > 4) return std::nullopt;
        DWORD bits = 0;
        int last = 0;
        for (size_t i = 0; i < 4; ++i) {
            if (i < swizzle.size()) {
                last = ComponentIndex(swizzle[i]);
                if (last < 0) return std::nullopt;
            }
            bits |= static_cast<DWORD>(last) << (16 + 2 * i);
        }
        return bits;
    }

    // Appends one token made of register, mask and instruction modifiers, or reports an error and
    // appends nothing. Without a mask all four components are written.
    bool Destination(const std::string& text, DWORD modifiers, std::vector<DWORD>* out) {
        std::string name = text, mask;
        const size_t dot = text.find('.');
        if (dot != std::string::npos) {
            name = text.substr(0, dot);
            mask = text.substr(dot + 1);
        }
        DWORD relativeToken = 0;
        bool relative = false;
        auto reg = Register(name, true, &relativeToken, &relative);
        if (!reg) {
            Error("invalid destination register '" + text + "'");
            return false;
        }
        DWORD maskBits = D3DSP_WRITEMASK_ALL;
        if (!mask.empty()) {
            auto m = WriteMask(mask);
            if (!m) {
                Error("invalid write mask '" + mask + "'");
                return false;
            }
            maskBits = *m;
        }
        out->push_back(*reg | maskBits | modifiers);
        return true;
    }

    // Peels the operand down to a bare register: first the leading sign, "1-" or "!", then the
    // swizzle, then the suffix. "-r1_bx2.x" gives up the minus, "x" and "bx2" in turn and leaves
    // "r1".
    bool Source(std::string text, std::vector<DWORD>* out) {
        DWORD modifier = D3DSPSM_NONE;
        bool negate = false;
        text = Trim(text);
        if (!text.empty() && text[0] == '-') {
            negate = true;
            text = Trim(text.substr(1));
        } else if (text.size() > 2 && text[0] == '1' && Trim(text.substr(1))[0] == '-') {
            // Blanks around the minus are allowed, so "1-r0" and "1 - r0" both leave r0.
            modifier = D3DSPSM_COMP;
            text = Trim(Trim(text.substr(1)).substr(1));
        } else if (!text.empty() && text[0] == '!') {
            modifier = D3DSPSM_NOT;
            text = Trim(text.substr(1));
        }
        std::string swizzle;
        const size_t bracket = text.rfind(']');
        // The search starts at the closing bracket because the index can contain a dot of its own:
        // in c[a0.x+2].y only the second dot begins the swizzle.
        const size_t dot = text.find('.', bracket == std::string::npos ? 0 : bracket);
        if (dot != std::string::npos) {
            swizzle = text.substr(dot + 1);
            text = text.substr(0, dot);
        }
        const size_t underscore = text.find('_', bracket == std::string::npos ? 0 : bracket);
        if (underscore != std::string::npos) {
            const std::string suffix = Lower(text.substr(underscore + 1));
            text = text.substr(0, underscore);
            if (suffix == "bias") modifier = D3DSPSM_BIAS;
            else if (suffix == "bx2") modifier = D3DSPSM_SIGN;
            else if (suffix == "x2") modifier = D3DSPSM_X2;
            else if (suffix == "dz" || suffix == "db") modifier = D3DSPSM_DZ;
            else if (suffix == "dw" || suffix == "da") modifier = D3DSPSM_DW;
            else if (suffix == "abs") modifier = D3DSPSM_ABS;
            else {
                Error("unknown source modifier '_" + suffix + "'");
                return false;
            }
        }
        // The minus is merged last because it has no separate bit; each modifier has its own
        // negated code. -r0 becomes NEG and -r0_bx2 becomes SIGNNEG, while _dz and _dw cannot be
        // negated.
        if (negate) {
            switch (modifier) {
                case D3DSPSM_NONE: modifier = D3DSPSM_NEG; break;
                case D3DSPSM_BIAS: modifier = D3DSPSM_BIASNEG; break;
                case D3DSPSM_SIGN: modifier = D3DSPSM_SIGNNEG; break;
                case D3DSPSM_X2: modifier = D3DSPSM_X2NEG; break;
                case D3DSPSM_ABS: modifier = D3DSPSM_ABSNEG; break;
                default:
                    Error("this source modifier cannot be negated");
                    return false;
            }
        }
        DWORD relativeToken = 0;
        bool relative = false;
        auto reg = Register(text, false, &relativeToken, &relative);
        if (!reg) {
            Error("invalid source register '" + text + "'");
            return false;
        }
        DWORD swizzleBits = D3DSP_NOSWIZZLE;
        if (!swizzle.empty()) {
            auto s = Swizzle(swizzle);
            if (!s) {
                Error("invalid swizzle '" + swizzle + "'");
                return false;
            }
            swizzleBits = *s;
        }
        // Register, swizzle and modifier occupy separate bit fields, so they can be joined with a
        // plain or.
        out->push_back(*reg | swizzleBits | (modifier << D3DSP_SRCMOD_SHIFT));
        // Shader model 2 names the address register in a token of its own.
        if (relative && Major() >= 2) out->push_back(relativeToken);
        return true;
    }

    // ---- Statements ----

    void Emit(DWORD opcode, const std::vector<DWORD>& operands, DWORD controls = 0) {
        DWORD token = opcode | controls;
        // From shader model 2 on, the instruction token also tells how many tokens follow, extra
        // address tokens included: "mov r0, c1" counts 2 and "mov r0, c[a0.x+1]" counts 3. Version
        // 1 tokens carry no length.
        if (Major() >= 2) token |= static_cast<DWORD>(operands.size()) << D3DSI_INSTLENGTH_SHIFT;
        code_->push_back(token);
        code_->insert(code_->end(), operands.begin(), operands.end());
    }

    void Define(const std::string& name, const std::vector<std::string>& operands) {
        // def and defi fill all four components, while a boolean register holds a single value.
        const size_t values = name == "defb" ? 1 : 4;
        if (operands.size() != values + 1) {
            Error(name + " takes a register and " + std::to_string(values) + " values");
            return;
        }
        DWORD relativeToken = 0;
        bool relative = false;
        auto reg = Register(operands[0], true, &relativeToken, &relative);
        const DWORD expected = name == "def" ? D3DSPR_CONST : name == "defi" ? D3DSPR_CONSTINT : D3DSPR_CONSTBOOL;
        // Register accepts other register kinds as well, so the type is compared too; without this
        // "def r0" would pass.
        if (!reg || RegisterType(*reg) != expected) {
            Error("invalid register '" + operands[0] + "' for " + name);
            return;
        }
        std::vector<DWORD> tokens = {*reg | D3DSP_WRITEMASK_ALL};
        for (size_t i = 1; i < operands.size(); ++i) {
            const std::string& v = operands[i];
            char* end = nullptr;
            if (name == "def") {
                const float f = std::strtof(v.c_str(), &end);
                DWORD bits;
                // The token is the float's bit pattern, not a converted integer: 1.0 is stored as
                // 0x3F800000.
                std::memcpy(&bits, &f, 4);
                tokens.push_back(bits);
            } else if (name == "defi") {
                tokens.push_back(static_cast<DWORD>(std::strtol(v.c_str(), &end, 10)));
            } else {
                const std::string b = Lower(v);
                if (b != "true" && b != "false") {
                    Error("defb takes true or false");
                    return;
                }
                end = nullptr;
                tokens.push_back(b == "true" ? 1 : 0);
                continue;
            }
            // Parsing must have reached the end of the text, so "1.0f" fails at the f. An empty
            // operand needs its own test, since end then points at the terminating zero although
            // nothing was read.
            if (!end || *end != '\0' || v.empty()) {
                Error("invalid value '" + v + "'");
                return;
            }
        }
        Emit(name == "def" ? D3DSIO_DEF : name == "defi" ? D3DSIO_DEFI : D3DSIO_DEFB, tokens);
    }

    // Writes a usage token followed by the register. Samplers name a texture kind (dcl_2d s0),
    // inputs a usage with an optional index (dcl_texcoord1 v2), and a plain dcl adds neither.
    void Declare(const std::string& name, const std::vector<std::string>& operands) {
        if (operands.size() != 1) {
            Error("dcl takes one register");
            return;
        }
        if (Major() < 2 && Pixel()) {
            Error("dcl needs pixel shader version 2.0");
            return;
        }
        // Bit 31 marks a parameter token; the branches below add a texture kind or a usage to it.
        DWORD usageToken = 0x80000000u;
        const std::string kind = name.size() > 4 ? name.substr(4) : "";
        if (name.size() > 3 && name[3] != '_') {
            Error("unknown instruction '" + name + "'");
            return;
        }
        if (kind == "2d" || kind == "cube" || kind == "volume") {
            const DWORD type = kind == "2d" ? D3DSTT_2D : kind == "cube" ? D3DSTT_CUBE : D3DSTT_VOLUME;
            usageToken |= type << D3DSP_TEXTURETYPE_SHIFT;
        } else if (!kind.empty()) {
            bool found = false;
            for (const Usage& u : kUsages) {
                const size_t length = std::strlen(u.name);
                if (kind.compare(0, length, u.name) != 0) continue;
                const std::string index = kind.substr(length);
                // A missing index means 0, so dcl_color equals dcl_color0. The limit of 15 keeps
                // the index within four bits.
                auto n = index.empty() ? std::optional<DWORD>(0) : ParseNumber(index);
                if (!n || *n > 15) continue;
                // "positiont" must not be read as "position" with index "t".
                usageToken |= u.usage | (*n << D3DSP_DCL_USAGEINDEX_SHIFT);
                found = true;
            }
            if (!found) {
                Error("unknown declaration usage '" + kind + "'");
                return;
            }
        }
        std::vector<DWORD> tokens = {usageToken};
        if (!Destination(operands[0], 0, &tokens)) return;
        const DWORD type = RegisterType(tokens[1]);
        // A texture kind in the token means a sampler declaration, and the register must agree:
        // dcl_2d needs an s register. Otherwise vertex shaders take v registers, and pixel shaders
        // v or t registers.
        const bool sampler = (usageToken & (0xFu << D3DSP_TEXTURETYPE_SHIFT)) != 0;
        if (sampler != (type == D3DSPR_SAMPLER) || (!Pixel() && type != D3DSPR_INPUT) ||
            (Pixel() && !sampler && type != D3DSPR_INPUT && type != D3DSPR_TEXTURE)) {
            Error("invalid register for this declaration");
            return;
        }
        Emit(D3DSIO_DCL, tokens);
    }

    void Instruction(const std::string& word, const std::vector<std::string>& operands, bool coissue) {
        // Instruction modifiers follow the name: _sat, _pp, _x2, _x4, _x8, _d2, _d4, _d8, _centroid.
        std::string name = word;
        DWORD modifiers = 0;
        size_t underscore;
        // Suffixes come off from the end: mul_x2_sat loses _sat, then _x2, and is looked up as
        // mul. An unknown suffix stays on the name, so the lookup fails and the message shows the
        // whole word.
        while ((underscore = name.rfind('_')) != std::string::npos) {
            const std::string suffix = name.substr(underscore + 1);
            // The scale suffixes are powers of two stored as signed four-bit exponents: x8 is 3,
            // d2 is -1 or 0xF, and d8 is -3 or 0xD.
            if (suffix == "sat") modifiers |= D3DSP_DSTMOD_SATURATE;
            else if (suffix == "pp") modifiers |= D3DSP_DSTMOD_PARTIALPRECISION;
            else if (suffix == "centroid") modifiers |= 4u << 20;
            else if (suffix == "x2") modifiers |= 1u << D3DSP_DSTSHIFT_SHIFT;
            else if (suffix == "x4") modifiers |= 2u << D3DSP_DSTSHIFT_SHIFT;
            else if (suffix == "x8") modifiers |= 3u << D3DSP_DSTSHIFT_SHIFT;
            else if (suffix == "d2") modifiers |= 0xFu << D3DSP_DSTSHIFT_SHIFT;
            else if (suffix == "d4") modifiers |= 0xEu << D3DSP_DSTSHIFT_SHIFT;
            else if (suffix == "d8") modifiers |= 0xDu << D3DSP_DSTSHIFT_SHIFT;
            else break;
            name = name.substr(0, underscore);
        }
        OpcodeInfo info{};
        DWORD controls = 0;
        if (name == "tex" || name == "texld" || name == "texldp" || name == "texldb") {
            if (!Pixel()) {
                Error("'" + name + "' needs a pixel shader");
                return;
            }
            info.opcode = D3DSIO_TEX;
            info.dests = 1;
            const bool ps14 = Major() == 1 && Minor() == 4;
            if (Major() == 1 && !ps14 && name != "tex") return Error("use 'tex' in pixel shader 1." + std::to_string(Minor()));
            if (Major() == 1 && ps14 && name != "texld") return Error("use 'texld' in pixel shader 1.4");
            // Versions 1.1 to 1.3 name just the destination (tex t0), 1.4 adds the coordinates
            // (texld r0, t0), and 2.0 adds the sampler too (texld r0, t0, s0).
            info.sources = Major() >= 2 ? 2 : ps14 ? 1 : 0;
            // Projected and biased loads differ from a plain one only in these control bits. The
            // tests above have already refused both names for 1.x.
            if (name == "texldp") controls = D3DSI_TEXLD_PROJECT;
            if (name == "texldb") controls = D3DSI_TEXLD_BIAS;
        } else if (name == "texcoord" || name == "texcrd") {
            if (!Pixel() || Major() >= 2) return Error("'" + name + "' needs pixel shader 1.x");
            const bool ps14 = Minor() == 4;
            // Each name goes with its own versions. Only texcrd names a source, so "texcrd r0, t1"
            // has two operands and "texcoord t1" one.
            if (ps14 != (name == "texcrd")) return Error(ps14 ? "use 'texcrd' in pixel shader 1.4" : "use 'texcoord' before pixel shader 1.4");
            info = {D3DSIO_TEXCOORD, 1, ps14 ? 1 : 0};
        } else if (name == "sincos") {
            // Before version 3 the instruction also takes two constant operands, which makes four
            // in all, as in "sincos r0.xy, r1.x, c0, c1".
            info = {D3DSIO_SINCOS, 1, Major() >= 3 ? 1 : 3};
        } else {
            auto found = Opcodes().find(name);
            if (found == Opcodes().end()) {
                Error("unknown instruction '" + word + "'");
                return;
            }
            info = found->second;
        }
        // This also protects the access to the first operand below: past this point an instruction
        // with a destination has at least one.
        if (static_cast<int>(operands.size()) != info.dests + info.sources) {
            Error("'" + name + "' takes " + std::to_string(info.dests + info.sources) + " operands, found " +
                  std::to_string(operands.size()));
            return;
        }
        if (coissue && !(Pixel() && Major() == 1)) {
            Error("co-issue needs pixel shader 1.x");
            return;
        }
        if (info.opcode == D3DSIO_PHASE && !(Pixel() && Major() == 1 && Minor() == 4)) {
            Error("'phase' needs pixel shader 1.4");
            return;
        }
        std::vector<DWORD> tokens;
        size_t next = 0;
        // The destination token goes first and carries the modifiers; the sources follow in
        // written order. A bad operand returns before Emit, so no partial instruction reaches the
        // code.
        if (info.dests && !Destination(operands[next++], modifiers, &tokens)) return;
        for (; next < operands.size(); ++next) {
            if (!Source(operands[next], &tokens)) return;
        }
        Emit(info.opcode, tokens, controls | (coissue ? D3DSI_COISSUE : 0));
    }

    std::vector<DWORD>* code_;
    std::string* errors_;
    DWORD version_ = 0;
    int line_ = 0;
    bool failed_ = false;
};

}  // namespace

bool AssembleShaderText(const std::string& text, std::vector<DWORD>* code, std::string* errors) {
    // The Assembler only appends, so leftovers from an earlier call must be removed first.
    code->clear();
    errors->clear();
    Assembler assembler(code, errors);
    const bool ok = assembler.Run(text);
    // Lines that were correct have already added tokens. Dropping them means that code is empty
    // whenever the result is false, while errors keeps the messages.
    if (!ok) code->clear();
    return ok;
}
