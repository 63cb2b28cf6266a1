#pragma once
// The page-file printer: prints the page file of a job (forms/page_file.h,
// what the fax route of the form runtime writes) on a printer, every page
// stretched over the printer's whole printable area. Started only by the
// print-to command line "/pt <file> <printer> <driver> <port>".
#include <optional>
#include <string>
#include <vector>

#include "forms/page_file.h"
#include "forms/print_job.h"

namespace qvx::qvxprint {

inline constexpr char kJobName[] = "QVX PrintEngine";

struct PrintTo {
    std::string file, printer, driver, port;
};

// The print-to request of a command line (the arguments after the program
// name); nothing for any other command line. The switch is "/pt" or "-pt",
// letter case ignored, followed by exactly the four names.
std::optional<PrintTo> ParsePrintTo(const std::vector<std::string>& args);

// Draws onto `target` what was drawn for a page of another size: places,
// sizes and fonts stretched horizontally and vertically on their own, so
// that the page fills the target's page whatever its aspect ratio.
class StretchPainter : public forms::FormPainter {
public:
    StretchPainter(forms::FormPainter& target, int sourceWidth, int sourceHeight);

    int dpiX() const override { return target_.dpiX(); }
    int dpiY() const override { return target_.dpiY(); }
    int pageWidth() const override { return target_.pageWidth(); }
    int pageHeight() const override { return target_.pageHeight(); }
    forms::FontMetrics metrics(const LogFont& font) override { return target_.metrics(font); }
    int textWidth(const LogFont& font, std::string_view text) override { return target_.textWidth(font, text); }

    void beginPage(int pageIndex) override { target_.beginPage(pageIndex); }
    void endPage() override { target_.endPage(); }
    void drawText(const forms::TextItem& item) override;
    void drawLine(int x1, int y1, int x2, int y2, const forms::Pen& pen) override;
    void drawRect(int left, int top, int right, int bottom, const forms::Pen* pen,
                  const forms::Brush& brush) override;
    void drawPicture(const forms::PictureItem& item) override;
    void drawBarcode(const forms::BarcodeItem& item) override;

private:
    int x(int v) const;
    int y(int v) const;
    forms::Pen pen(const forms::Pen& p) const;

    forms::FormPainter& target_;
    double sx_ = 1, sy_ = 1;
};

struct PrintResult {
    bool started = false;  // the print job could be started
    int pages = 0;         // pages printed (an unreadable page counts, empty)
};

// Prints the page file at `path` on the device as one job named kJobName.
// A missing or short file ends the reading at once; the job is still ended
// normally with the pages printed so far. Bytes that are no page give an
// empty page and the following pages still print.
PrintResult PrintPageFile(const std::string& path, forms::PrintDevice& device);

}  // namespace qvx::qvxprint
