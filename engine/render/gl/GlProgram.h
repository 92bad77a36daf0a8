// A linked GLSL ES 3.00 program with its uniform locations looked up by name once.
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; false with the compiler's log in `error`. Attribute locations are
    /// bound from `attributes` (name, location) before linking.
    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource,
               const std::vector<std::pair<const char*, GLuint>>& attributes, std::string* error);

    /// Deletes the program (safe to call twice).
    void Release();

    GLuint id() const { return program_; }
    void Use() const { glUseProgram(program_); }
    /// -1 when the program has no such uniform (the GL ignores -1).
    GLint Uniform(const char* name) const { return program_ ? glGetUniformLocation(program_, name) : -1; }

private:
    GLuint program_ = 0;
};

}  // namespace engine
