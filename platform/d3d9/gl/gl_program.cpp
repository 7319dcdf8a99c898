/*
 * Turns a pair of GLSL sources into a linked program with its uniform locations looked up and its
 * samplers assigned. A cached binary is tried first; otherwise both shaders are compiled and
 * linked, and the result goes to the cache. Failures come back as a program named 0, with the GL
 * log in error. A GL context must be current, and a successful call leaves the new program in use.
 */
#include "platform/d3d9/gl/gl_program.h"

#include <vector>

namespace {

// The info log of a shader or program, read through the getters of its kind.
template <class GetParameter, class GetLog>
std::string InfoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    // The extra zeroed character keeps the text terminated even when GL reports a length of 0.
    std::vector<char> log(static_cast<size_t>(length) + 1);
    getLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint Compile(GLenum type, const std::string& source, std::string* error) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The source follows the log, so the line numbers in its messages can be looked up.
        if (error) *error = InfoLog(shader, glGetShaderiv, glGetShaderInfoLog) + "\n" + source;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Compiles and links the sources; 0 on failure, with the log in error.
GLuint CompileAndLink(const std::string& vertexSource, const std::string& fragmentSource, std::string* error,
                      const ProgramBinaryCache* cache) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    // Must precede glLinkProgram, because program parameters take effect only when linking.
    if (cache) cache->PrepareLink(program);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes away with the program, so no shader
    // handle has to be kept.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        if (error) *error = InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(program);
        return 0;
    }
    // Reached only after a successful link, so a broken program never enters the cache.
    if (cache) cache->Store(program, vertexSource, fragmentSource);
    return program;
}

}  // namespace

GLProgram LinkProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string* error,
                      const ProgramBinaryCache* cache) {
    GLProgram p;
    // A result of 0 means the cache had nothing usable and leads to a normal compile. Without a
    // cache, that is the only path.
    GLuint program = cache ? cache->Load(vertexSource, fragmentSource) : 0;
    if (!program) program = CompileAndLink(vertexSource, fragmentSource, error, cache);
    if (!program) return p;
    p.name = program;
    // A uniform that the program does not use gives -1, which glUniform calls silently ignore, so
    // one list serves every shader pair.
    auto at = [&](const char* name) { return glGetUniformLocation(program, name); };
    p.viewport = at("uViewport");
    p.clipPlanes = at("uClipPlanes");
    p.world = at("uWorld");
    p.view = at("uView");
    p.proj = at("uProj");
    p.texMatrix = at("uTexMatrix");
    p.matDiffuse = at("uMatDiffuse");
    p.matAmbient = at("uMatAmbient");
    p.matSpecular = at("uMatSpecular");
    p.matEmissive = at("uMatEmissive");
    p.matPower = at("uMatPower");
    p.globalAmbient = at("uGlobalAmbient");
    p.lightDiffuse = at("uLightDiffuse");
    p.lightSpecular = at("uLightSpecular");
    p.lightAmbient = at("uLightAmbient");
    p.lightPosition = at("uLightPosition");
    p.lightDirection = at("uLightDirection");
    p.lightAttenuation = at("uLightAttenuation");
    p.lightSpot = at("uLightSpot");
    p.fog = at("uFog");
    p.fogColor = at("uFogColor");
    p.tfactor = at("uTFactor");
    p.stageConstant = at("uStageConstant");
    p.bumpMatrix = at("uBumpMatrix");
    p.bumpLuminance = at("uBumpLuminance");
    p.alphaRef = at("uAlphaRef");
    p.vsFloat = at("uVSFloat");
    p.vsInt = at("uVSInt");
    p.vsBool = at("uVSBool");
    p.psFloat = at("uPSFloat");
    p.psInt = at("uPSInt");
    p.psBool = at("uPSBool");
    // glUniform1i acts on the program in use, so this has to come before the sampler loop.
    glUseProgram(program);
    for (int i = 0; i < 16; ++i) {
        const std::string name = "uSampler" + std::to_string(i);
        const GLint location = glGetUniformLocation(program, name.c_str());
        // Sampler i reads texture unit i, so uSampler3 reads unit 3. The assignment is kept in the
        // program and need not be repeated per draw. Programs loaded from the cache pass through
        // here too, since loading a binary resets uniforms.
        if (location >= 0) glUniform1i(location, i);
    }
    return p;
}

void DeleteProgram(GLProgram* program) {
    if (program->name) glDeleteProgram(program->name);
    // Clearing the name makes a second call do nothing. The uniform locations stay behind and no
    // longer mean anything.
    program->name = 0;
}
