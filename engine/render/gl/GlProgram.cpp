/*
 * Compiles a vertex and a fragment shader and links them into the one GL program the object owns.
 * A failed build frees what it created and leaves the program already held in place.
 */
#include "engine/render/gl/GlProgram.h"

#include <algorithm>

namespace engine {

namespace {

GLuint Compile(GLenum type, const char* source, std::string& log) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The length is 0 when there is no log, so the buffer keeps at least one byte.
        std::string text(static_cast<size_t>(std::max(len, 1)), '\0');
        glGetShaderInfoLog(s, len, nullptr, text.data());
        log = (type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + text;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    Release();
}

void GlProgram::Release() {
    if (program_) glDeleteProgram(program_);
    // Zero makes a second call do nothing and Uniform return -1.
    program_ = 0;
}

bool GlProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource,
                      const std::vector<std::pair<const char*, GLuint>>& attributes, std::string* error) {
    std::string log;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, log);
    // Skipped after a vertex failure, so the log names the first shader that failed.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource, log) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (error) *error = std::string(name) + ": " + log;
        return false;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Bindings take effect only at the next link, so they must precede it.
    for (const auto& [attr, loc] : attributes) glBindAttribLocation(p, loc, attr);
    glLinkProgram(p);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::string text(static_cast<size_t>(std::max(len, 1)), '\0');
        glGetProgramInfoLog(p, len, nullptr, text.data());
        glDeleteProgram(p);
        if (error) *error = std::string(name) + ": link: " + text;
        return false;
    }
    // Uniform locations looked up before a rebuild belong to the old program and must be queried
    // again.
    if (program_) glDeleteProgram(program_);
    program_ = p;
    return true;
}

}  // namespace engine
