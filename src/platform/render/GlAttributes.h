#pragma once

#include <cstddef>

#include <epoxy/gl.h>

namespace pm::platform::gl {

// Buffer offsets travel through OpenGL's pointer parameters.
inline const void* byteOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

inline void floatAttribute(GLuint location, int floats, GLsizei stride, std::size_t offset) {
    glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, stride, byteOffset(offset));
}

// An attribute that advances once per instance rather than once per vertex.
inline void enableInstanced(GLuint location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
}

}  // namespace pm::platform::gl
