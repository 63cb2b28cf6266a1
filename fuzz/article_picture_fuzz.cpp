// The picture files of articles as the article dialog loads them: the same
// bytes read as a BMP and as a JPEG file. A picture read must be whole and
// must store again as the JPEG file the article keeps; a file refused leaves
// the picture shown before.
#include <string_view>
#include <vector>

#include "KtAbf/article_pictures.h"
#include "controls/jpeg_file.h"
#include "fuzz_target.h"

namespace qvx::fuzz {

int ArticlePicture(const std::uint8_t* data, std::size_t size)
{
    const std::string path = WriteScratchFile("PICTURE", std::string_view(reinterpret_cast<const char*>(data), size));
    for (const bool bmp : {true, false}) {
        // The picture shown before: a refused file leaves it as it was.
        ktabf::PictureState picture;
        picture.width = picture.height = 1;
        picture.rgb = {1, 2, 3};
        if (!ktabf::LoadPictureFile(path, bmp, &picture)) {
            if (picture.width != 1 || picture.height != 1 || picture.rgb != std::vector<std::uint8_t>{1, 2, 3})
                __builtin_trap();
            continue;
        }
        const std::size_t pixels = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
        if (picture.width < 1 || picture.height < 1 || picture.rgb.size() != pixels * 3) __builtin_trap();
        std::vector<std::uint8_t> jpeg;
        if (!qvx::encodeJpeg(picture.width, picture.height, picture.rgb, jpeg)) __builtin_trap();
    }
    EndRun();
    return 0;
}

}  // namespace qvx::fuzz

KONTORA_FUZZ_ENTRY(qvx::fuzz::ArticlePicture)
