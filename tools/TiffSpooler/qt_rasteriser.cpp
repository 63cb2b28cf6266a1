/*
 * Plays a recorded page, scaled to the wanted resolution, into a grey image and packs that into a
 * bitmap with one bit per pixel.
 */
#include "TiffSpooler/qt_rasteriser.h"

#include <QImage>
#include <QPainter>
#include <cmath>

#include "QVXPRINT/page_printer.h"
#include "QVXPRINT/qt_page_device.h"
#include "forms/page_file.h"
#include "qtui/form_painter_qt.h"

namespace qvx::tiffspooler {

std::optional<Bitmap> QtPageRasteriser::rasterise(const std::string& pageFile, int dpi)
{
    std::optional<forms::PageFile> file = forms::ReadPageFile(pageFile);
    // Exactly one page is accepted, and the resolutions must be positive because they divide and
    // scale below.
    if (!file || file->pages.size() != 1 || file->dpiX <= 0 || file->dpiY <= 0 || dpi <= 0) return std::nullopt;
    // A width of 2480 at 300 dots per inch becomes 826.67 at 100, rounded to 827.
    const long width = std::lround(double(file->width) * dpi / file->dpiX);
    const long height = std::lround(double(file->height) * dpi / file->dpiY);
    if (width <= 0 || height <= 0 || width > kMaxPixels || height > kMaxPixels) return std::nullopt;

    QImage image(int(width), int(height), QImage::Format_Grayscale8);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        qvxprint::DeviceGeometry geometry(dpi, dpi, int(width), int(height));
        QtFormPainter page(painter, geometry, true);
        qvxprint::StretchPainter stretch(page, file->width, file->height);
        forms::PlayRecordedPage(file->pages.front(), stretch);
    }
    Bitmap bitmap;
    bitmap.width = int(width), bitmap.height = int(height), bitmap.dpi = dpi;
    bitmap.bits.assign(std::size_t(bitmap.stride()) * bitmap.height, 0);
    for (int y = 0; y < bitmap.height; ++y) {
        const uchar* line = image.constScanLine(y);
        // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
        std::uint8_t* out = bitmap.bits.data() + std::size_t(y) * bitmap.stride();
        for (int x = 0; x < bitmap.width; ++x)
            if (line[x] < 128) out[x / 8] |= std::uint8_t(0x80 >> (x % 8));
    }
    return bitmap;
}

}  // namespace qvx::tiffspooler
