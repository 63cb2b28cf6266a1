#pragma once
// The Qt view of the dialog engine (dlg/model.h): a dialog, property pages
// or a wizard drawn with the control library's widgets (qt/control_widgets.h),
// placed as the template places the controls (dialog units of an 8-point
// font, kDluX/kDluY of dlg/model.h), bound both ways to the model.
//
// Each page is a library dialog window ("QVXDialog32"). An item that the
// engine keeps as a library control itself (table, chart, list and tree
// view, rich-text memo, text viewer) is shown by that control's widget; every
// other item gets a control of its class on the page, which the view fills
// from the model (values by messages 1282/1283) and whose changes, clicks,
// look-ups and focus go back through the user actions of dlg/user.h, the
// same as the headless driver's, in the order the user made them.
#include <string>

#include "win/types.h"

class QDialog;
class QWidget;

namespace qvx {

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
// The same with the dialog made width x height pixels large, as a user
// would drag it (a dialog that does not size automatically keeps its size).
bool RenderDialogToPngAt(HWND dialog, int width, int height, const std::string& file, std::string* error = nullptr);

// Draws a dialog of a library, with empty values, into a PNG file: a
// dialog with its layout opened by the engine below the main window, a
// template without layout (a dialog the control library shows itself, such
// as the memo's tab stops) as the control library builds it. False with
// the reason in *error.
bool RenderLibraryDialogToPng(HWND mainWindow, HINSTANCE library, const std::string& name, const std::string& file,
                              std::string* error = nullptr);

}  // namespace qvx
