/*
 * Draws the items of a laid-out page onto a QPainter supplied by the caller. The two helpers at
 * the top turn form pens and brushes into Qt ones, and QtFormFont serves both measuring and
 * drawing, so widths and baselines fit the glyphs. Drawing runs between beginPage and endPage,
 * which bracket the painter's state. Each drawing method sets the pen, brush or font it needs and
 * relies on none left by an earlier item.
 */
#include "qtui/form_painter_qt.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "forms/barcode.h"
#include "forms/form.h"
#include "utils/msgbox.h"

namespace qvx {
namespace {

QPen qtPen(const forms::Pen& pen)
{
    // Indexed by the pen's style number, 0 for solid to 5 for no line, so the order must stay;
    // other numbers draw solid.
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine, Qt::NoPen};
    QPen p(QtFormColor(pen.color));
    p.setStyle(pen.style >= 0 && pen.style <= 5 ? styles[pen.style] : Qt::SolidLine);
    // Qt takes width 0 as a cosmetic pen, one device pixel at any scale. At least 1 keeps the line
    // in job pixels, so it scales with the page.
    p.setWidth(std::max(1, pen.width));
    return p;
}

QBrush qtBrush(const forms::Brush& brush)
{
    static const Qt::BrushStyle hatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::BDiagPattern,
                                             Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    // Style 1 leaves the inside open and style 2 hatches it. A hatch number outside 0 to 5 falls
    // through to the solid fill.
    if (brush.style == 1) return Qt::NoBrush;
    if (brush.style == 2 && brush.hatch >= 0 && brush.hatch <= 5) return QBrush(QtFormColor(brush.color), hatches[brush.hatch]);
    return QBrush(QtFormColor(brush.color));
}

QImage pictureImage(const forms::PictureItem& item)
{
    QImage image;
    if (item.slot && !item.slot->data.empty())
        image.loadFromData(item.slot->data.data(), static_cast<int>(item.slot->data.size()));
    // Embedded data goes first. The slot's file name counts only if the slot holds no data;
    // without a slot, or with data that does not decode, the item's own file is tried. The result
    // may be a null image.
    const std::string& file = item.slot && item.slot->data.empty() ? item.slot->fileName : item.fileName;
    if (image.isNull() && !file.empty()) image.load(QString::fromStdString(file));
    return image;
}

}  // namespace

QColor QtFormColor(forms::Rgb c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QFont QtFormFont(const LogFont& font)
{
    QFont f(QString::fromStdString(font.face()));
    // A cell height includes space above the letters, so four fifths of it serve as the pixel
    // size: 20 gives 16, while -13 gives 13.
    const int h = font.height < 0 ? -font.height : font.height * 4 / 5;
    f.setPixelSize(std::max(1, h));
    f.setWeight(font.weight >= 600 ? QFont::Bold : QFont::Normal);
    f.setItalic(font.italic != 0);
    f.setUnderline(font.underline != 0);
    f.setStrikeOut(font.strikeOut != 0);
    return f;
}

QtFormPainter::QtFormPainter(QPainter& painter, const forms::FormPainter& job, bool graphics)
    : painter_(painter), dpiX_(job.dpiX()), dpiY_(job.dpiY()), width_(job.pageWidth()), height_(job.pageHeight()),
      graphics_(graphics)
{
}

forms::FontMetrics QtFormPainter::metrics(const LogFont& font)
{
    QFontMetricsF m(QtFormFont(font));
    return {qRound(m.ascent()), qRound(m.descent()), qRound(m.leading())};
}

int QtFormPainter::textWidth(const LogFont& font, std::string_view text)
{
    QFontMetricsF m(QtFormFont(font));
    const qreal stop = 8 * m.averageCharWidth();
    qreal x = 0;
    // A tab moves to the next multiple of eight average widths: with stops 80 apart, 35 goes to
    // 80, and 80 goes on to 160. drawText uses the same rule.
    for (QChar c : QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())))
        x = c == u'\t' ? (std::floor(x / stop) + 1) * stop : x + m.horizontalAdvance(c);
    return qRound(x);
}

void QtFormPainter::beginPage(int) { painter_.save(); }

void QtFormPainter::endPage() { painter_.restore(); }

void QtFormPainter::drawText(const forms::TextItem& item)
{
    const QFont font = QtFormFont(item.font);
    painter_.setFont(font);
    painter_.setPen(QtFormColor(item.color));
    const qreal stop = 8 * QFontMetricsF(font).averageCharWidth();
    qreal x = item.x;
    const QStringList parts = QString::fromStdString(item.text).split(u'\t');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Stops count from the item's left edge, not the page's: with x 100, stops 80 apart and
        // text ending at 135, the next part starts at 180.
        if (i > 0) x = item.x + (std::floor((x - item.x) / stop) + 1) * stop;
        painter_.drawText(QPointF(x, item.baseline), parts[i]);
        x += QFontMetricsF(font).horizontalAdvance(parts[i]);
    }
}

void QtFormPainter::drawLine(int x1, int y1, int x2, int y2, const forms::Pen& pen)
{
    painter_.setPen(qtPen(pen));
    painter_.drawLine(x1, y1, x2, y2);
}

void QtFormPainter::drawRect(int left, int top, int right, int bottom, const forms::Pen* pen,
                             const forms::Brush& brush)
{
    painter_.setPen(pen ? qtPen(*pen) : QPen(Qt::NoPen));
    painter_.setBrush(qtBrush(brush));
    // right and bottom lie just outside the box, but QRect's second corner is inside: left 10 and
    // right 20 give a width of 10.
    painter_.drawRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    painter_.setBrush(Qt::NoBrush);
}

void QtFormPainter::drawRoundRect(int left, int top, int right, int bottom, int cornerW, int cornerH,
                                  const forms::Pen* pen, const forms::Brush& brush)
{
    painter_.setPen(pen ? qtPen(*pen) : QPen(Qt::NoPen));
    painter_.setBrush(qtBrush(brush));
    // The form gives the full width and height of the corner ellipse, Qt wants its radii, hence
    // the halves.
    painter_.drawRoundedRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), cornerW / 2.0, cornerH / 2.0);
    painter_.setBrush(Qt::NoBrush);
}

void QtFormPainter::drawPicture(const forms::PictureItem& item)
{
    if (!graphics_) return;
    const QImage image = pictureImage(item);
    if (!image.isNull()) painter_.drawImage(QRect(QPoint(item.left, item.top), QPoint(item.right, item.bottom)), image);
}

void QtFormPainter::drawBarcode(const forms::BarcodeItem& item)
{
    // The bars are drawn through this same painter, also when pictures are switched off. A failure
    // is only logged, and the rest of the page still follows.
    if (!forms::DrawBarcodeBars(*this, item)) LogMsg(-1, "Unbekannter Fehler beim Drucken des Codes");
}

}  // namespace qvx
