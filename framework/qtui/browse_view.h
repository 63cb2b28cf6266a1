#pragma once
// The Qt view of a browse list (br/browser.h): a table of the list's rows
// over the model's lazy rows (only the rows in sight are read), the search
// field, the toolbar with the list's commands, the tree beside a linked
// list and the memo of the current row. What the user does goes through the
// same model calls as the headless driver.
#include <string>

#include "br/br.h"

class QDialog;
class QWidget;

namespace qvx {

// A view of the list; null for a window that is no browse list. Widgets
// are named "search", "rows", "tree", "memo" and "command<id>".
QDialog* CreateBrowseView(HBROWSER browser, QWidget* parent = nullptr);

// BrowserDo through Qt: the view runs modally (a QApplication must exist).
// Remove returns to the headless scripts.
void InstallQtBrowsePresenter();
void RemoveQtBrowsePresenter();

// Draws the list as it stands into a PNG file; false with the reason.
bool RenderBrowseToPng(HBROWSER browser, const std::string& file, std::string* error = nullptr);

}  // namespace qvx
