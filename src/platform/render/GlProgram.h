#pragma once

#include <string>
#include <string_view>

#include "platform/render/GlHandle.h"

namespace pm::platform {

// A linked vertex + fragment shader program. The sources start after the #version line,
// which the context decides, so the same text serves OpenGL 3.3 and OpenGL ES 3.0.
// Throws std::runtime_error with the compiler's log when a stage fails.
class GlProgram {
  public:
    GlProgram(std::string_view name, const char* versionLine, std::string_view vertexSource,
              std::string_view fragmentSource);

    void use() const { glUseProgram(program_.id()); }
    GLint uniform(const char* name) const { return glGetUniformLocation(program_.id(), name); }

  private:
    GlHandle compile(GLenum stage, const char* versionLine, std::string_view source) const;

    std::string name_;
    GlHandle program_;
};

}  // namespace pm::platform
