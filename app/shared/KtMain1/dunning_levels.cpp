// Dunning levels: the first levels of a company, the text slots per
// country, look-ups of the dunning run, the drop-down, the list print, the
// standard table file and the euro conversion of the fees.
#include "KtMain1/dunning_levels.h"

#include <cstdio>

#include "KtMain1/module_instance.h"
#include "KtMain1/terms_shared.h"
#include "KtUtils/company_defaults.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "host/print_selection.h"
#include "ids/KtMain1.h"
#include "rtf/rtftext.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace m = ids::KtMain1;

// What a HMAHN points to: the open $sMahn record is reused by each look-up, and the window is kept
// to find the company's country. Deleting the handle also gives up the record.
struct MahnHandle {
    HWND mainWindow = nullptr;
    qvx::RecordPtr record;
};

namespace ktmain1 {
namespace {

constexpr DWORD kFirstLevels = 3;
constexpr DWORD kTwoDigitsFrom = 10;

qvx::RecordPtr openLevels(HWND mainWindow, int mode)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, Instance(), "$sMahn", mode));
}

bool findLevel(tagWUXRECORD* r, LONG level)
{
    // Checked before the cast, which would turn -1 into 4294967295.
    if (level < 0) return false;
    const DWORD number = static_cast<DWORD>(level);
    ClearRecord(r);
    SetFieldValue(r, m::MahnNr, &number);
    return dbFind(r, m::MahnNr) != 0;
}

DWORD levelOf(const tagWUXRECORD* r)
{
    DWORD number = 0;
    GetFieldValue(r, m::MahnNr, &number);
    return number;
}

LONG slotCountry(const tagWUXRECORD* row, int slot)
{
    LONG country = 0;
    GetVectorFieldValue(row, m::MahnTextLand, slot, &country);
    return country;
}

std::string slotText(const tagWUXRECORD* row, int slot)
{
    const char* text = nullptr;
    // The field yields a pointer; the return copies the text into a string, so later changes to
    // the row cannot reach it.
    GetVectorFieldValue(row, m::MahnText, slot, &text);
    return text ? text : "";
}

void setSlot(tagWUXRECORD* row, int slot, LONG country, const std::string& rtf)
{
    const char* text = rtf.c_str();
    SetVectorFieldValue(row, m::MahnText, slot, &text);
    // Text and country of a slot are written together: country 0 marks the slot as free, and
    // PutMahnText looks for that mark.
    SetVectorFieldValue(row, m::MahnTextLand, slot, &country);
}

bool storeLevel(tagWUXRECORD* r, DWORD number, const std::string& name)
{
    ClearRecord(r);
    SetFieldValue(r, m::MahnNr, &number);
    SetFieldValue(r, m::MahnBez, name.c_str());
    return dbStore(r, m::MahnNr) != 0;
}

}  // namespace

bool StoreFirstMahnLevels(tagWUXRECORD* r)
{
    // Level 0 serves as the sign that the set-up is done: a company that has it but lacks level 2
    // is left as it is.
    if (findLevel(r, 0)) return true;
    bool ok = storeLevel(r, 0, Text(m::sMahnNichtGemahnt));
    for (DWORD level = 1; ok && level <= kFirstLevels; ++level) {
        char name[kMahnNameSize];
        std::snprintf(name, sizeof name, Text(m::sMahnStufe).c_str(), static_cast<int>(level));
        // A level the company already has keeps its name.
        if (!findLevel(r, static_cast<LONG>(level))) ok = storeLevel(r, level, name);
    }
    return ok;
}

bool EnsureMahnLevels(HWND mainWindow)
{
    qvx::RecordPtr r = openLevels(mainWindow, ktutils::kOpenReadWrite);
    if (!r) return false;
    if (findLevel(r.get(), 0)) return true;
    // The first levels are stored in one transaction; without it a failure after level 0 would
    // leave a table that the check above takes for complete.
    if (!dbBeginTrans(mainWindow)) return false;
    if (StoreFirstMahnLevels(r.get())) return dbEndTrans(mainWindow) != 0;
    dbAbortTrans(mainWindow);
    return false;
}

bool WriteFirstMahnLevels(HWND mainWindow, const std::string& file, const ktutils::NewCompany&)
{
    qvx::RecordPtr r = ktutils::OpenInCompanyFile(mainWindow, file, "$sMahn", Instance());
    return r && StoreFirstMahnLevels(r.get());
}

namespace {
// Every new company has its dunning levels: the open-item list and the
// dunning run need them from the first day.
const ktutils::CompanyDefaultsRegistration kDunningLevels("Mahnstufen", WriteFirstMahnLevels);
}  // namespace

int MahnTextSlot(const tagWUXRECORD* row, LONG country)
{
    // 0 marks a free slot, so a search for it would hit the first free one instead of a text.
    if (country == 0) return -1;
    for (int slot = 0; slot < kMahnTextSlots; ++slot)
        if (slotCountry(row, slot) == country) return slot;
    return -1;
}

std::string MahnTextFor(const tagWUXRECORD* row, LONG country)
{
    const int slot = MahnTextSlot(row, country);
    // A country without a slot gets the text of slot 0, whatever country that slot has. A caller
    // that must tell the two apart asks MahnTextSlot first, as loadText in the browse list does.
    return slotText(row, slot >= 0 ? slot : 0);
}

bool PutMahnText(tagWUXRECORD* row, LONG country, const std::string& rtf)
{
    if (country == 0) return true;
    // Judged by the plain text, so RTF that holds only formatting and blanks counts as empty and
    // frees the slot.
    const bool empty = qvx::trim(qvx::rtfToPlain(rtf), " \t\r\n").empty();
    int slot = MahnTextSlot(row, country);
    if (empty) {
        if (slot >= 0) setSlot(row, slot, 0, "");
        return true;
    }
    // Skipped when the country already has a slot; otherwise the lowest free one is taken: with
    // slots 0 and 2 used, a new country goes to slot 1.
    for (int free = 0; slot < 0 && free < kMahnTextSlots; ++free)
        if (slotCountry(row, free) == 0) slot = free;
    if (slot < 0) return false;
    setSlot(row, slot, country, rtf);
    return true;
}

void DropUnassignedMahnTexts(tagWUXRECORD* row)
{
    // Matters most for slot 0: text left there without a country would still be given out by
    // MahnTextFor.
    for (int slot = 0; slot < kMahnTextSlots; ++slot)
        if (slotCountry(row, slot) == 0) setSlot(row, slot, 0, "");
}

}  // namespace ktmain1

using ktmain1::Instance;

int MahnList(HWND mainWindow, tagWUXRECORD* record, void* user)
{
    qvx::RecordPtr own;
    if (!record) {
        // own lives to the end of the function and frees only a record opened here; a record
        // passed in stays the caller's.
        own = ktmain1::openLevels(mainWindow, ktutils::kOpenRead);
        record = own.get();
    }
    qvx::RecordPtr from(CreateRecord(mainWindow, Instance(), "$sMahn"));
    qvx::RecordPtr to(CreateRecord(mainWindow, Instance(), "$sMahn"));
    int result = -1;
    if (record && from && to) {
        const std::string title = ktmain1::Text(m::sMahnListe);
        const int blocks[] = {1, 1, 2, 3, 3};
        result = PrintSelectionEx2(mainWindow, record, from.get(), to.get(), m::MahnNr, title.c_str(), title.c_str(),
                                   ktmain1::kFormFile, "Mahnstufen", blocks, nullptr, nullptr, user);
    }
    if (result >= 0) return 1;
    DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, m::sMahnDruckFehler);
    return 0;
}

int FillComboMahn(HWND mainWindow, HWND dialog, WORD control, BOOL compact)
{
    qvx::RecordPtr r = ktmain1::openLevels(mainWindow, ktutils::kOpenRead);
    if (!r) return 0;
    char kept[DLG_TEXT_SIZE] = "";
    // Clearing the list may take the control's text along, so it is saved first and put back once
    // the lines are in.
    DlgGetItemValue(dialog, control, QVT_TEXT, kept, sizeof kept);
    DlgListClear(dialog, control);
    // The last level decides for the whole list: with 9 as the highest twoDigits stays false, from
    // 10 on it is set for the lines of levels 0 to 9 too.
    const bool twoDigits = dbGetLast(r.get(), m::MahnNr) && ktmain1::levelOf(r.get()) >= ktmain1::kTwoDigitsFrom;
    int lines = 0;
    for (BOOL ok = dbGetFirst(r.get(), m::MahnNr); ok; ok = dbGetNext(r.get(), m::MahnNr), ++lines) {
        char name[ktmain1::kMahnNameSize] = "";
        GetFieldValue(r.get(), m::MahnBez, name);
        const LONG level = static_cast<LONG>(ktmain1::levelOf(r.get()));
        DlgListAddString(dialog, control, ktmain1::NumberedLine(level, twoDigits, compact, name).c_str(), level);
    }
    DlgSetItemValue(dialog, control, QVT_TEXT, kept);
    return lines > 0 ? 1 : 0;
}

BOOL GetMahnGeb(HWND mainWindow, LONG level, Currency* fee)
{
    HMAHN handle = nullptr;
    if (!MahnOpen(mainWindow, &handle)) return FALSE;
    const BOOL found = MahnFindEx(handle, level, 0, fee, nullptr, nullptr, nullptr);
    MahnClose(handle);
    return found;
}

BOOL GetMahnFrist(HWND mainWindow, LONG level, LONG* days)
{
    if (days) *days = 0;
    qvx::RecordPtr r = ktmain1::openLevels(mainWindow, ktutils::kOpenRead);
    if (!r || !ktmain1::findLevel(r.get(), level)) return FALSE;
    if (days) GetFieldValue(r.get(), m::MahnFrist, days);
    return TRUE;
}

BOOL GetLastMahnStufe(HWND mainWindow, LONG* level)
{
    if (!level) return FALSE;
    *level = 0;
    qvx::RecordPtr r = ktmain1::openLevels(mainWindow, ktutils::kOpenRead);
    if (!r) return FALSE;
    // An empty table still succeeds with level 0; FALSE means a null pointer or a failed open.
    if (dbGetLast(r.get(), m::MahnNr)) *level = static_cast<LONG>(ktmain1::levelOf(r.get()));
    return TRUE;
}

BOOL MahnOpen(HWND mainWindow, HMAHN* handle)
{
    if (!handle) return FALSE;
    *handle = nullptr;
    // On success ownership passes to the caller, who ends it with MahnClose; after a failed open
    // the handle is null.
    qvx::RecordPtr r = ktmain1::openLevels(mainWindow, ktutils::kOpenRead);
    if (!r) return FALSE;
    *handle = new MahnHandle{mainWindow, std::move(r)};
    return TRUE;
}

BOOL MahnClose(HMAHN handle)
{
    if (!handle) return FALSE;
    delete handle;
    return TRUE;
}

BOOL MahnFindEx(HMAHN handle, LONG level, LONG country, Currency* fee, char** text, char* name, BOOL* percent)
{
    // An unknown level returns before any output is touched.
    if (!handle || !ktmain1::findLevel(handle->record.get(), level)) return FALSE;
    tagWUXRECORD* r = handle->record.get();
    if (fee) {
        tagCY amount;
        GetFieldValue(r, m::MahnGeb, &amount);
        *fee = Currency(amount);
    }
    if (name) GetFieldValue(r, m::MahnBez, name);
    if (percent) GetFieldValue(r, m::MahnBerechArt, percent);
    // StringSet replaces the old value of *text, so it must be null or a valid string before the
    // call. Country 0 asks for the text of the company's own country.
    if (text) {
        const LONG wanted = country ? country : KtGetLand(handle->mainWindow);
        *text = StringSet(*text, ktmain1::MahnTextFor(r, wanted).c_str());
    }
    return TRUE;
}

BOOL MahnFind(HMAHN handle, LONG level, LONG country, Currency* fee, char** text)
{
    return MahnFindEx(handle, level, country, fee, text, nullptr, nullptr);
}

BOOL MahnGetText(void*, const char* text, char** string)
{
    if (!string) return FALSE;
    *string = StringSet(*string, text ? text : "");
    return TRUE;
}

int ImExMahn(HWND mainWindow, BOOL import)
{
    return DoStdImportExport(mainWindow, Instance(), "SMAHN.STD", "$sMahn", m::MahnNr, import);
}

BOOL KonvertMahnBetrag(HWND mainWindow)
{
    qvx::RecordPtr r = ktmain1::openLevels(mainWindow, ktutils::kOpenReadWrite);
    // One transaction for the whole table: fees converted in part could not be told from the rest,
    // and a second run would convert them twice.
    if (!r || !dbBeginTrans(mainWindow)) return FALSE;
    bool ok = true;
    // The walk follows MahnNr and the update changes only the fee, so no row moves within the
    // index being read.
    for (BOOL more = dbGetFirst(r.get(), m::MahnNr); ok && more; more = dbGetNext(r.get(), m::MahnNr)) {
        BOOL percent = FALSE;
        GetFieldValue(r.get(), m::MahnBerechArt, &percent);
        // A percentage does not depend on the currency: 5 % stays 5 % after the change to the
        // euro.
        if (percent) continue;
        tagCY amount;
        GetFieldValue(r.get(), m::MahnGeb, &amount);
        Currency fee(amount);
        ok = fee.DoConvert(ktutils::kNational, ktutils::kEuro) && SetFieldValue(r.get(), m::MahnGeb, &fee.Cy()) &&
             dbUpdate(r.get(), m::MahnNr);
    }
    if (ok) return dbEndTrans(mainWindow);
    dbAbortTrans(mainWindow);
    return FALSE;
}
