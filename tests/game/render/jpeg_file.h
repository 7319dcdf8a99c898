#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The library's header leans on size_t and FILE being declared before it.
#include <jpeglib.h>

// A JPEG file decoded back with libjpeg, for the screenshot tests.
struct DecodedJpeg {
    unsigned width = 0, height = 0, components = 0;
    bool progressive = true;
    std::vector<std::uint8_t> pixels;
};

inline DecodedJpeg DecodeJpeg(const std::string& path) {
    DecodedJpeg out;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return out;
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    out.progressive = jpeg_has_multiple_scans(&info);
    jpeg_start_decompress(&info);
    out.width = info.output_width;
    out.height = info.output_height;
    out.components = static_cast<unsigned>(info.output_components);
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height * out.components);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.pixels.data() + static_cast<std::size_t>(info.output_scanline) * out.width * out.components;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return out;
}

// The peak signal-to-noise ratio of two byte images in decibels (99 for equal).
inline double Psnr(const std::uint8_t* a, const std::uint8_t* b, std::size_t count) {
    double squared = 0.0;
    for (std::size_t i = 0; i < count; ++i) squared += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
    const double mse = squared / static_cast<double>(count);
    return mse == 0.0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}
