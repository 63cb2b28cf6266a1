#pragma once
// Renders page files with the form runtime's Qt painter into a grey image
// and cuts it to one bit per pixel (darker than middle grey is black).
#include "TiffSpooler/tiff_spooler.h"

namespace qvx::tiffspooler {

class QtPageRasteriser : public PageRasteriser {
public:
    // Pages larger than this many pixels in either direction are refused.
    static constexpr int kMaxPixels = 20000;
    std::optional<Bitmap> rasterise(const std::string& pageFile, int dpi) override;
};

}  // namespace qvx::tiffspooler
