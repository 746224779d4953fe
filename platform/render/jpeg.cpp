/*
 * Converts between RGBA textures, whose row 0 is the bottom, and JPEG's top-first RGB rows.
 * EncodeToJpg and DecodeJpg each fill a zeroed context struct, hand it to RunEncode or RunDecode
 * for the libjpeg work, then turn the result into C++ objects and free the malloc'd buffer. That
 * split keeps vectors, strings and textures out of the functions a longjmp can leave. No state
 * outlives a call.
 */
#include "platform/render/jpeg.h"

// jpeglib.h needs FILE and size_t declared first.
#include <cstdio>

#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

#include "platform/engine/console.h"

namespace kavrik::platform {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to
// the setjmp of the call in progress. Everything the jump crosses is libjpeg's C code and the
// functions below, which hold no C++ objects; the state they share lives in the caller's context
// struct, so no local is read after the jump.
struct ErrorManager {
  // Must stay the first member: libjpeg only knows a pointer to this part, and ExitOnError casts
  // that pointer back to the whole struct.
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// The text is formatted into the context before the jump, because the branch jumped to destroys
// the libjpeg object it is made from.
void ExitOnError(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// Replaces the default handler, which prints warnings to stderr.
void IgnoreMessage(j_common_ptr /*info*/) {}

void InstallErrors(ErrorManager& errors, jpeg_error_mgr*& slot) {
  slot = jpeg_std_error(&errors.base);
  errors.base.error_exit = ExitOnError;
  errors.base.output_message = IgnoreMessage;
  errors.message[0] = '\0';
}

struct EncodeContext {
  jpeg_compress_struct info;
  ErrorManager errors;
  const Texture2D* texture;
  int quality;
  unsigned char* output;
  unsigned long outputSize;
  unsigned char* row;
};

bool RunEncode(EncodeContext* c) {
  InstallErrors(c->errors, c->info.err);
  // Errors raised from here on, even by the create call, land in this branch. Destroying works at
  // any stage because the context started zeroed and libjpeg skips an object whose memory manager
  // is null.
  if (setjmp(c->errors.jump) != 0) {
    jpeg_destroy_compress(&c->info);
    return false;
  }
  jpeg_create_compress(&c->info);
  // Starting from a null buffer and size 0, libjpeg mallocs the output, and EncodeToJpg frees it.
  jpeg_mem_dest(&c->info, &c->output, &c->outputSize);
  const int width = c->texture->Width();
  const int height = c->texture->Height();
  c->info.image_width = static_cast<JDIMENSION>(width);
  c->info.image_height = static_cast<JDIMENSION>(height);
  c->info.input_components = 3;
  c->info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c->info);
  jpeg_set_quality(&c->info, c->quality, TRUE);
  jpeg_start_compress(&c->info, TRUE);
  const std::uint8_t* pixels = c->texture->RawData().data();
  while (c->info.next_scanline < c->info.image_height) {
    // Turns the picture over: with height 4, scanline 0 reads texture row 3 and scanline 3 reads
    // row 0.
    const int y = height - 1 - static_cast<int>(c->info.next_scanline);
    const std::uint8_t* source = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
    for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
      std::memcpy(c->row + x * 3, source + x * 4, 3);
    }
    JSAMPROW rows[] = {c->row};
    jpeg_write_scanlines(&c->info, rows, 1);
  }
  jpeg_finish_compress(&c->info);
  jpeg_destroy_compress(&c->info);
  return true;
}

struct DecodeContext {
  jpeg_decompress_struct info;
  ErrorManager errors;
  const unsigned char* data;
  unsigned long size;
  // Filled after the header was read and the size accepted.
  unsigned char* pixels;
  int width;
  int height;
  bool tooLarge;
};

bool RunDecode(DecodeContext* c) {
  InstallErrors(c->errors, c->info.err);
  if (setjmp(c->errors.jump) != 0) {
    jpeg_destroy_decompress(&c->info);
    return false;
  }
  jpeg_create_decompress(&c->info);
  jpeg_mem_src(&c->info, c->data, c->size);
  jpeg_read_header(&c->info, TRUE);
  c->width = static_cast<int>(c->info.image_width);
  c->height = static_cast<int>(c->info.image_height);
  const std::size_t count = static_cast<std::size_t>(c->info.image_width) * c->info.image_height;
  // Checked between the header and jpeg_start_decompress, so a refused picture costs no decoding
  // buffers. The limits work separately: 5000 x 4000 makes 20,000,000 pixels and is over the
  // 16,777,216 allowed, whatever its sides.
  if (c->info.image_width > static_cast<JDIMENSION>(Texture2D::kMaxSide) ||
      c->info.image_height > static_cast<JDIMENSION>(Texture2D::kMaxSide) || count > kMaxDecodePixels) {
    c->tooLarge = true;
    jpeg_destroy_decompress(&c->info);
    return false;
  }
  // Has to be set after jpeg_read_header, which picks a default, and before jpeg_start_decompress,
  // which acts on it. Greyscale is expanded to three components as well.
  c->info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&c->info);
  // Plain malloc, kept in the context: a jump out of the loop below would skip a destructor, while
  // DecodeJpg frees this pointer on success and failure alike.
  c->pixels = static_cast<unsigned char*>(std::malloc(count * 3));
  if (c->pixels == nullptr || c->info.output_components != 3) {
    jpeg_destroy_decompress(&c->info);
    return false;
  }
  while (c->info.output_scanline < c->info.output_height) {
    JSAMPROW rows[] = {c->pixels +
                       static_cast<std::size_t>(c->info.output_scanline) * c->info.output_width * 3};
    jpeg_read_scanlines(&c->info, rows, 1);
  }
  jpeg_finish_decompress(&c->info);
  jpeg_destroy_decompress(&c->info);
  return true;
}

// Flips the rows back and widens each pixel to four bytes: with height 3, texture row 0 is taken
// from RGB row 2.
Texture2D ToTexture(const unsigned char* rgb, int width, int height) {
  Texture2D texture(width, height);
  std::uint8_t* out = texture.RawData().data();
  for (int y = 0; y < height; ++y) {
    const unsigned char* source =
        rgb + static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) * 3;
    std::uint8_t* target = out + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
    for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
      std::memcpy(target + x * 4, source + x * 3, 3);
      target[x * 4 + 3] = 255;
    }
  }
  return texture;
}

}  // namespace

std::vector<std::uint8_t> EncodeToJpg(const Texture2D& texture, int quality) {
  if (texture.Width() == 0 || texture.Height() == 0) {
    Console::Instance().LogError("EncodeToJpg: the texture is empty");
    return {};
  }
  std::vector<unsigned char> row(static_cast<std::size_t>(texture.Width()) * 3);
  EncodeContext context{};
  context.texture = &texture;
  context.quality = std::clamp(quality, 1, 100);
  context.row = row.data();
  const bool ok = RunEncode(&context);
  std::vector<std::uint8_t> bytes;
  if (ok) bytes.assign(context.output, context.output + context.outputSize);
  std::free(context.output);
  if (!ok) Console::Instance().LogError(fmt::format("EncodeToJpg failed: {0}", context.errors.message));
  return bytes;
}

std::optional<Texture2D> DecodeJpg(std::span<const std::uint8_t> data, std::string* error) {
  DecodeContext context{};
  context.data = data.data();
  context.size = static_cast<unsigned long>(data.size());
  const bool ok = RunDecode(&context);
  std::optional<Texture2D> texture;
  if (ok) texture = ToTexture(context.pixels, context.width, context.height);
  std::free(context.pixels);
  // The error text is written only on failure. An empty message means that libjpeg raised nothing,
  // as when malloc failed or the picture was too large, so the reason is chosen here.
  if (!ok && error != nullptr) {
    *error = context.tooLarge
                 ? fmt::format("the picture is too large: {0} x {1}", context.width, context.height)
             : context.errors.message[0] != '\0' ? std::string(context.errors.message)
                                                 : std::string("the picture could not be decoded");
  }
  return texture;
}

}  // namespace kavrik::platform
