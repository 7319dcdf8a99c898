/*
 * Compresses RGB rows into an open file with libjpeg and turns the library's fatal errors into a
 * false return. The error handlers are installed before the compressor is created; a fatal error
 * jumps back into WriteRgbJpeg, which frees the compressor. The file stays the caller's to close.
 */
#include "game/render/screenshot/jpeg_writer.h"

#include <csetjmp>

#include <jpeglib.h>

namespace {

// The library's error manager, with a jump back to the writer in place of
// its default exit().
struct QuietErrors {
    // Must stay the first member: JumpBack casts the library's pointer to it back to the whole
    // struct.
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

[[noreturn]] void JumpBack(j_common_ptr info) {
    auto* errors = reinterpret_cast<QuietErrors*>(info->err);
    std::longjmp(errors->back, 1);
}

void IgnoreMessage(j_common_ptr) {}

}  // namespace

bool WriteRgbJpeg(std::FILE* file, const std::uint8_t* pixels, std::uint32_t width, std::uint32_t height,
                  int quality) {
    if (file == nullptr || pixels == nullptr || width == 0 || height == 0) return false;
    jpeg_compress_struct info{};
    QuietErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JumpBack;
    errors.manager.output_message = IgnoreMessage;
    // Set before the first call that can fail. A jump from JumpBack arrives here with 1 and takes
    // the cleanup branch.
    if (setjmp(errors.back) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // Rows are packed without padding: a width of 640 puts them 1920 bytes apart.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels + rowBytes * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}
