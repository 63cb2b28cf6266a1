/*
 * Reads the company's currency rows into one static list, answers look-ups from it by position and
 * converts money fields of records. KtInitWaehrung fills the list and passes it on through
 * KtSetWaehrungsKurse, so it has to run before look-ups give useful answers. RecordConvert does
 * not read the list itself: it relies on the rates last given to the money class. The functions
 * that write the table work on the database, and the list follows only when KtInitWaehrung runs
 * again, as KtSetEuroSymbol does at its end.
 */
#include "KtUtils/currencies.h"

#include <string>
#include <vector>

#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/queries.h"
#include "KtUtils/services.h"
#include "controls/format_table.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "win/module.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace {

namespace id = ids::KtUtils;

constexpr char kEuroSign[] = "\xE2\x82\xAC";  // the euro sign (0x80 of Windows-1252)

using Entry = ktutils::CurrencyRow;

// The process's currency list; used from the user-interface thread only.
struct CurrencyTable {
    std::vector<Entry> entries;
    // Both numbers are positions in entries, not WhrgNr values, and are meaningful only while
    // entries is filled.
    int reference = 0;
    int counter = 0;
};

CurrencyTable& table()
{
    static CurrencyTable t;
    return t;
}

// The text of an entry into the caller's buffer: "" and 1 for a negative
// index, the fallback and 0 beyond the list.
template <typename Member>
int lookUp(int index, char* buffer, std::size_t size, Member member, const char* fallback)
{
    if (!buffer || size == 0) return 0;
    const auto& entries = table().entries;
    std::string_view text;
    int result = 1;
    // With two entries, index 1 gives the entry's text and 1, index 2 the fallback and 0, and
    // index -1 passes both branches and leaves the text empty with 1.
    if (index >= static_cast<int>(entries.size())) {
        text = fallback;
        result = 0;
    } else if (index >= 0) {
        text = entries[index].*member;
    }
    qvx::copyText(buffer, size, text);
    return result;
}

}  // namespace

void KtSetWaehrungsKurse()
{
    const CurrencyTable& t = table();
    std::vector<double> rates;
    std::vector<const char*> codes;
    for (const Entry& e : t.entries) {
        rates.push_back(e.rate);
        codes.push_back(e.code.c_str());
    }
    const int count = static_cast<int>(rates.size());
    // The national currency beside the euro: the other one of the first two.
    const int counter = count > 1 && t.reference <= 1 ? 1 - t.reference : 0;
    // The code pointers refer to strings owned by the list, so the list must not change before
    // this call returns.
    Currency::SetCurrencies(count, rates.data(), codes.data(), t.reference, counter);
}

namespace {

// Writes one row by its number: updated when it exists, else stored.
bool writeRow(tagWUXRECORD* r, long number, const char* code, const char* name, double rate, const char* iso,
              bool reference)
{
    ClearRecord(r);
    const std::int32_t nr = number;
    SetFieldValue(r, id::WhrgNr, &nr);
    const bool exists = dbFind(r, id::WhrgNr);
    // The number first serves as the search key and is then set again with the other fields, so
    // the written row carries it whatever the search left in the record.
    SetFieldValue(r, id::WhrgNr, &nr);
    SetFieldValue(r, id::WhrgCode, code);
    SetFieldValue(r, id::WhrgName, name);
    SetFieldValue(r, id::WhrgKurs, &rate);
    SetFieldValue(r, id::WhrgISO, iso);
    const std::int32_t flag = reference ? 1 : 0;
    SetFieldValue(r, id::WhrgReferenz, &flag);
    return exists ? dbUpdate(r, id::WhrgNr) != 0 : dbStore(r, id::WhrgNr) != 0;
}

}  // namespace

int KtInitWaehrung(HWND mainWindow)
{
    CurrencyTable& t = table();
    // The old list goes before the table is opened, so a failed load cannot leave entries of
    // another company behind.
    t = {};
    qvx::RecordPtr r(CreateRecord(mainWindow, ktutils::Instance(), "$Waehrung"));
    if (!r || !dbOpenRecord(r.get(), ktutils::kOpenRead)) return 0;
    for (BOOL ok = dbGetFirst(r.get(), id::WhrgNr); ok && t.entries.size() < qvx::kMaxCurrencies;
         ok = dbGetNext(r.get(), id::WhrgNr)) {
        Entry e;
        e.code = qvx::TextField(r.get(), id::WhrgCode);
        e.name = qvx::TextField(r.get(), id::WhrgName);
        GetFieldValue(r.get(), id::WhrgKurs, &e.rate);
        e.floating = !FieldValueIsNull(r.get(), id::WhrgFloating);
        e.iso = qvx::TextField(r.get(), id::WhrgISO);
        // The reference is kept as a list position: rows numbered 0, 1 and 3 land at 0, 1 and 2,
        // so a flag on number 3 gives 2. If several rows carry the flag the last one wins; with
        // none it stays 0.
        if (!FieldValueIsNull(r.get(), id::WhrgReferenz)) t.reference = static_cast<int>(t.entries.size());
        t.entries.push_back(std::move(e));
    }
    if (t.entries.empty()) return 0;
    // This has to wait until the loop is done, because the reference may be set by the last row
    // read.
    t.counter = (t.reference == 0 && KtFirmaLand(mainWindow) != ktutils::kSchweiz) ? 1 : 0;
    KtSetWaehrungsKurse();
    return 1;
}

int KtGetWaehrungCount() { return static_cast<int>(table().entries.size()); }
int KtGetReferenzWaehrung() { return table().reference; }
int KtGetGegenWaehrung() { return table().counter; }

int KtGetWaehrungCode(int index, char* buffer, std::size_t size)
{
    return lookUp(index, buffer, size, &Entry::code, "XXX");
}

int KtGetISOWaehrungCode(int index, char* buffer, std::size_t size)
{
    return lookUp(index, buffer, size, &Entry::iso, "XXX");
}

int KtGetWaehrungName(int index, char* buffer, std::size_t size)
{
    return lookUp(index, buffer, size, &Entry::name, "???");
}

bool KtGetWaehrungFloating(int index)
{
    const auto& entries = table().entries;
    return index >= 0 && index < static_cast<int>(entries.size()) && entries[index].floating;
}

int KtGetWaehrungsKurs(int index, double* rate)
{
    if (!rate) return 0;
    const auto& entries = table().entries;
    if (index < 0) {
        *rate = 0.0;
        return 1;
    }
    if (index >= static_cast<int>(entries.size())) {
        *rate = -1.0;
        return 0;
    }
    *rate = entries[index].rate;
    return 1;
}

int KtGetWaehrungIndex(const char* iso, int* index)
{
    if (!iso || !*iso || !index) return 0;
    const auto& entries = table().entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The comparison is case-sensitive, and the first match ends the search, so of two rows
        // with the same ISO code the later one is not found here.
        if (entries[i].iso == iso) {
            *index = static_cast<int>(i);
            return 1;
        }
    }
    return 0;
}

int KtGetAbfStatWaehrung(HWND mainWindow, int* index)
{
    if (!index) return 0;
    *index = -1;
    tagWUXRECORD* constants = nullptr;
    if (!mainWindow || !KtGetFKAbf(mainWindow, &constants, FALSE)) return 0;
    *index = ktutils::LongField(constants, ids::KtrWin::FKAbfStatistikIdx);
    return 1;
}

int KtSetDlgWaehrung(HWND dialog, int index)
{
    const CurrencyTable& t = table();
    // The two currencies shown should differ: with reference 1 and counter 0, index 0 is paired
    // with 1, and index 1 with 0.
    DlgSetCurrency(dialog, index, index == t.reference ? t.counter : t.reference);
    return 1;
}

int RecordConvert(tagWUXRECORD* record, int from, int to)
{
    const qvx::RecordDef* def = qvx::RecordGetDef(record);
    if (!def) return 0;
    if (from == to) return 1;
    for (const FIELDDEF& field : def->definition().fields) {
        if (field.type != qvx::dict::ftMoney) continue;
        // A format set on this record for the field takes precedence over the mask in the field
        // definition, so the same field may be converted in one record and skipped in another.
        auto format = record->formats.find(field.id);
        const DWORD handle = FormatCreate(format != record->formats.end() ? format->second.c_str()
                                                                          : field.mask.c_str());
        // The format handle is needed only for this question and is released before the loop can
        // move on. A field whose format cannot be created counts as not real currency and keeps
        // its value.
        const bool real = handle && IsFormatRealCurrency(handle);
        if (handle) FormatDestroy(handle);
        if (!real) continue;
        tagCY amount;
        GetFieldValue(record, field.id, &amount);
        Currency value(amount);
        // An amount that cannot be converted stays as it was, and the function still returns 1, so
        // the result does not tell whether every field was converted.
        if (value.DoConvert(from, to)) SetFieldValue(record, field.id, &value.Cy());
    }
    return 1;
}

int KtInitWaehrungsTabelle(HWND mainWindow, long country, const char* databaseFile)
{
    qvx::RecordPtr r(CreateRecord(mainWindow, ktutils::Instance(), "$Waehrung"));
    if (!r) return 0;
    const BOOL open = databaseFile ? dbOpenRecordEx(r.get(), databaseFile, ktutils::kOpenReadWrite)
                                   : dbOpenRecord(r.get(), ktutils::kOpenReadWrite);
    if (!open) return 0;
    bool ok;
    if (country == ktutils::kSchweiz) return writeRow(r.get(), 0, "SFR", "Schweizer Franken", 1.0, "CHF", true) ? 1 : 0;
    // Rates are units per euro, since the euro row carries 1.0: 1.95583 DM or 13.7603 ATS make one
    // euro.
    if (country == ktutils::kOesterreich)
        ok = writeRow(r.get(), 0, "ATS", "Österreichische Schilling", 13.7603, "ATS", false);
    else
        ok = writeRow(r.get(), 0, "DM", "Deutsche Mark", 1.95583, "DEM", false);
    char euro[12];
    KtGetEuroSymbol(mainWindow, euro, sizeof euro);
    // The euro row is written only when the national row succeeded. The list in memory is not
    // touched here; it takes KtInitWaehrung to show the new rows.
    return ok && writeRow(r.get(), 1, euro, "Euro", 1.0, "EUR", true) ? 1 : 0;
}

int KtGetEuroSymbol(HWND mainWindow, char* buffer, std::size_t size)
{
    if (!buffer || size == 0) return 0;
    std::string symbol;
    if (!RegistryGetString(mainWindow, "Profile", "EuroSymbol", symbol, 0) || symbol.empty()) symbol = kEuroSign;
    qvx::copyText(buffer, size, symbol);
    return 1;
}

int KtSetEuroSymbol(HWND mainWindow, const char* symbol)
{
    if (!symbol || KtFirmaLand(mainWindow) == ktutils::kSchweiz) return 0;
    // Four bytes plus the terminator fill the five-byte code buffer of the look-ups; the euro sign
    // itself takes three bytes in UTF-8.
    if (!dbCommandSQL(mainWindow, ktutils::sql::kEuroSymbolSetzen, {std::string(qvx::utf8Cut(symbol, 4))})) return 0;
    // The result is that of the reload, so it is 0 if no row could be read even though the symbol
    // was stored.
    return KtInitWaehrung(mainWindow);
}

long KtFirmaLand(HWND mainWindow)
{
    const LONG land = KtGetLand(mainWindow);
    return land > 0 ? land : ktutils::kDeutschland;
}
