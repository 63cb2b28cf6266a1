#pragma once
// What the print preview knows besides drawing: the page shown (the job's
// PageIndex), the zoom level, the status and caption texts, the checks of
// its two small dialogs, the page size at each zoom level and the window
// placement kept in the settings store.
#include <string>

#include "forms/form.h"

namespace qvx::forms {

constexpr int kPreviewMaxZoom = 3;  // levels 0 (whole page) to 3

class PreviewNavigator {
public:
    // Shows the first page at zoom level 1.
    explicit PreviewNavigator(HFORM form);

    int page() const;  // 0-based
    int pageCount() const;
    // Page moves stay within the job; false when the page did not change.
    bool first();
    bool previous();
    bool next();
    bool last();
    bool goTo(int number);  // 1-based

    int zoom() const { return zoom_; }
    // Any enlarged level back to the whole page, the whole page to level 1.
    void toggleZoom();
    // One level in (false at the last level: the caller beeps) or out.
    bool zoomIn();
    bool zoomOut();

    // " Seite 2      2/5"
    std::string statusText() const;

private:
    bool show(int page);

    HFORM form_;
    int zoom_ = 1;
};

// "<title> (Seitenansicht) - Kontora"
std::string PreviewCaption(const std::string& title);

// Empty when the entry is valid, else the message to show.
std::string GoToPageError(int number, int pageCount);
std::string PageRangeError(int from, int to, int pageCount);

// Width and height in pixels of a page (0.1 mm) in a view at a zoom level:
// the page is reduced by a whole factor to fit the view, enlarged at the
// higher levels by the scroll range of the level.
struct PreviewSize {
    int width = 0;
    int height = 0;
};
PreviewSize PreviewPageSize(int zoom, int viewWidth, int viewHeight, int pageWidthMm10, int pageHeightMm10);

// Window placement ("Setup", "QVXPreview": zoom;maximised;left;top;right;
// bottom). Nothing stored (or a value that does not parse): maximised.
struct PreviewPlacement {
    int zoom = 1;
    bool maximised = true;
    int left = 0, top = 0, right = 0, bottom = 0;
};
PreviewPlacement LoadPreviewPlacement(HFORM form);
void SavePreviewPlacement(HFORM form, const PreviewPlacement& placement);

}  // namespace qvx::forms
