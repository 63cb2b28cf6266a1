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
class QDialogButtonBox;
class QLabel;
class QListWidget;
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
    QComboBox* variant = nullptr;
    QPushButton* designer = nullptr;
    QPushButton* colors = nullptr;
    QPushButton* fonts = nullptr;

private:
    void syncExclusive();

    forms::PrintDialogState& state_;
};

// The OK (okText) and "Abbrechen" buttons of the form's small dialogs.
QDialogButtonBox* OkCancelButtons(QDialog& dialog, const QString& okText);

// "Farbauswahl": the four shading colours of frames, each field in its
// colour with a button that opens the colour dialog, and the defaults.
class ShadingColorsDialog : public QDialog {
public:
    explicit ShadingColorsDialog(const forms::Rgb (&colors)[4], QWidget* parent = nullptr);
    void setColor(int index, forms::Rgb color);
    void setDefaults();
    forms::Rgb color(int index) const { return colors_[index]; }

private:
    forms::Rgb colors_[4] = {};
    QLabel* fields_[4] = {};
};

// "Schriftarten": the five font slots of the form ("Hintergrund",
// "Schrift 1" ...), a sample of the chosen one, the font dialog on it and
// the standard font.
class FontSlotsDialog : public QDialog {
public:
    explicit FontSlotsDialog(const std::string (&fonts)[5], QWidget* parent = nullptr);
    void setFontText(int slot, const std::string& text);
    const std::string& fontText(int slot) const { return fonts_[slot]; }
    int slot() const;

private:
    void showSample();

    std::string fonts_[5];
    QListWidget* list_ = nullptr;
    QLabel* sample_ = nullptr;
};

// Runs the dialog modally; tests install a driver that answers instead.
class QtPrintDialogPresenter : public forms::PrintDialogPresenter {
public:
    bool run(HFORM form, forms::PrintDialogState& state) override;
};
void SetPrintOptionsDriver(std::function<bool(PrintOptionsDialog&)> driver);

}  // namespace qvx
