/*
 * Creates and frees the GL objects behind an offscreen image. Ensure compares the request with the
 * stored size and depth state, keeps a match, and otherwise frees everything and builds again, so
 * framebuffer and texture names fetched before a rebuild are stale. Release also cleans up after a
 * failed build. The GL calls need the owning context to be current.
 */
#include "engine/render/gl/GlRenderTarget.h"

#include <algorithm>

namespace engine {

void GlRenderTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second Release do nothing and force the next Ensure to build.
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool GlRenderTarget::Ensure(int width, int height, bool withDepth, std::string* error) {
    width = std::max(1, width);
    height = std::max(1, height);
    // Compared after clamping, so a request for 0 x 0 matches an existing 1 x 1 target.
    if (framebuffer_ && width == width_ && height == height_ && (depth_ != 0) == withDepth) return true;
    Release();
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Leaves the default framebuffer bound, whatever was bound before the call.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Release();
        if (error)
            *error = "the device cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                     " image to draw into (status " + std::to_string(status) + ")";
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

}  // namespace engine
