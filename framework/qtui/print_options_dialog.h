#pragma once
// The print dialog of a job: printer, copies, the page (margins and
// orientation), the paper source of the later pages, preview, graphics,
// print to file or Word export. It edits a PrintDialogState; the runtime
// takes the answers and saves them with the form's options.
#include <functional>

#include <QDialog>

#include "forms/print_options.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

namespace qvx {

class PrintOptionsDialog : public QDialog {
public:
    // designer: starts the form designer ("Form&ular ..."), offered when the
    // state says it can be started.
    PrintOptionsDialog(forms::PrintDialogState& state, std::function<void()> designer = {},
                       QWidget* parent = nullptr);

    // OK ("Starten"): the controls' values into the state.
    void accept() override;

    QComboBox* printer = nullptr;
    QSpinBox* copies = nullptr;
    QCheckBox* collate = nullptr;
    QCheckBox* secondBin = nullptr;
    QComboBox* bin = nullptr;
    QCheckBox* toFile = nullptr;
    QCheckBox* preview = nullptr;
    QCheckBox* graphics = nullptr;
    QCheckBox* word = nullptr;
    QSpinBox* margins[3] = {};
    QComboBox* orientation = nullptr;
    QPushButton* designer = nullptr;

private:
    void syncExclusive();

    forms::PrintDialogState& state_;
};

// Runs the dialog modally; tests install a driver that answers instead.
class QtPrintDialogPresenter : public forms::PrintDialogPresenter {
public:
    bool run(HFORM form, forms::PrintDialogState& state) override;
};
void SetPrintOptionsDriver(std::function<bool(PrintOptionsDialog&)> driver);

}  // namespace qvx
