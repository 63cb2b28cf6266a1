/*
 * Implements the C interface of a print job, from creating it through opening a form and printing
 * blocks to sending the pages out. A caller runs FormInit, one of the FormOpen functions,
 * FormSetRecord for the data, the FormPrint functions for header, blocks and footer, then
 * FormPrint, FormClose and FormExit. The job structure behind the handle carries the shared state:
 * the vertical position CurY, the page counters, the ids of header and footer, and the loaded
 * blocks. Page layout goes through PrintBands, while FormPrint closes the spool and picks the
 * output channel. Once SpoolFailed is set, the printing functions return 0 without doing anything.
 */
#include "forms/qvxform.h"

#include <cstring>

#include "forms/bands.h"
#include "forms/debug_log.h"
#include "forms/franking.h"
#include "forms/output.h"
#include "forms/print_options.h"
#include "forms/printer.h"
#include "forms/spool.h"
#include "utils/date.h"
#include "utils/files.h"
#include "utils/intl.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/host.h"
#include "win/window.h"

using namespace qvx::forms;

// Asks the main window's top-level window to fill a buffer. An answer of 0 gives an empty text,
// and strnlen bounds the copy even if the window leaves no terminating null.
std::string qvx::forms::HostText(HWND main, UINT msg)
{
    char buffer[HOST_TEXT_BUFFER] = {};
    if (!SendMessage(GetTopLevelWindow(main), msg, 0, reinterpret_cast<LPARAM>(buffer))) return {};
    return std::string(buffer, strnlen(buffer, sizeof buffer));
}

namespace {

std::string text(const char* s) { return s ? s : ""; }


std::string todayText()
{
    tagKDATE today;
    GetCurDate(&today);
    char buffer[32];
    return DateToStr(&today, buffer) ? buffer : "";
}

std::string nowText()
{
    tagKTIME now;
    GetCurTime(&now);
    char buffer[32];
    return TimeToStr(&now, buffer) ? buffer : "";
}

// Fields 5 and 6 prefer the names given to FormInitExtra and ask the host only when these are
// empty. Field 4 starts as "0" because the page total is known only in FormPrint.
void initSysFields(HFORM form)
{
    form->SysFields[0] = "1";
    form->PageNumberSet = 0;
    form->SysFields[2] = todayText();
    form->SysFields[3] = nowText();
    form->SysFields[5] = !form->MandantName.empty() ? form->MandantName : HostText(form->hWndMain, HM_COMPANY_NAME);
    // With a settings callback the date field takes today's date, otherwise the stored posting
    // date. If that cannot be read or converted, the field stays as it was.
    if (form->SettingsWrite) {
        form->SysFields[1] = todayText();
    } else {
        tagKDATE posting{};
        char buffer[32];
        if (RegistryGetValue(form->hWndMain, "Globals\\Mandant", "BuchDatum", &posting, QVT_DATE, 1) &&
            DateToStr(&posting, buffer))
            form->SysFields[1] = buffer;
    }
    form->SysFields[4] = "0";
    form->SysFields[6] = !form->User.empty() ? form->User : HostText(form->hWndMain, HM_PARTICIPANT_NAME);
    form->SysFields[7] = GetIntl()->sCurrency;
    form->SysFields[8].clear();
}

// Three attempts of the version check; a busy library gets a short pause.
bool checkLibrary(HFORM form, const std::string& path, bool global)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The pause comes before the second and third attempts only, so a library that answers at
        // once costs no delay and a final failure is reported without waiting.
        if (attempt > 0) LibraryRetryPause(attempt);
        if (FormVersionCheck(form, path.c_str(), global, nullptr)) return true;
    }
    return false;
}

bool companyLibraryExists(HFORM form, std::string& path)
{
    return GetCompanyLibraryPath(form, path) && FileExist(path.c_str());
}

void storeOpenOptions(HFORM form, DWORD options, BOOL usePrintingOffset)
{
    form->UsePrintingOffset = usePrintingOffset ? 1 : 0;
    form->ValueEvents = (options & FORMOPEN_VALUEEVENTS) ? 1 : 0;
    form->ChannelOption[0] = (options & FORMOPEN_CHANNEL1OFF) ? 0 : 1;
    form->ChannelOption[1] = (options & FORMOPEN_CHANNEL2OFF) ? 0 : 1;
    form->ChannelOption[2] = (options & FORMOPEN_CHANNEL3OFF) ? 0 : 1;
    form->SuppressOutput = (options & FORMOPEN_NOOUTPUT) ? 1 : 0;
    // The preview choice changes only when one of the two bits is given. If both are set,
    // FORMOPEN_NOPREVIEW wins because it is tested last.
    if (options & FORMOPEN_PREVIEW) form->Preview = 1;
    if (options & FORMOPEN_NOPREVIEW) form->Preview = 0;
}

BOOL loadWithWaitCursor(HFORM form, const char* library)
{
    MouseWait();
    // The cursor is restored and the position reset whether or not the load succeeds. LastBlock is
    // cleared because it could still point at a block from before the load.
    BOOL ok = LoadFormRetrying(form, library, form->FormName.c_str());
    MouseNormal();
    form->CurX = form->Printer.FirstX;
    form->CurY = form->Printer.FirstY;
    form->LastBlock = nullptr;
    return ok;
}

// Keeps the number in step with system field 0. The flag makes the next FormNewPage use this
// number instead of counting up: after "5" the next page is 5 and the one after it 6. A text that
// does not convert leaves PageNumber alone but still sets the flag.
void setPageNumber(HFORM form, const std::string& value)
{
    LONG number = 0;
    if (StrToValue(value.c_str(), QVT_LONG, &number, 0)) form->PageNumber = number;
    form->PageNumberSet = 1;
}

// Drops the kept heights of header and footer, so that those of one pair of bands are not used for
// another.
void discardHeights(HFORM form)
{
    form->HeaderHeight = -1;
    form->FooterHeight = -1;
}

bool printable(HFORM form) { return form && !form->SpoolFailed; }

// Gives 0 for an unknown block, since FormGetBlockHeight clears the height before it looks the
// block up.
int blockHeight(HFORM form, int id)
{
    int h = 0;
    FormGetBlockHeight(form, id, &h, nullptr);
    return h;
}

}  // namespace

// ------------------------------------------------------------------ job life

HFORM FormInit(HWND hWndMain, const char* title)
{
    return FormInitExtra(hWndMain, title, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr);
}

// Builds the job in steps, each failure undoing the ones before it: a failed printer removes the
// attributes, a failed spool also releases the printer. Null texts count as empty, and long ones
// are cut without splitting a UTF-8 character. The caller owns the returned handle and ends it
// with FormExit; a null result leaves nothing to release.
HFORM FormInitExtra(HWND hWndMain, const char* title, const char* globalPath, const char* mandantPath,
                    const char* user, const char* mandantName, void* /*reserved*/, FORMSETTINGSPROC settingsWrite,
                    const char* text9, const char* text10, const char* text11)
{
    auto form = std::make_unique<tagFORMSTRUCT>();
    form->hWndMain = hWndMain;
    // A null or empty title keeps the one the structure starts with.
    if (title && *title) form->Title = qvx::utf8Cut(title, 39);
    form->GlobalPath = qvx::utf8Cut(text(globalPath), 259);
    form->MandantPath = qvx::utf8Cut(text(mandantPath), 259);
    form->User = qvx::utf8Cut(text(user), 259);
    form->MandantName = qvx::utf8Cut(text(mandantName), 259);
    form->SettingsWrite = settingsWrite;
    form->DesignerText[0] = qvx::utf8Cut(text(text9), 259);
    form->DesignerText[1] = qvx::utf8Cut(text(text10), 259);
    form->DesignerText[2] = qvx::utf8Cut(text(text11), 259);
    HFORM h = form.get();
    qvx::forms::DebugLogStart(hWndMain, h->Title, h->GlobalPath, h->MandantPath, h->User, h->MandantName);
    SetAttribute(h, "EMAIL:LogonUI", "TRUE");
    SetAttribute(h, "EMAIL:Dialog", "TRUE");
    // Must exist before PrinterInit, whose call to PrinterChanged refreshes it when the printer
    // name differs.
    h->Info = std::make_unique<PrinterInfo>(h);
    if (!PrinterInit(h)) {
        RemoveAttributes(h);
        return nullptr;
    }
    if (!OpenSpool(h)) {
        PrinterExit(h);
        RemoveAttributes(h);
        return nullptr;
    }
    initSysFields(h);
    h->MemoFont.setFace("Arial");
    h->MemoFont.weight = 400;
    h->MemoFontSize = 80;
    // From here on no smart pointer holds the job; FormExit deletes it.
    return form.release();
}

// Releases printer, spool and attributes while the structure they are reached through still
// exists, then deletes it. The handle must not be used afterwards.
BOOL FormExit(HFORM form)
{
    if (!form) return 0;
    PrinterExit(form);
    CloseSpool(form);
    RemoveAttributes(form);
    delete form;
    return 1;
}

BOOL FormOpen(HFORM form, const char* library, const char* name, DWORD options)
{
    return FormOpenEx(form, library, name, options, 0);
}

BOOL FormOpenEx(HFORM form, const char* library, const char* name, DWORD options, BOOL usePrintingOffset)
{
    return FormOpenExEx(form, library, name, options, usePrintingOffset, name);
}

// Uses the form's name as options key, so the form keeps its settings under its own name.
// FormOpenEx passes that name as the variant too.
BOOL FormOpenExEx(HFORM form, const char* library, const char* name, DWORD options, BOOL usePrintingOffset,
                  const char* variant)
{
    return FormOpenExExEx(form, library, name, options, usePrintingOffset, variant, name);
}

// Loads the stored options, checks the libraries, loads the form and then shows the print dialog
// if the flags ask for it. A missing form name gives 0, while a null variant or options key counts
// as empty.
BOOL FormOpenExExEx(HFORM form, const char* library, const char* name, DWORD options, BOOL usePrintingOffset,
                    const char* variant, const char* optionsKey)
{
    if (!form || !name) return 0;
    form->FormName = qvx::utf8Cut(name, 50);
    form->VariantRequest = qvx::utf8Cut(text(variant), 50);
    form->FormName2 = qvx::utf8Cut(text(optionsKey), 50);
    DebugLog("FormOpenExExEx(hForm=" + qvx::forms::FormHandleText(form) + ", File=\"" + text(library) + "\", Form=\"" +
             name + "\")");
    // The results of both loads are ignored, so stored options that cannot be read do not keep the
    // form from opening.
    OptionsLoadCommon(form, FormOptionsName(form));
    OptionsLoadVariant(form, FormOptionsName(form));
    // Comes after the stored options so that the preview bits of this call override them, and
    // before PrinterChanged, which needs usePrintingOffset for the page offsets.
    storeOpenOptions(form, options, usePrintingOffset);
    PrinterChanged(form);

    std::string globalPath;
    if (GetGlobalLibraryPath(form, globalPath) && !checkLibrary(form, globalPath, true)) {
        DLLMsgBox(nullptr, 320, form->hWndMain,
                  "$FDas Formular\n$S%s\n(globale Datei)\n$Fkonnte nicht geladen werden.\nVersuchen Sie es später "
                  "wieder.",
                  name);
        return 0;
    }
    std::string companyPath;
    // The company library is optional: if its path is unknown or the file does not exist, the
    // check is skipped. One that exists but fails three attempts stops the open.
    if (companyLibraryExists(form, companyPath) && !checkLibrary(form, companyPath, false)) {
        DLLMsgBox(nullptr, 320, form->hWndMain,
                  "$FDas Formular\n$S%s\n(Mandantdatei)\n$Fkonnte nicht geladen werden.\nVersuchen Sie es später "
                  "wieder.",
                  name);
        return 0;
    }
    // The dialog runs only after a successful load. A result of 0 can therefore also mean that the
    // user cancelled, with the form already loaded.
    return loadWithWaitCursor(form, library) && GetFormPrintOptions(form, FormOptionsName(form), options);
}

// Opens by id without loading stored options or showing the print dialog, and without a message of
// its own on failure. The job keeps the margins, printer and scale it already has; only the flags
// are taken over.
BOOL FormOpenExExWithId(HFORM form, const char* library, int id, DWORD flags, BOOL usePrintingOffset,
                        const char* /*optionsKey*/)
{
    if (!form) return 0;
    storeOpenOptions(form, flags, usePrintingOffset);
    PrinterChanged(form);
    char name[256];
    if (!FormGetFormNameFromId(form, id, name)) return 0;
    form->FormName = qvx::utf8Cut(name, 50);
    std::string globalPath;
    if (GetGlobalLibraryPath(form, globalPath) && !checkLibrary(form, globalPath, true)) return 0;
    std::string companyPath;
    if (companyLibraryExists(form, companyPath) && !checkLibrary(form, companyPath, false)) return 0;
    return loadWithWaitCursor(form, library);
}

// Frees the form's blocks and global fields but keeps the job with its printer and spool, so
// FormExit is still needed.
BOOL FormClose(HFORM form)
{
    if (!form) return 0;
    FreeBlocks(form);
    form->GlobalFields.clear();
    form->PosGlobalFields.clear();
    form->HeadGlobalFields.clear();
    form->FootGlobalFields.clear();
    return 1;
}

// ------------------------------------------------------------------ job data

BOOL FormGetInfo(HFORM form, int* pageNumber, int* lastPageIndex, int* outputResult)
{
    if (!form) return 0;
    if (pageNumber) *pageNumber = form->PageNumber;
    if (lastPageIndex) *lastPageIndex = form->LastPageIndex;
    if (outputResult) *outputResult = form->OutputResult;
    return 1;
}

BOOL FormSetSysFieldStr(HFORM form, int number, const char* value)
{
    if (!form || number < 0 || number >= kSysFieldCount || !value) return 0;
    form->SysFields[number] = value;
    if (number == 0) setPageNumber(form, value);
    return 1;
}

// Text is taken as it is, other types go through ValueToStr. The field changes only after a
// successful conversion, and field 0 also sets the page number as in FormSetSysFieldStr.
BOOL FormSetSysFieldValue(HFORM form, int number, int valueType, const void* value)
{
    if (!form || number < 0 || number >= kSysFieldCount || !value) return 0;
    std::string converted;
    if (valueType == QVT_TEXT) {
        converted = static_cast<const char*>(value);
    } else {
        char buffer[256];
        if (!ValueToStr(valueType, value, buffer)) return 0;
        converted = buffer;
    }
    form->SysFields[number] = converted;
    if (number == 0) setPageNumber(form, converted);
    return 1;
}

// Binds a record to a block and, for the four header and footer types, also gives the block that
// role. Other types inside the range only bind the record. Id 0 in a role means there is no such
// band.
BOOL FormSetRecord(HFORM form, int type, int blockId, tagWUXRECORD* record)
{
    if (!form || type < SETFIRSTHEADER || type > SETLASTFOOTER || blockId < 0 || blockId >= kMaxBlocks) return 0;
    switch (type) {
    // First and normal header share one kept height, as the two footers do, so a change of either
    // one drops it.
    case SETFIRSTHEADER: form->FirstHeaderId = blockId; form->HeaderHeight = -1; break;
    case SETHEADER: form->HeaderId = blockId; form->HeaderHeight = -1; break;
    case SETFOOTER: form->FooterId = blockId; form->FooterHeight = -1; break;
    case SETLASTFOOTER: form->LastFooterId = blockId; form->FooterHeight = -1; break;
    default: break;
    }
    return SetBlockRecord(form, blockId, record);
}

BOOL FormSetEvent(HFORM form, FORMEVENTPROC proc, void* user)
{
    if (!form) return 0;
    form->EventProc = proc;
    form->EventUser = user;
    return 1;
}

BOOL FormSetCurrencyInfo(HFORM form, int source, int print, int complement)
{
    if (!form) return 0;
    form->SourceCurrency = source;
    form->PrintCurrency = print;
    form->ComplementCurrency = complement;
    return 1;
}

BOOL FormSetCopyCount(HFORM form, int copies)
{
    if (!form) return 0;
    form->Copies = copies;
    return 1;
}

// Call it before the form is opened: the choice stands where no variant is stored for the form. A
// null name keeps the earlier name, while both flags are overwritten on each call.
BOOL FormSetVariant(HFORM form, BOOL globVariant, BOOL origVariant, const char* variantName)
{
    if (!form) return 0;
    form->GlobVariant = globVariant ? 1 : 0;
    form->OrigVariant = origVariant ? 1 : 0;
    if (variantName) form->VariantName = qvx::utf8Cut(variantName, 39);
    return 1;
}

BOOL FormSetPictureHandle(HFORM form, int kind, int slot, Picture* picture)
{
    if (!form || slot < 0 || slot >= kPictureSlots || (kind != 1 && kind != 2 && kind != 4)) return 0;
    // The job takes ownership of the picture and the slot's former one is released; null empties
    // the slot. After a result of 0 the picture still belongs to the caller.
    form->Pictures[slot].reset(picture);
    if (picture) picture->kind = kind;
    return 1;
}

BOOL FormSetPictureFile(HFORM form, int kind, int slot, const char* fileName)
{
    if (!form || slot < 0 || slot >= kPictureSlots) return 0;
    // These kinds only empty the slot; the file name is not looked at.
    if (kind == 2 || kind == 4) {
        form->Pictures[slot].reset();
        return 1;
    }
    // The file must exist now, but only its name is kept, so it has to stay in place until it is
    // read.
    if (kind != 1 || !fileName || !FileExist(fileName)) return 0;
    auto picture = std::make_unique<Picture>();
    picture->kind = 1;
    picture->fileName = fileName;
    form->Pictures[slot] = std::move(picture);
    return 1;
}

BOOL FormSetFaxAttributes(HFORM form, const char* number, const char* recipient)
{
    if (!form) return 1;
    std::string n = text(number);
    // A number starting with "@@@" and at least one more character carries an extra fax line
    // instead: "@@@abc" adds "abc" and leaves number and recipient unchanged.
    if (n.size() >= 4 && n.compare(0, 3, "@@@") == 0) {
        form->FaxExtraLines.push_back(n.substr(3));
        return 1;
    }
    form->FaxNumber = qvx::utf8Cut(n, 23);
    form->FaxRecipient = qvx::utf8Cut(text(recipient), 23);
    return 1;
}

// ------------------------------------------------------------------ printing

BOOL FormNewPage(HFORM form)
{
    if (!form) return 0;
    form->CurY = form->Printer.FirstY;
    // A number set through field 0 is used for exactly one page; without it the count goes up and
    // field 0 follows. PageIndex and LastPageIndex advance in both cases, so they count pages
    // whatever number is printed.
    if (form->PageNumberSet != 1) {
        ++form->PageNumber;
        form->SysFields[0] = std::to_string(form->PageNumber);
    }
    form->PageNumberSet = 0;
    ++form->PageIndex;
    ++form->LastPageIndex;
    SpoolNewPage(form);
    return 1;
}

// The first call prints just the header. Each later one first closes the running document with its
// footer, preferring the last footer, and the header then begins the next document.
BOOL FormPrintHeader(HFORM form)
{
    if (!printable(form)) return 0;
    int footer = 0;
    if (form->HeaderPrinted) {
        // A further document of the job: the current one ends with its footer.
        footer = form->LastFooterId ? form->LastFooterId : form->FooterId;
        if (!footer) {
            FormNewPage(form);
            FirePageEvent(form, FORMEVENT_NEWPAGE, 0);
        }
    } else {
        form->HeaderPrinted = 1;
    }
    int header = form->FirstHeaderId ? form->FirstHeaderId : form->HeaderId;
    // Without a header nothing is printed and the result is 0, yet HeaderPrinted is set and a page
    // started above stays started.
    if (!header) return 0;
    // The bands used here may differ from those of the following pages, so the heights are dropped
    // both before and after.
    discardHeights(form);
    BOOL ok = PrintBands(form, 0, header, footer, footer != 0 && footer == form->LastFooterId);
    discardHeights(form);
    return ok ? 1 : 0;
}

BOOL FormPrintBlock(HFORM form, int blockId)
{
    if (!printable(form)) return 0;
    if (blockId == 0) return 1;
    // While measuring, only CurY moves on by the block's height; nothing is printed and no page is
    // changed.
    if (form->Measuring) {
        int height = 0;
        if (!FormGetBlockHeight(form, blockId, &height, nullptr)) return 0;
        form->CurY += height;
        return 1;
    }
    return PrintBands(form, blockId, form->HeaderId, form->FooterId, false);
}

BOOL FormPrintLineFeed(HFORM form)
{
    if (!printable(form)) return 0;
    LineFeed(form, form->HeaderId, form->FooterId);
    return 1;
}

BOOL FormPrintFormFeed(HFORM form)
{
    if (!printable(form)) return 0;
    int header = form->HeaderId, footer = form->FooterId;
    if (!footer) {
        // Only a footer makes the band engine start the next page.
        FormNewPage(form);
        FirePageEvent(form, FORMEVENT_NEWPAGE, 0);
    }
    discardHeights(form);
    // Block id 0 means no body block: only the footer of this page and the header of the next are
    // laid out. The result is not passed on.
    PrintBands(form, 0, header, footer, false);
    discardHeights(form);
    return 1;
}

BOOL FormPrintFooter(HFORM form)
{
    if (!printable(form)) return 0;
    int footer = form->FooterId;
    bool last = false;
    if (form->LastFooterId) {
        int index = FindBlockIndex(form, form->LastFooterId);
        if (index < 0) return 0;
        int height = MeasureBlock(form, form->Blocks[index], GetBlockRecord(form, form->LastFooterId), false);
        // A last footer that does not fit moves to a new page. With LastY 3507, CurY 3300, no
        // offset and a height of 250, the end at 3550 lies past the page, so a form feed comes
        // first.
        if (form->CurY + form->FooterLastOffset + height > form->Printer.LastY) FormPrintFormFeed(form);
        footer = form->LastFooterId;
        last = true;
    }
    discardHeights(form);
    // Header id 0 keeps a new header from following the footer.
    PrintBands(form, 0, 0, footer, last);
    return 1;
}

BOOL FormPrint(HFORM form)
{
    if (!printable(form)) return 0;
    char line[4];
    if (!GetAttribute(form, "Line:Name", line, 2) && SetAttribute(form, "Line:Name", "NL") != -1) return 0;
    // LastPageIndex counts from 0, so an index of 2 gives "3". The total is final only now, after
    // the last page has been laid out.
    form->SysFields[4] = std::to_string(form->LastPageIndex + 1);
    return _FormPrintEx(form);
}

// Ends the spool before any channel reads it, then takes the first case that applies: refused by
// beforeOutput, Word export, preview, suppressed, print. SuppressOutput thus holds back only the
// printer and counts as success. The result stays in the job for FormGetInfo.
BOOL _FormPrintEx(HFORM form)
{
    if (!printable(form)) return 0;
    SpoolEnd(form);
    DebugLogStep("_FormPrintEx", form);
    FormOutput& out = CurrentFormOutput();
    int result;
    if (!form->Info->beforeOutput())
        result = 0;
    else if (form->WordExport)
        result = out.output(form, OutputChannel::WordExport);
    else if (form->Preview)
        result = out.output(form, OutputChannel::Preview);
    else if (form->SuppressOutput)
        result = 1;
    else
        result = form->Info->printWithFranking([&] { return out.output(form, OutputChannel::Print); });
    form->OutputResult = result;
    return result;
}

// Both result pointers may be null. On failure the height is 0, while variable is left untouched.
// Id 0 is refused, as it stands for no block.
BOOL FormGetBlockHeight(HFORM form, int blockId, int* height, int* variable)
{
    if (height) *height = 0;
    if (!form) return 0;
    int index = blockId == 0 ? -1 : FindBlockIndex(form, blockId);
    if (index < 0) return 0;
    std::uint8_t* block = form->Blocks[index];
    if (height) *height = MeasureBlock(form, block, GetBlockRecord(form, blockId), false);
    if (variable) *variable = BlockCanGrow(block) ? 1 : 0;
    return 1;
}

// Counts down to LastY without taking off a footer, and turns negative once CurY has passed that
// limit.
BOOL FormGetRemaining(HFORM form, int* remaining)
{
    if (!form || !remaining) return 0;
    *remaining = form->Printer.LastY - form->CurY;
    return 1;
}

BOOL FormSetFooterHeight(HFORM form, int height)
{
    if (!form) return 0;
    form->FooterOffset = height;
    return 1;
}

// FormPrintFooter adds this to the last footer's measured height when it checks whether the footer
// still fits.
BOOL FormSetLastFooterHeight(HFORM form, int height)
{
    if (!form) return 0;
    form->FooterLastOffset = height;
    return 1;
}

// Starts an empty group and notes where it begins; a group still open is dropped without being
// laid out. FormBlockEnd must follow to lay out what was collected.
BOOL FormBlockBegin(HFORM form)
{
    if (!form) return 0;
    form->Group = std::make_shared<std::vector<GroupEntry>>();
    form->Grouping = 1;
    form->GroupStartY = form->CurY;
    return 1;
}

BOOL FormBlockEnd(HFORM form)
{
    if (!form) return 1;
    // Without an open group this is skipped, so an extra FormBlockEnd does no harm and still
    // returns 1.
    if (form->Grouping && form->Group) LayOutGroup(form);
    form->Group.reset();
    form->Grouping = 0;
    return 1;
}

BOOL FormRepeatBlock(HFORM form, int blockId, int count)
{
    if (!printable(form)) return 0;
    if (count == -1) {
        int footer = form->FooterId ? form->FooterId : form->LastFooterId;
        // A count of -1 fills the page down to the footer: LastY 3507, CurY 507, a footer of 200
        // and a block of 300 leave 2800 / 300 = 9 repeats. If no room is left, the count is 0 or
        // negative and the loop does not run.
        int remaining = form->Printer.LastY - form->CurY - (footer ? blockHeight(form, footer) : 0);
        int height = blockHeight(form, blockId);
        // A block without height cannot fill a page: nothing is printed.
        count = height > 0 ? remaining / height : 0;
    }
    for (int i = 0; i < count; ++i)
        if (!FormPrintBlock(form, blockId)) return 0;
    return 1;
}

// Rebuilds a block with each field repeated once per column. The three lists must have the same,
// non-zero length. The new block is assembled in its own buffer, so the old one stays readable
// until SetBlock replaces it.
BOOL FormDuplicateBlock(HFORM form, int blockId, HLIST widths, HLIST alignments, HLIST fieldIds)
{
    if (!form) return 0;
    int index = FindBlockIndex(form, blockId);
    int columns = ListGetCount(widths);
    if (index < 0 || columns <= 0 || ListGetCount(alignments) != columns || ListGetCount(fieldIds) != columns)
        return 0;
    // The entries are read into int variables below, so lists with another entry size are refused.
    for (HLIST l : {widths, alignments, fieldIds})
        if (ListGetEntrySize(l) != sizeof(int)) return 0;
    std::uint8_t* old = form->Blocks[index];
    Bytes buffer(old, old + kBlockHeaderSize);
    std::uint32_t count = 0;
    for (FieldRec f : BlockFields(old)) {
        int x = 0;
        for (int i = 0; i < columns; ++i) {
            int width = 0, align = 0, id = 0;
            ListGet(widths, i, &width);
            ListGet(alignments, i, &align);
            ListGet(fieldIds, i, &id);
            std::size_t at = buffer.size();
            buffer.insert(buffer.end(), f.data(), f.data() + f.size());
            // The record is addressed afresh after each insert, because a growing buffer may move
            // in memory.
            FieldRec copy(buffer.data() + at);
            copy.set(open::Width, width);
            // Each column starts where the widths before it end: with widths 200 and 300 a field
            // at X 10 is placed at 10 and 210.
            copy.set(open::X, f.get(open::X) + x);
            // Data fields also get the column's field id and alignment, and end 20 units short of
            // the column width. The other text flags are kept.
            if (f.kind() == kDataField) {
                copy.set(open::Width, width - 20);
                copy.set(open::FieldId, id);
                copy.set(open::DataTextFlags, (f.get(open::DataTextFlags) & ~TF_ALIGNMASK) | (align & TF_ALIGNMASK));
            }
            x += width;
            ++count;
        }
    }
    putU32(buffer, blockhdr::FieldCount, count);
    putU32(buffer, blockhdr::BufferSize, static_cast<std::uint32_t>(buffer.size()));
    // LastBlock must not keep pointing at the block about to be replaced.
    if (form->LastBlock == old) form->LastBlock = nullptr;
    return SetBlock(form, index, std::move(buffer));
}

// Hands out the job's own block table, not a copy. It holds count entries, some of which may be
// null, and is valid only while the form's blocks stay unchanged.
BOOL FormGetBlocks(HFORM form, int* count, std::uint8_t*** blocks)
{
    if (!form || !count || !blocks) return 0;
    *count = form->BlockCount;
    *blocks = form->Blocks.data();
    return 1;
}

BOOL FormGetGlobals(HFORM form, int* n1, std::uint8_t** p1, int* n2, std::uint8_t** p2, int* n3, std::uint8_t** p3,
                    int* n4, std::uint8_t** p4)
{
    if (!form) return 0;
    // Each list begins with a 4-byte count followed by its records, so the pointer given out skips
    // the count. A list shorter than that yields 0 and null. The pointers refer to the job's own
    // data, which FormClose clears.
    auto give = [](Bytes& list, int* n, std::uint8_t** p) {
        bool has = list.size() >= 4;
        if (n) *n = has ? static_cast<int>(getU32(list, 0)) : 0;
        if (p) *p = has ? list.data() + 4 : nullptr;
    };
    give(form->GlobalFields, n1, p1);
    give(form->PosGlobalFields, n2, p2);
    give(form->HeadGlobalFields, n3, p3);
    give(form->FootGlobalFields, n4, p4);
    return 1;
}

// Compares without regard to case and returns the first match, or -1 if there is none.
int FormGetIdFromName(HFORM form, const char* name)
{
    if (!form || !name) return -1;
    for (int i = 0; i < form->BlockCount; ++i)
        if (form->Blocks[i] && qvx::compareNoCase(BlockName(form->Blocks[i]), name) == 0)
            return BlockId(form->Blocks[i]);
    return -1;
}

// The name points into the block itself, so it must be copied if it is needed after FormClose or a
// change of the block.
const char* FormGetNameFromId(HFORM form, int blockId)
{
    int index = FindBlockIndex(form, blockId);
    if (index < 0) return nullptr;
    return reinterpret_cast<const char*>(form->Blocks[index] + blockhdr::Name);
}
