#pragma once
// The Qt face of the HTML view (host/html_view.h): a QTextBrowser per page,
// in tabs when the view has more than one. Links are never followed by the
// browser; a click goes to the view's link callback. Images are looked up in
// the page's folder only.
#include <string>

#include "win/types.h"

class QWidget;

namespace qvx {

// A widget showing the view; null for a window that is no HTML view. The
// browsers are named "page<index>", the option boxes "option<index>".
QWidget* CreateHtmlViewWidget(HWND view, QWidget* parent = nullptr);

// Draws the view with its current page into a PNG file of the given size in
// pixels; false with the reason in *error.
bool RenderHtmlViewToPng(HWND view, const std::string& file, int width, int height, std::string* error = nullptr);

}  // namespace qvx
