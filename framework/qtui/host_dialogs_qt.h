#pragma once
// Qt views of the host's own dialogs: the text editor, the text viewer and
// the selection before a list print. InstallQtHostDialogs puts them in
// place (a QApplication must exist); RemoveQtHostDialogs returns to the
// headless responder.
#include "host/host_dialogs.h"

class QDialog;

namespace qvx {

void InstallQtHostDialogs();
void RemoveQtHostDialogs();

// The dialogs themselves, built but not run (for tests and pictures).
QDialog* CreateTextEditDialog(const TextEditRequest& request);
QDialog* CreateTextViewDialog(const TextViewRequest& request);
QDialog* CreatePrintSelectionDialog(const PrintSelectionRequest& request);

}  // namespace qvx
