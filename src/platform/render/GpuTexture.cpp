/*
 * Uploads images as textures and binds them for drawing. Both update and bind leave the texture
 * bound on unit 0.
 */
#include "platform/render/GpuTexture.h"

#include <stdexcept>

namespace pm::platform {

GpuTexture::GpuTexture(const Image& image, TextureFilter filter) : handle_(GlHandle::texture()) {
    // This must come first: it binds the texture that the parameter calls below act on.
    update(image);
    GLint mode = filter == TextureFilter::nearest ? GL_NEAREST : GL_LINEAR;
    // Only level 0 is uploaded, and OpenGL's default minifying filter expects mipmaps, so a filter
    // without them must be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GpuTexture::update(const Image& image) {
    if (image.empty()) throw std::invalid_argument("texture: empty image");
    Image bottomRowFirst = image.flippedRows();
    bind();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, bottomRowFirst.pixels.data());
    size_ = {image.width, image.height};
}

void GpuTexture::bind() const {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, handle_.id());
}

}  // namespace pm::platform
