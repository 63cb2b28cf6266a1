// Image lists of the library.
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <vector>

#include "qt/control_widgets.h"

namespace qvx {

// Keeps equally sized pictures behind a handle. A bitmap is cut into cells as it is added, with
// one colour made transparent, and callers fetch cells by zero-based index. The toolbar function
// builds a list through the same create and add steps. The caller owns the list until it is
// destroyed.
struct ImageList {
    int width = 0;
    int height = 0;
    std::vector<QPixmap> pictures;
};

HIMAGELIST ImageListCreate(int width, int height, UINT, int initial, int)
{
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return nullptr;
    auto* list = new ImageList{width, height, {}};
    if (initial > 0 && initial < 4096) list->pictures.reserve(static_cast<std::size_t>(initial));
    return list;
}

int ImageListAddMasked(HIMAGELIST list, const QPixmap& bitmap, DWORD maskColor)
{
    if (!list || bitmap.isNull()) return -1;
    QImage image = bitmap.toImage().convertToFormat(QImage::Format_ARGB32);
    // The mask colour has red in its low byte, QRgb has blue there: 0x0000FF means red and becomes
    // 0xFFFF0000.
    const QRgb mask = qRgb(maskColor & 0xFF, (maskColor >> 8) & 0xFF, (maskColor >> 16) & 0xFF);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (mask & 0xFFFFFF)) image.setPixel(x, y, 0);
    const int first = static_cast<int>(list->pictures.size());
    // A bitmap 50 wide in a list of 24 gives two cells and drops the last 2 columns; one narrower
    // than a cell still gives one, padded with transparent pixels.
    const int count = std::max(1, image.width() / list->width);
    for (int i = 0; i < count; ++i) {
        QImage part = image.copy(i * list->width, 0, list->width, list->height);
        list->pictures.push_back(QPixmap::fromImage(part));
    }
    return first;
}

void ImageListDestroy(HIMAGELIST list) { delete list; }

int ImageListCount(HIMAGELIST list) { return list ? static_cast<int>(list->pictures.size()) : 0; }

QPixmap ImageListPicture(HIMAGELIST list, int index)
{
    if (!list || index < 0 || index >= static_cast<int>(list->pictures.size())) return {};
    return list->pictures[static_cast<std::size_t>(index)];
}

HIMAGELIST ToolbarPictureList(HINSTANCE module, int first, int last)
{
    HIMAGELIST list = ImageListCreate(24, 22, 0, std::max(0, last - first), 1);
    if (!list) return nullptr;
    // The end is exclusive, and the picture of an id lands at index id - first.
    for (int id = first; id < last; ++id) {
        // Each picture fills one cell, centred on a transparent ground.
        const QPixmap picture = LibraryImage(module, static_cast<DWORD>(id), 16);
        QPixmap cell(24, 22);
        cell.fill(Qt::transparent);
        {
            // The painter must end before the cell is read, hence the inner block.
            QPainter p(&cell);
            p.drawPixmap((24 - 16) / 2, (22 - 16) / 2, picture);
        }
        ImageListAddMasked(list, cell, 0xC0C0C0);
    }
    return list;
}

}  // namespace qvx
