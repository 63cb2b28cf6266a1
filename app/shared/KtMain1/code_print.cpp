// List prints and exports of the code tables: the user chooses a range in
// the selection prompt, then the rows print through the module's forms
// ("Postleitzahlenliste", "Bankenliste", "Länderliste", "Anredetexte",
// "Rabattgruppen") or go to an export file or the clipboard.
#include <array>
#include <cstdio>
#include <string>

#include "KtMain1/code_tables_p.h"
#include "KtMain1/module_instance.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "db/export_file.h"
#include "dlg/prompt.h"
#include "forms/qvxform.h"
#include "host/print_selection.h"
#include "ids/KtMain1.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain1;

namespace ktmain1 {

namespace {

// Prints or exports the rows of a code table within a range. The postal code, bank and country
// lists describe themselves in a ListKind and share printOrExport, which asks for the range and
// then prints or exports. Discount groups and salutations skip that prompt: their range comes from
// the supplier or the kind, and a filter callback tests each row. The callbacks get their data
// through a user pointer to a local struct, which has to outlive the print call. A negative print
// result becomes a message and 0.
constexpr char kFormLibrary[] = "KtMain1";
// Answer of the selection prompt that exports to the clipboard.
constexpr int kPromptClipboard = 4;

// What sets one prompted list apart from another. The title heads the print or export, the
// selection title heads the prompt, and the error text appears only when printing fails.
struct ListKind {
    UINT title;
    UINT selectionTitle;
    WORD field;  // the selection field the prompt starts with
    const char* form;
    std::array<int, 5> blocks;
    UINT error;
};

// Fills one or two texts into a string from the resources. A text with a single placeholder
// ignores b, and a result beyond 599 characters is cut.
std::string format(UINT id, const std::string& a, const std::string& b = {})
{
    char text[600] = "";
    std::snprintf(text, sizeof text, Text(id).c_str(), a.c_str(), b.c_str());
    return text;
}

// The field's value as the user would read it. An unknown or null field gives an empty text, which
// rangeText takes as an open end.
std::string valueText(const tagWUXRECORD* record, WORD field)
{
    const FIELDDEF* def = FindField(record, field);
    if (!def || FieldValueIsNull(record, field)) return {};
    std::array<char, 512> value{};
    char text[512] = "";
    GetFieldValue(record, field, value.data());
    // Text is already readable in the raw buffer; the other types hold binary values and go
    // through ValueToStr.
    if (def->type == QVT_TEXT) return value.data();
    ValueToStr(def->type, value.data(), text);
    return text;
}

// "Komplette Liste ", "von A bis B", "von A bis Ende", "von Anfang bis B".
std::string rangeText(const tagWUXRECORD* from, const tagWUXRECORD* to, WORD field)
{
    // With 1000 as the lower bound and none above, the first two tests fail and the last line
    // gives "von 1000 bis Ende".
    const std::string low = valueText(from, field), high = valueText(to, field);
    if (low.empty() && high.empty()) return Text(m::sListeKomplett);
    if (!low.empty() && !high.empty()) return format(m::sListeVonBis, low, high);
    return low.empty() ? format(m::sListeAnfangBis, high) : format(m::sListeVonEnde, low);
}

// Returns 0 so that a caller can show the message and report the failure in one expression.
int failed(HWND mainWindow, UINT error)
{
    DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, error);
    return 0;
}

// The prompt, then the print or the export of the chosen range.
int printOrExport(HWND mainWindow, tagWUXRECORD* record, const ListKind& list, bool clearRanges)
{
    if (!record) return 0;
    // The prompt writes the bounds into these copies; the caller's record is kept apart from them
    // and serves as the working record of the print.
    qvx::RecordPtr from(CreateDuplicateRecord(record)), to(CreateDuplicateRecord(record));
    if (!from || !to) return 0;
    // Cleared bounds make the prompt start with the complete list. Otherwise both begin with the
    // values of the browsed row, as the country list wants.
    if (clearRanges) {
        ClearRecord(from.get());
        ClearRecord(to.get());
    }
    const std::string title = Text(list.title);
    // A copy, because the prompt can change it: the print and the export follow the field the user
    // settled on, not the one the list proposed.
    WORD field = list.field;
    const std::string selectionTitle = Text(list.selectionTitle);
    const int answer = PromptSelectionEx(mainWindow, Instance(), selectionTitle.c_str(), from.get(), to.get(), &field,
                                         nullptr, 0, 0);
    if (answer == PROMPT_PRINT) {
        std::string subtitle = rangeText(from.get(), to.get(), field);
        // The bank list names the kind of number in its subtitle instead of the range. The test is
        // on the list's own field, so it holds whichever field the user chose.
        if (list.field == k::BankBankleitzahl)
            subtitle = Text(ClearingNummern(mainWindow) ? m::sClearingNr : m::sBankleitzahl);
        const int printed = PrintSelection2(mainWindow, record, from.get(), to.get(), field, title.c_str(),
                                            subtitle.c_str(), kFormLibrary, list.form, list.blocks.data(), nullptr,
                                            nullptr);
        return printed < 0 ? failed(mainWindow, list.error) : 1;
    }
    if (answer == PROMPT_EXPORT || answer == kPromptClipboard) {
        const int target = answer == PROMPT_EXPORT ? EXPORT_TO_FILE : EXPORT_TO_CLIPBOARD;
        // The comparison gives 1 or 0 directly; a failed export shows no message from here, unlike
        // a failed print.
        return ExportSelection(mainWindow, record, from.get(), to.get(), field, title.c_str(), target, nullptr, nullptr,
                               nullptr) >= 0;
    }
    // Any other answer, such as leaving the prompt, counts as done: nothing was printed, but
    // nothing failed.
    return 1;
}

// Passed as the user pointer to both salutation callbacks: the filter reads the selection, the
// field callback the window.
struct AnredePrint {
    HWND mainWindow;
    AnredeAuswahl selection;
};

int anredeFilter(tagWUXRECORD* row, void* user)
{
    return AnredeMatches(row, static_cast<AnredePrint*>(user)->selection) ? 1 : 0;
}

// Every computed field of the form gets the country name of the row.
int anredeListField(unsigned long event, tagFORMEVENTPARAMS* p, void* user)
{
    // Other form events and calls without a row are left to the form.
    if (event != FORMEVENT_VALUE || !p->hRecord) return 0;
    char name[64] = "";
    // GetLaendercodeName empties the buffer before it searches, so an unknown country prints as a
    // blank.
    GetLaendercodeName(static_cast<AnredePrint*>(user)->mainWindow,
                       ktutils::LongField(p->hRecord, k::AnredeLaenderCode), name, sizeof name);
    // The handle StringSet returns is stored back, since it may differ from the one passed in.
    p->hValue = StringSet(p->hValue, name);
    return 0;
}

struct RabattPrint {
    std::string supplier;
};

// Compares the whole supplier text, so a supplier whose name merely begins the same way is kept
// out.
int rabattGrFilter(tagWUXRECORD* row, void* user)
{
    return RecordText(row, k::RGrLieferant) == static_cast<RabattPrint*>(user)->supplier ? 1 : 0;
}

}  // namespace

int PrintPlzList(HWND mainWindow, tagWUXRECORD* browserRecord)
{
    const ListKind list{m::sPlzTitel,          m::sPlzAuswahl,  k::PlzLandPlz,
                        "Postleitzahlenliste", {1, 2, 3, 4, 4}, m::sPlzDruckFehler};
    return printOrExport(mainWindow, browserRecord, list, true);
}

int PrintBankList(HWND mainWindow, tagWUXRECORD* browserRecord)
{
    const ListKind list{m::sBankTitel, m::sBankAuswahl, k::BankBankleitzahl,
                        "Bankenliste", {1, 2, 3, 4, 4}, m::sBankDruckFehler};
    return printOrExport(mainWindow, browserRecord, list, true);
}

int PrintLandList(HWND mainWindow, tagWUXRECORD* browserRecord)
{
    const ListKind list{m::sLandTitel, m::sLandAuswahl, k::LandCode,
                        "Länderliste", {1, 2, 3, 4, 4}, m::sLandDruckFehler};
    return printOrExport(mainWindow, browserRecord, list, false);
}

// Prints all groups of one supplier without asking for a range. Returns 1 when printed, 0 without
// a record or after a failure.
int PrintRabattGrList(HWND mainWindow, tagWUXRECORD* browserRecord, const std::string& supplier)
{
    if (!browserRecord) return 0;
    qvx::RecordPtr range(CreateDuplicateRecord(browserRecord));
    if (!range) return 0;
    // Set in a duplicate so that the browser's row keeps its own values. The same record then
    // serves as lower and upper bound, and rabattGrFilter checks the supplier of each row.
    SetFieldValue(range.get(), k::RGrLieferant, supplier.c_str());
    RabattPrint user{supplier};
    const int blocks[5] = {1, 1, 2, 3, 3};
    const std::string title = Text(m::sRabattGrListe), subtitle = format(m::sRabattGrFuer, supplier);
    const int printed = PrintSelection2(mainWindow, browserRecord, range.get(), range.get(), k::RGrKeyNr, title.c_str(),
                                        subtitle.c_str(), kFormLibrary, "Rabattgruppen", blocks, rabattGrFilter, &user);
    return printed < 0 ? failed(mainWindow, m::sRabattGrDruckFehler) : 1;
}

// The kind is compared as yes or no, so a stored 1 matches any nonzero selection. Country 0
// matches every country: a selection of kind 1 and country 0 takes all salutations.
bool AnredeMatches(const tagWUXRECORD* row, const AnredeAuswahl& selection)
{
    DWORD kind = 0;
    GetFieldValue(row, k::AnredeIsAnrede, &kind);
    if ((kind != 0) != (selection.kind != 0)) return false;
    return !selection.country || ktutils::LongField(row, k::AnredeLaenderCode) == selection.country;
}

}  // namespace ktmain1

LONG AnredeList(HWND mainWindow, tagWUXRECORD* record, const AnredeAuswahl* selection)
{
    using namespace ktmain1;
    // Without a selection, a default one decides the kind and the country.
    AnredePrint user{mainWindow, selection ? *selection : AnredeAuswahl{}};
    // Holds the record only if it was opened here, and so closes it on return; a record passed in
    // stays the caller's.
    qvx::RecordPtr own;
    if (!record) {
        own.reset(dbCreateOpenRecord(mainWindow, nullptr, "sAnrede", ktutils::kOpenRead));
        record = own.get();
    }
    // The bounds are created only once there is a record to print from; if any of the three is
    // missing, the function returns 0 without a message.
    qvx::RecordPtr from(record ? CreateRecord(mainWindow, nullptr, "sAnrede") : nullptr);
    qvx::RecordPtr to(record ? CreateRecord(mainWindow, nullptr, "sAnrede") : nullptr);
    if (!record || !from || !to) return 0;
    // Both bounds carry the same kind, which limits the range to salutations or to attention
    // lines. The country is not part of the bounds; anredeFilter tests it row by row.
    const DWORD kind = user.selection.kind ? 1 : 0;
    SetFieldValue(from.get(), k::AnredeIsAnrede, &kind);
    SetFieldValue(to.get(), k::AnredeIsAnrede, &kind);
    const std::string title = Text(kind ? m::sAnredeTitel : m::sZuHaendenTitel);
    // One form serves both kinds: the block lists differ in their first two entries and share the
    // rest.
    const int salutationBlocks[5] = {1, 1, 3, 4, 4}, attentionBlocks[5] = {2, 2, 3, 4, 4};
    const int printed = PrintSelectionEx2(
        mainWindow, record, from.get(), to.get(), k::AnredeMainIndex, title.c_str(), title.c_str(), kFormLibrary,
        "Anredetexte", kind ? salutationBlocks : attentionBlocks, anredeFilter, anredeListField, &user);
    return printed < 0 ? failed(mainWindow, m::sAnredeDruckFehler) : 1;
}
