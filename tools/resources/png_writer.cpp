#include "tools/resources/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <new>

namespace resgen {

namespace {

// What the callbacks reach through libpng's io and error pointers. libpng reports errors by a
// longjmp back into writeImage, so the callbacks keep no object with a destructor alive across it.
struct Sink {
  std::string* out;
  std::string* error;
};

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
  bool full = false;
  try {
    sink->out->append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    full = true;
  }
  if (full) png_error(png, "out of memory");
}

void flushNothing(png_structp) {}

void keepError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<Sink*>(png_get_error_ptr(png));
  try {
    *sink->error = message;
  } catch (const std::bad_alloc&) {
  }
  png_longjmp(png, 1);
}

// Only plain pointers live in this frame, so the longjmp of an error leaves nothing to destroy.
bool writeImage(png_structp png, png_infop info, int width, int height, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool encodePng(int width, int height, const std::vector<std::uint8_t>& rgba, std::string& png, std::string& error) {
  png.clear();
  if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
    error = "pixels do not match the image size";
    return false;
  }
  Sink sink{&png, &error};
  png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, keepError, nullptr);
  png_infop info = writer ? png_create_info_struct(writer) : nullptr;
  if (!info) {
    png_destroy_write_struct(&writer, nullptr);
    error = "libpng could not start";
    return false;
  }
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (size_t y = 0; y < rows.size(); ++y) {
    rows[y] = const_cast<png_bytep>(rgba.data() + y * size_t(width) * 4);
  }
  png_set_write_fn(writer, &sink, appendBytes, flushNothing);
  bool ok = writeImage(writer, info, width, height, rows.data());
  png_destroy_write_struct(&writer, &info);
  return ok;
}

}  // namespace resgen
