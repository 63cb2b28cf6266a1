/*
 * Measures text by plain arithmetic on the font height instead of asking a real device, and keeps
 * drawing calls as data that can be searched. Each drawing call turns its arguments into one item
 * and appends it to the open page, so items stand in drawing order; block marks go into a list of
 * their own. RecordJob drives this by replaying a form's pages one after another into a recorder.
 * The page queries then search the stored items from the front and return the first match.
 */
#include "forms/recording.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "forms/spool.h"

namespace qvx::forms {
namespace {

// The font's height in pixels; computations from it run in 64 bits, so
// that any height a form may hold gives a width, clamped to int.
std::int64_t emOf(const LogFont& font)
{
    // The sign is dropped, so heights -50 and 50 measure alike. Widening comes before abs because
    // the smallest int has no positive counterpart; height 0 counts as 16.
    std::int64_t em = std::abs(static_cast<std::int64_t>(font.height));
    return em > 0 ? em : 16;
}

}  // namespace

FontMetrics StandardMetrics::metrics(const LogFont& font)
{
    std::int64_t em = emOf(font);
    FontMetrics m;
    m.ascent = clampToInt(em * 4 / 5);
    // The remainder rather than em / 5, so that ascent and descent add up to em: 42 gives 33 and
    // 9.
    m.descent = clampToInt(em - em * 4 / 5);
    m.externalLeading = clampToInt(em / 10);
    return m;
}

int StandardMetrics::charWidth(const LogFont& font)
{
    std::int64_t em = emOf(font);
    // The minimum of 1 matters for a height of 1, where em / 2 is 0: textWidth divides by a tab
    // width made from this value.
    return clampToInt(std::max<std::int64_t>(1, font.weight > 550 ? em * 3 / 5 : em / 2));
}

int StandardMetrics::textWidth(const LogFont& font, std::string_view text)
{
    std::int64_t cw = charWidth(font), tab = 8 * cw, x = 0;
    // Stops once x exceeds int, since the result is clamped anyway.
    for (std::size_t i = 0; i < text.size() && x <= INT_MAX; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;  // one advance per character
        // A tab moves to the next multiple of eight advances, even from a stop: with cw 10, x 30
        // becomes 80 and x 80 becomes 160.
        x = c == '\t' ? (x / tab + 1) * tab : x + cw;
    }
    return clampToInt(x);
}

std::vector<const RecordedItem*> RecordedPage::texts() const
{
    // The pointers lead into items and hold only until that vector changes.
    std::vector<const RecordedItem*> out;
    for (const RecordedItem& i : items)
        if (i.type == RecordedItem::Text) out.push_back(&i);
    return out;
}

const RecordedItem* RecordedPage::fieldText(const std::string& fieldName) const
{
    for (const RecordedItem* t : texts())
        if (t->source.fieldName == fieldName) return t;
    return nullptr;
}

const RecordedItem* RecordedPage::systemFieldText(int number) const
{
    // Other kinds of field record an id too, so the number counts only together with the kind.
    for (const RecordedItem* t : texts())
        if (t->source.kind == kSystemField && t->source.fieldId == number) return t;
    return nullptr;
}

std::string RecordedPage::allText() const
{
    std::string out;
    for (const RecordedItem* t : texts()) {
        if (!out.empty()) out += "\n";
        out += t->text;
    }
    return out;
}

bool RecordedPage::hasBlock(int id) const
{
    for (const auto& b : blocks)
        if (b.first == id) return true;
    return false;
}

FontMetrics RecordingPainter::metrics(const LogFont& font) { return StandardMetrics::metrics(font); }

int RecordingPainter::textWidth(const LogFont& font, std::string_view text)
{
    return StandardMetrics::textWidth(font, text);
}

RecordedPage& RecordingPainter::current()
{
    // Drawing with no page open starts one, numbered by the pages already kept: after two pages it
    // gets index 2.
    if (!open_) beginPage(static_cast<int>(pages.size()));
    return pages.back();
}

void RecordingPainter::beginPage(int pageIndex)
{
    pages.push_back(RecordedPage{pageIndex, {}, {}});
    open_ = true;
}

void RecordingPainter::endPage() { open_ = false; }

void RecordingPainter::drawText(const TextItem& item)
{
    RecordedItem r;
    r.type = RecordedItem::Text;
    r.x1 = item.x;
    r.y1 = item.baseline;
    r.text = item.text;
    r.font = item.font;
    r.color = item.color;
    r.source = item.source;
    r.fieldX = item.fieldX;
    r.fieldWidth = item.fieldWidth;
    current().items.push_back(std::move(r));
}

void RecordingPainter::drawLine(int x1, int y1, int x2, int y2, const Pen& pen)
{
    RecordedItem r;
    r.type = RecordedItem::Line;
    r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
    r.pen = pen;
    r.hasPen = true;
    current().items.push_back(std::move(r));
}

void RecordingPainter::drawRect(int left, int top, int right, int bottom, const Pen* pen, const Brush& brush)
{
    RecordedItem r;
    r.type = RecordedItem::Rect;
    r.x1 = left, r.y1 = top, r.x2 = right, r.y2 = bottom;
    if (pen) r.pen = *pen;
    // Without a pen the item keeps a default one, so readers must test hasPen first.
    r.hasPen = pen != nullptr;
    r.brush = brush;
    current().items.push_back(std::move(r));
}

void RecordingPainter::drawPicture(const PictureItem& item)
{
    RecordedItem r;
    r.type = RecordedItem::Picture;
    r.x1 = item.left, r.y1 = item.top, r.x2 = item.right, r.y2 = item.bottom;
    r.text = item.fileName;
    r.number = item.number;
    current().items.push_back(std::move(r));
}

void RecordingPainter::drawBarcode(const BarcodeItem& item)
{
    RecordedItem r;
    r.type = RecordedItem::Barcode;
    r.x1 = item.left, r.y1 = item.top, r.x2 = item.right, r.y2 = item.bottom;
    r.text = item.text;
    r.number = item.kind;
    current().items.push_back(std::move(r));
}

void RecordingPainter::blockMark(int blockId, std::string_view name)
{
    current().blocks.emplace_back(blockId, std::string(name));
}

bool RecordJob(HFORM form, RecordingPainter& recorder)
{
    // Emptied before the null check, so a failed call leaves no pages of an earlier job.
    recorder.pages.clear();
    recorder.formName = form ? form->FormName : "";
    if (!form) return false;
    int saved = form->PageIndex;
    bool ok = true;
    for (int page = 0; page <= form->LastPageIndex; ++page) {
        // ReplayPage takes no page number; the page is chosen through the form, whose own index is
        // put back after the loop.
        form->PageIndex = page;
        // A failed page only clears the result; the pages after it are still replayed.
        if (!ReplayPage(form, recorder)) ok = false;
    }
    form->PageIndex = saved;
    return ok;
}

}  // namespace qvx::forms
