#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <map>
#include <string>
#include <type_traits>

// Counts the OpenGL calls made through epoxy's entry points of the functions
// listed below while a counter lives, by function. The entry points are
// swapped for counting ones and given back when the counter goes. One
// counter at a time.
class GLCallCounter {
public:
    GLCallCounter();
    ~GLCallCounter();
    GLCallCounter(const GLCallCounter&) = delete;
    GLCallCounter& operator=(const GLCallCounter&) = delete;

    std::size_t Total() const;
    const std::map<std::string, std::size_t>& ByFunction() const { return Counts(); }
    void Reset() { Counts().clear(); }

    static std::map<std::string, std::size_t>& Counts() {
        static std::map<std::string, std::size_t> s_counts;
        return s_counts;
    }
};

namespace gl_call_counter_detail {

template <auto* Pointer>
struct Hook;

// An entry point's counting stand-in. Until epoxy has resolved an entry point
// it holds a resolver that, once called, writes the driver's function over
// it: the stand-in then takes that function and puts itself back.
template <class R, class... A, R (**Pointer)(A...)>
struct Hook<Pointer> {
    static inline R (*s_real)(A...) = nullptr;
    static inline const char* s_name = nullptr;

    static R Call(A... args) {
        ++GLCallCounter::Counts()[s_name];
        auto restore = [] {
            if (*Pointer != &Call) {
                s_real = *Pointer;
                *Pointer = &Call;
            }
        };
        if constexpr (std::is_void_v<R>) {
            s_real(args...);
            restore();
        } else {
            R result = s_real(args...);
            restore();
            return result;
        }
    }
    static void Install(const char* name) {
        s_name = name;
        s_real = *Pointer;
        *Pointer = &Call;
    }
    static void Remove() { *Pointer = s_real; }
};

}  // namespace gl_call_counter_detail

#define GAME_COUNTED_GL_FUNCTIONS(X)                                                                                  \
    X(glActiveTexture) X(glBindBuffer) X(glBindFramebuffer) X(glBindTexture) X(glBindVertexArray) X(glBlendColor)    \
    X(glBlendEquationSeparate) X(glBlendFunc) X(glBlendFuncSeparate) X(glBufferData) X(glBufferSubData)             \
    X(glCheckFramebufferStatus) X(glClear) X(glClearColor) X(glClearDepth) X(glClearStencil) X(glColorMask)          \
    X(glCullFace) X(glDepthFunc) X(glDepthMask) X(glDepthRange) X(glDisable) X(glDisableVertexAttribArray)           \
    X(glDrawArrays) X(glDrawElements) X(glDrawElementsBaseVertex) X(glEnable) X(glEnableVertexAttribArray)           \
    X(glFinish) X(glFlush) X(glFramebufferRenderbuffer) X(glFramebufferTexture2D) X(glFrontFace) X(glGetError)       \
    X(glGetIntegerv) X(glPolygonMode) X(glPolygonOffset) X(glScissor) X(glStencilFunc) X(glStencilMask)              \
    X(glStencilOp) X(glTexParameterf) X(glTexParameterfv) X(glTexParameteri) X(glUniform1f) X(glUniform1i)           \
    X(glUniform1iv) X(glUniform2fv) X(glUniform3fv) X(glUniform4f) X(glUniform4fv) X(glUniform4iv)                   \
    X(glUniformMatrix4fv) X(glUseProgram) X(glVertexAttrib4f) X(glVertexAttribPointer) X(glViewport)

#define GAME_GL_HOOK(name) gl_call_counter_detail::Hook<&name>

inline GLCallCounter::GLCallCounter() {
    Reset();
#define GAME_INSTALL_GL_HOOK(name) GAME_GL_HOOK(name)::Install(#name);
    GAME_COUNTED_GL_FUNCTIONS(GAME_INSTALL_GL_HOOK)
#undef GAME_INSTALL_GL_HOOK
}

inline GLCallCounter::~GLCallCounter() {
#define GAME_REMOVE_GL_HOOK(name) GAME_GL_HOOK(name)::Remove();
    GAME_COUNTED_GL_FUNCTIONS(GAME_REMOVE_GL_HOOK)
#undef GAME_REMOVE_GL_HOOK
}

inline std::size_t GLCallCounter::Total() const {
    std::size_t total = 0;
    for (const auto& [name, count] : Counts()) total += count;
    return total;
}
