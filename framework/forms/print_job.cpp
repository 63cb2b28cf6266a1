/*
 * Sends a job to fax, mail, a printer or a PDF file, and drives a print device through its
 * document. For the last two, DoPrint goes through printJob, which lists the sheets, opens the
 * progress window and has printOn make the device. PrintSheets then replays one spool page for
 * each sheet. It selects the page through form->PageIndex, which it borrows and puts back.
 */
#include "forms/print_job.h"

#include "forms/attributes.h"
#include "forms/debug_log.h"
#include "forms/fax.h"
#include "forms/franking.h"
#include "forms/mail.h"
#include "forms/spool.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "win/text.h"

namespace qvx::forms {
namespace {

// Built at the first call, so a factory can be installed even during static initialisation. It is
// empty until then, which printOn treats like a device that cannot be opened.
PrintDeviceFactory& deviceFactory()
{
    static PrintDeviceFactory f;
    return f;
}

std::string sheetText(const PrintSheet& sheet, int pageCount, int copies)
{
    std::string text = "Seite " + std::to_string(sheet.page + 1) + " von " + std::to_string(pageCount) + "\n";
    if (copies > 1) text += std::to_string(sheet.copy) + ".Kopie von " + std::to_string(copies);
    return text + " wird gedruckt...";
}

// The progress window is shown unless "TIFF:NoDialog" says otherwise.
bool progressShown(HFORM form)
{
    const std::string value = AttributeValue(form, "TIFF:NoDialog");
    return value.empty() || equalNoCaseAscii(value, "TRUE");
}

// The print file the user chooses, with ".pdf" added when no extension.
std::optional<std::string> chooseFile(HFORM form)
{
    std::string name;
    if (!DlgOpenFile(form->hWndMain, "Druckdatei", "PDF-Dateien (*.pdf)|*.pdf|", name, DOF_SAVE)) return std::nullopt;
    // The search for a dot starts after the last slash, so a dot in a folder name does not count
    // as an extension: "a.b/job" becomes "a.b/job.pdf".
    const std::size_t slash = name.rfind('/');
    if (name.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos) name += ".pdf";
    return name;
}

// An empty pdfPath means the printer, and also picks the message shown when there is no device.
bool printOn(HFORM form, const std::string& pdfPath, const std::vector<PrintSheet>& sheets, Progress* progress)
{
    std::unique_ptr<PrintDevice> device = deviceFactory() ? deviceFactory()(form, pdfPath) : nullptr;
    if (!device) {
        DLLMsgBox(nullptr, MB_OK | MB_ICONWARNING, form->hWndMain,
                  pdfPath.empty() ? "Der Drucker kann nicht angesprochen werden."
                                  : "Die Druckdatei kann nicht angelegt werden.");
        return false;
    }
    return PrintSheets(form, *device, sheets, progress);
}

}  // namespace

void SetPrintDeviceFactory(PrintDeviceFactory f) { deviceFactory() = std::move(f); }

std::vector<PrintSheet> PrintSequence(HFORM form, int first, int last, int copies, bool collate)
{
    // Resolved before the range check: an empty spool gives last = -1, so first = 0 yields no
    // sheets.
    if (last < 0) last = SpoolPageCount(form) - 1;
    copies = std::max(1, copies);
    std::vector<PrintSheet> sheets;
    if (first < 0 || first > last) return sheets;
    const int pages = last - first + 1;
    // For pages 2 to 3 with two copies, i runs from 0 to 3. Collated gives pages 2, 3, 2, 3 with
    // copy numbers 1, 1, 2, 2; otherwise pages 2, 2, 3, 3 with copy numbers 1, 2, 1, 2.
    for (int i = 0; i < pages * copies; ++i) {
        if (collate)
            sheets.push_back({first + i % pages, i / pages + 1});
        else
            sheets.push_back({first + i / copies, i % copies + 1});
    }
    return sheets;
}

bool PrintSheets(HFORM form, PrintDevice& device, const std::vector<PrintSheet>& sheets, Progress* progress)
{
    // No document is open yet when this fails, so abortDoc is not called.
    if (!device.startDoc(form->Title)) return false;
    const int savedPage = form->PageIndex;
    const int pageCount = SpoolPageCount(form);
    const FormPrinter& p = form->Printer;
    bool ok = true;
    for (const PrintSheet& sheet : sheets) {
        if (progress) progress->setText(sheetText(sheet, pageCount, form->Copies));
        if (progress && progress->cancelled()) {
            ok = false;
            break;
        }
        // ReplayPage is given no page number; it has to be set here first.
        form->PageIndex = sheet.page;
        // Page 0 keeps the printer's own source in every copy, since the page number is tested and
        // not the position in the list.
        const int source = p.SecondBinFlag && sheet.page > 0 ? p.SecondBin : -1;
        FormPainter* painter = device.startPage(source);
        // The fax program reads its control texts from the first page.
        const bool firstPage = sheet.page == sheets.front().page;
        // Stops at the first failing step, so endPage is not reached after a failed replay. Every
        // copy of the first listed page gets the fax texts.
        ok = painter &&
             ReplayPage(form, *painter,
                        firstPage ? [form](FormPainter& p) { DrawFaxControlTexts(form, p); }
                                  : std::function<void(FormPainter&)>()) &&
             device.endPage();
        if (!ok) break;
    }
    // Restored after success, failure and cancel alike, so the caller finds the page it had.
    form->PageIndex = savedPage;
    if (ok && device.endDoc()) return true;
    device.abortDoc();
    return false;
}

bool WritePdfFile(HFORM form, const std::string& path, const std::vector<PrintSheet>& sheets)
{
    // The device writes to the temporary path, and the result of printOn tells WriteFileAtomically
    // whether the file is complete. Without a progress window this cannot be cancelled.
    return WriteFileAtomically(path, [&](const std::string& temp) { return printOn(form, temp, sheets, nullptr); });
}

namespace {

bool isMailPrinter(HFORM form) { return form->Info && equalNoCaseAscii(form->Info->driverName(), "TIFFMAIL"); }

BOOL printJob(HFORM form, int first, int last)
{
    const std::vector<PrintSheet> sheets = PrintSequence(form, first, last, form->Copies, form->Printer.Collate != 0);
    std::optional<std::string> file;
    // Asked before the progress window opens; leaving the file dialog ends the job with 0 and no
    // device is made.
    if (form->PrintToFile && !(file = chooseFile(form))) return 0;
    DebugLogStep("02_DoPrint", form);
    ProgressState state;
    state.owner = form->hWndMain;
    state.title = form->Title;
    state.visible = progressShown(form);
    Progress progress(state);
    DebugLogStep("03_DoPrint", form);
    const bool ok = file ? WriteFileAtomically(*file, [&](const std::string& temp) {
        return printOn(form, temp, sheets, &progress);
    })
                         : printOn(form, std::string(), sheets, &progress);
    progress.close();
    return ok ? 1 : 0;
}

}  // namespace

BOOL DoPrint(HFORM form, int first, int last)
{
    if (!form) return 0;
    DebugLogStep("01_DoPrint", form);
    // Suppressed output counts as a successful job, so callers carry on as if it had been printed.
    if (form->SuppressOutput) return 1;
    // A fax program takes its jobs from the fax spool folder, the mail
    // printer sends the job's PDF; a print into a file stays a file.
    BOOL ok;
    // Print-to-file is tested first and wins over both fax and mail; fax wins over the mail
    // printer.
    if (!form->PrintToFile && form->FaxEnabled)
        ok = SendFax(form, LoadFaxSettings(), first, last);
    else if (!form->PrintToFile && isMailPrinter(form))
        ok = MailJob(form, LoadMailSettings(), form->Copies);
    else
        ok = printJob(form, first, last);
    DebugLogResult("DoPrint", ok != 0);
    return ok;
}

}  // namespace qvx::forms
