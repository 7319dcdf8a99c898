#pragma once

#include <cstdint>

#include "engine/core/object/ni_counted_object.h"
#include "engine/core/object/object_ref.h"
#include "engine/dx9/shader/ni_d3d_string_map.h"
#include "engine/dx9/shader/program/ni_d3d_shader_program.h"

class NiD3DShaderProgramCreator;

// Keeps every live program by name, so that a program asked for twice is
// made once, and (process-wide) the creators by file extension and the
// directory program files are looked for in. Program names are compared
// exactly; extensions are kept lower-case.
class NiD3DProgramFactory : public NiCountedObject {
public:
    static constexpr uint32_t MAX_PATH_LENGTH = 1024;
    static constexpr uint32_t MAX_EXTENSION_LENGTH = 255;

    // The one factory: made by the shader system's start-up, gone at the
    // engine library's shut-down. Null while none exists.
    static NiD3DProgramFactory* GetInstance() { return ms_spInstance; }
    static NiD3DProgramFactory* CreateInstance();
    static void DestroyInstance() { ms_spInstance = nullptr; }

    NiD3DVertexShader* FindVertexProgram(const char* pcName) const;
    NiD3DPixelShader* FindPixelProgram(const char* pcName) const;
    // The existing program of the name, else one made from the buffer by the
    // creator of the file name's extension; null without buffer or creator.
    ObjectRef<NiD3DVertexShader> CreateVertexProgram(const void* pvBuffer, uint32_t uiBufferSize,
                                                     const char* pcFileName, const char* pcProgramName,
                                                     const char* pcEntryPoint, const char* pcShaderTarget,
                                                     IDirect3DVertexDeclaration9* pkDeclaration, uint32_t uiUsage,
                                                     bool bSoftwareVP);
    ObjectRef<NiD3DPixelShader> CreatePixelProgram(const void* pvBuffer, uint32_t uiBufferSize,
                                                   const char* pcFileName, const char* pcProgramName,
                                                   const char* pcEntryPoint, const char* pcShaderTarget);
    // True when the program still has its Direct3D shader; else the creator
    // of its file's extension makes it again (false without file or creator).
    bool RecreateVertexProgram(NiD3DVertexShader* pkProgram);
    bool RecreatePixelProgram(NiD3DPixelShader* pkProgram);
    // Called by programs as they are destroyed.
    void RemoveVertexProgram(NiD3DVertexShader* pkProgram);
    void RemovePixelProgram(NiD3DPixelShader* pkProgram);

    // The creator map and program directory are process-wide. The creator
    // stays owned by the caller, who unregisters it before destroying it.
    static bool RegisterCreator(const char* pcExtension, NiD3DShaderProgramCreator* pkCreator);
    static void UnregisterCreator(NiD3DShaderProgramCreator* pkCreator);
    static NiD3DShaderProgramCreator* FindCreator(const char* pcFileName);
    static void SetProgramDirectory(const char* pcPath);
    static const char* GetProgramDirectory();
    // The path of a program file: the path itself when a file is there, else
    // its file name and extension in the program directory.
    static bool ResolveProgramFile(const char* pcPath, char* pcResolved, uint32_t uiSize);

private:
    static inline ObjectRef<NiD3DProgramFactory> ms_spInstance;

    // Keyed by the programs' own names; no reference is held.
    NiD3DStringMap<NiD3DVertexShader*> m_kVertexPrograms{59, false};
    NiD3DStringMap<NiD3DPixelShader*> m_kPixelPrograms{59, false};
};

// The three creators of this platform, made and registered at the engine
// library's start-up ("hlsl"; "vsh", "psh"; "vso", "pso") and removed at its
// shut-down.
void NiD3DRegisterProgramCreators();
void NiD3DUnregisterProgramCreators();
