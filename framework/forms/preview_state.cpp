/*
 * Moves through the pages of a print job and works out how the preview presents them. The page
 * shown lives in form->PageIndex, so the navigator shares it with the rest of the form, while the
 * zoom level belongs to the navigator alone. The page moves end in show(), which clamps the target
 * and reports whether anything changed.
 */
#include "forms/preview_state.h"

#include <algorithm>

#include "forms/formlib_read.h"
#include "forms/spool.h"
#include "utils/strings.h"
#include "utils/values.h"

namespace qvx::forms {
namespace {

// Extra scroll extent of each zoom level, in units of ten pixels.
constexpr int kScrollRange[kPreviewMaxZoom + 1] = {0, 80, 100, 120};

// Rounds up for positive a and b: 2100 over 1600 gives 2. A divisor of 0 or less hands a back
// instead of dividing.
int ceilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }

}  // namespace

PreviewNavigator::PreviewNavigator(HFORM form) : form_(form) { form_->PageIndex = 0; }

int PreviewNavigator::page() const { return form_->PageIndex; }

int PreviewNavigator::pageCount() const { return std::max(1, SpoolPageCount(form_)); }

bool PreviewNavigator::show(int page)
{
    // pageCount() is at least 1, so the range is valid even for an empty spool. previous() on page
    // 0 asks for -1, gets 0 and returns false.
    page = std::clamp(page, 0, pageCount() - 1);
    if (page == form_->PageIndex) return false;
    form_->PageIndex = page;
    return true;
}

bool PreviewNavigator::first() { return show(0); }
bool PreviewNavigator::previous() { return show(page() - 1); }
bool PreviewNavigator::next() { return show(page() + 1); }
bool PreviewNavigator::last() { return show(pageCount() - 1); }
// Checked before show(), which would clamp: in a job of 5 pages, 7 is refused and does not lead to
// page 5.
bool PreviewNavigator::goTo(int number) { return GoToPageError(number, pageCount()).empty() && show(number - 1); }

void PreviewNavigator::toggleZoom() { zoom_ = zoom_ == 0 ? 1 : 0; }

bool PreviewNavigator::zoomIn()
{
    if (zoom_ >= kPreviewMaxZoom) return false;
    ++zoom_;
    return true;
}

bool PreviewNavigator::zoomOut()
{
    if (zoom_ == 0) return false;
    --zoom_;
    return true;
}

std::string PreviewNavigator::statusText() const
{
    const std::string number = std::to_string(page() + 1);
    return " Seite " + number + "      " + number + "/" + std::to_string(pageCount());
}

std::string PreviewCaption(const std::string& title)
{
    return (title.empty() ? std::string() : title + " ") + "(Seitenansicht) - Kontora";
}

std::string GoToPageError(int number, int pageCount)
{
    if (number >= 1 && number <= pageCount) return {};
    return "Der Wert für die Zielseite liegt\nnicht im zulässigen Bereich [1-" + std::to_string(pageCount) + "]!";
}

std::string PageRangeError(int from, int to, int pageCount)
{
    if (1 <= from && from <= to && to <= pageCount) return {};
    return "Die Werte der Startseite bzw. der Endseite\nliegen nicht im zulässigen Bereich [1-" +
           std::to_string(pageCount) + "]!";
}

PreviewSize PreviewPageSize(int zoom, int viewWidth, int viewHeight, int pageWidthMm10, int pageHeightMm10)
{
    const int extra = 10 * kScrollRange[std::clamp(zoom, 0, kPreviewMaxZoom)];
    const int w = std::max(1, viewWidth + extra), h = std::max(1, viewHeight + extra);
    int reduction = std::max(1, ceilDiv(pageWidthMm10, w));
    // The width alone may leave the page too high. A page of 2100 x 2970 in an 800 x 600 view at
    // zoom 1 has w = 1600 and h = 1400: the width asks for 2, but 2970 / 2 = 1485 exceeds 1400, so
    // 3 is taken and the result is 700 x 990.
    if (pageHeightMm10 / reduction > h) reduction = std::max(1, ceilDiv(pageHeightMm10, h));
    return {pageWidthMm10 / reduction, pageHeightMm10 / reduction};
}

PreviewPlacement LoadPreviewPlacement(HFORM form)
{
    PreviewPlacement placement;
    char buffer[128] = {};
    if (!ReadSetting(form, "Setup", "QVXPreview", buffer, QVT_TEXT, 1, sizeof buffer)) return placement;
    int v[6];
    if (!splitInts(buffer, ';', v, 6)) return placement;
    return {v[0], v[1] != 0, v[2], v[3], v[4], v[5]};
}

void SavePreviewPlacement(HFORM form, const PreviewPlacement& p)
{
    std::string text;
    // The order must match the indices LoadPreviewPlacement reads.
    for (int v : {p.zoom, p.maximised ? 1 : 0, p.left, p.top, p.right, p.bottom})
        text += (text.empty() ? "" : ";") + std::to_string(v);
    WriteSetting(form, "Setup", "QVXPreview", text.c_str(), QVT_TEXT, 1, 0);
}

}  // namespace qvx::forms
