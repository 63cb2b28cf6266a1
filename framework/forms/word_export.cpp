/*
 * Turns a spooled print job into an RTF document, saves it, then opens or mails it. ExportWord
 * settles the target path first, JobAsRtf then replays the spool page by page through an
 * RtfPainter, and the finished text goes to disk in one step. The painter asks the job's own
 * device for resolution and font measures but draws nothing on it. Font faces get their numbers
 * while the pages are replayed, so the font table can be put together only after the last page.
 */
#include "forms/word_export.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "forms/attributes.h"
#include "forms/job_folder.h"
#include "forms/mail.h"
#include "forms/recording.h"
#include "forms/spool.h"
#include "rtf/writer.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "win/text.h"

namespace qvx::forms {
namespace {

DocumentOpener g_opener;

std::string fmt(const char* pattern, long a, long b, long c, long d)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c, d);
    return buffer;
}

// Replays the pages onto itself and writes each as RTF; measures with the
// job's printer so texts sit where the printer would put them.
class RtfPainter : public FormPainter {
public:
    explicit RtfPainter(FormPainter& device) : device_(device) {}

    int dpiX() const override { return device_.dpiX(); }
    int dpiY() const override { return device_.dpiY(); }
    int pageWidth() const override { return device_.pageWidth(); }
    int pageHeight() const override { return device_.pageHeight(); }
    int offsetX() const override { return device_.offsetX(); }
    int offsetY() const override { return device_.offsetY(); }
    FontMetrics metrics(const LogFont& font) override { return device_.metrics(font); }
    int textWidth(const LogFont& font, std::string_view text) override { return device_.textWidth(font, text); }

    void beginPage(int) override {}
    // Shapes go before texts, whatever order they were drawn in; both buffers are emptied so that
    // the next page does not repeat them.
    void endPage() override { pages_.push_back(shapes_ + texts_), shapes_.clear(), texts_.clear(); }

    void drawText(const TextItem& item) override
    {
        if (item.text.empty()) return;
        // The spool gives the baseline, but \posy places the top edge of the frame: baseline 500
        // with an ascent of 40 gives 460.
        int top = item.baseline - device_.metrics(item.font).ascent;
        // \fs counts half points, 144 to the inch. The height may be negative, hence the abs: -50
        // at 300 dpi gives (7200 + 150) / 300 = 24, a 12 point font. A height of 0 still yields 1.
        int halfPoints = std::max(1, (std::abs(item.font.height) * 144 + dpiY() / 2) / std::max(1, dpiY()));
        std::string t = "{\\pard\\plain\\phpg\\pvpg\\posx" + std::to_string(twipsX(item.x + offsetX())) +
                        "\\posy" + std::to_string(twipsY(top + offsetY())) + "\\absw" +
                        std::to_string(frameWidth(item)) + "{\\f" +
                        std::to_string(fontIndex(item.font)) + "\\fs" + std::to_string(halfPoints);
        if (item.font.weight >= 700) t += "\\b";
        if (item.font.italic) t += "\\i";
        if (item.font.underline) t += "\\ul";
        if (item.font.strikeOut) t += "\\strike";
        // The blank ends the last control word; without it a text that starts with a letter or
        // digit would be read as part of that word.
        texts_ += t + " " + rtfEscape(item.text) + "}\\par}\n";
    }

    void drawLine(int x1, int y1, int x2, int y2, const Pen& pen) override
    {
        if (pen.style == 5) return;
        int left = std::min(x1, x2), right = std::max(x1, x2), top = std::min(y1, y2), bottom = std::max(y1, y2);
        std::string s = shapeStart(left, top, right, bottom, 20);
        // The box keeps the smaller and larger coordinates, which loses the slope. (0,100)-(200,0)
        // gives 200 * -100 < 0 and is flipped; (0,0)-(200,100) is not, nor is a level or upright
        // line, where the product is 0.
        if ((x2 - x1) * (y2 - y1) < 0) s += "{\\sp{\\sn fFlipV}{\\sv 1}}";
        s += stroke(pen) + "}";
        s += "{\\shprslt{\\*\\do\\dobxpage\\dobypage\\dpline" +
             fmt("\\dpptx%ld\\dppty%ld\\dpptx%ld\\dppty%ld", 0, 0, twipsX(right - left), twipsY(bottom - top)) +
             "}}}\n";
        shapes_ += s;
    }

    void drawRect(int left, int top, int right, int bottom, const Pen* pen, const Brush&) override
    {
        // A filled area without a border is not part of the document.
        if (!pen || pen->style == 5) return;
        std::string s = shapeStart(left, top, right, bottom, 1);
        s += "{\\sp{\\sn fFilled}{\\sv 0}}" + stroke(*pen) + "}";
        s += "{\\shprslt{\\*\\do\\dobxpage\\dobypage\\dprect" +
             fmt("\\dpx%ld\\dpy%ld\\dpxsize%ld\\dpysize%ld", twipsX(left + offsetX()), twipsY(top + offsetY()),
                 twipsX(right - left), twipsY(bottom - top)) +
             "}}}\n";
        shapes_ += s;
    }

    void drawPicture(const PictureItem&) override {}
    void drawBarcode(const BarcodeItem&) override {}

    // Wide enough that the text never wraps where the printer's fonts are
    // narrower than the reader's, but within the paper: a reader moves a
    // frame that sticks out.
    long frameWidth(const TextItem& item)
    {
        long text = twipsX(device_.textWidth(item.font, item.text));
        long wanted = std::max(text * 3 / 2, twipsX(item.fieldWidth)) + 288;
        // The frame starts at x + offsetX on a paper pageWidth + 2 * offsetX wide, so this is what
        // remains up to the right paper edge.
        long room = twipsX(pageWidth() + offsetX() - item.x);
        // The lower limit comes last, so it holds even for a text that starts beyond the paper,
        // where room is negative.
        return std::max(std::min(wanted, room), 144L);
    }

    // Rounds towards zero: 100 pixels at 600 dpi are 240 twips, 1 pixel is 2. The max avoids a
    // division by zero when a device reports no resolution.
    long twipsX(long px) const { return px * 1440 / std::max(1, dpiX()); }
    long twipsY(long px) const { return px * 1440 / std::max(1, dpiY()); }

    const std::vector<std::string>& pages() const { return pages_; }
    const std::vector<std::string>& faces() const { return faces_; }

private:
    // The index is the place in faces_, and JobAsRtf numbers the font table by the same order, so
    // entries may be added at the end but not moved or removed. A font without a face shares the
    // entry of the default face.
    int fontIndex(const LogFont& font)
    {
        std::string face = font.face().empty() ? std::string(kRtfDefaultFace) : font.face();
        for (std::size_t i = 0; i < faces_.size(); ++i)
            if (faces_[i] == face) return static_cast<int>(i);
        faces_.push_back(face);
        return static_cast<int>(faces_.size() - 1);
    }

    // Leaves two groups open, \shp and \shpinst. The caller closes the inner one after its last
    // property and the outer one after the \shprslt part.
    std::string shapeStart(int left, int top, int right, int bottom, int type) const
    {
        return "{\\shp{\\*\\shpinst" +
               fmt("\\shpleft%ld\\shptop%ld\\shpright%ld\\shpbottom%ld", twipsX(left + offsetX()),
                   twipsY(top + offsetY()), twipsX(right + offsetX()), twipsY(bottom + offsetY())) +
               "\\shpfhdr0\\shpbxpage\\shpbypage\\shpwr3\\shpwrk0\\shpfblwtxt0\\shpz0{\\sp{\\sn shapeType}{\\sv " +
               std::to_string(type) + "}}";
    }

    // Line width in EMU (1 twip = 635 EMU), at least half a point.
    std::string stroke(const Pen& pen) const
    {
        // A 1 pixel pen at 600 dpi is 2 twips or 1270 EMU and is raised to 6350; a 10 pixel pen is
        // 24 twips and keeps its 15240.
        long emu = std::max(6350L, twipsX(pen.width) * 635);
        int dashing = pen.style >= 1 && pen.style <= 4 ? pen.style : 0;
        return "{\\sp{\\sn lineWidth}{\\sv " + std::to_string(emu) + "}}{\\sp{\\sn lineDashing}{\\sv " +
               std::to_string(dashing) + "}}";
    }

    FormPainter& device_;
    std::string shapes_, texts_;
    std::vector<std::string> pages_;
    std::vector<std::string> faces_;
};

void warn(HFORM form, UINT style, const std::string& text)
{
    // The text goes in as an argument and not as the format, so a percent sign in a path or
    // document number is shown as it stands.
    DLLMsgBox(nullptr, style, form->hWndMain, "%s", text.c_str());
}

// A document number names a file in the document folder, nothing else.
bool plainFileName(const std::string& name)
{
    // Without a separator or a dot name, the folder plus this name stays directly inside the
    // folder.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

std::string documentsFolder()
{
    std::string folder = UserFolder("XDG_DOCUMENTS_DIR", "Documents");
    return folder;
}

// "<folder>/<number>.doc", else the first free "<number>_001.doc" ... 999.
std::string freeDocumentName(const std::string& folder, const std::string& number)
{
    std::string path = folder + "/" + number + ".doc";
    for (int n = 1; FileExist(path.c_str()); ++n) {
        // The plain name is tested at n = 1 and "_999" at n = 1000, so the search gives up with an
        // empty path after 1000 taken names.
        if (n > 999) return {};
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, "_%03d.doc", n);
        path = folder + "/" + number + suffix;
    }
    return path;
}

bool openDocument(const std::string& path)
{
    if (g_opener) return g_opener(path);
    return RunProgram("xdg-open", {path}) == 0;
}

}  // namespace

void SetDocumentOpener(DocumentOpener opener) { g_opener = std::move(opener); }

std::string JobAsRtf(HFORM form)
{
    // Stands in for measuring when the job has no printer device. The painter keeps a reference to
    // whichever is used, so this must be declared before it.
    RecordingPainter fallback;
    FormPainter& device = form->Printer.device ? *form->Printer.device : fallback;
    RtfPainter painter(device);
    // ReplayPage takes no page number; the page is chosen through the form, so the caller's index
    // has to be put back on success and on failure alike.
    int saved = form->PageIndex;
    for (int page = 0; page < SpoolPageCount(form); ++page) {
        form->PageIndex = page;
        if (!ReplayPage(form, painter)) {
            form->PageIndex = saved;
            // An empty string means failure; ExportWord then leaves the target file untouched.
            return {};
        }
    }
    form->PageIndex = saved;

    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl\n";
    for (std::size_t i = 0; i < painter.faces().size(); ++i) {
        RtfCharFormat font;
        font.fontName = painter.faces()[i];
        rtf += "{" + rtfFontEntry(static_cast<int>(i), font) + "}\n";
    }
    rtf += "}\n";
    // Paper: the printable area and the offsets on both sides; margins: the
    // form's (top, bottom, left, right in millimetres) plus the offset.
    auto mm = [](int v) { return static_cast<long>(v) * 14400 / 254; };
    long offX = painter.twipsX(device.offsetX()), offY = painter.twipsY(device.offsetY());
    rtf += fmt("\\paperw%ld\\paperh%ld", painter.twipsX(device.pageWidth()) + 2 * offX,
               painter.twipsY(device.pageHeight()) + 2 * offY, 0, 0);
    // 14400 / 254 is 1440 / 25.4 in whole numbers: a 20 mm margin becomes 1133 twips, to which the
    // unprintable strip is added.
    rtf += fmt("\\margl%ld\\margt%ld\\margr%ld\\margb%ld\n", mm(form->Margins[2]) + offX, mm(form->Margins[0]) + offY,
               mm(form->Margins[3]) + offX, mm(form->Margins[1]) + offY);
    rtf += "\\viewkind1\\viewscale100\n";
    const std::vector<std::string>& pages = painter.pages();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        rtf += "{" + pages[i] + "}";
        // The break stands between pages; one after the last page would add an empty sheet.
        if (i + 1 < pages.size()) rtf += "\\page\\par\\pard";
        rtf += "\n";
    }
    return rtf + "}\n";
}

int ExportWord(HFORM form, std::string* writtenPath)
{
    if (!form) return 0;
    if (form->SuppressOutput) return 1;
    if (!form->SpoolData || SpoolPageCount(form) == 0) return 0;

    char line[3] = {};
    GetAttribute(form, "Line:Name", line, 2);
    const bool nl = equalNoCaseAscii(line, "NL"), al = equalNoCaseAscii(line, "AL");
    std::string path;
    if (nl) {
        std::string number = AttributeValue(form, "NL:DocNumber");
        if (!plainFileName(number) || number.size() > 259) {
            warn(form, MB_OK | MB_ICONWARNING,
                 "Die Belegnummer \"" + number + "\" ist kein gültiger Dateiname. Das Dokument wurde nicht erstellt.");
            return 0;
        }
        std::string folder = documentsFolder();
        std::error_code ec;
        // create_directories also returns false for a folder that already exists, so the error
        // code decides and not the result.
        if (folder.empty() || (std::filesystem::create_directories(folder, ec), ec)) {
            warn(form, MB_OK | MB_ICONWARNING, "Der Dokumentenordner \"" + folder + "\" kann nicht angelegt werden.");
            return 0;
        }
        path = freeDocumentName(folder, number);
        if (path.empty()) {
            warn(form, MB_OK | MB_ICONWARNING, "Für den Beleg " + number + " sind alle 1000 Dateinamen vergeben.");
            return 0;
        }
    } else if (al) {
        path = normalizePath(AttributeValue(form, "RTF:FileName"));
        if (path.empty() || path.size() > 259) return 0;
    } else {
        return 0;
    }

    // Matters mainly for "AL", since the "NL" path was just picked as a free name. Asking before
    // JobAsRtf spares the rendering when the user declines.
    if (FileExist(path.c_str()) &&
        DLLMsgBox(nullptr, MB_YESNO | MB_ICONQUESTION, form->hWndMain,
                  "Die Word-Datei %s existiert bereits. Überschreiben?", path.c_str()) != IDYES)
        return 0;

    std::string rtf = JobAsRtf(form);
    if (rtf.empty()) return 0;
    if (!WriteFileAtomically(path, rtf)) {
        warn(form, MB_OK | MB_ICONERROR,
             "Die Datei " + path + " kann nicht geschrieben werden: " + std::string(std::strerror(errno)) + ".");
        return 0;
    }
    // Set before the document is opened, so the caller learns the path even when "NL" returns 0
    // because the program did not start.
    if (writtenPath) *writtenPath = path;
    if (nl) return openDocument(path) ? 1 : 0;
    if (equalNoCaseAscii(AttributeValue(form, "RTF:EMAIL"), "TRUE"))
        MailFile(form, LoadMailSettings(), path, std::filesystem::path(path).filename().string(), "application/rtf");
    return 1;
}

}  // namespace qvx::forms
