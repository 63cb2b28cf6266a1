// The list print of a tax table and the take-over of the tax table of the
// earlier small ledger product.
#include <iterator>
#include <optional>
#include <string>

#include "KtFibu/module_instance.h"
#include "KtFibu/postings/list_print.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtFibu/postings/tax_table_file.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/account_display.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {

namespace {

constexpr int kDescriptionField = 1;
constexpr LONG kImportedKeys = 4;  // key descriptions 0 to 3

// What the print's callbacks share.
struct ListPrint {
    HWND mainWindow;
    char type;
};

// Gives 1 for rows of the list's tax type and 0 for the rest, since one table holds the entries of
// both types.
int sameType(tagWUXRECORD* record, void* user)
{
    return qvx::CharField(record, f::StTabTyp) == static_cast<ListPrint*>(user)->type ? 1 : 0;
}

// Computed field 1: the key's description, or a note that it has none;
// 2 to 4: the key's accounts as the printed lists show accounts.
int onListEvent(unsigned long event, tagFORMEVENTPARAMS* p, void* user)
{
    if (event != FORMEVENT_VALUE || !p->hRecord) return 0;
    static constexpr WORD kAccounts[] = {f::StTabSteuerKonto, f::StTabSkontoKonto, f::StTabSammelKonto};
    // Fields 2 to 4 map onto the array by position: field 3 gives index 3 - 1 - 1 = 1, the
    // discount account. The upper bound grows with the array, so the account fields must stay
    // numbered directly after the description.
    if (p->iField > kDescriptionField && p->iField <= kDescriptionField + static_cast<int>(std::size(kAccounts))) {
        const WORD field = kAccounts[p->iField - kDescriptionField - 1];
        p->hValue = StringSet(p->hValue, ktutils::AccountDisplayNumber(qvx::TextField(p->hRecord, field)).c_str());
        return 1;
    }
    if (p->iField != kDescriptionField) return 0;
    const ListPrint& list = *static_cast<ListPrint*>(user);
    char text[32] = "";
    const LONG number = qvx::LongField(p->hRecord, f::StTabNummer);
    const std::string description = GetSchlBez(list.mainWindow, DescriptionKind(list.type), number, text)
                                        ? std::string(text)
                                        : Text(f::sStBezKeine);
    p->hValue = StringSet(p->hValue, description.c_str());
    return 1;
}

// Stores or updates the key description of the kind and number.
bool storeDescription(tagWUXRECORD* record, LONG kind, LONG number, const std::string& text)
{
    SetFieldValue(record, k::SchlbezTyp, &kind);
    SetFieldValue(record, k::SchlbezNr, &number);
    const bool exists = dbFind(record, k::SchlbezTypNr);
    // Set after the search, because a hit loads the stored row into the record and would replace
    // the new text.
    SetFieldValue(record, k::SchlbezBez, text.c_str());
    return exists ? dbUpdate(record, k::SchlbezTypNr) : dbStore(record, k::SchlbezTypNr);
}

// Key 0 without a date of each type, made when missing.
bool ensureEmptyEntry(tagWUXRECORD* record, char type)
{
    TaxKeyEntry empty;
    empty.type = type;
    ClearRecord(record);
    WriteTaxKey(record, empty);
    if (dbFind(record, f::StTabMainIndex)) return true;
    // A failed search may leave other contents in the record, so the entry is written again before
    // it is stored. An entry already there is left untouched, accounts included.
    ClearRecord(record);
    WriteTaxKey(record, empty);
    return dbStore(record, f::StTabMainIndex);
}

// One rate of the file for one type: an entry of the same key, rate and tax
// account takes the earlier date; otherwise a new entry is stored.
bool takeRate(tagWUXRECORD* record, char type, const TaxFileRate& rate, const std::string& account)
{
    SetFieldValue(record, f::StTabTyp, &type);
    SetFieldValue(record, f::StTabNummer, &rate.key);
    // The search starts at the key without a date, ahead of its dated entries, and walks them in
    // index order.
    const tagKDATE none{};
    SetFieldValue(record, f::StTabGueltigAb, &none);
    for (BOOL more = dbFindGreaterEq(record, f::StTabTypNummerGueltigab); more;
         more = dbGetNext(record, f::StTabTypNummerGueltigab)) {
        const TaxKeyEntry e = ReadTaxKey(record);
        // The index holds the entries of one type and number together, so the first foreign row
        // ends the walk.
        if (e.type != type || e.number != rate.key) break;
        if (e.rate != rate.rate || e.taxAccount != account) continue;
        // Dates rise along the index, so this is the earliest match. With an entry from day 100, a
        // file date of day 200 changes nothing; with an entry from day 200, a file date of day 100
        // moves it back to day 100. Taking the same rate twice therefore adds no second entry.
        if (DateCmp(&e.validFrom, &rate.validFrom) <= 0) return true;
        SetFieldValue(record, f::StTabGueltigAb, &rate.validFrom);
        return dbUpdate(record, f::StTabTypNummerGueltigab);
    }
    TaxKeyEntry entry;
    entry.type = type;
    entry.number = rate.key;
    entry.validFrom = rate.validFrom;
    entry.rate = rate.rate;
    entry.taxAccount = account;
    ClearRecord(record);
    WriteTaxKey(record, entry);
    return dbStore(record, f::StTabTypNummerGueltigab);
}

// The descriptions and entries of the rates, all or none.
bool storeRates(HWND mainWindow, const std::vector<TaxFileRate>& rates)
{
    // The function returns at the first failure with earlier rows already written, so it relies on
    // the caller's transaction to undo them. Both records close on return, before the caller ends
    // or aborts that transaction.
    qvx::RecordPtr descriptions(dbCreateOpenRecord(mainWindow, nullptr, "*sSchlbez", ktutils::kOpenReadWrite));
    qvx::RecordPtr table(dbCreateOpenRecord(mainWindow, ktfibu::Instance(), "$sStTab", ktutils::kOpenReadWrite));
    if (!descriptions || !table) return false;
    const UINT names[kImportedKeys] = {f::sStBezSteuerfrei, f::sStBezRegelsatz, f::sStBezErmaessigt,
                                       f::sStBezSonstiger};
    // Writes eight descriptions, four per tax type, and replaces texts already stored under these
    // numbers, whether or not the file has rates for them.
    for (char type : {kOutputTax, kInputTax})
        for (LONG number = 0; number < kImportedKeys; ++number)
            if (!storeDescription(descriptions.get(), DescriptionKind(type), number, Text(names[number]))) return false;
    if (!ensureEmptyEntry(table.get(), kOutputTax) || !ensureEmptyEntry(table.get(), kInputTax)) return false;
    // One file rate feeds two entries with the same key, rate and date: an output-tax entry with
    // the output account and an input-tax entry with the input account.
    for (const TaxFileRate& rate : rates)
        if (!takeRate(table.get(), kOutputTax, rate, rate.outputAccount) ||
            !takeRate(table.get(), kInputTax, rate, rate.inputAccount))
            return false;
    return true;
}

}  // namespace

}  // namespace ktfibu

using namespace ktfibu;

LONG StTabList(HWND mainWindow, tagWUXRECORD* record, LPARAM parameter)
{
    const char* type = reinterpret_cast<const char*>(parameter);
    // The parameter is read as a pointer whose first character is the tax type; null or another
    // character prints nothing.
    if (!type || (*type != kOutputTax && *type != kInputTax)) return 0;
    // The callbacks get a pointer to this local, so it must outlive the print.
    ListPrint list{mainWindow, *type};
    const UINT title = *type == kOutputTax ? f::sStTabListeUst : f::sStTabListeVst;
    return PrintTableList(mainWindow, record,
                          {"$sStTab", f::StTabTypNummerGueltigab, title, "St.-Tabelle", sameType, onListEvent, &list});
}

LONG ImportKompaktaStTab(HWND mainWindow, const char* path)
{
    const std::string name = path ? path : "";
    const std::optional<std::string> bytes = path ? qvx::ReadWholeFile(name) : std::nullopt;
    if (!bytes) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sImportNichtLesbar, name.c_str());
        return 0;
    }
    // The whole file is parsed and judged before the transaction starts, so a refused file has
    // changed nothing in the tables.
    const TaxFileContents contents = ReadTaxTableFile(*bytes);
    if (contents.status == TaxFileContents::Status::Truncated) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sImportBeschaedigt, name.c_str(), contents.badRecord);
        return 0;
    }
    if (contents.status == TaxFileContents::Status::Invalid) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sImportUngueltig, name.c_str(), contents.badRecord);
        return 0;
    }
    if (contents.rates.empty()) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sImportLeer, name.c_str());
        return 0;
    }
    if (!dbBeginTrans(mainWindow)) return 0;
    if (!storeRates(mainWindow, contents.rates)) {
        // The rollback comes before the message, so the transaction is not held open while the box
        // waits for the user.
        dbAbortTrans(mainWindow);
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sImportSpeichern);
        return 0;
    }
    return dbEndTrans(mainWindow) ? 1 : 0;
}
