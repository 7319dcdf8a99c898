/*
 * Finds or makes shader programs by name, choosing the creator that builds them by the extension
 * of their file name. Creators must be registered before programs are made or recreated; lookups
 * in that map ignore case because both sides are lower-cased. A new program is entered in the map
 * of its stage and takes itself out again when it is destroyed. The creator map and the program
 * directory are static and shared by the whole process, while the program maps belong to the
 * factory instance.
 */
#include "engine/dx9/shader/program/ni_d3d_program_factory.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/stream/ni_path_parts.h"
#include "engine/dx9/shader/program/ni_d3d_shader_program_creator.h"
#include "engine/dx9/shader/program/ni_d3d_shader_program_creator_hlsl.h"
#include "engine/render/shader/ni_d3d_shader_registry.h"
#include "platform/file/file_system.h"

namespace {

// Keys are copied lower-case extensions.
NiD3DStringMap<NiD3DShaderProgramCreator*>& Creators()
{
    // Built on first use, so registration does not depend on the order in which static objects of
    // different source files are initialised.
    static NiD3DStringMap<NiD3DShaderProgramCreator*> s_kCreators(37, true);
    return s_kCreators;
}

std::string& ProgramDirectory()
{
    static std::string s_kDirectory;
    return s_kDirectory;
}

std::string LowerCase(std::string_view kText)
{
    std::string kLower(kText);
    for (char& c : kLower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return kLower;
}

// The text after the last dot of the file name; the whole name without one.
const char* ExtensionOf(const char* pcFileName)
{
    const char* pcDot = std::strrchr(pcFileName, '.');
    // A name without a dot is its own extension, so a file called just "hlsl" finds the creator
    // for "hlsl".
    return pcDot ? pcDot + 1 : pcFileName;
}

template <class Program>
Program* FindIn(const NiD3DStringMap<Program*>& kMap, const char* pcName)
{
    // The result of GetAt is not checked; a miss shows as the null set here.
    Program* pkProgram = nullptr;
    if (pcName)
        kMap.GetAt(pcName, pkProgram);
    return pkProgram;
}

template <class Program>
void RemoveFrom(NiD3DStringMap<Program*>& kMap, Program* pkProgram)
{
    // The pointer is compared as well as the name, so a program that is destroyed cannot take out
    // a different one registered under the same name.
    if (pkProgram->GetName() && FindIn(kMap, pkProgram->GetName()) == pkProgram)
        kMap.RemoveAt(pkProgram->GetName());
}

template <class Program>
void AddTo(NiD3DStringMap<Program*>& kMap, Program* pkProgram)
{
    // Unnamed programs are left out and so are never shared. The map uses the program's own name
    // text as its key, so the name must stay unchanged while the program is listed.
    if (pkProgram && pkProgram->GetName())
        kMap.SetAt(pkProgram->GetName(), pkProgram);
}

std::unique_ptr<NiD3DShaderProgramCreator>& HLSLCreator()
{
    // Owns the creator; the extension map holds only a plain pointer to it. Null until
    // NiD3DRegisterProgramCreators runs.
    static std::unique_ptr<NiD3DShaderProgramCreator> s_pkCreator;
    return s_pkCreator;
}
std::unique_ptr<NiD3DShaderProgramCreator>& AsmCreator()
{
    static std::unique_ptr<NiD3DShaderProgramCreator> s_pkCreator;
    return s_pkCreator;
}
std::unique_ptr<NiD3DShaderProgramCreator>& ObjCreator()
{
    static std::unique_ptr<NiD3DShaderProgramCreator> s_pkCreator;
    return s_pkCreator;
}

}  // namespace

NiD3DProgramFactory* NiD3DProgramFactory::CreateInstance()
{
    if (!ms_spInstance)
        ms_spInstance = new NiD3DProgramFactory;
    return ms_spInstance;
}

NiD3DVertexShader* NiD3DProgramFactory::FindVertexProgram(const char* pcName) const
{
    return FindIn(m_kVertexPrograms, pcName);
}

NiD3DPixelShader* NiD3DProgramFactory::FindPixelProgram(const char* pcName) const
{
    return FindIn(m_kPixelPrograms, pcName);
}

ObjectRef<NiD3DVertexShader> NiD3DProgramFactory::CreateVertexProgram(
    const void* pvBuffer, uint32_t uiBufferSize, const char* pcFileName, const char* pcProgramName,
    const char* pcEntryPoint, const char* pcShaderTarget, IDirect3DVertexDeclaration9* pkDeclaration,
    uint32_t uiUsage, bool bSoftwareVP)
{
    // The buffer is checked before the name, so even a program that already exists is not returned
    // without one.
    if (!pvBuffer || uiBufferSize == 0)
        return nullptr;
    // The name alone decides: on a hit the buffer, entry point, target, declaration and usage
    // passed in are ignored. A null name never hits, so each such call goes on to the creator.
    if (NiD3DVertexShader* pkExisting = FindVertexProgram(pcProgramName))
        return pkExisting;
    NiD3DShaderProgramCreator* pkCreator = pcFileName ? FindCreator(pcFileName) : nullptr;
    if (!pkCreator)
        return nullptr;
    ObjectRef<NiD3DVertexShader> spProgram =
        pkCreator->CreateVertexShaderFromBuffer(pvBuffer, uiBufferSize, pcProgramName, pcEntryPoint,
                                                pcShaderTarget, pkDeclaration, uiUsage, bSoftwareVP);
    // AddTo skips a null result, so a failed creation leaves no entry and the same name can be
    // tried again.
    AddTo(m_kVertexPrograms, spProgram.Get());
    return spProgram;
}

ObjectRef<NiD3DPixelShader> NiD3DProgramFactory::CreatePixelProgram(const void* pvBuffer, uint32_t uiBufferSize,
                                                                     const char* pcFileName,
                                                                     const char* pcProgramName,
                                                                     const char* pcEntryPoint,
                                                                     const char* pcShaderTarget)
{
    if (!pvBuffer || uiBufferSize == 0)
        return nullptr;
    // As with vertex programs, an existing name wins over all other arguments. The two stages have
    // separate maps, so a vertex and a pixel program may share a name.
    if (NiD3DPixelShader* pkExisting = FindPixelProgram(pcProgramName))
        return pkExisting;
    NiD3DShaderProgramCreator* pkCreator = pcFileName ? FindCreator(pcFileName) : nullptr;
    if (!pkCreator)
        return nullptr;
    ObjectRef<NiD3DPixelShader> spProgram = pkCreator->CreatePixelShaderFromBuffer(
        pvBuffer, uiBufferSize, pcProgramName, pcEntryPoint, pcShaderTarget);
    AddTo(m_kPixelPrograms, spProgram.Get());
    return spProgram;
}

bool NiD3DProgramFactory::RecreateVertexProgram(NiD3DVertexShader* pkProgram)
{
    if (!pkProgram)
        return false;
    // A shader that is still there is kept, which makes repeated calls cheap and harmless.
    if (pkProgram->GetVertexShader())
        return true;
    // The creator is looked up afresh from the file name, so a program without one cannot be made
    // again.
    NiD3DShaderProgramCreator* pkCreator = pkProgram->GetFileName() ? FindCreator(pkProgram->GetFileName()) : nullptr;
    return pkCreator && pkCreator->RecreateVertexShader(pkProgram);
}

bool NiD3DProgramFactory::RecreatePixelProgram(NiD3DPixelShader* pkProgram)
{
    if (!pkProgram)
        return false;
    if (pkProgram->GetPixelShader())
        return true;
    NiD3DShaderProgramCreator* pkCreator = pkProgram->GetFileName() ? FindCreator(pkProgram->GetFileName()) : nullptr;
    return pkCreator && pkCreator->RecreatePixelShader(pkProgram);
}

void NiD3DProgramFactory::RemoveVertexProgram(NiD3DVertexShader* pkProgram) { RemoveFrom(m_kVertexPrograms, pkProgram); }

void NiD3DProgramFactory::RemovePixelProgram(NiD3DPixelShader* pkProgram) { RemoveFrom(m_kPixelPrograms, pkProgram); }

bool NiD3DProgramFactory::RegisterCreator(const char* pcExtension, NiD3DShaderProgramCreator* pkCreator)
{
    // ExtensionOf returns the text after the last dot, so a key such as ".hlsl" could never match;
    // it is refused here.
    if (!pcExtension || std::strchr(pcExtension, '.'))
        return false;
    const std::string kKey = LowerCase(std::string_view(pcExtension).substr(0, MAX_EXTENSION_LENGTH));
    Creators().SetAt(kKey.c_str(), pkCreator);
    return true;
}

void NiD3DProgramFactory::UnregisterCreator(NiD3DShaderProgramCreator* pkCreator)
{
    // The walk goes on after a match because one creator can serve several extensions, as the one
    // for "vsh" and "psh" does.
    for (auto kPos = Creators().GetFirstPos(); kPos;) {
        const char* pcExtension = nullptr;
        NiD3DShaderProgramCreator* pkFound = nullptr;
        // GetNext moves kPos on before the entry is removed, so the walk does not stand on the
        // entry that goes away.
        Creators().GetNext(kPos, pcExtension, pkFound);
        if (pkFound == pkCreator)
            Creators().RemoveAt(pcExtension);
    }
}

NiD3DShaderProgramCreator* NiD3DProgramFactory::FindCreator(const char* pcFileName)
{
    if (!pcFileName)
        return nullptr;
    NiD3DShaderProgramCreator* pkCreator = nullptr;
    Creators().GetAt(LowerCase(ExtensionOf(pcFileName)).c_str(), pkCreator);
    return pkCreator;
}

void NiD3DProgramFactory::SetProgramDirectory(const char* pcPath) { ProgramDirectory() = pcPath ? pcPath : ""; }

const char* NiD3DProgramFactory::GetProgramDirectory()
{
    // The pointer is into the shared string and holds only until the directory is next set.
    return ProgramDirectory().empty() ? nullptr : ProgramDirectory().c_str();
}

bool NiD3DProgramFactory::ResolveProgramFile(const char* pcPath, char* pcResolved, uint32_t uiSize)
{
    if (!pcPath || !pcResolved || uiSize == 0)
        return false;
    // An existing file is taken as given and needs neither factory nor directory. If the path does
    // not fit the buffer, the result is false and no error is reported.
    if (PathExists(pcPath) && !PathIsFolder(pcPath)) {
        return std::snprintf(pcResolved, uiSize, "%s", pcPath) < int(uiSize);
    }
    if (!ms_spInstance) {
        NiD3DShaderRegistry::ReportError(1, false, "No valid shader program factory\n");
        return false;
    }
    const std::string& kDirectory = ProgramDirectory();
    if (kDirectory.empty()) {
        NiD3DShaderRegistry::ReportError(1, false, "Invalid or no shader program directory\n");
        return false;
    }
    NiPathParts kParts;
    kParts.Split(pcPath);
    const char cLast = kDirectory.back();
    // Adds a separator only when the directory lacks one: "data" and "fx/water.hlsl" give
    // "data\water.hlsl", and "data/" gives "data/water.hlsl". The folder part of the path is
    // dropped. The format puts no dot before the extension, so the split extension has to carry
    // it.
    const char* pcFormat = cLast == '/' || cLast == '\\' ? "%s%s%s" : "%s\\%s%s";
    const int iLength =
        std::snprintf(pcResolved, uiSize, pcFormat, kDirectory.c_str(), kParts.m_acName, kParts.m_acExtension);
    // A length of uiSize or more means the text was cut off; such a path must not be tested, as it
    // could name another file.
    if (iLength >= 0 && iLength < int(uiSize) && PathExists(pcResolved) && !PathIsFolder(pcResolved))
        return true;
    NiD3DShaderRegistry::ReportError(1, false, "Shader program file not found %s\n", pcPath);
    return false;
}

void NiD3DRegisterProgramCreators()
{
    HLSLCreator() = std::make_unique<NiD3DShaderProgramCreatorHLSL>();
    AsmCreator() = std::make_unique<NiD3DShaderProgramCreatorAsm>();
    ObjCreator() = std::make_unique<NiD3DShaderProgramCreatorObj>();
    NiD3DProgramFactory::RegisterCreator("hlsl", HLSLCreator().get());
    NiD3DProgramFactory::RegisterCreator("vsh", AsmCreator().get());
    NiD3DProgramFactory::RegisterCreator("psh", AsmCreator().get());
    NiD3DProgramFactory::RegisterCreator("vso", ObjCreator().get());
    NiD3DProgramFactory::RegisterCreator("pso", ObjCreator().get());
}

void NiD3DUnregisterProgramCreators()
{
    // The slots are listed by address because a unique_ptr cannot be copied into the list.
    for (auto* pkSlot : {&HLSLCreator(), &AsmCreator(), &ObjCreator()}) {
        // The extensions go before the creator does, so the map never points at a destroyed
        // creator.
        NiD3DProgramFactory::UnregisterCreator(pkSlot->get());
        pkSlot->reset();
    }
}
