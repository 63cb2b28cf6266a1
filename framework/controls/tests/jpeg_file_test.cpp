// JPEG files read back: a whole picture with its size and pixels (its end
// marker may be missing); a file cut short, or one whose header claims a size its data does not hold, is
// refused instead of read as grey rows or answered with gigabytes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "controls/jpeg_file.h"
#include "testing/test_dir.h"

namespace jpegfile_test {

std::vector<std::uint8_t> gradient(int width, int height)
{
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rgb.insert(rgb.end(), {std::uint8_t(x * 6), std::uint8_t(y * 8), 128});
    return rgb;
}

std::vector<char> bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put(const std::string& path, const std::vector<char>& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// The frame header's height and width (big-endian, after marker, length and precision).
void claimSize(std::vector<char>& jpeg, int width, int height)
{
    for (std::size_t i = 0; i + 9 < jpeg.size(); ++i)
        if (std::uint8_t(jpeg[i]) == 0xFF && std::uint8_t(jpeg[i + 1]) == 0xC0) {
            jpeg[i + 5] = char(height >> 8), jpeg[i + 6] = char(height);
            jpeg[i + 7] = char(width >> 8), jpeg[i + 8] = char(width);
            return;
        }
    FAIL() << "no baseline frame header";
}

TEST(JpegFile, ReadsAWholePictureAndRefusesOneItsDataDoesNotHold)
{
    const std::string folder = qvx::testing::TestDir("jpeg_file").string();
    const std::string whole = folder + "/whole.jpg";
    ASSERT_TRUE(qvx::writeJpegFile(whole, 40, 30, gradient(40, 30)));
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    ASSERT_TRUE(qvx::readJpegFile(whole, width, height, rgb));
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 30);
    EXPECT_EQ(rgb.size(), 40u * 30u * 3u);
    EXPECT_NEAR(rgb[(29 * 40 + 39) * 3 + 1], 29 * 8, 12);  // the last row is the picture's, not grey

    const std::vector<char> bytes = bytesOf(whole);
    // Without its end marker every row is still there.
    const std::string unended = folder + "/unended.jpg";
    put(unended, std::vector<char>(bytes.begin(), bytes.end() - 2));
    EXPECT_TRUE(qvx::readJpegFile(unended, width, height, rgb));
    EXPECT_EQ(rgb.size(), 40u * 30u * 3u);

    struct Case {
        const char* name;
        std::size_t keep;  // bytes of the file kept
        int width, height;  // the size the header claims; 0: its own
    } const cases[] = {
        {"cut in the middle", bytes.size() / 2, 0, 0},
        {"cut in its last rows", bytes.size() - 40, 0, 0},
        {"4000 x 4000 claimed", bytes.size(), 4000, 4000},
        {"65500 x 65500 claimed", bytes.size(), 65500, 65500},
        {"65500 x 1100 claimed", bytes.size(), 65500, 1100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char> damaged(bytes.begin(), bytes.begin() + std::ptrdiff_t(c.keep));
        if (c.width) claimSize(damaged, c.width, c.height);
        const std::string path = folder + "/damaged.jpg";
        put(path, damaged);
        rgb.assign(5, 1);
        EXPECT_FALSE(qvx::readJpegFile(path, width, height, rgb));
        EXPECT_TRUE(rgb.empty());
    }
}

}  // namespace jpegfile_test
