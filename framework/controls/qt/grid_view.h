#pragma once
// The Qt view of the table grid "QVXTable32": a widget that paints the grid
// model (cells with their states, colours and texts, row titles, the
// selection column and the header) through a QPainter canvas, carries the
// scroll bars, feeds mouse, wheel, keys and focus to the grid window as its
// messages, and shows the cell controls as their own widgets over the
// active cell.
#include <functional>

#include <QPixmap>

#include "controls/grid.h"

class QPainter;
class QWidget;

namespace qvx {

// The widget for a grid window (the factory of "QVXTable32").
QWidget* MakeGridWidget(HWND hwnd, QWidget* parent);

// A grid canvas drawing with a painter (also for printing or pictures).
class QtGridCanvas : public GridCanvas {
public:
    explicit QtGridCanvas(QPainter& painter) : p_(painter) {}
    void fill(const GridRect& r, DWORD colour) override;
    void frame(const GridRect& r, DWORD colour) override;
    void text(const GridRect& r, std::string_view text, DWORD colour, UINT flags) override;
    void edge(const GridRect& r, GridEdge kind) override;
    void triangle(const GridRect& box) override;
    void mark(int left, int top, int bottom, int code) override;
    void bitmap(const GridRect& r, GridBitmap bitmap) override;
    void clip(const GridRect* r) override;

private:
    QPainter& p_;
};

}  // namespace qvx
