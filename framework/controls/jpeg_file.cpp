#include "controls/jpeg_file.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
// jerror.h after jpeglib.h: the message codes
#include <jerror.h>

#include "utils/files.h"

namespace qvx {

namespace {

constexpr int kMaxJpegSide = 65500;
// A picture read has at most this many pixels (192 MiB of RGB), and libjpeg
// takes at most this much memory for it (the coefficients of a progressive
// picture of that size): a small file cannot claim gigabytes.
constexpr std::size_t kMaxJpegPixels = std::size_t{64} << 20;
constexpr long kMaxJpegMemory = 512L << 20;

struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void failJpeg(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void quietJpeg(j_common_ptr) {}

// Rows whose data is missing (the file ends, or a marker comes where their
// data should) are an error, not a warning: libjpeg would fill them with
// grey. A file that only lacks its end marker after the last row's data is
// read.
void missingDataIsError(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_HIT_MARKER) failJpeg(info);
}

// Errors end in a longjmp to errors.jump; warnings are not shown.
jpeg_error_mgr* jumpingErrors(JpegErrors& errors)
{
    jpeg_std_error(&errors.base);
    errors.base.error_exit = failJpeg;
    errors.base.output_message = quietJpeg;
    errors.base.emit_message = missingDataIsError;
    return &errors.base;
}

bool validPicture(int width, int height, const std::vector<std::uint8_t>& rgb)
{
    return width >= 1 && height >= 1 && width <= kMaxJpegSide && height <= kMaxJpegSide &&
           rgb.size() >= static_cast<std::size_t>(width) * height * 3;
}

// libjpeg reports errors by longjmp; nothing in this frame has a destructor.
// setDestination installs the file or memory destination.
template <class Destination>
bool encode(Destination setDestination, int width, int height, const std::uint8_t* rgb, int quality)
{
    jpeg_compress_struct info;
    JpegErrors errors;
    info.err = jumpingErrors(errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    setDestination(&info);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPLE*>(rgb + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// Decodes from an open file; as encode, nothing in this frame has a
// destructor. The pixels grow row by row, as the file gives them.
bool decode(std::FILE* in, int& width, int& height, std::vector<std::uint8_t>& rgb)
{
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jumpingErrors(errors);
    rgb.clear();
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        rgb.clear();
        return false;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMaxJpegMemory;
    jpeg_stdio_src(&info, in);
    jpeg_read_header(&info, TRUE);
    if (static_cast<std::size_t>(info.image_width) * info.image_height > kMaxJpegPixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    while (info.output_scanline < info.output_height) {
        const std::size_t row = info.output_scanline;
        rgb.resize((row + 1) * stride);
        JSAMPROW place = rgb.data() + row * stride;
        jpeg_read_scanlines(&info, &place, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

bool readJpegFile(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgb)
{
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return false;
    const bool ok = decode(in, width, height, rgb);
    std::fclose(in);
    return ok;
}

bool writeJpegFile(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb, int quality)
{
    if (path.empty() || !validPicture(width, height, rgb)) return false;
    if (quality < 1 || quality > 100) quality = 90;
    return WriteFileAtomically(path, [&](const std::string& temp) {
        std::FILE* out = std::fopen(temp.c_str(), "wb");
        if (!out) return false;
        bool ok = encode([out](j_compress_ptr info) { jpeg_stdio_dest(info, out); }, width, height, rgb.data(),
                         quality);
        ok = std::fflush(out) == 0 && ok;
        return std::fclose(out) == 0 && ok;
    });
}

bool encodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgb, std::vector<std::uint8_t>& out,
                int quality)
{
    if (!validPicture(width, height, rgb)) return false;
    if (quality < 1 || quality > 100) quality = 90;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool ok = encode([&](j_compress_ptr info) { jpeg_mem_dest(info, &buffer, &size); }, width, height,
                           rgb.data(), quality);
    if (ok) out.assign(buffer, buffer + size);
    std::free(buffer);  // libjpeg allocates the memory destination with malloc
    return ok;
}

}  // namespace qvx
