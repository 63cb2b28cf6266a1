#pragma once
// The print dialog of a job: printer, copies, the page (margins and
// orientation), the paper source of the later pages, preview, graphics,
// print to file or Word export. It edits a PrintDialogState; the runtime
// takes the answers and saves them with the form's options.
#include <functional>
#include <optional>

#include <QDialog>
#include <QFont>

#include "forms/page_setup.h"
#include "forms/print_options.h"

class QCheckBox;
class QFontDialog;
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
    QPushButton* properties = nullptr;  // "&Eigenschaften" of the printer
    QPushButton* pageSetup = nullptr;   // "&Seite ..."

private:
    void syncExclusive();
    // Runs the page dialog of that kind on the dialog's values.
    void editPage(forms::PageSetupState::Kind kind);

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

// Font texts ("face;size;weight;italic;underline") as Qt fonts and back.
QFont FontOfText(const std::string& text);
std::string FontTextOf(const QFont& font);
// The font dialog from a font; nothing after Cancel. Tests install a driver
// that answers instead of the user (true: OK).
std::optional<QFont> ChooseFont(QWidget* parent, const QFont& start);
void SetFontDialogDriver(std::function<bool(QFontDialog&)> driver);

// "Seiteneinrichtung", "Druckereinrichtung" and a printer's "Eigenschaften":
// paper size and source, orientation; with the printer and its copies for
// the printer set-up, with the margins (top, bottom, left) for the page
// set-up.
class PageSetupDialog : public QDialog {
public:
    explicit PageSetupDialog(forms::PageSetupState& state, QWidget* parent = nullptr);
    void accept() override;

    QComboBox* printer = nullptr;
    QSpinBox* copies = nullptr;
    QComboBox* paper = nullptr;
    QComboBox* source = nullptr;
    QComboBox* orientation = nullptr;
    QSpinBox* margins[3] = {};

private:
    forms::PageSetupState& state_;
};
// Runs a page dialog modally, or through the driver tests install.
bool RunPageSetup(QWidget* parent, forms::PageSetupState& state);
void SetPageSetupDriver(std::function<bool(PageSetupDialog&)> driver);

// The page and font dialogs of the stand-alone option calls.
class QtOptionDialogsPresenter : public forms::OptionDialogsPresenter {
public:
    bool pageSetup(HWND owner, forms::PageSetupState& state) override;
    std::optional<std::string> chooseFont(HWND owner, const std::string& fontText) override;
};

// Runs the dialog modally; tests install a driver that answers instead.
class QtPrintDialogPresenter : public forms::PrintDialogPresenter {
public:
    bool run(HFORM form, forms::PrintDialogState& state) override;
};
void SetPrintOptionsDriver(std::function<bool(PrintOptionsDialog&)> driver);

}  // namespace qvx
