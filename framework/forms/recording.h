#pragma once
// The recording output: a painter that keeps what a job printed, page by
// page (blocks, texts with their positions, fonts and the fields they came
// from, lines, frames, pictures, barcodes), for tests and diagnostics. Its
// device is a page at 300 dots per inch (A4 portrait unless given another
// size) measured by StandardMetrics; it is also the job's printer when no
// other printer is installed.
#include <string>
#include <vector>

#include "forms/form.h"
#include "forms/painter.h"

namespace qvx::forms {

struct RecordedItem {
    enum Type { Text, Line, Rect, Picture, Barcode };
    Type type = Text;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // text: x and baseline in x1, y1
    std::string text;                   // text, barcode text, picture file
    LogFont font;
    Rgb color = 0;
    FieldSource source;
    int fieldX = 0, fieldWidth = 0;
    Pen pen;
    bool hasPen = false;
    Brush brush;
    int number = 0;  // picture number, barcode kind
};

struct RecordedPage {
    int index = 0;
    std::vector<RecordedItem> items;
    std::vector<std::pair<int, std::string>> blocks;  // block marks in order

    // Texts in drawing order; the first text of a field (by field name or,
    // for system fields, by number), or null.
    std::vector<const RecordedItem*> texts() const;
    const RecordedItem* fieldText(const std::string& fieldName) const;
    const RecordedItem* systemFieldText(int number) const;
    // Every text of the page joined by "\n".
    std::string allText() const;
    bool hasBlock(int id) const;
};

class RecordingPainter : public FormPainter {
public:
    static constexpr int kDpi = 300;
    static constexpr int kWidth = 2480;   // A4 at 300 dpi
    static constexpr int kHeight = 3508;

    RecordingPainter() = default;
    RecordingPainter(int width, int height) : width_(width), height_(height) {}

    int dpiX() const override { return kDpi; }
    int dpiY() const override { return kDpi; }
    int pageWidth() const override { return width_; }
    int pageHeight() const override { return height_; }
    FontMetrics metrics(const LogFont& font) override;
    int textWidth(const LogFont& font, std::string_view text) override;

    void beginPage(int pageIndex) override;
    void endPage() override;
    void drawText(const TextItem& item) override;
    void drawLine(int x1, int y1, int x2, int y2, const Pen& pen) override;
    void drawRect(int left, int top, int right, int bottom, const Pen* pen, const Brush& brush) override;
    void drawPicture(const PictureItem& item) override;
    void drawBarcode(const BarcodeItem& item) override;
    void blockMark(int blockId, std::string_view name) override;

    std::string formName;
    std::vector<RecordedPage> pages;

private:
    RecordedPage& current();
    bool open_ = false;
    int width_ = kWidth, height_ = kHeight;
};

// Replays every page of the job onto the recorder (which is emptied first);
// false when a page could not be replayed.
bool RecordJob(HFORM form, RecordingPainter& recorder);

}  // namespace qvx::forms
