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

std::function<bool(PrintOptionsDialog&)> g_driver;

// Paper sources a printer driver may offer, by Qt's source number.
const std::pair<QPrinter::PaperSource, const char*> kSources[] = {
    {QPrinter::Auto, "Automatisch"},       {QPrinter::Upper, "Oberer Schacht"},
    {QPrinter::Middle, "Mittlerer Schacht"}, {QPrinter::Lower, "Unterer Schacht"},
    {QPrinter::Manual, "Manuelle Zufuhr"},   {QPrinter::Envelope, "Umschlag"},
    {QPrinter::Cassette, "Kassette"},        {QPrinter::LargeCapacity, "Großraumschacht"},
};

}  // namespace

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

QComboBox* printerList(const std::string& chosen)
{
    auto* box = new QComboBox;
    const QString standard = QPrinterInfo::defaultPrinterName();
    box->addItem(standard.isEmpty() ? QStringLiteral("(Standarddrucker)")
                                    : QStringLiteral("(Standarddrucker: %1)").arg(standard),
                 QString());
    for (const QString& name : QPrinterInfo::availablePrinterNames()) box->addItem(name, name);
    const QString want = QString::fromStdString(chosen);
    if (!want.isEmpty() && box->findData(want) < 0) box->addItem(want + QStringLiteral(" (nicht verfügbar)"), want);
    box->setCurrentIndex(std::max(0, box->findData(want)));
    return box;
}

QCheckBox* check(const QString& text, bool on)
{
    auto* box = new QCheckBox(text);
    box->setChecked(on);
    return box;
}

}  // namespace

PrintOptionsDialog::PrintOptionsDialog(forms::PrintDialogState& state, std::function<void()> startDesigner,
                                       QWidget* parent)
    : QDialog(parent), state_(state)
{
    setWindowTitle(QString::fromStdString(state.caption));
    printer = printerList(state.printer);

    auto* printerBox = new QGroupBox(QStringLiteral("Drucker"));
    auto* printerForm = new QFormLayout(printerBox);
    printerForm->addRow(QStringLiteral("&Name:"), printer);
    copies = new QSpinBox;
    copies->setRange(1, 32767);
    copies->setValue(std::max(1, state.copies));
    printerForm->addRow(QStringLiteral("An&zahl der Exemplare:"), copies);
    collate = check(QStringLiteral("Exemplare &sortieren"), state.collate);
    printerForm->addRow(QString(), collate);
    secondBin = check(QStringLiteral("ab 2. Seite &Schacht:"), state.secondBin);
    bin = new QComboBox;
    for (const auto& [source, name] : kSources) bin->addItem(QString::fromUtf8(name), int(source));
    bin->setCurrentIndex(std::max(0, bin->findData(state.bin)));
    bin->setEnabled(state.secondBin);
    connect(secondBin, &QCheckBox::toggled, bin, &QWidget::setEnabled);
    printerForm->addRow(secondBin, bin);

    auto* pageBox = new QGroupBox(QStringLiteral("Seite"));
    auto* pageForm = new QFormLayout(pageBox);
    orientation = new QComboBox;
    orientation->addItem(QStringLiteral("Hochformat"), 1);
    orientation->addItem(QStringLiteral("Querformat"), 2);
    orientation->setCurrentIndex(state.orientation == 2 ? 1 : 0);
    pageForm->addRow(QStringLiteral("&Ausrichtung:"), orientation);
    const QString marginNames[3] = {QStringLiteral("Rand &oben (mm):"), QStringLiteral("Rand &unten (mm):"),
                                    QStringLiteral("Rand &links (mm):")};
    for (int i = 0; i < 3; ++i) {
        margins[i] = new QSpinBox;
        margins[i]->setRange(0, 100);
        margins[i]->setValue(state.margins[i]);
        pageForm->addRow(marginNames[i], margins[i]);
    }

    auto* outputBox = new QGroupBox(QStringLiteral("Ausgabe"));
    auto* outputLayout = new QVBoxLayout(outputBox);
    preview = check(QStringLiteral("Druck&vorschau"), state.preview);
    graphics = check(QStringLiteral("&Mit Grafik drucken"), state.graphics);
    toFile = check(QStringLiteral("Druck in D&atei (PDF)"), state.toFile);
    word = check(QStringLiteral("In &Word-Dokument drucken"), state.word);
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
    variantLabel->setVisible(!state.variants.empty());
    variant->setVisible(!state.variants.empty());
    outputLayout->addStretch();
    connect(toFile, &QCheckBox::toggled, this, [this](bool on) {
        state_.setToFile(on);
        syncExclusive();
    });
    connect(word, &QCheckBox::toggled, this, [this](bool on) {
        state_.setWord(on);
        syncExclusive();
    });
    syncExclusive();

    QDialogButtonBox* buttons = OkCancelButtons(*this, QStringLiteral("Starten"));
    colors = buttons->addButton(QStringLiteral("Far&ben ..."), QDialogButtonBox::ActionRole);
    connect(colors, &QPushButton::clicked, this, [this] {
        ShadingColorsDialog dialog(state_.colors, this);
        if (dialog.exec() == QDialog::Accepted)
            for (int i = 0; i < 4; ++i) state_.colors[i] = dialog.color(i);
    });
    fonts = buttons->addButton(QStringLiteral("Schr&iftarten..."), QDialogButtonBox::ActionRole);
    connect(fonts, &QPushButton::clicked, this, [this] {
        FontSlotsDialog dialog(state_.fonts, this);
        if (dialog.exec() == QDialog::Accepted)
            for (int i = 0; i < 5; ++i) state_.fonts[i] = dialog.fontText(i);
    });
    designer = buttons->addButton(QStringLiteral("Form&ular ..."), QDialogButtonBox::ActionRole);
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

void PrintOptionsDialog::syncExclusive()
{
    const QSignalBlocker a(toFile), b(word);
    toFile->setChecked(state_.toFile);
    word->setChecked(state_.word);
    toFile->setEnabled(state_.fileEnabled());
    word->setEnabled(state_.wordEnabled());
}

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
    if (!state_.variants.empty()) state_.variant = variant->currentIndex();
    QDialog::accept();
}

ShadingColorsDialog::ShadingColorsDialog(const forms::Rgb (&colors)[4], QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Farbauswahl"));
    auto* grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        fields_[i] = new QLabel;
        fields_[i]->setFixedSize(64, 22);
        fields_[i]->setFrameShape(QFrame::Box);
        fields_[i]->setAutoFillBackground(true);
        auto* button = new QPushButton(QStringLiteral("Farbe &%1").arg(i + 1));
        connect(button, &QPushButton::clicked, this, [this, i] {
            const QColor chosen = QColorDialog::getColor(QtFormColor(colors_[i]), this);
            if (chosen.isValid()) setColor(i, forms::rgb(chosen.red(), chosen.green(), chosen.blue()));
        });
        grid->addWidget(fields_[i], i, 0);
        grid->addWidget(button, i, 1);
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

void ShadingColorsDialog::setColor(int index, forms::Rgb color)
{
    colors_[index] = color;
    QPalette palette = fields_[index]->palette();
    palette.setColor(QPalette::Window, QtFormColor(color));
    fields_[index]->setPalette(palette);
}

void ShadingColorsDialog::setDefaults()
{
    for (int i = 0; i < 4; ++i) setColor(i, forms::kDefaultFrameColors[i]);
}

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
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, sample_->font(), this, QStringLiteral("Schriftart"));
        if (!ok) return;
        const int tenths = qRound(chosen.pointSizeF() * 10);
        setFontText(slot(), chosen.family().toStdString() + ";" + std::to_string(tenths) + ";" +
                                (chosen.bold() ? "700" : "400") + ";" + (chosen.italic() ? "1" : "0") + ";" +
                                (chosen.underline() ? "1" : "0"));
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
    list_->setCurrentRow(0);
    list_->setFixedHeight(list_->sizeHintForRow(0) * 5 + 2 * list_->frameWidth() + 4);
}

int FontSlotsDialog::slot() const { return std::max(0, list_->currentRow()); }

void FontSlotsDialog::setFontText(int slot, const std::string& text)
{
    fonts_[slot] = text;
    showSample();
}

// The sample shows face and size of the chosen slot in that font.
void FontSlotsDialog::showSample()
{
    const std::vector<std::string> parts = split(fonts_[slot()], ';');
    if (parts.size() != 5) return;
    QFont font(QString::fromStdString(parts[0]));
    font.setPointSizeF(std::stoi(parts[1]) / 10.0);
    font.setBold(parts[2] == "700");
    font.setItalic(parts[3] == "1");
    font.setUnderline(parts[4] == "1");
    sample_->setFont(font);
    sample_->setText(QStringLiteral("%1, %2 pt").arg(QString::fromStdString(parts[0])).arg(font.pointSizeF()));
}

bool QtPrintDialogPresenter::run(HFORM form, forms::PrintDialogState& state)
{
    PrintOptionsDialog dialog(state, [form] { forms::StartFormDesigner(form, forms::FormOptionsName(form)); });
    if (g_driver) return g_driver(dialog);
    return dialog.exec() == QDialog::Accepted;
}

void SetPrintOptionsDriver(std::function<bool(PrintOptionsDialog&)> driver) { g_driver = std::move(driver); }

}  // namespace qvx
