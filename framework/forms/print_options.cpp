/*
 * Carries a form's print options between the form, the settings store, the print dialog and the
 * text forms of the FormOptions functions. OptionsLoadCommon and OptionsLoadVariant fill the form
 * from the store. GetFormPrintOptions copies the form into a PrintDialogState, lets the presenter
 * edit it, applies it and saves it with SaveFormOptions. Most settings belong to one form name,
 * while the frame colours are shared by all forms. Changes to printer, margins, scale or fonts are
 * followed by PrinterChanged, once the new values are in the form.
 */
#include "forms/print_options.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>

#include "forms/debug_log.h"
#include "forms/formlib_read.h"
#include "forms/franking.h"
#include "forms/printer.h"
#include "forms/qvxform.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/process.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/host.h"
#include "win/text.h"

namespace qvx::forms {
namespace {

constexpr int kTextSize = 512;
// Not owned here. While it is null, GetFormPrintOptions accepts the loaded options without showing
// a dialog.
PrintDialogPresenter* g_printDialog = nullptr;

// nullopt means the setting could not be read, so callers can fall back to another key or keep
// what the form has.
std::optional<std::string> readText(HFORM form, const std::string& key, const char* name)
{
    char buffer[kTextSize] = {};
    if (!ReadSetting(form, key.c_str(), name, buffer, QVT_TEXT, 1, sizeof buffer)) return std::nullopt;
    return std::string(buffer);
}

// Read through a LONG because that is the type QVT_LONG stands for; the caller's `missing` comes
// back when the read fails.
int readInt(HFORM form, const std::string& key, const char* name, int missing)
{
    LONG value = 0;
    return ReadSetting(form, key.c_str(), name, &value, QVT_LONG, 1, 0) ? static_cast<int>(value) : missing;
}

void writeText(HFORM form, const std::string& key, const char* name, const std::string& value)
{
    WriteSetting(form, key.c_str(), name, value.c_str(), QVT_TEXT, 1, 0);
}

void writeInt(HFORM form, const std::string& key, const char* name, int value)
{
    LONG v = value;
    WriteSetting(form, key.c_str(), name, &v, QVT_LONG, 1, 0);
}

bool parseInts(std::string_view text, int* out, std::size_t n) { return splitInts(text, ';', out, n); }

std::string joinInts(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values) out += (out.empty() ? "" : ";") + std::to_string(v);
    return out;
}

std::string slotName(const char* stem, int slot) { return stem + std::to_string(slot); }

// The slots are stored as GrayColor1 to GrayColor4. A colour that is missing or does not parse
// leaves the form's present one, so this cannot fail.
bool loadColors(HFORM form)
{
    for (int i = 0; i < 4; ++i) {
        auto text = readText(form, "Formular", slotName("GrayColor", i + 1).c_str());
        int c[3];
        if (text && parseInts(*text, c, 3)) form->FrameColors[i] = rgb(c[0], c[1], c[2]);
    }
    return true;
}

// Missing settings leave the form's values alone; options that are present but not four numbers
// make the load fail.
bool loadPrinter(HFORM form, const std::string& key)
{
    FormPrinter& p = form->Printer;
    if (auto device = readText(form, key, "Device")) {
        // SaveFormOptions writes "name;;;0"; the name before the first semicolon is the part used.
        std::vector<std::string> parts = split(*device, ';');
        p.Device = parts.empty() ? std::string() : parts[0];
    }
    if (auto options = readText(form, key, "PrinterOptions")) {
        int v[4];
        if (!parseInts(*options, v, 4)) return false;
        p.Orientation = v[0];
        p.PaperSize = v[1];
        p.Source = v[2];
        form->PrintToFile = v[3] ? 1 : 0;
    }
    return true;
}

}  // namespace

// Looks at the fonts shared by all forms, not at those of one form, and falls back to the built-in
// font text.
std::string DefaultFontText(HFORM form, int slot)
{
    return readText(form, "Formular", slotName("Font", slot).c_str()).value_or(kDefaultFontText);
}

namespace {

bool loadFonts(HFORM form, const std::string& key)
{
    for (int slot = 0; slot < 5; ++slot) {
        const std::string name = slotName("Font", slot);
        auto text = readText(form, key, name.c_str());
        // The form's own font comes first, then the shared one. With neither, the slot keeps its
        // font; a text found but not valid fails the load.
        if (!text) text = readText(form, "Formular", name.c_str());
        if (text && !ParseFontText(form, *text, form->Fonts[slot])) return false;
    }
    return true;
}

}  // namespace

std::string FormOptionsKey(const std::string& formName) { return "Formular\\" + formName; }

// FormName2, when set, takes the place of FormName as the name the options go by.
std::string FormOptionsName(HFORM form) { return form->FormName2.empty() ? form->FormName : form->FormName2; }

// Gives face;size;weight;italic;underline, the form ParseFontText reads: "Arial;10;700;0;1" is
// size 10, weight 700, upright and underlined.
std::string FontText(const FormFont& font)
{
    return font.logFont.face() + ";" +
           joinInts({font.size, font.logFont.weight, font.logFont.italic ? 1 : 0, font.logFont.underline ? 1 : 0});
}

// Changes `font` only when the whole text is valid: a face that is not empty, four numbers after
// the first semicolon and a size above 0. Callers can therefore pass a font of the form directly
// and keep it on failure.
bool ParseFontText(HFORM form, const std::string& text, FormFont& font)
{
    const std::size_t cut = text.find(';');
    int v[4];
    if (cut == std::string::npos || cut == 0 || !parseInts(std::string_view(text).substr(cut + 1), v, 4) || v[0] <= 0)
        return false;
    FormFont made = MakeFormFont(form, text.substr(0, cut).c_str(), v[0], v[1]);
    made.logFont.italic = v[2] ? 1 : 0;
    made.logFont.underline = v[3] ? 1 : 0;
    // The text carries no type, so the slot's present one is taken over before the font is
    // replaced.
    made.type = font.type;
    font = made;
    return true;
}

// Returns 0 at the first text that does not parse; what was loaded before it stays in the form,
// and PrinterChanged is not reached. Numbers that are missing take the defaults given here.
BOOL OptionsLoadCommon(HFORM form, const std::string& formName)
{
    if (!form) return 0;
    loadColors(form);
    const std::string key = FormOptionsKey(formName);
    if (auto margins = readText(form, key, "Ränder")) {
        int m[4];
        if (!parseInts(*margins, m, 4)) return 0;
        // The order is top, bottom, left, right, as in FormOptionsGetRand. The text must hold four
        // numbers, but the right margin is set to 0 whatever the fourth one is.
        for (int i = 0; i < 3; ++i) form->Margins[i] = m[i];
        form->Margins[3] = 0;
    }
    form->Preview = readInt(form, key, "Preview", 1);
    form->PrintGraphics = readInt(form, key, "Grafik", 1);
    form->Printer.SecondBinFlag = readInt(form, key, "ExtraFirstPage", 0);
    form->Printer.SecondBin = readInt(form, key, "FromSecondPagePaperBin", 0);
    form->Printer.Collate = readInt(form, key, "Collate", 0);
    if (!loadPrinter(form, key)) return 0;
    form->Copies = std::max(1, readInt(form, key, "Copies", 1));
    form->WordExport = readInt(form, key, "AsWinWord", 0);
    if (!loadFonts(form, key)) return 0;
    // Comes after margins, printer and fonts, so that it sees all of them.
    PrinterChanged(form);
    char line[64];
    std::snprintf(line, sizeof line, "OptionsLoadCommon: %d;%d;%d - F;B;A", form->FaxCodeF, form->FaxCodeB,
                  form->FaxCodeA);
    DebugLog(line);
    return 1;
}

// The form's present values serve as defaults, so settings that are missing change nothing.
BOOL OptionsLoadVariant(HFORM form, const std::string& formName)
{
    if (!form) return 0;
    const std::string key = FormOptionsKey(formName);
    form->GlobVariant = readInt(form, key, "GlobVariant", form->GlobVariant);
    form->OrigVariant = readInt(form, key, "OrigVariant", form->OrigVariant);
    if (auto variant = readText(form, key, "Variant")) form->VariantName = std::string(utf8Cut(*variant, 39));
    return 1;
}

// Writes what the two load functions read; names, number order and key must stay the same on both
// sides. The colours go to the shared key, so saving one form changes them for the others too.
BOOL SaveFormOptions(HFORM form, const std::string& formName)
{
    if (!form) return 0;
    for (int i = 0; i < 4; ++i) {
        const Rgb c = form->FrameColors[i];
        // Red is the lowest byte: 0x00C08040 is stored as "64;128;192", which loadColors hands to
        // rgb() in the same order.
        writeText(form, "Formular", slotName("GrayColor", i + 1).c_str(),
                  joinInts({int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)}));
    }
    const std::string key = FormOptionsKey(formName);
    const FormPrinter& p = form->Printer;
    writeText(form, key, "Ränder", joinInts({form->Margins[0], form->Margins[1], form->Margins[2], 0}));
    writeInt(form, key, "Preview", form->Preview);
    writeInt(form, key, "Grafik", form->PrintGraphics);
    writeInt(form, key, "ExtraFirstPage", p.SecondBinFlag);
    writeInt(form, key, "FromSecondPagePaperBin", p.SecondBin);
    writeInt(form, key, "Collate", p.Collate);
    // With no device the text is ";;;1", otherwise "name;;;0".
    writeText(form, key, "Device", p.Device + ";;;" + (p.Device.empty() ? "1" : "0"));
    // PrintToFile travels as the fourth number; loadPrinter takes it from there.
    writeText(form, key, "PrinterOptions", joinInts({p.Orientation, p.PaperSize, p.Source, form->PrintToFile}));
    writeInt(form, key, "Copies", form->Copies);
    writeInt(form, key, "AsWinWord", form->WordExport);
    for (int slot = 0; slot < 5; ++slot)
        writeText(form, key, slotName("Font", slot).c_str(), FontText(form->Fonts[slot]));
    writeText(form, key, "Variant", form->VariantName);
    writeInt(form, key, "OrigVariant", form->OrigVariant);
    writeInt(form, key, "GlobVariant", form->GlobVariant);
    return 1;
}

// Builds the command without starting it, so DesignerAvailable can use it just to test whether the
// program exists.
DesignerStart DesignerCommand(HFORM form)
{
    DesignerStart start;
    start.program = HostText(form->hWndMain, HM_APP_FOLDER) + "/formdesigner";
    std::string company;
    // The company library comes before the options and is left out when there is none.
    if (GetCompanyLibraryPath(form, company) && !company.empty()) start.arguments.push_back(company);
    const std::string user = !form->DesignerText[0].empty() ? form->DesignerText[0] : form->SysFields[6];
    start.arguments.insert(start.arguments.end(), {"-registry", "-u" + user, "-KTR", form->DesignerText[1]});
    return start;
}

bool DesignerAvailable(HFORM form, const std::string& formName)
{
    return form && !formName.empty() && FileExist(DesignerCommand(form).program.c_str());
}

BOOL StartFormDesigner(HFORM form, const std::string& formName)
{
    if (!form) return 0;
    const DesignerStart start = DesignerCommand(form);
    std::string global;
    GetGlobalLibraryPath(form, global);
    const char* key = "Shared Tools\\FormDesigner\\Settings";
    // The designer gets the form name and the global library through these settings and not as
    // arguments, so they are written before it starts.
    RegistrySetValue(form->hWndMain, key, "Formular", formName.c_str(), QVT_TEXT, 1);
    RegistrySetValue(form->hWndMain, key, "GlobalLibrary", global.c_str(), QVT_TEXT, 1);
    RegistrySetValue(form->hWndMain, key, "KontoraReg", form->DesignerText[2].c_str(), QVT_TEXT, 1);
    // StartProgram gives 0 on success; any other number is shown to the user in the message.
    if (const int error = StartProgram(start.program, start.arguments)) {
        DLLMsgBox(nullptr, MB_OK | MB_ICONWARNING, form->hWndMain,
                  "$c$fFehlercode beim Laden des\n$c$fFormulargestalters %d.", error);
        return 0;
    }
    return 1;
}

// Lists the global library first, then the company's. A library without a path or without a match
// for the form adds nothing, not even its original entry.
std::vector<VariantChoice> FormVariantChoices(HFORM form, const std::string& formName)
{
    std::vector<VariantChoice> list;
    std::string paths[2];
    GetGlobalLibraryPath(form, paths[0]);
    GetCompanyLibraryPath(form, paths[1]);
    for (int library = 0; library < 2; ++library) {
        char name[260] = {};
        HFORMFIND find = paths[library].empty() ? nullptr
                                                : FormFindFirstVariant(paths[library].c_str(), formName.c_str(), name);
        if (!find) continue;
        const bool global = library == 0;
        // The empty name marks the original form; ApplyPrintDialogState turns it into OrigVariant
        // = 1.
        list.push_back({"(Originalformular)", std::string(), global});
        // The find call has already put the first match into `name`, so it is used before the next
        // one is fetched.
        do {
            if (std::string_view(name) != "Default") list.push_back({name, name, global});
        } while (FormFindNextVariant(find, name));
    }
    return list;
}

// File and Word output exclude each other, so switching one on clears the other. Switching one off
// does not bring the other back.
void PrintDialogState::setToFile(bool on)
{
    toFile = on;
    if (on) word = false;
}

void PrintDialogState::setWord(bool on)
{
    word = on;
    if (on) toFile = false;
}

void SetPrintDialogPresenter(PrintDialogPresenter* presenter) { g_printDialog = presenter; }

// Copies the form into the dialog's state and works out what the dialog may offer. It also writes
// to the form: the franking result is passed on to form->Info.
PrintDialogState PrintDialogStateOf(HFORM form, DWORD openFlags)
{
    PrintDialogState s;
    s.caption = form->Title + " drucken";
    s.printer = form->Printer.Device;
    s.copies = form->Copies;
    s.collate = form->Printer.Collate != 0;
    s.preview = form->Preview != 0;
    s.graphics = form->PrintGraphics != 0;
    s.wordAllowed = (openFlags & FORMOPEN_WORDALLOWED) != 0;
    s.fileAllowed = (openFlags & FORMOPEN_NOPRINTFILE) == 0;
    // Options the open flags forbid start switched off. If the form has both file and Word output
    // set, the file wins, since `word` is taken only without `toFile`.
    s.toFile = s.fileAllowed && form->PrintToFile;
    s.word = s.wordAllowed && !s.toFile && form->WordExport;
    s.secondBin = form->Printer.SecondBinFlag != 0;
    s.bin = form->Printer.SecondBin;
    for (int i = 0; i < 3; ++i) s.margins[i] = form->Margins[i];
    s.orientation = form->Printer.Orientation;
    s.paperSize = form->Printer.PaperSize;
    s.source = form->Printer.Source;
    // A variant with a postage imprint is printed, never exported or filed.
    s.franking = FormHasFrankingField(form);
    form->Info->setFrankingVariant(s.franking);
    s.designer = DesignerAvailable(form, FormOptionsName(form));
    std::copy(std::begin(form->FrameColors), std::end(form->FrameColors), s.colors);
    for (int i = 0; i < 5; ++i) s.fonts[i] = FontText(form->Fonts[i]);
    s.variants = FormVariantChoices(form, form->FormName);
    for (std::size_t i = 0; i < s.variants.size(); ++i) {
        const VariantChoice& v = s.variants[i];
        const bool original = form->OrigVariant || form->VariantName.empty();
        // The entry must come from the library GlobVariant names. With GlobVariant = 1,
        // OrigVariant = 0 and VariantName "Kurz", the global entry "Kurz" is chosen; with
        // OrigVariant = 1 or no name, it is that library's original entry. Without a match,
        // s.variant keeps its initial value.
        if (v.global == (form->GlobVariant != 0) && (v.name.empty() ? original : !original && v.name == form->VariantName))
            s.variant = static_cast<int>(i);
    }
    return s;
}

void ApplyPrintDialogState(HFORM form, const PrintDialogState& s)
{
    FormPrinter& p = form->Printer;
    // Compared before the assignments below, which overwrite the old values. The right margin is
    // neither compared nor changed.
    const bool printerChanged = p.Device != s.printer || p.Orientation != s.orientation || p.PaperSize != s.paperSize ||
                                p.Source != s.source || form->Margins[0] != s.margins[0] ||
                                form->Margins[1] != s.margins[1] || form->Margins[2] != s.margins[2];
    p.Device = s.printer;
    p.Orientation = s.orientation;
    p.PaperSize = s.paperSize;
    p.Source = s.source;
    p.Collate = s.collate ? 1 : 0;
    p.SecondBinFlag = s.secondBin ? 1 : 0;
    p.SecondBin = s.bin;
    form->Copies = std::max(1, s.copies);
    form->Preview = s.preview ? 1 : 0;
    form->PrintGraphics = s.graphics ? 1 : 0;
    // The option also has to be enabled in the state, so a choice that is not available is stored
    // as off.
    form->PrintToFile = s.fileEnabled() && s.toFile ? 1 : 0;
    form->WordExport = s.wordEnabled() && s.word ? 1 : 0;
    for (int i = 0; i < 3; ++i) form->Margins[i] = s.margins[i];
    std::copy(std::begin(s.colors), std::end(s.colors), form->FrameColors);
    // An index outside the list, as with no variants at all, leaves the form's variant as it was.
    if (s.variant >= 0 && s.variant < static_cast<int>(s.variants.size())) {
        const VariantChoice& v = s.variants[s.variant];
        form->VariantName = v.name;
        form->OrigVariant = v.name.empty() ? 1 : 0;
        form->GlobVariant = v.global ? 1 : 0;
    }
    bool fontChanged = false;
    for (int i = 0; i < 5; ++i)
        if (s.fonts[i] != FontText(form->Fonts[i])) fontChanged |= ParseFontText(form, s.fonts[i], form->Fonts[i]);
    // Copies, colours, preview and variant do not call for PrinterChanged, so a change to those
    // alone skips it.
    if (printerChanged || fontChanged) PrinterChanged(form);
}

// Returns 1 to go on with the job and 0 when the user cancelled, even if the page set-up was saved
// on the way.
BOOL GetFormPrintOptions(HFORM form, const std::string& formName, DWORD openFlags)
{
    if (!form) return 0;
    // Done before the dialog is considered, so forbidden outputs stay off for jobs that show none.
    if (openFlags & FORMOPEN_NOPRINTFILE) form->PrintToFile = 0;
    if (!(openFlags & FORMOPEN_WORDALLOWED)) form->WordExport = 0;
    if (!(openFlags & FORMOPEN_PRINTDIALOG) || !g_printDialog) return 1;
    PrintDialogState state = PrintDialogStateOf(form, openFlags);
    if (!g_printDialog->run(form, state)) {
        // Without a confirmed page set-up, a cancel drops the edited state and nothing is saved.
        if (!state.pageSetupUsed) return 0;
        // Cancel keeps what the page set-up confirmed, nothing else.
        PrintDialogState kept = PrintDialogStateOf(form, openFlags);
        // `kept` starts from the form's values; these fields of the edited state are the ones
        // carried over, so changed copies, fonts or colours are lost.
        kept.printer = state.printer;
        kept.orientation = state.orientation;
        kept.paperSize = state.paperSize;
        kept.source = state.source;
        std::copy(std::begin(state.margins), std::end(state.margins), kept.margins);
        ApplyPrintDialogState(form, kept);
        SaveFormOptions(form, formName);
        return 0;
    }
    ApplyPrintDialogState(form, state);
    DebugLog("GetFormPrintOptions: PrinterChanged()");
    SaveFormOptions(form, formName);
    return 1;
}

}  // namespace qvx::forms

using namespace qvx::forms;

// Null pointers are skipped, so a caller can ask for single margins.
BOOL FormOptionsGetRand(HFORM form, int* top, int* bottom, int* left, int* right)
{
    if (!form) return 0;
    int* out[4] = {top, bottom, left, right};
    for (int i = 0; i < 4; ++i)
        if (out[i]) *out[i] = form->Margins[i];
    return 1;
}

// Takes all four margins, the right one included, and does not save them: OptionsLoadCommon
// replaces them when the form has stored margins.
BOOL FormOptionsSetRand(HFORM form, int top, int bottom, int left, int right)
{
    if (!form) return 0;
    const int m[4] = {top, bottom, left, right};
    for (int i = 0; i < 4; ++i) form->Margins[i] = m[i];
    PrinterChanged(form);
    return 1;
}

BOOL FormOptionsSetScaleX(HFORM form, int value)
{
    if (!form) return 0;
    // The value is taken as given, with no range check.
    form->ScaleX = value;
    PrinterChanged(form);
    return 1;
}

BOOL FormOptionsSetScaleY(HFORM form, int value)
{
    if (!form) return 0;
    form->ScaleY = value;
    PrinterChanged(form);
    return 1;
}

// Gives the text FormOptionsSetFontStr accepts, for slots 0 to 4. The result is 0 when
// copyWholeText reports that it could not deliver the text.
BOOL FormOptionsGetFontStr(HFORM form, int slot, char* text, int size)
{
    if (!form || slot < 0 || slot > 4 || !text || size <= 0) return 0;
    return qvx::copyWholeText(text, static_cast<std::size_t>(size), FontText(form->Fonts[slot])) ? 1 : 0;
}

BOOL FormOptionsSetFontStr(HFORM form, int slot, const char* text)
{
    if (!form || slot < 0 || slot > 4 || !text) return 0;
    // A text that is not valid leaves the font as it was, and PrinterChanged is not called.
    if (!ParseFontText(form, text, form->Fonts[slot])) return 0;
    PrinterChanged(form);
    return 1;
}

BOOL FormOptionsGetPrinterStr(HFORM form, char* text, int size)
{
    if (!form || !text || size <= 0) return 0;
    const FormPrinter& p = form->Printer;
    // Joins the stored "Device" text and three numbers with a bar, such as "P1;;;0|1;9;4".
    // PrintToFile is not part of it, unlike in the stored "PrinterOptions".
    const std::string out = p.Device + ";;;" + (p.Device.empty() ? "1" : "0") + "|" +
                            std::to_string(p.Orientation) + ";" + std::to_string(p.PaperSize) + ";" +
                            std::to_string(p.Source);
    return qvx::copyWholeText(text, static_cast<std::size_t>(size), out) ? 1 : 0;
}

BOOL FormOptionsSetPrinterStr(HFORM form, const char* text)
{
    if (!form || !text) return 0;
    const std::string value = text;
    // The last bar is the separator, so a bar within the device name stays part of the name.
    const std::size_t bar = value.rfind('|');
    int v[3];
    // Checked before any field is set, so a bad text changes nothing. "P1;;;0|1;9;4" gives device
    // P1, orientation 1, paper size 9 and source 4.
    if (bar == std::string::npos || !parseInts(std::string_view(value).substr(bar + 1), v, 3)) return 0;
    std::vector<std::string> device = qvx::split(std::string_view(value).substr(0, bar), ';');
    FormPrinter& p = form->Printer;
    p.Device = device.empty() ? std::string() : device[0];
    p.Orientation = v[0];
    p.PaperSize = v[1];
    p.Source = v[2];
    PrinterChanged(form);
    return 1;
}
