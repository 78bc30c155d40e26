/*
 * Builds a shader program: compile makes each stage, the constructor links the two, and a failure
 * at either step becomes an exception carrying the log that infoLog fetches. Each OpenGL object is
 * put in a handle as soon as it is created, so a throw midway still deletes it.
 */
#include "platform/render/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace pm::platform {
namespace {

std::string infoLog(GLuint id, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(id, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero and is 0 when there is no log. One zeroed
    // character at least makes the result a valid empty string then.
    std::vector<char> text(std::size_t(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(id, length, nullptr, text.data());
    else
        glGetShaderInfoLog(id, length, nullptr, text.data());
    return text.data();
}

}  // namespace

GlProgram::GlProgram(std::string_view name, const char* versionLine, std::string_view vertexSource,
                     std::string_view fragmentSource)
    : name_(name) {
    // The stage handles are local: OpenGL keeps an attached shader alive until its program lets
    // go, so deleting them on return doesn't harm the linked program.
    GlHandle vertex = compile(GL_VERTEX_SHADER, versionLine, vertexSource);
    GlHandle fragment = compile(GL_FRAGMENT_SHADER, versionLine, fragmentSource);
    program_ = GlHandle(GlHandle::Kind::program, glCreateProgram());
    glAttachShader(program_.id(), vertex.id());
    glAttachShader(program_.id(), fragment.id());
    glLinkProgram(program_.id());
    GLint linked = GL_FALSE;
    glGetProgramiv(program_.id(), GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
        throw std::runtime_error("shader " + name_ +
                                 " does not link: " + infoLog(program_.id(), true));
}

GlHandle GlProgram::compile(GLenum stage, const char* versionLine, std::string_view source) const {
    GlHandle shader(GlHandle::Kind::shader, glCreateShader(stage));
    const char* parts[] = {versionLine, source.data()};
    // Explicit lengths are needed because a string_view need not end in a zero. OpenGL joins the
    // two parts with nothing between them, so a line break must come from one of them.
    GLint lengths[] = {GLint(std::char_traits<char>::length(versionLine)), GLint(source.size())};
    glShaderSource(shader.id(), 2, parts, lengths);
    glCompileShader(shader.id());
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader.id(), GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE)
        throw std::runtime_error("shader " + name_ +
                                 (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                                 " does not compile: " + infoLog(shader.id(), false));
    return shader;
}

}  // namespace pm::platform
