#include "platform/render/screenshot.h"

#include <epoxy/gl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/log.h"

namespace sky {
namespace {

// A screenshot is written in a hurry (F12 in play, the last frame of a run)
// and read rarely: the encoder's fastest level (it treats anything below 5 as
// 5) and one row filter for every row instead of trying all five per row cost
// about a quarter less time for a few per cent more bytes.
constexpr int kPngCompressionLevel = 5;
constexpr int kPngRowFilter = 4;  // Paeth

void appendBytes(void* context, void* data, int size) {
  auto& out = *static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out.insert(out.end(), bytes, bytes + size);
}

// Writes all of `bytes` to `file`, checking every step; returns why it could not (empty when
// written). A regular file left short (a full disk, a size limit) is removed, so no broken
// picture stays behind; a device named as the file is written to, never removed.
std::string writeWhole(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return std::generic_category().message(errno);
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  int err = 0;
  for (size_t done = 0; done < bytes.size() && err == 0;) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += size_t(n);
    else if (n == 0)
      err = EIO;
    else if (errno != EINTR)
      err = errno;
  }
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0 && regular) ::unlink(file.c_str());
  return err == 0 ? std::string() : std::generic_category().message(err);
}

}  // namespace

Screenshot Screenshot::readFramebuffer(int width, int height) {
  Screenshot image;
  if (width < 1 || height < 1) return image;
  image.width = width;
  image.height = height;
  image.rgba.resize(size_t(width) * size_t(height) * 4);
  std::vector<uint8_t> bottomUp(image.rgba.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  const size_t row = size_t(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(bottomUp.data() + size_t(height - 1 - y) * row, row, image.rgba.data() + size_t(y) * row);
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

glm::ivec4 Screenshot::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return glm::ivec4(0);
  const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool Screenshot::writePng(const std::filesystem::path& file) const {
  if (width < 1 || height < 1 || rgba.size() != size_t(width) * size_t(height) * 4) {
    log::error("Screenshot: nothing to write to {}", file.string());
    return false;
  }
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    log::error("Screenshot: could not write {}: cannot make its folder: {}", file.string(), ec.message());
    return false;
  }
  stbi_write_png_compression_level = kPngCompressionLevel;
  stbi_write_force_png_filter = kPngRowFilter;
  std::vector<uint8_t> png;
  if (!stbi_write_png_to_func(appendBytes, &png, width, height, 4, rgba.data(), width * 4)) {
    log::error("Screenshot: could not encode {}", file.string());
    return false;
  }
  if (const std::string why = writeWhole(file, png); !why.empty()) {
    log::error("Screenshot: could not write {}: {}", file.string(), why);
    return false;
  }
  return true;
}

}  // namespace sky
