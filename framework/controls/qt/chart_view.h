#pragma once
// Qt side of the charts: painting the shapes of the chart layout with
// QPainter, the drawing services of the chart server (text measure, pixels
// for JPEG files, clipboard, printer) and the widget that shows a chart
// control.
#include <string_view>

#include <QFrame>
#include <QImage>

#include "controls/chart.h"

class QPainter;

namespace qvx {

// Paints the scene with its top-left corner at the painter's origin.
void paintChartScene(QPainter& painter, const ChartScene& scene);
// The picture drawn into an image of width x height pixels.
QImage renderChart(const ChartPicture& picture, int width, int height);
// Width of a text in the chart font; an estimate while no QGuiApplication
// exists.
double measureChartText(std::string_view text, double fontSize, bool bold);

// Installs the Qt drawing services for the chart server. Images and the
// clipboard need a QGuiApplication, printing a QApplication; without one
// those services fail.
void installQtChartDrawing();

// Shows the chart control `chart` (class code 20): the chart drawn last, or
// the negative-values message while the control is marked invalid, inside a
// sunken edge when the control's text asks for one. Mouse moves and clicks
// go to the control's chart window as mouse messages, so the control
// reports them to its parent; the tooltip shows the value under the mouse.
class ChartWidget : public QFrame, public ControlView {
public:
    explicit ChartWidget(HWND chart, QWidget* parent = nullptr);
    ~ChartWidget() override;

    HWND chart() const { return chart_; }
    // The widget takes the chart window over: it is destroyed with the widget.
    void ownWindow() { owns_ = true; }

    void controlChanged() override;
    void controlDestroyed() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    GraphicCtlInfo* info() const;
    void syncFrameAndSize();
    void sendMouse(UINT msg, const QPointF& pos);
    bool pointUnder(const QPointF& pos) const;

    HWND chart_;
    bool owns_ = false;
};

// The widget for a chart control window (the factory of "QVXGraphic32").
QWidget* MakeChartWidget(HWND hwnd, QWidget* parent);

}  // namespace qvx
