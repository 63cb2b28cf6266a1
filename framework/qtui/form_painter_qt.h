#pragma once
// The one place where a spooled page of a print job is drawn with Qt: the
// preview, the printer and the PDF file all replay pages onto this painter.
// Coordinates and font heights are the job's printer pixels; the QPainter's
// transformation maps them onto the target (a scaled preview image, a
// printer of another resolution, a PDF page).
#include <QColor>
#include <QFont>

#include "forms/painter.h"

class QPainter;

namespace qvx {

// A colour of a form (0x00BBGGRR) as a Qt colour.
QColor QtFormColor(forms::Rgb color);

// A form font as a Qt font of that pixel size (negative height: character
// height, positive: cell height).
QFont QtFormFont(const LogFont& font);

class QtFormPainter : public forms::FormPainter {
public:
    // job: the device the job was laid out against (resolution, page size);
    // graphics: draw pictures (the print option "Mit Grafik drucken").
    QtFormPainter(QPainter& painter, const forms::FormPainter& job, bool graphics);

    int dpiX() const override { return dpiX_; }
    int dpiY() const override { return dpiY_; }
    int pageWidth() const override { return width_; }
    int pageHeight() const override { return height_; }

    forms::FontMetrics metrics(const LogFont& font) override;
    int textWidth(const LogFont& font, std::string_view text) override;

    void beginPage(int pageIndex) override;
    void endPage() override;
    void drawText(const forms::TextItem& item) override;
    void drawLine(int x1, int y1, int x2, int y2, const forms::Pen& pen) override;
    void drawRect(int left, int top, int right, int bottom, const forms::Pen* pen,
                  const forms::Brush& brush) override;
    void drawRoundRect(int left, int top, int right, int bottom, int cornerW, int cornerH, const forms::Pen* pen,
                       const forms::Brush& brush) override;
    void drawPicture(const forms::PictureItem& item) override;
    void drawBarcode(const forms::BarcodeItem& item) override;

private:
    QPainter& painter_;
    int dpiX_, dpiY_, width_, height_;
    bool graphics_;
};

}  // namespace qvx
