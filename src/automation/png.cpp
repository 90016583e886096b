// PNG writing and reading through libpng's simplified interface.
#include "automation/png.h"

#include <png.h>

#include "automation/files.h"

// Converts between pixels of 0x00BBGGRR and PNG files, going through a packed buffer of three
// bytes a pixel in both directions. Writing encodes the whole picture in memory before ReplaceFile
// touches the path, so an encoding failure leaves the target alone. Reading fills the caller's
// pixels and size only after the whole file has decoded. Each failure puts the path and a reason
// in `error`.
bool WritePng(const std::string& path, std::span<const uint32_t> pixels, int width, int height,
              std::string& error) {
  // Widened before multiplying, so that a large picture cannot overflow int; the match also keeps
  // libpng's row reads inside the buffer.
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    error = path + ": the picture is " + std::to_string(width) + " x " + std::to_string(height) + " but has " +
            std::to_string(pixels.size()) + " pixels";
    return false;
  }
  std::vector<uint8_t> rgb(pixels.size() * 3);
  for (size_t i = 0; i < pixels.size(); ++i) {
    // 0x00112233 becomes the bytes 33, 22, 11.
    rgb[i * 3 + 0] = static_cast<uint8_t>(pixels[i] & 0xFF);          // red is the low byte
    rgb[i * 3 + 1] = static_cast<uint8_t>((pixels[i] >> 8) & 0xFF);
    rgb[i * 3 + 2] = static_cast<uint8_t>((pixels[i] >> 16) & 0xFF);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // Made in memory and written like a save: libpng's own file writer empties the target first
  // and removes it when a write fails, whatever the name was (a device node included).
  png_alloc_size_t size = 0;
  std::vector<uint8_t> encoded;
  // This call passes no buffer and only learns the encoded size; if it fails, size stays 0 and the
  // test below catches both failures.
  if (png_image_write_get_memory_size(image, size, 0, rgb.data(), width * 3, nullptr) != 0) {
    encoded.resize(size);
    if (png_image_write_to_memory(&image, encoded.data(), &size, 0, rgb.data(), width * 3, nullptr) == 0) size = 0;
  }
  if (size == 0) {
    error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  png_image_free(&image);
  std::string reason;
  if (!ReplaceFile(path, std::string_view(reinterpret_cast<const char*>(encoded.data()), size), "screenshot",
                   {.FlushToDisk = false}, reason)) {
    error = path + ": " + reason;
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  // Must be set before PNG_IMAGE_SIZE, which computes the buffer from it; libpng then converts
  // other colour types to RGB.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
    error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  for (size_t i = 0; i < pixels.size(); ++i) {
    // The inverse of WritePng's split: bytes 33, 22, 11 give 0x00112233.
    pixels[i] = rgb[i * 3] | (static_cast<uint32_t>(rgb[i * 3 + 1]) << 8) | (static_cast<uint32_t>(rgb[i * 3 + 2]) << 16);
  }
  png_image_free(&image);
  return true;
}
