/*
 * Connects the form runtime's jobs to Qt printers and PDF files through a set of hooks that are
 * installed and removed together. An output request is passed on to a print run, the preview or
 * the Word export. The device factory picks a PDF writer or a printer and wraps it in a document
 * with a single painter for its pages. That document needs startDoc before the first startPage,
 * and endDoc or abortDoc to end the painter. Pages are drawn in the pixels of the job's own
 * device, which the painter scales to the real one.
 */
#include "qtui/print_output.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "forms/franking.h"
#include "forms/print_options.h"
#include "forms/spool.h"
#include "forms/word_export.h"
#include "qtui/form_painter_qt.h"
#include "qtui/print_options_dialog.h"
#include "qtui/print_preview.h"

namespace qvx {
namespace {

class PagedDevice : public forms::PrintDevice {
public:
    // printer_ stays null for a PDF writer, so the printer-only steps below are skipped. The cast
    // reads device_, which works because device_ is declared, and so initialised, before printer_.
    PagedDevice(HFORM form, std::unique_ptr<QPagedPaintDevice> device)
        : form_(form), device_(std::move(device)), printer_(dynamic_cast<QPrinter*>(device_.get()))
    {
    }

    bool startDoc(const std::string& name) override
    {
        // The name has to be set before begin, which starts the document on the device.
        if (printer_) printer_->setDocName(QString::fromStdString(name));
        if (!painter_.begin(device_.get())) return false;
        // Job pixels onto the device's own resolution.
        const forms::FormPainter& job = *form_->Printer.device;
        // With a job at 300 dpi and a device at 1200 dpi the factor is 4, so job pixel 100 lands
        // on device pixel 400.
        painter_.scale(qreal(device_->logicalDpiX()) / job.dpiX(), qreal(device_->logicalDpiY()) / job.dpiY());
        painter_.setRenderHint(QPainter::Antialiasing);
        return true;
    }

    forms::FormPainter* startPage(int paperSource) override
    {
        if (printer_ && paperSource >= 0) printer_->setPaperSource(static_cast<QPrinter::PaperSource>(paperSource));
        // begin has already opened the first page, so newPage is called from the second page on. A
        // failure gives the caller null instead of a painter.
        if (started_ && !device_->newPage()) return nullptr;
        started_ = true;
        // The new painter replaces the one of the page before, so a pointer from an earlier
        // startPage must not be used any more.
        page_ = std::make_unique<QtFormPainter>(painter_, *form_->Printer.device, form_->PrintGraphics != 0);
        return page_.get();
    }

    // There is nothing to close here: the next newPage or the painter's end finishes the page.
    bool endPage() override { return true; }
    bool endDoc() override { return painter_.end(); }

    void abortDoc() override
    {
        if (printer_) printer_->abort();
        if (painter_.isActive()) painter_.end();
    }

private:
    HFORM form_;
    // Declared before painter_, so it is destroyed after it; a QPainter must not outlive the
    // device it paints on.
    std::unique_ptr<QPagedPaintDevice> device_;
    QPrinter* printer_;
    QPainter painter_;
    std::unique_ptr<QtFormPainter> page_;
    bool started_ = false;
};

// A PDF file of the job's page size at the job's resolution.
std::unique_ptr<QPagedPaintDevice> makePdfWriter(HFORM form, const std::string& path)
{
    const forms::FormPainter& job = *form->Printer.device;
    auto writer = std::make_unique<QPdfWriter>(QString::fromStdString(path));
    writer->setResolution(job.dpiX());
    writer->setTitle(QString::fromStdString(form->Title));
    writer->setCreator(QStringLiteral("Kontora"));
    // Pixels to millimetres: 2480 pixels at 300 dpi give 2480 * 25.4 / 300, about 210 mm.
    const QSizeF mm(job.pageWidth() * 25.4 / job.dpiX(), job.pageHeight() * 25.4 / job.dpiY());
    writer->setPageSize(QPageSize(mm, QPageSize::Millimeter));
    writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    return writer;
}

std::unique_ptr<forms::PrintDevice> makeDevice(HFORM form, const std::string& pdfPath)
{
    // The job's device supplies the resolution and page size that both kinds of output are scaled
    // from, so there is no document without it.
    if (!form->Printer.device) return nullptr;
    if (!pdfPath.empty()) return MakePagedDevice(form, makePdfWriter(form, pdfPath));
    std::unique_ptr<QPrinter> printer = MakeJobPrinter(form);
    return printer ? MakePagedDevice(form, std::move(printer)) : nullptr;
}

// Driver and port of a printer of the print system: its make and model
// stand for the driver; CUPS tells no port.
bool printerDetails(const std::string& device, std::string& driver, std::string& port)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(device));
    // For an unknown printer driver and port keep the values the caller gave them.
    if (info.isNull()) return false;
    driver = info.makeAndModel().toStdString();
    port.clear();
    return true;
}

QtFormOutput g_output;
QtPdfOutput g_pdf;
QtPrintDialogPresenter g_dialog;
QtOptionDialogsPresenter g_optionDialogs;

}  // namespace

std::unique_ptr<QPrinter> MakeJobPrinter(HFORM form)
{
    const QString name = QString::fromStdString(form->Printer.Device);
    const QPrinterInfo info = name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
    if (info.isNull()) return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // The origin becomes the corner of the paper instead of the printable area, matching the zero
    // margins of the PDF writer.
    printer->setFullPage(true);
    printer->setPageSize(QPageSize(QPageSize::id(form->Printer.PaperSize)));
    printer->setPageOrientation(form->Printer.Orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer->setCopyCount(1);
    printer->setCollateCopies(false);
    return printer;
}

std::unique_ptr<forms::PrintDevice> MakePagedDevice(HFORM form, std::unique_ptr<QPagedPaintDevice> device)
{
    return std::make_unique<PagedDevice>(form, std::move(device));
}

int QtFormOutput::output(HFORM form, forms::OutputChannel channel)
{
    switch (channel) {
    case forms::OutputChannel::Print: return forms::DoPrint(form, 0, -1);
    case forms::OutputChannel::Preview: return RunPrintPreview(form);
    case forms::OutputChannel::WordExport: return forms::ExportWord(form);
    }
    // The cases above all return, so just a channel value outside them gets here.
    return forms::DefaultRecordingOutput().output(form, channel);
}

bool QtPdfOutput::writePdf(HFORM form, const std::string& path, int copies)
{
    return forms::WritePdfFile(form, path, forms::PrintSequence(form, 0, -1, copies, false));
}

void InstallQtFormOutput()
{
    forms::SetFormOutput(&g_output);
    forms::SetPdfOutput(&g_pdf);
    forms::SetPrintDeviceFactory(makeDevice);
    forms::SetPrintDialogPresenter(&g_dialog);
    forms::SetPrinterDetailsLookup(printerDetails);
    forms::SetOptionDialogsPresenter(&g_optionDialogs);
}

void RemoveQtFormOutput()
{
    // Clears the same six hooks that InstallQtFormOutput sets; a hook added there needs its null
    // here.
    forms::SetFormOutput(nullptr);
    forms::SetPdfOutput(nullptr);
    forms::SetPrintDeviceFactory(nullptr);
    forms::SetPrintDialogPresenter(nullptr);
    forms::SetPrinterDetailsLookup(nullptr);
    forms::SetOptionDialogsPresenter(nullptr);
}

}  // namespace qvx
