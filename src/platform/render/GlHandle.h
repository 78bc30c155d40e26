/*
 * Ties the lifetime of an OpenGL object to a C++ value: the name and its kind travel together, and
 * a zero name marks an empty handle. Moves leave the source at zero, so just one handle deletes
 * each object.
 */
#pragma once

#include <utility>

#include <epoxy/gl.h>

namespace pm::platform {

// Owns one OpenGL object name and deletes it with the matching call. Move-only.
class GlHandle {
  public:
    enum class Kind { buffer, vertexArray, texture, program, shader };

    GlHandle() = default;
    GlHandle(Kind kind, GLuint id) : kind_(kind), id_(id) {}
    ~GlHandle() { reset(); }
    GlHandle(GlHandle&& other) noexcept : kind_(other.kind_), id_(std::exchange(other.id_, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        // Without this test a self-move would delete the object it is meant to keep.
        if (this != &other) {
            reset();
            kind_ = other.kind_;
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    static GlHandle buffer();
    static GlHandle vertexArray();
    static GlHandle texture();

    GLuint id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void reset();

  private:
    Kind kind_ = Kind::buffer;
    GLuint id_ = 0;
};

}  // namespace pm::platform
