// The pictures of the library: icons from the picture table
// (controls/library_icons.h) in the desktop's theme or bundled, a module's
// bitmap resources, and a drawn letter for pictures neither knows.
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <map>
#include <string>

#include "controls/library.h"
#include "controls/library_icons.h"
#include "qt/control_widgets.h"
#include "qt/widgets_internal.h"
#include "res/resource.h"
#include "win/module.h"

// The bundled icons live in this static library: their resource is loaded
// on first use (outside any namespace, as Q_INIT_RESOURCE needs).
static void loadIconResource()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    (void)loaded;
}

namespace qvx {

namespace {

// A bitmap resource (type 2) of a module: the bytes of a BMP file, or a
// device-independent bitmap without its file header.
QPixmap bitmapResource(HINSTANCE module, DWORD id)
{
    if (!module || id > 0xFFFF) return {};
    const auto* bytes = FindResourceBytes(module, ResId(2), ResId(static_cast<std::uint16_t>(id)));
    if (!bytes || bytes->size() < 16) return {};
    QByteArray data(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size()));
    if (!data.startsWith("BM")) {
        // Put the 14-byte file header in front; the pixels follow the info
        // header and its colour table.
        const auto* b = bytes->data();
        const std::uint32_t headerSize = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
        if (headerSize < 12 || headerSize > bytes->size()) return {};
        QByteArray file("BM", 2);
        const std::uint32_t total = static_cast<std::uint32_t>(bytes->size() + 14);
        auto put32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) file.append(static_cast<char>((v >> (8 * i)) & 0xFF));
        };
        put32(total);
        put32(0);
        // Offset of the pixels: QImage finds the colour table itself from
        // the info header; the reader checks this offset against the size.
        std::uint32_t colours = 0;
        if (headerSize >= 40) {
            const std::uint16_t bits = static_cast<std::uint16_t>(b[14] | (b[15] << 8));
            const std::uint32_t used = b[32] | (b[33] << 8) | (b[34] << 16) | (static_cast<std::uint32_t>(b[35]) << 24);
            colours = used ? used : (bits <= 8 ? (1u << bits) : 0);
            if (colours > 256) return {};
        }
        put32(14 + headerSize + colours * 4);
        data.prepend(file);
    }
    QImage image;
    if (!image.loadFromData(data, "BMP")) return {};
    // Light grey is the transparent colour of the library's pictures.
    QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if ((argb.pixel(x, y) & 0xFFFFFF) == 0xC0C0C0) argb.setPixel(x, y, 0);
    return QPixmap::fromImage(argb);
}

// The first letter of the caption (a dot without one), for a picture that
// neither the table nor the module has.
QPixmap drawnLetter(int size, std::string_view hint)
{
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap out(static_cast<int>(size * dpr), static_cast<int>(size * dpr));
    out.setDevicePixelRatio(dpr);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QApplication::palette().color(QPalette::ButtonText));
    const QString h = QString::fromUtf8(hint.data(), static_cast<qsizetype>(hint.size())).remove('&');
    QFont f = LibraryFont(FONT_BOLD);
    f.setPixelSize(std::max(6, size * 3 / 4));
    p.setFont(f);
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, h.isEmpty() ? QStringLiteral("\u2022") : h.left(1).toUpper());
    return out;
}

// The icon of a table row: the desktop theme's icon of that name, else the
// bundled one; symbols of the suite's own are always bundled.
QIcon rowIcon(const PictureIcon& row)
{
    static std::map<std::string_view, QIcon> cache;
    auto it = cache.find(row.name);
    if (it != cache.end()) return it->second;
    const QIcon bundled = BundledIcon(row.name);
    const QIcon icon = row.themed ? QIcon::fromTheme(QString::fromLatin1(row.name.data(), row.name.size()), bundled)
                                  : bundled;
    return cache.emplace(row.name, icon).first->second;
}

const PictureIcon* tableRow(HINSTANCE module, DWORD bitmapId)
{
    return FindPictureIcon(module ? std::string_view(ModuleName(module)) : std::string_view("QVXClass"), bitmapId);
}

}  // namespace

QIcon BundledIcon(std::string_view name)
{
    loadIconResource();
    return QIcon(QStringLiteral(":/kontora/icons/%1.svg").arg(QString::fromLatin1(name.data(), name.size())));
}

QIcon LibraryIcon(HINSTANCE module, DWORD bitmapId, std::string_view hint)
{
    if (const PictureIcon* row = tableRow(module, bitmapId)) return rowIcon(*row);
    const QPixmap pm = bitmapResource(module, bitmapId);
    return QIcon(pm.isNull() ? drawnLetter(32, hint) : pm);
}

QPixmap LibraryBitmap(HINSTANCE module, DWORD bitmapId) { return bitmapResource(module, bitmapId); }

QPixmap LibraryImage(HINSTANCE module, DWORD bitmapId, int size, std::string_view hint)
{
    if (const PictureIcon* row = tableRow(module, bitmapId)) return rowIcon(*row).pixmap(size);
    const QPixmap pm = bitmapResource(module, bitmapId);
    if (!pm.isNull()) return pm.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return drawnLetter(size, hint);
}

}  // namespace qvx
