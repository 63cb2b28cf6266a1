#pragma once
// JPEG files through libjpeg (baseline JFIF, RGB input).
#include <cstdint>
#include <string>
#include <vector>

namespace qvx {

// Writes width x height RGB pixels (three bytes each, rows from the top) as
// a JPEG file of the given quality (1..100). The file is written under a
// temporary name and renamed over `path` when complete, so a failure leaves
// neither a partial file nor a damaged old one. False for a size outside
// 1..65500, too few pixels, or a write error.
bool writeJpegFile(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
                   int quality = 90);
// The same picture as the bytes of a JPEG file; false as above.
bool encodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgb, std::vector<std::uint8_t>& out,
                int quality = 90);

// Reads a JPEG file into RGB pixels (three bytes each, rows from the top);
// false when the file is missing, is no complete JPEG picture (it ends
// before its last row) or has more than 64 Mi pixels.
bool readJpegFile(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgb);

}  // namespace qvx
