/*
 * Creates OpenGL names wrapped in their owner, and deletes them with the call that fits the stored
 * kind. The factories and reset need the OpenGL context to be current.
 */
#include "platform/render/GlHandle.h"

namespace pm::platform {

GlHandle GlHandle::buffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return {Kind::buffer, id};
}

GlHandle GlHandle::vertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return {Kind::vertexArray, id};
}

GlHandle GlHandle::texture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return {Kind::texture, id};
}

void GlHandle::reset() {
    // Zero means nothing is owned, as after a move.
    if (id_ == 0) return;
    switch (kind_) {
        case Kind::buffer:
            glDeleteBuffers(1, &id_);
            break;
        case Kind::vertexArray:
            glDeleteVertexArrays(1, &id_);
            break;
        case Kind::texture:
            glDeleteTextures(1, &id_);
            break;
        case Kind::program:
            glDeleteProgram(id_);
            break;
        case Kind::shader:
            glDeleteShader(id_);
            break;
    }
    // Clearing the name makes a second reset, or the destructor after a reset, do nothing.
    id_ = 0;
}

}  // namespace pm::platform
