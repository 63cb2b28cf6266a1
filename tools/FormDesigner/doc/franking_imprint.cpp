/*
 * Draws the specimen imprint into an element's rectangle by giving the stamp painter a target that
 * reports a different resolution. The zoom enters through that resolution alone: the size handed
 * over is the unzoomed one, while the position stays in view pixels. Drawing calls pass through
 * the wrapper to the view's painter unchanged.
 */
#include "FormDesigner/doc/franking_imprint.h"

#include "FrankierCom/stamp.h"
#include "StampPaint/stamp_painter.h"

namespace qvx::designer {

namespace {

// A painter whose resolution is the view's at its zoom, so that the
// imprint, laid out in hundredths of a millimetre, grows with the band.
class ZoomedPainter : public forms::FormPainter {
public:
    // Keeps a reference to the inner painter, which must outlive this object; DrawFrankingImprint
    // uses it only within one call.
    ZoomedPainter(forms::FormPainter& inner, int dpi) : inner_(inner), dpi_(dpi) {}
    int dpiX() const override { return dpi_; }
    int dpiY() const override { return dpi_; }
    int pageWidth() const override { return inner_.pageWidth(); }
    int pageHeight() const override { return inner_.pageHeight(); }
    // Font measures come from the inner painter as they are; only the two resolution getters
    // answer differently.
    forms::FontMetrics metrics(const LogFont& font) override { return inner_.metrics(font); }
    int textWidth(const LogFont& font, std::string_view text) override { return inner_.textWidth(font, text); }
    void beginPage(int pageIndex) override { inner_.beginPage(pageIndex); }
    void endPage() override { inner_.endPage(); }
    void drawText(const forms::TextItem& item) override { inner_.drawText(item); }
    void drawLine(int x1, int y1, int x2, int y2, const forms::Pen& pen) override { inner_.drawLine(x1, y1, x2, y2, pen); }
    void drawRect(int left, int top, int right, int bottom, const forms::Pen* pen, const forms::Brush& brush) override
    {
        inner_.drawRect(left, top, right, bottom, pen, brush);
    }
    void drawPicture(const forms::PictureItem& item) override { inner_.drawPicture(item); }
    void drawBarcode(const forms::BarcodeItem& item) override { inner_.drawBarcode(item); }

private:
    forms::FormPainter& inner_;
    int dpi_;
};

}  // namespace

void DrawFrankingImprint(forms::FormPainter& painter, const ElementRect& rect, const ViewGeometry& g)
{
    if (rect.empty()) return;
    // At 96 dpi and 150 % this is 144. The lower bound keeps the resolution from becoming 0 when
    // the division rounds down.
    ZoomedPainter zoomed(painter, std::max(1, g.dpi * g.zoom / 100));
    // The rectangle in imprint units (0.01 mm) at 100 %.
    const int width = g.unzoomed(g.toLogical(rect.right - rect.left)) * 10;
    // The zoom is taken out here because the painter's resolution already carries it; otherwise it
    // would count twice.
    const int height = g.unzoomed(g.toLogical(rect.bottom - rect.top)) * 10;
    stamp::ImprintTarget target(zoomed, rect.left, rect.top, width, height);
    stamp::BSStampPainter imprint(&frankiercom::SpecimenPlaceholder());
    imprint.Draw(target, nullptr, 0);
}

}  // namespace qvx::designer
