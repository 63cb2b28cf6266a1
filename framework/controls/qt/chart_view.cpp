/*
 * Draws charts with Qt and shows a chart control in a widget. installQtChartDrawing hands the
 * chart code its functions for measuring, rasterizing, copying and printing, and the
 * picture-making paths all end in paintChartScene, which paints a scene that is already laid out.
 * ChartWidget lays out its scene anew for each paint and each tooltip test, reports its client
 * size to the control and passes mouse events on as messages. Widget and control refer to each
 * other, so each side has to let go when the other is destroyed.
 */
#include "qt/chart_view.h"

#include <cmath>
#include <cstring>

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolTip>
#include <qdrawutil.h>

#include "controls/win_messages.h"
#include "win/window.h"

namespace qvx {

namespace {

QColor toQColor(ChartColor c) { return QColor(c.r, c.g, c.b); }

QFont chartFont(double size, bool bold)
{
    QFont font = QGuiApplication::font();
    // Qt rejects a pixel size of zero or less, so tiny sizes are raised to 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    font.setBold(bold);
    return font;
}

QPolygonF toPolygon(const std::vector<ChartPointF>& points)
{
    QPolygonF poly;
    for (const auto& p : points) poly << QPointF(p.x, p.y);
    return poly;
}

Qt::BrushStyle hatchOf(int pattern)
{
    static constexpr Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::CrossPattern,
                                                 Qt::BDiagPattern, Qt::FDiagPattern, Qt::DiagCrossPattern};
    // Numbers outside 1 to 6 give a solid brush, which paintPolygon takes as the sign to fill
    // plainly without the white layer.
    return pattern >= 1 && pattern <= 6 ? hatches[pattern - 1] : Qt::SolidPattern;
}

int textFlags(int align)
{
    int flags = 0;
    // With no bit set for a direction the text is centred in it; if both are set, left wins over
    // right and top over bottom.
    flags |= align & CHART_ALIGN_LEFT ? Qt::AlignLeft : align & CHART_ALIGN_RIGHT ? Qt::AlignRight : Qt::AlignHCenter;
    flags |= align & CHART_ALIGN_TOP ? Qt::AlignTop : align & CHART_ALIGN_BOTTOM ? Qt::AlignBottom : Qt::AlignVCenter;
    return flags;
}

void paintPolygon(QPainter& p, const ChartShape& s)
{
    QPolygonF poly = toPolygon(s.points);
    QPen pen = s.outlined ? QPen(toQColor(s.line), s.lineWidth) : QPen(Qt::NoPen);
    if (s.filled && hatchOf(s.pattern) != Qt::SolidPattern) {
        // A hatching over white, so that what lies behind does not show.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(poly);
        p.setBrush(QBrush(toQColor(s.fill), hatchOf(s.pattern)));
    } else {
        p.setBrush(s.filled ? QBrush(toQColor(s.fill)) : QBrush(Qt::NoBrush));
    }
    // The outline is set only now, so that the white layer beneath a hatching is drawn without
    // one.
    p.setPen(pen);
    p.drawPolygon(poly);
}

void paintText(QPainter& p, const ChartShape& s)
{
    // Reads two opposite corners of the box, so the caller must make sure that the shape has
    // exactly two points.
    QRectF box(QPointF(s.points[0].x, s.points[0].y), QPointF(s.points[1].x, s.points[1].y));
    QFont font = chartFont(s.fontSize, s.bold);
    p.setFont(font);
    p.setPen(toQColor(s.line));
    QString text = QString::fromUtf8(s.text.data(), static_cast<int>(s.text.size()));
    QFontMetricsF metrics(font);
    if (s.vertical) {
        p.save();
        p.translate(box.center());
        p.rotate(-90);
        // After the turn around the centre, width and height change roles: a box 20 wide and 100
        // high becomes (-50, -10, 100, 20), and the text is shortened to 100, the length it really
        // has.
        QRectF turned(-box.height() / 2, -box.width() / 2, box.height(), box.width());
        p.drawText(turned, textFlags(s.align), metrics.elidedText(text, Qt::ElideRight, turned.width()));
        p.restore();
    } else {
        p.drawText(box, textFlags(s.align), metrics.elidedText(text, Qt::ElideRight, box.width()));
    }
}

bool rasterize(const ChartScene& scene, std::vector<std::uint8_t>& rgb)
{
    if (!qGuiApp || scene.width <= 0 || scene.height <= 0) return false;
    QImage image(scene.width, scene.height, QImage::Format_RGB888);
    if (image.isNull()) return false;
    {
        // The inner block ends the painter before the image's bytes are read.
        QPainter painter(&image);
        paintChartScene(painter, scene);
    }
    const std::size_t row = static_cast<std::size_t>(scene.width) * 3;
    rgb.resize(row * scene.height);
    // Copied row by row because QImage pads its lines to four bytes: at width 5 a line holds 15
    // bytes of pixels but takes up 16, while the result is packed.
    for (int y = 0; y < scene.height; ++y) std::memcpy(rgb.data() + row * y, image.constScanLine(y), row);
    return true;
}

bool copyToClipboard(const ChartMetafile& chart)
{
    if (!qGuiApp || chart.width <= 0 || chart.height <= 0) return false;
    QGuiApplication::clipboard()->setImage(renderChart(chart.picture, chart.width, chart.height));
    return true;
}

bool printChart(const ChartMetafile& chart)
{
    // The print dialog is a widget and so needs a full QApplication; the QGuiApplication that
    // suffices for the clipboard is not enough here.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || chart.width <= 0 || chart.height <= 0) return false;
    QPrinter printer;
    QPrintDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted) return false;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    QRectF page = printer.pageRect(QPrinter::DevicePixel);
    ChartRect place = chartPrintPlacement(chart.width, chart.height, page.width(), page.height());
    painter.translate(place.left, place.top);
    // The chart is laid out at its own size and scaled by the painter, so its proportions of text
    // and lines carry over to paper. A chart 400 wide placed 2000 wide is drawn five times as
    // large.
    painter.scale(place.width / chart.width, place.height / chart.height);
    paintChartScene(painter, layoutChartForView(chart.picture, chart.width, chart.height));
    return painter.end();
}

}  // namespace

void paintChartScene(QPainter& p, const ChartScene& scene)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRectF(0, 0, scene.width, scene.height), toQColor(scene.background));
    // Painted in list order, so later shapes cover earlier ones.
    for (const auto& s : scene.shapes) {
        switch (s.kind) {
        case ChartShapeKind::Polygon:
            paintPolygon(p, s);
            break;
        case ChartShapeKind::Polyline:
            p.setPen(QPen(toQColor(s.line), s.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(toPolygon(s.points));
            break;
        case ChartShapeKind::Text:
            if (s.points.size() == 2) paintText(p, s);
            break;
        }
    }
    p.restore();
}

QImage renderChart(const ChartPicture& picture, int width, int height)
{
    if (width <= 0 || height <= 0) return {};
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    // Passes the Qt measuring function directly, so the layout uses the same fonts that paintText
    // draws with.
    paintChartScene(painter, layoutChart(picture, width, height, measureChartText));
    return image;
}

double measureChartText(std::string_view text, double fontSize, bool bold)
{
    // Qt cannot supply font metrics without an application object, so the width is estimated then.
    if (!qGuiApp) return approximateTextWidth(text, fontSize, bold);
    QFontMetricsF metrics(chartFont(fontSize, bold));
    return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
}

// The four functions test for the application object themselves on each call, so nothing is
// checked at this point.
void installQtChartDrawing()
{
    ChartDrawing drawing;
    drawing.measure = measureChartText;
    drawing.rasterize = rasterize;
    drawing.copyToClipboard = copyToClipboard;
    drawing.print = printChart;
    setChartDrawing(std::move(drawing));
}

// ---------------------------------------------------------------------------

ChartWidget::ChartWidget(HWND chart, QWidget* parent) : QFrame(parent), chart_(chart)
{
    // Without tracking, Qt reports mouse moves only while a button is held down.
    setMouseTracking(true);
    if (auto* control = ControlAs<GraphicControl>(chart_)) control->setView(this);
    syncFrameAndSize();
}

ChartWidget::~ChartWidget()
{
    auto* control = ControlAs<GraphicControl>(chart_);
    // Another widget may have become the control's view in the meantime, and that link must stay.
    // Detaching comes before DestroyWindow, so the control no longer points to this widget while
    // it goes away.
    if (control && control->view() == this) control->setView(nullptr);
    if (control && owns_) DestroyWindow(chart_);
}

QWidget* MakeChartWidget(HWND hwnd, QWidget* parent)
{
    return ControlAs<GraphicControl>(hwnd) ? new ChartWidget(hwnd, parent) : nullptr;
}

GraphicCtlInfo* ChartWidget::info() const { return chart_ ? GetGraphicCtlInfo(chart_) : nullptr; }

void ChartWidget::controlChanged()
{
    syncFrameAndSize();
    update();
}

void ChartWidget::controlDestroyed()
{
    // From here on info() returns null, which makes painting, resizing and mouse handling stop
    // early.
    chart_ = nullptr;
    update();
}

// The sunken edge lies outside the control's client area; the chart fills
// the client area, whose size the control learns by WM_SIZE.
void ChartWidget::syncFrameAndSize()
{
    GraphicCtlInfo* st = info();
    if (!st) return;
    int style = st->frame == 2 ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame;
    if (frameStyle() != style) setFrameStyle(style);
    // Read after the frame style is set, because the frame's width changes the contents rectangle.
    QSize client = contentsRect().size();
    // Sends only real changes. controlChanged leads here too, so an unconditional send could go
    // round in circles if the control answered it with a change.
    if (client.width() != st->width || client.height() != st->height)
        SendMessage(chart_, wm::Size, 0, wm::makeLong(client.width(), client.height()));
}

void ChartWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    QRect client = contentsRect();
    p.fillRect(client, palette().button());
    GraphicCtlInfo* st = info();
    if (!st) return;
    if (!st->valid) {
        // With values the chart cannot show, a sunken panel with the explanation takes its place.
        qDrawShadePanel(&p, client, palette(), true, 2);
        QRect inner = client.adjusted(2, 2, -2, -2);
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(inner, Qt::AlignCenter | Qt::TextWordWrap, QString::fromUtf8(kChartNegativeValuesText));
        return;
    }
    const ChartPicture* picture = chartserver::picture(st->chartNumber);
    if (!picture) return;
    // A scene starts at (0, 0), so the painter is moved inside the frame first.
    p.translate(client.topLeft());
    paintChartScene(p, layoutChartForView(*picture, client.width(), client.height()));
}

void ChartWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    syncFrameAndSize();
}

void ChartWidget::sendMouse(UINT msg, const QPointF& pos)
{
    GraphicCtlInfo* st = info();
    if (!st || !st->chartWindow) return;
    // The receiver expects positions relative to the chart's client area, so the frame's offset is
    // taken off. The message goes to the inner chart window, not to the control itself.
    QPoint at = (pos - QPointF(contentsRect().topLeft())).toPoint();
    SendMessage(st->chartWindow, msg, 0, wm::makeLong(at.x(), at.y()));
}

void ChartWidget::mouseMoveEvent(QMouseEvent* event) { sendMouse(wm::MouseMove, event->position()); }

void ChartWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) sendMouse(wm::LButtonDown, event->position());
    else if (event->button() == Qt::RightButton) sendMouse(wm::RButtonDown, event->position());
}

void ChartWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers this event in place of the second press, so the chart window gets one
    // button-down and then the double click. The base class would turn it into another press.
    if (event->button() == Qt::LeftButton) sendMouse(wm::LButtonDblClk, event->position());
}

bool ChartWidget::pointUnder(const QPointF& pos) const
{
    GraphicCtlInfo* st = info();
    const ChartPicture* picture = st && st->valid ? chartserver::picture(st->chartNumber) : nullptr;
    if (!picture) return false;
    QRect client = contentsRect();
    // Uses the same client size as paintEvent, so that the tested shapes lie where they were
    // drawn. The point and series found are not needed, only whether there was a hit.
    ChartScene scene = layoutChartForView(*picture, client.width(), client.height());
    int point, series;
    return chartHitTest(scene, pos.x() - client.left(), pos.y() - client.top(), point, series);
}

bool ChartWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // The hit test decides only whether a tooltip appears; its words come from the control. An
        // empty text also hides a tooltip still showing from another point.
        std::string text = pointUnder(help->pos()) ? GrTooltipText(chart_) : std::string();
        if (text.empty()) QToolTip::hideText();
        else QToolTip::showText(help->globalPos(), QString::fromStdString(text), this);
        return true;
    }
    return QFrame::event(event);
}

}  // namespace qvx
