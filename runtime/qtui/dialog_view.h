#pragma once
// The Qt view of the dialog engine (dlg/model.h): a dialog, property pages
// or a wizard drawn with standard Qt widgets per item class, placed as the
// template places the controls (dialog units of an 8-point font), bound
// both ways to the model: what the program sets shows at once, what the
// user does goes through the same user actions as the headless driver.
#include <string>

#include "win/types.h"

class QDialog;
class QWidget;

namespace qvx {

// Dialog units to pixels (the base units of an 8-point dialog font).
inline constexpr double kDluX = 1.5;
inline constexpr double kDluY = 1.625;

// A view of the dialog (a plain dialog, a frame or one of its pages);
// null for a window that is no dialog. Each item's widget is named
// "item<id>"; the wizard buttons "prev", "next", "ok", "cancel".
QDialog* CreateDialogView(HWND dialog, QWidget* parent = nullptr);

// DlgDo through Qt: the view runs modally (a QApplication must exist).
// Remove returns to the headless scripts.
void InstallQtDialogPresenter();
void RemoveQtDialogPresenter();

// Draws the dialog as it stands (the current page of a multi-page dialog)
// into a PNG file; false with the reason in *error.
bool RenderDialogToPng(HWND dialog, const std::string& file, std::string* error = nullptr);

}  // namespace qvx
