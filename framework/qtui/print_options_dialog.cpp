/*
 * Runs the print options, page set-up, colour and font dialogs on state objects that the caller
 * owns. Each dialog fills its controls from the state when built, and accept() writes the values
 * back. In the print options some choices reach the state earlier: file or Word output on the
 * click, colours, fonts and page set-up when their own dialog is confirmed. Fonts travel as text
 * that FontOfText and FontTextOf convert. For the options, page and font dialogs a driver function
 * can take the place of exec().
 */
#include "qtui/print_options_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QListWidget>
#include <QGridLayout>
#include <QLabel>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "qtui/form_painter_qt.h"
#include "utils/strings.h"

namespace qvx {
namespace {

// While a driver is set, the finished dialog is handed to it instead of being executed, and its
// result counts as the user's OK or cancel. An empty function means the dialog runs normally.
std::function<bool(PrintOptionsDialog&)> g_optionsDriver;
std::function<bool(PageSetupDialog&)> g_pageDriver;
std::function<bool(QFontDialog&)> g_fontDriver;

// Paper sizes by the code of the printer set-up.
const std::pair<int, const char*> kPapers[] = {
    {9, "A4"},    {11, "A5"},       {70, "A6"},     {8, "A3"},           {13, "B5 (JIS)"},    {1, "Letter"},
    {5, "Legal"}, {7, "Executive"}, {3, "Tabloid"}, {27, "Umschlag DL"}, {28, "Umschlag C5"},
};

// Paper sources a printer driver may offer, by Qt's source number.
const std::pair<QPrinter::PaperSource, const char*> kSources[] = {
    {QPrinter::Auto, "Automatisch"},       {QPrinter::Upper, "Oberer Schacht"},
    {QPrinter::Middle, "Mittlerer Schacht"}, {QPrinter::Lower, "Unterer Schacht"},
    {QPrinter::Manual, "Manuelle Zufuhr"},   {QPrinter::Envelope, "Umschlag"},
    {QPrinter::Cassette, "Kassette"},        {QPrinter::LargeCapacity, "Großraumschacht"},
};

}  // namespace

// Connecting to QDialog::accept still reaches the accept() overrides of the dialogs here, because
// the slot is virtual. Buttons added later with ActionRole trigger neither signal and so leave the
// dialog open. The box has no parent until the caller puts it into a layout.
QDialogButtonBox* OkCancelButtons(QDialog& dialog, const QString& okText)
{
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(okText, QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

namespace {

// The first entry stands for the default printer and carries an empty name as its data, so the
// choice follows the system's default instead of fixing today's printer name.
QComboBox* printerList(const std::string& chosen)
{
    auto* box = new QComboBox;
    const QString standard = QPrinterInfo::defaultPrinterName();
    box->addItem(standard.isEmpty() ? QStringLiteral("(Standarddrucker)")
                                    : QStringLiteral("(Standarddrucker: %1)").arg(standard),
                 QString());
    for (const QString& name : QPrinterInfo::availablePrinterNames()) box->addItem(name, name);
    const QString want = QString::fromStdString(chosen);
    // A stored printer that is not installed gets an entry of its own, so confirming the dialog
    // keeps its name. With "Buero2" stored but missing, the list ends in "Buero2 (nicht
    // verfügbar)" with "Buero2" as data.
    if (!want.isEmpty() && box->findData(want) < 0) box->addItem(want + QStringLiteral(" (nicht verfügbar)"), want);
    box->setCurrentIndex(std::max(0, box->findData(want)));
    return box;
}

// Shows the names and keeps the codes as item data. The codes are stored as int, so that enum
// values and plain numbers are both found by findData. An unknown code gives -1 there and selects
// the first entry, A4 for the papers and Automatisch for the sources.
template <class List>
QComboBox* choiceList(const List& entries, int chosen)
{
    auto* box = new QComboBox;
    for (const auto& [code, name] : entries) box->addItem(QString::fromUtf8(name), int(code));
    box->setCurrentIndex(std::max(0, box->findData(chosen)));
    return box;
}

// The data is 1 for portrait and 2 for landscape; a value other than 2 shows as portrait.
QComboBox* orientationList(int chosen)
{
    auto* box = new QComboBox;
    box->addItem(QStringLiteral("Hochformat"), 1);
    box->addItem(QStringLiteral("Querformat"), 2);
    box->setCurrentIndex(chosen == 2 ? 1 : 0);
    return box;
}

// QSpinBox limits the value to the range, so a stored margin of 120 shows as 100. The range has to
// be set first, since the default one ends at 99.
QSpinBox* marginBox(int mm)
{
    auto* box = new QSpinBox;
    box->setRange(0, 100);
    box->setValue(mm);
    return box;
}

// The order top, bottom, left is also the index order of the margins arrays in the dialogs and
// their states.
const QString kMarginNames[3] = {QStringLiteral("Rand &oben (mm):"), QStringLiteral("Rand &unten (mm):"),
                                 QStringLiteral("Rand &links (mm):")};

QCheckBox* check(const QString& text, bool on)
{
    auto* box = new QCheckBox(text);
    box->setChecked(on);
    return box;
}

}  // namespace

// Fills the controls first and connects the ones that write to the state afterwards, so building
// the dialog changes nothing there. The state must outlive the dialog.
PrintOptionsDialog::PrintOptionsDialog(forms::PrintDialogState& state, std::function<void()> startDesigner,
                                       QWidget* parent)
    : QDialog(parent), state_(state)
{
    setWindowTitle(QString::fromStdString(state.caption));
    printer = printerList(state.printer);

    auto* printerBox = new QGroupBox(QStringLiteral("Drucker"));
    auto* printerForm = new QFormLayout(printerBox);
    properties = new QPushButton(QStringLiteral("&Eigenschaften"));
    connect(properties, &QPushButton::clicked, this, [this] { editPage(forms::PageSetupState::Properties); });
    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(printer, 1);
    printerRow->addWidget(properties);
    auto* printerLabel = new QLabel(QStringLiteral("&Name:"));
    printerLabel->setBuddy(printer);
    printerForm->addRow(printerLabel, printerRow);
    copies = new QSpinBox;
    copies->setRange(1, 32767);
    // A stored count below 1 becomes 1.
    copies->setValue(std::max(1, state.copies));
    printerForm->addRow(QStringLiteral("An&zahl der Exemplare:"), copies);
    collate = check(QStringLiteral("Exemplare &sortieren"), state.collate);
    printerForm->addRow(QString(), collate);
    secondBin = check(QStringLiteral("ab 2. Seite &Schacht:"), state.secondBin);
    bin = choiceList(kSources, state.bin);
    // The toggled signal only comes with a change, so the initial enabling is done by hand.
    bin->setEnabled(state.secondBin);
    connect(secondBin, &QCheckBox::toggled, bin, &QWidget::setEnabled);
    printerForm->addRow(secondBin, bin);

    auto* pageBox = new QGroupBox(QStringLiteral("Seite"));
    auto* pageForm = new QFormLayout(pageBox);
    orientation = orientationList(state.orientation);
    pageForm->addRow(QStringLiteral("&Ausrichtung:"), orientation);
    for (int i = 0; i < 3; ++i) pageForm->addRow(kMarginNames[i], margins[i] = marginBox(state.margins[i]));
    pageSetup = new QPushButton(QStringLiteral("&Seite ..."));
    connect(pageSetup, &QPushButton::clicked, this, [this] { editPage(forms::PageSetupState::PageSetup); });
    pageForm->addRow(QString(), pageSetup);

    auto* outputBox = new QGroupBox(QStringLiteral("Ausgabe"));
    auto* outputLayout = new QVBoxLayout(outputBox);
    preview = check(QStringLiteral("Druck&vorschau"), state.preview);
    graphics = check(QStringLiteral("&Mit Grafik drucken"), state.graphics);
    toFile = check(QStringLiteral("Druck in D&atei (PDF)"), state.toFile);
    word = check(QStringLiteral("In &Word-Dokument drucken"), state.word);
    // Outputs that are not allowed are hidden, but their boxes exist all the same, so
    // syncExclusive() can handle both without asking.
    word->setVisible(state.wordAllowed);
    toFile->setVisible(state.fileAllowed);
    for (QCheckBox* b : {preview, graphics, toFile, word}) outputLayout->addWidget(b);
    variant = new QComboBox;
    for (const forms::VariantChoice& v : state.variants) variant->addItem(QString::fromStdString(v.label));
    variant->setCurrentIndex(state.variant);
    auto* variantLabel = new QLabel(QStringLiteral("&Formularvariante:"));
    variantLabel->setBuddy(variant);
    outputLayout->addWidget(variantLabel);
    outputLayout->addWidget(variant);
    // Without variants the list stays empty and hidden, and accept() then leaves the stored
    // variant alone.
    variantLabel->setVisible(!state.variants.empty());
    variant->setVisible(!state.variants.empty());
    outputLayout->addStretch();
    // The state decides what the click means for the other output; syncExclusive() then shows the
    // result in both boxes.
    connect(toFile, &QCheckBox::toggled, this, [this](bool on) {
        state_.setToFile(on);
        syncExclusive();
    });
    connect(word, &QCheckBox::toggled, this, [this](bool on) {
        state_.setWord(on);
        syncExclusive();
    });
    // Brings the enabling of both boxes into line with the state before the first click.
    syncExclusive();

    QDialogButtonBox* buttons = OkCancelButtons(*this, QStringLiteral("Starten"));
    colors = buttons->addButton(QStringLiteral("Far&ben ..."), QDialogButtonBox::ActionRole);
    connect(colors, &QPushButton::clicked, this, [this] {
        ShadingColorsDialog dialog(state_.colors, this);
        // The colour dialog works on its own copies, so cancelling it changes nothing. Once
        // confirmed, the colours are in the state even if the print itself is cancelled.
        if (dialog.exec() == QDialog::Accepted)
            for (int i = 0; i < 4; ++i) state_.colors[i] = dialog.color(i);
    });
    fonts = buttons->addButton(QStringLiteral("Schr&iftarten..."), QDialogButtonBox::ActionRole);
    connect(fonts, &QPushButton::clicked, this, [this] {
        FontSlotsDialog dialog(state_.fonts, this);
        // The five font slots are taken over in the same way as the colours.
        if (dialog.exec() == QDialog::Accepted)
            for (int i = 0; i < 5; ++i) state_.fonts[i] = dialog.fontText(i);
    });
    designer = buttons->addButton(QStringLiteral("Form&ular ..."), QDialogButtonBox::ActionRole);
    // Besides the state's permission this needs a callable function: calling an empty
    // std::function throws, and a disabled button cannot be clicked.
    designer->setEnabled(state.designer && startDesigner);
    connect(designer, &QPushButton::clicked, this, [startDesigner] { startDesigner(); });

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(printerBox);
    left->addWidget(pageBox);
    columns->addLayout(left, 2);
    columns->addWidget(outputBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);
}

// Copies the state's file and Word flags and their enabling into the boxes. It runs after each
// change of either flag.
void PrintOptionsDialog::syncExclusive()
{
    // Without the blockers setChecked would emit toggled, and the handlers would write to the
    // state again and call back into this method.
    const QSignalBlocker a(toFile), b(word);
    toFile->setChecked(state_.toFile);
    word->setChecked(state_.word);
    toFile->setEnabled(state_.fileEnabled());
    word->setEnabled(state_.wordEnabled());
}

// Runs the page set-up on a temporary state, started from what the controls show now and not from
// the last stored values. If it is cancelled, neither the controls nor the state change.
void PrintOptionsDialog::editPage(forms::PageSetupState::Kind kind)
{
    forms::PageSetupState page;
    page.kind = kind;
    const QString name = printer->currentData().toString();
    // The default printer has empty data, so its visible entry text serves in the caption, as in
    // "Eigenschaften von (Standarddrucker: X)".
    page.caption = kind == forms::PageSetupState::PageSetup
                       ? "Seiteneinrichtung"
                       : "Eigenschaften von " + (name.isEmpty() ? printer->currentText() : name).toStdString();
    page.orientation = orientation->currentData().toInt();
    page.paperSize = state_.paperSize;
    page.source = state_.source;
    for (int i = 0; i < 3; ++i) page.margins[i] = margins[i]->value();
    if (!RunPageSetup(this, page)) return;
    state_.paperSize = page.paperSize;
    state_.source = page.source;
    orientation->setCurrentIndex(page.orientation == 2 ? 1 : 0);
    // The margins are copied back only when this kind of set-up offered them for editing.
    if (page.showsMargins())
        for (int i = 0; i < 3; ++i) margins[i]->setValue(page.margins[i]);
    // What the page set-up confirmed stays even when the print is cancelled.
    state_.pageSetupUsed = true;
    state_.printer = name.toStdString();
    state_.orientation = page.orientation;
    // Read from the controls, so margins typed here before the set-up was opened are stored too,
    // even when it did not show them.
    for (int i = 0; i < 3; ++i) state_.margins[i] = margins[i]->value();
}

// File and Word output are not read here because their handlers already stored them; paper size
// and source come from editPage(), colours and fonts from their own dialogs.
void PrintOptionsDialog::accept()
{
    state_.printer = printer->currentData().toString().toStdString();
    state_.copies = copies->value();
    state_.collate = collate->isChecked();
    state_.secondBin = secondBin->isChecked();
    state_.bin = bin->currentData().toInt();
    state_.orientation = orientation->currentData().toInt();
    for (int i = 0; i < 3; ++i) state_.margins[i] = margins[i]->value();
    state_.preview = preview->isChecked();
    state_.graphics = graphics->isChecked();
    // An empty list has the index -1, which must not replace the stored variant.
    if (!state_.variants.empty()) state_.variant = variant->currentIndex();
    QDialog::accept();
}

// Works on copies of the four colours; the caller fetches them with color() after OK.
ShadingColorsDialog::ShadingColorsDialog(const forms::Rgb (&colors)[4], QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Farbauswahl"));
    auto* grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        fields_[i] = new QLabel;
        fields_[i]->setFixedSize(64, 22);
        fields_[i]->setFrameShape(QFrame::Box);
        // A label does not paint its background by default, so the colour set in the palette would
        // stay invisible.
        fields_[i]->setAutoFillBackground(true);
        auto* button = new QPushButton(QStringLiteral("Farbe &%1").arg(i + 1));
        connect(button, &QPushButton::clicked, this, [this, i] {
            const QColor chosen = QColorDialog::getColor(QtFormColor(colors_[i]), this);
            // QColorDialog returns an invalid colour when it is cancelled, and the old one then
            // stays.
            if (chosen.isValid()) setColor(i, forms::rgb(chosen.red(), chosen.green(), chosen.blue()));
        });
        grid->addWidget(fields_[i], i, 0);
        grid->addWidget(button, i, 1);
        // Comes after the label is created, since setColor() paints it.
        setColor(i, colors[i]);
    }
    auto* defaults = new QPushButton(QStringLiteral("Standardwerte"));
    connect(defaults, &QPushButton::clicked, this, &ShadingColorsDialog::setDefaults);
    grid->addWidget(defaults, 4, 1);
    QDialogButtonBox* buttons = OkCancelButtons(*this, QStringLiteral("OK"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

// The one place that changes a colour, so the stored value and the painted field agree.
void ShadingColorsDialog::setColor(int index, forms::Rgb color)
{
    colors_[index] = color;
    QPalette palette = fields_[index]->palette();
    palette.setColor(QPalette::Window, QtFormColor(color));
    fields_[index]->setPalette(palette);
}

// Changes only the dialog's copies; cancelling afterwards still keeps the caller's colours.
void ShadingColorsDialog::setDefaults()
{
    for (int i = 0; i < 4; ++i) setColor(i, forms::kDefaultFrameColors[i]);
}

// Edits copies of the five font texts. Row 0 is the background font and rows 1 to 4 are "Schrift
// 1" to "Schrift 4", so the list row is also the array index.
FontSlotsDialog::FontSlotsDialog(const std::string (&fonts)[5], QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Schriftarten"));
    list_ = new QListWidget;
    list_->addItem(QStringLiteral("Hintergrund"));
    for (int i = 1; i < 5; ++i) list_->addItem(QStringLiteral("Schrift %1").arg(i));
    sample_ = new QLabel;
    sample_->setFrameShape(QFrame::Box);
    sample_->setMinimumSize(220, 48);
    sample_->setAlignment(Qt::AlignCenter);
    auto* choose = new QPushButton(QStringLiteral("Schrift&art"));
    auto* standard = new QPushButton(QStringLiteral("S&tandardschrift"));
    connect(list_, &QListWidget::currentRowChanged, this, &FontSlotsDialog::showSample);
    connect(choose, &QPushButton::clicked, this, [this] {
        // The font dialog starts from the sample's font, which is the font of the chosen slot.
        // Cancelling it leaves the slot as it was.
        if (std::optional<QFont> chosen = ChooseFont(this, sample_->font())) setFontText(slot(), FontTextOf(*chosen));
    });
    connect(standard, &QPushButton::clicked, this, [this] { setFontText(slot(), forms::kDefaultFontText); });
    for (int i = 0; i < 5; ++i) fonts_[i] = fonts[i];
    auto* side = new QVBoxLayout;
    side->addWidget(choose);
    side->addWidget(standard);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(list_, 1);
    top->addLayout(side);
    QDialogButtonBox* buttons = OkCancelButtons(*this, QStringLiteral("OK"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(sample_);
    layout->addWidget(buttons);
    // Selecting the row triggers showSample(), so the sample label and the font texts must be in
    // place by now.
    list_->setCurrentRow(0);
    // Makes the list just high enough for its five rows, with the frame above and below and a
    // little room.
    list_->setFixedHeight(list_->sizeHintForRow(0) * 5 + 2 * list_->frameWidth() + 4);
}

// With no row selected currentRow() is -1; slot 0 is used then, so the index stays valid.
int FontSlotsDialog::slot() const { return std::max(0, list_->currentRow()); }

// The sample is drawn from the selected slot, so it shows the new text because the callers pass
// slot() itself.
void FontSlotsDialog::setFontText(int slot, const std::string& text)
{
    fonts_[slot] = text;
    showSample();
}

// The sample shows face and size of the chosen slot in that font.
void FontSlotsDialog::showSample()
{
    const QFont font = FontOfText(fonts_[slot()]);
    sample_->setFont(font);
    sample_->setText(QStringLiteral("%1, %2 pt").arg(font.family()).arg(font.pointSizeF()));
}

QFont FontOfText(const std::string& text)
{
    const std::vector<std::string> parts = split(text, ';');
    QFont font(QString::fromStdString(parts.empty() ? std::string("Arial") : parts[0]));
    const int tenths = parts.size() > 1 ? std::atoi(parts[1].c_str()) : 0;
    font.setPointSizeF(tenths > 0 ? tenths / 10.0 : 8.0);
    font.setBold(parts.size() > 2 && std::atoi(parts[2].c_str()) >= 700);
    font.setItalic(parts.size() > 3 && parts[3] == "1");
    font.setUnderline(parts.size() > 4 && parts[4] == "1");
    return font;
}

// The reverse of FontOfText, with 10.5 pt written as 105. Only two weights are written, so a text
// with 900 comes back as 700 after a round trip. A font sized in pixels reports -1 pt, which is
// written as -10 and read back as 8 pt.
std::string FontTextOf(const QFont& font)
{
    const int tenths = qRound(font.pointSizeF() * 10);
    return font.family().toStdString() + ";" + std::to_string(tenths) + ";" + (font.bold() ? "700" : "400") + ";" +
           (font.italic() ? "1" : "0") + ";" + (font.underline() ? "1" : "0");
}

std::optional<QFont> ChooseFont(QWidget* parent, const QFont& start)
{
    QFontDialog dialog(start, parent);
    dialog.setWindowTitle(QStringLiteral("Schriftart"));
    const bool ok = g_fontDriver ? g_fontDriver(dialog) : dialog.exec() == QDialog::Accepted;
    if (!ok) return std::nullopt;
    // currentFont() is used because selectedFont() is set only when the dialog itself is accepted,
    // which a driver may not do.
    return dialog.currentFont();
}

void SetFontDialogDriver(std::function<bool(QFontDialog&)> driver) { g_fontDriver = std::move(driver); }

// Builds the printer and margin groups only if the state asks for them. Controls that are not
// built leave their pointers unset, and accept() goes by that.
PageSetupDialog::PageSetupDialog(forms::PageSetupState& state, QWidget* parent) : QDialog(parent), state_(state)
{
    setWindowTitle(QString::fromStdString(state.caption));
    auto* layout = new QVBoxLayout(this);
    if (state.showsPrinter()) {
        auto* printerBox = new QGroupBox(QStringLiteral("Drucker"));
        auto* form = new QFormLayout(printerBox);
        form->addRow(QStringLiteral("&Name:"), printer = printerList(state.printer));
        copies = new QSpinBox;
        copies->setRange(1, 32767);
        copies->setValue(std::max(1, state.copies));
        form->addRow(QStringLiteral("An&zahl der Exemplare:"), copies);
        layout->addWidget(printerBox);
    }
    auto* paperBox = new QGroupBox(QStringLiteral("Papier"));
    auto* paperForm = new QFormLayout(paperBox);
    paperForm->addRow(QStringLiteral("&Größe:"), paper = choiceList(kPapers, state.paperSize));
    paperForm->addRow(QStringLiteral("&Quelle:"), source = choiceList(kSources, state.source));
    paperForm->addRow(QStringLiteral("&Ausrichtung:"), orientation = orientationList(state.orientation));
    layout->addWidget(paperBox);
    if (state.showsMargins()) {
        auto* marginGroup = new QGroupBox(QStringLiteral("Ränder"));
        auto* form = new QFormLayout(marginGroup);
        for (int i = 0; i < 3; ++i) form->addRow(kMarginNames[i], margins[i] = marginBox(state.margins[i]));
        layout->addWidget(marginGroup);
    }
    layout->addWidget(OkCancelButtons(*this, QStringLiteral("OK")));
}

// Values without a control on this dialog keep what the state held before.
void PageSetupDialog::accept()
{
    if (printer) state_.printer = printer->currentData().toString().toStdString();
    if (copies) state_.copies = copies->value();
    state_.paperSize = paper->currentData().toInt();
    state_.source = source->currentData().toInt();
    state_.orientation = orientation->currentData().toInt();
    // The three margin boxes are created together, so the first one stands for all.
    if (margins[0])
        for (int i = 0; i < 3; ++i) state_.margins[i] = margins[i]->value();
    QDialog::accept();
}

// The state receives the values through the dialog's accept(). A driver must therefore call
// accept() to hand over what it set in the controls; returning true alone does not store them.
bool RunPageSetup(QWidget* parent, forms::PageSetupState& state)
{
    PageSetupDialog dialog(state, parent);
    if (g_pageDriver) return g_pageDriver(dialog);
    return dialog.exec() == QDialog::Accepted;
}

void SetPageSetupDriver(std::function<bool(PageSetupDialog&)> driver) { g_pageDriver = std::move(driver); }

// The window handle is not used, so the dialog opens without a parent.
bool QtOptionDialogsPresenter::pageSetup(HWND, forms::PageSetupState& state) { return RunPageSetup(nullptr, state); }

// Converts the text to a font for the dialog and back again; no value means the user cancelled,
// and the caller's text stays valid.
std::optional<std::string> QtOptionDialogsPresenter::chooseFont(HWND, const std::string& fontText)
{
    std::optional<QFont> chosen = ChooseFont(nullptr, FontOfText(fontText));
    if (!chosen) return std::nullopt;
    return FontTextOf(*chosen);
}

// The options name is looked up when the designer button is clicked, not when the dialog is built.
// As in RunPageSetup, a driver has to call accept() for the remaining control values to reach the
// state.
bool QtPrintDialogPresenter::run(HFORM form, forms::PrintDialogState& state)
{
    PrintOptionsDialog dialog(state, [form] { forms::StartFormDesigner(form, forms::FormOptionsName(form)); });
    if (g_optionsDriver) return g_optionsDriver(dialog);
    return dialog.exec() == QDialog::Accepted;
}

// The driver stays in force for later dialogs until another is set; an empty function brings back
// the normal dialog.
void SetPrintOptionsDriver(std::function<bool(PrintOptionsDialog&)> driver) { g_optionsDriver = std::move(driver); }

}  // namespace qvx
