/*
 * Decides whether a job is a fax, supplies the control texts its fax program reads, and places
 * finished jobs in the spool folder. The route is kept in the form's fax fields, and the table of
 * valid code triples governs both detection and explicit setting. Drawing and page file selection
 * only read that route. SendFax builds its files in a private folder first and then links them
 * into place, undoing everything if a step fails.
 */
#include "forms/fax.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "forms/debug_log.h"
#include "forms/output.h"
#include "forms/page_file.h"
#include "forms/spool.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "win/text.h"

namespace qvx::forms {
namespace {

struct FaxProgram {
    const char* driver;  // null: detected from the port "RFAX"
    int f, b, a;
};

// In the order of detection.
constexpr FaxProgram kFaxPrograms[] = {
    {"Tobit FaxWare", 0x45, 0, 0},
    {"FRITZ!fax", 0x49, 0, 0},
    {"WinFax", 0, 0x48, 0x47},
    {"Microsoft Fax Driver", 0, kFaxPageFile, 0x4A},
    {"ferrariFAX2", 0x4B, 0, 0},
    {nullptr, 0x44, 0, 0},
};

// The three codes must match one table row together; codes from different rows do not combine.
bool validRoute(int f, int b, int a)
{
    for (const FaxProgram& p : kFaxPrograms)
        if (p.f == f && p.b == b && p.a == a) return true;
    return false;
}

void clearRoute(HFORM form)
{
    form->FaxEnabled = 0;
    form->FaxCodeF = form->FaxCodeB = form->FaxCodeA = 0;
}

// The pattern must contain exactly one %s. The result is limited to 127 bytes, and longer text is
// cut off.
std::string format(const char* pattern, const std::string& value)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, value.c_str());
    return buffer;
}

// One line of the job description: line breaks would start a new key.
std::string descriptionLine(const char* key, const std::string& value)
{
    std::string line = std::string(key) + "=";
    for (char c : value) line += (c == '\n' || c == '\r') ? ' ' : c;
    return line + "\n";
}

// The text is passed as an argument to "%s", so a percent sign in a folder name is not taken for a
// format. The constant 0 lets callers return the call directly.
int refuseFax(HFORM form, const std::string& text)
{
    DLLMsgBox(nullptr, MB_OK | MB_ICONWARNING, form->hWndMain, "%s", text.c_str());
    return 0;
}

}  // namespace

void DetectFaxRoute(HFORM form, const std::string& driver, const std::string& port)
{
    if (!form) return;
    // Clearing first means a printer without a match ends up with fax disabled, not with the
    // previous printer's route.
    clearRoute(form);
    for (const FaxProgram& p : kFaxPrograms) {
        // Only the last row has no driver name, so the port is compared only after every driver
        // name has failed.
        bool match = p.driver ? equalNoCaseAscii(driver, p.driver) : equalNoCaseAscii(port, "RFAX");
        if (match) {
            FormSetFaxModuleEx(form, 0, p.f, p.b, p.a);
            return;
        }
    }
}

// Routes with program code 0, such as "WinFax", get no control texts. The extra lines are logged
// again on each call.
std::vector<FaxControlText> FaxControlTexts(HFORM form)
{
    std::vector<FaxControlText> out;
    if (!form || !form->FaxEnabled || form->FaxCodeF == 0) return out;
    const std::string& number = form->FaxNumber;
    const std::string& recipient = form->FaxRecipient;
    // Extra lines start below the slots kept for number and recipient and step by 100. With 0x44
    // the number is at 100, the recipient at 200 and two extra lines at 300 and 400; with 0x49
    // they begin at 200. An empty recipient under 0x45 does not move them up.
    int extraFrom = 200;
    switch (form->FaxCodeF) {
    case 0x44:
        out.push_back({100, format("<tofaxnum:%s>", number)});
        out.push_back({200, format("<toname:%s>", recipient)});
        extraFrom = 300;
        break;
    case 0x45:
        if (!number.empty()) out.push_back({100, format("@@NUMMER %s@@", number)});
        if (!recipient.empty()) out.push_back({200, format("@@REFERENZ %s@@", recipient)});
        extraFrom = 300;
        break;
    case 0x49:
        if (!number.empty()) out.push_back({100, format("@FAXNR@%s", number)});
        break;
    case 0x4B:
        out.push_back({100, format("\"+FAX:%s\"", number)});
        break;
    default:
        return out;
    }
    for (const std::string& line : form->FaxExtraLines) {
        out.push_back({extraFrom, line});
        DebugLog("Erweitertes Faxattribute: " + line);
        extraFrom += 100;
    }
    return out;
}

void DrawFaxControlTexts(HFORM form, FormPainter& painter)
{
    std::vector<FaxControlText> texts = FaxControlTexts(form);
    if (texts.empty()) return;
    const LogFont& font = form->Fonts[4].logFont;
    // Each y is the bottom of a text, while drawing needs a baseline: with a descent of 5, y 100
    // gives baseline 95.
    int descent = painter.metrics(font).descent;
    for (const FaxControlText& t : texts) {
        TextItem item;
        item.x = 0;
        item.baseline = t.y - descent;
        item.text = t.text;
        item.font = font;
        item.color = rgb(255, 255, 255);
        painter.drawText(item);
    }
}

bool FaxUsesPageFile(HFORM form) { return form && form->FaxEnabled && form->FaxCodeB == kFaxPageFile; }

FaxSettings LoadFaxSettings()
{
    FaxSettings s;
    RegistryGetString(nullptr, "Formular\\Fax", "SpoolFolder", s.spoolFolder, 1);
    return s;
}

// Only a missing form fails without a message. The settings and the PDF writer are checked before
// anything is created on disk.
int SendFax(HFORM form, const FaxSettings& settings, int first, int last, FaxJob* job)
{
    if (!form) return 0;
    if (settings.spoolFolder.empty())
        return refuseFax(form, "Es ist kein Faxausgang eingerichtet (Einstellung \"SpoolFolder\" unter "
                               "\"Formular\\Fax\"). Das Fax wurde nicht erstellt.");
    PdfOutput* pdf = CurrentPdfOutput();
    if (!pdf) return refuseFax(form, "Die PDF-Ausgabe steht nicht zur Verfügung. Das Fax wurde nicht erstellt.");

    // The files are made in a private folder inside the spool folder and
    // linked under their final names, which fails rather than overwrites.
    std::string folder = normalizePath(settings.spoolFolder);
    // mkdtemp replaces the six X in place, and the same characters later form the job's name. The
    // folder lies inside the spool folder because hard links cannot cross file systems.
    std::string pattern = folder + "/.fax-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return refuseFax(form, "Der Faxausgang \"" + folder + "\" kann nicht beschrieben werden.");
    const std::string work = pattern;
    const std::string stem = "Fax-" + work.substr(work.size() - 6);
    std::vector<std::string> placed;
    // The work folder goes in either case; linked files survive that, being further names of the
    // same data. On failure the names already placed are removed too.
    auto finish = [&](int result) {
        std::error_code ec;
        std::filesystem::remove_all(work, ec);
        if (result == 0)
            for (const std::string& p : placed) ::unlink(p.c_str());
        return result;
    };

    std::string description = descriptionLine("Faxnummer", form->FaxNumber) +
                              descriptionLine("Empfaenger", form->FaxRecipient);
    for (const std::string& line : form->FaxExtraLines) description += descriptionLine("Zusatz", line);
    if (!WritePageFile(form, work + "/page.qdp", first, last) ||
        !WriteFileAtomically(work + "/job.fax", description, 0600) ||
        !pdf->writePdf(form, work + "/job.pdf", 1)) {
        finish(0);
        return refuseFax(form, "Das Fax konnte nicht geschrieben werden.");
    }
    // This order fixes the indexes used below: placed[0] is the page file, placed[1] the
    // description and placed[2] the PDF.
    for (const char* ext : {"qdp", "fax", "pdf"}) {
        std::string from = work + "/" + (std::string(ext) == "qdp" ? "page" : "job") + "." + ext;
        std::string to = folder + "/" + stem + "." + ext;
        // link fails when the target name exists, so an earlier job's file stays untouched and
        // this job is undone.
        if (::link(from.c_str(), to.c_str()) != 0) {
            finish(0);
            return refuseFax(form, "Das Fax konnte nicht in den Faxausgang \"" + folder + "\" gestellt werden.");
        }
        placed.push_back(to);
    }
    if (job) *job = {placed[2], placed[0], placed[1]};
    DebugLog("SendFax: " + placed[2]);
    return finish(1);
}

}  // namespace qvx::forms

BOOL FormSetFaxModuleEx(HFORM form, DWORD reserved, int f, int b, int a)
{
    (void)reserved;
    if (!form) return 0;
    char line[80];
    // Logged before the check, so refused combinations appear in the log too.
    std::snprintf(line, sizeof line, "FormSetFaxModuleEx: %d;%d;%d", f, b, a);
    qvx::forms::DebugLog(line);
    // An invalid combination also discards a route that was set before.
    if (!qvx::forms::validRoute(f, b, a)) {
        qvx::forms::clearRoute(form);
        return 0;
    }
    form->FaxEnabled = 1;
    form->FaxCodeF = f, form->FaxCodeB = b, form->FaxCodeA = a;
    return 1;
}

// With b and a at 0 this reaches only the programs selected by F alone; "WinFax" and "Microsoft
// Fax Driver" need the longer call.
BOOL FormSetFaxModule(HFORM form, DWORD reserved, int f) { return FormSetFaxModuleEx(form, reserved, f, 0, 0); }
