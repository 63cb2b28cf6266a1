// The master lists of the person accounts: what a list of each kind prints,
// its title, form and blocks by list and order, the row filter over the
// ranges and the employees' info fields, and the export columns.
#include "KtMain2/person_lists.h"

#include <iterator>
#include <string>
#include <vector>

#include "KtMain2/bank_connections.h"
#include "KtMain2/fields.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/person_list_dialog.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "db/export_file.h"
#include "host/print_selection.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {

namespace {

// Field numbers 101 to 108 of the form stand for consecutive record fields: 101 reads MAZusInfo1
// and 108 reads MAZusInfo1 + 7. Both bounds are inclusive.
constexpr int kFirstInfoField = 101;
constexpr int kLastInfoField = 108;

// What one run of a list carries to its row filter and form events.
struct ListRun {
    const PersonListKind* kind = nullptr;
    // Borrowed, like to and extras: the RecordPtr objects in PersKtoPrintLists and printList own
    // the records and must outlive the run.
    tagWUXRECORD* from = nullptr;
    tagWUXRECORD* to = nullptr;
    PRINTFILTERPROC filter = nullptr;  // the browser's, may be null
    void* filterData = nullptr;
    // Set only by printList, so it stays null during an export.
    tagWUXRECORD* extras = nullptr;    // *sMAZus, open for the employees' info fields
    HWND mainWindow = nullptr;
};

// Row filter of both printing and export; user must point to the ListRun. Rejected rows return 0,
// otherwise the browser filter's own result is passed on unchanged.
int listFilter(tagWUXRECORD* record, void* user)
{
    const ListRun& run = *static_cast<const ListRun*>(user);
    // The range test comes first, so the browser's filter is asked only about accounts of the
    // right kind inside the ranges.
    if (!InPersonListRange(record, run.from, run.to, *run.kind)) return 0;
    const int taken = run.filter ? run.filter(record, run.filterData) : 1;
    // The bank columns are filled while the row is being accepted, because this is the last point
    // here at which the record can change before it is output. Rows that are not taken save the
    // bank lookup.
    if (taken == 1) ShowBankConnections(run.mainWindow, record);
    return taken;
}

// Supplies the employees' info texts while the form prints. The record is looked up again for each
// field, and the return value is 0 in every case, handled or not.
int listFormEvent(unsigned long event, tagFORMEVENTPARAMS* p, void* user)
{
    if (event != FORMEVENT_VALUE || !p || p->iField < kFirstInfoField || p->iField > kLastInfoField) return 0;
    const ListRun& run = *static_cast<const ListRun*>(user);
    std::string info;
    if (run.extras && p->hRecord) {
        // The number set here is the search key of the following dbFind. When no row is found,
        // info stays empty and the field shows nothing instead of text left from another employee.
        SetFieldValue(run.extras, k::MAZusNummer, TextField(p->hRecord, k::PersKtoNummer).c_str());
        if (dbFind(run.extras, k::MAZusNummer))
            info = TextField(run.extras, static_cast<WORD>(k::MAZusInfo1 + p->iField - kFirstInfoField));
    }
    // The result must go back into hValue, since StringSet is given the old handle and returns the
    // one to use.
    p->hValue = StringSet(p->hValue, info.c_str());
    return 0;
}

// Prints the chosen list and reduces the result to 1 for a positive value and 0 for anything else.
// Only a negative result shows the error message.
int printList(HWND mainWindow, tagWUXRECORD* accounts, const PersonListChoice& choice, ListRun& run)
{
    const PersonListKind& kind = *run.kind;
    // The address kind gets the address list whatever the dialog returned as the list choice.
    const bool addresses = choice.list == kAddressList || kind.kind == kKindAddress;
    // For customers by number this gives "Kunden sortiert" + " nach Nummer". The same text is
    // passed twice to the print call.
    const std::string title = (addresses ? kind.addressTitle : kind.masterTitle) + SortSuffix(choice.sortKey, kind);
    const char* form = addresses ? "Adressliste" : kind.masterForm;
    const PersonListBlocks blocks = ListBlocks(addresses, choice.sortKey);
    // Opened for every kind, not only for employees. If it cannot be opened, result keeps its -1
    // and the user sees the same message as after a failed print.
    qvx::RecordPtr extras(dbCreateOpenRecord(mainWindow, nullptr, "*sMAZus", ktutils::kOpenRead));
    int result = -1;
    if (extras) {
        run.extras = extras.get();
        result = PrintSelectionEx2(mainWindow, accounts, run.from, run.to, choice.sortKey, title.c_str(),
                                   title.c_str(), "KtMain2", form, blocks.data(), listFilter, listFormEvent, &run);
    }
    if (result < 0) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, m::sPersListeDruckFehler);
        return 0;
    }
    return result > 0 ? 1 : 0;
}

}  // namespace

// The four bank columns, 34 to 37, show what ShowBankConnections put into the record from the row
// filter, so an export without that filter would show the fields as stored.
const WORD kPersonExportColumns[45] = {
    k::PersKtoNummer,      k::PersKtoAnrede,         k::PersKtoZuHaenden,     k::PersKtoName1,
    k::PersKtoName2,       k::PersKtoStrasse,        k::PersKtoLandPlz,       k::PersKtoOrt,
    k::PersKtoHausStrasse, k::PersKtoHausLandPlz,    k::PersKtoHausOrt,       k::PersKtoKurzbez,
    k::PersKtoAnsprech,    k::PersKtoTelefon,        k::PersKtoTelefax,       k::PersKtoIsVertreter,
    k::PersKtoVertreter,   k::PersktoProvKz,         k::PersKtoGruppe,        k::PersKtoSelmerkmal,
    k::PersKtoEigeneKundenNr, k::PersKtoUstIdNr,     k::PersKtoZKD,           k::PersKtoSktTage1,
    k::PersKtoSktSatz1,    k::PersKtoSktTage2,       k::PersKtoSktSatz2,      k::PersKtoSktTage3,
    k::PersKtoStSchl,      k::PersKtoMahnkz,         k::PersKtoSammelRg,      k::PersKtoPreisGruppe,
    k::PersKtoLaendercode, k::PersKtoBLZ1,           k::PersKtoBankKto1,      k::PersKtoBLZ2,
    k::PersKtoBankKto2,    k::PersKtoDATEVNr,        k::PersKtoInkasso,       k::PersKtoAnsprechFAX,
    k::PersKtoVersand,     k::PersKtoDefWaehrungIdx, k::PersKtoLastschrift,   k::PersKtoHomepage,
    0,
};
static_assert(std::size(kPersonExportColumns) == 45, "44 export columns and the terminating 0");

void ShowBankConnections(HWND mainWindow, tagWUXRECORD* record)
{
    // The connection number in PersKtoBankVerbindung is the one PersKtoStoreBanks writes as the
    // active bank.
    const std::vector<BankDetails> banks = PersonBankConnections(
        mainWindow, TextField(record, k::PersKtoNummer), qvx::LongField(record, k::PersKtoBankVerbindung));
    const struct {
        WORD code, account;
    } columns[] = {{k::PersKtoBLZ1, k::PersKtoBankKto1}, {k::PersKtoBLZ2, k::PersKtoBankKto2}};
    for (std::size_t i = 0; i < std::size(columns); ++i) {
        // Both pairs are always written. With one connection, i = 1 lies past the end and an empty
        // BankDetails clears the second pair; a third connection is not shown.
        const BankDetails shown = i < banks.size() ? banks[i] : BankDetails{};
        SetFieldValue(record, columns[i].code, shown.code.c_str());
        SetFieldValue(record, columns[i].account, shown.account.c_str());
    }
}

PersonListBlocks ListBlocks(bool addresses, WORD sortKey)
{
    // Address lists use the same blocks in every order, so the sort key is not looked at.
    if (addresses) return {1, 2, 3, 4, 0};
    if (sortKey == k::PersKtoKurzbezNummer) return {1, 3, 5, 7, 0};
    return {2, 4, 6, 7, 0};
}

std::string SortSuffix(WORD sortKey, const PersonListKind& kind)
{
    // An unlisted sort key adds nothing, which leaves the title without an order.
    switch (sortKey) {
    case k::PersKtoKurzbezNummer: return " nach Kurzbezeichnung";
    case k::PersKtoNummer: return " nach Nummer";
    case k::PersKtoLaendercode: return " nach Ländercode";
    case k::PersKtoDATEVNr: return " nach DATEV-Konto";
    case k::PersKtoIsVertreterNummer:
    case k::PersKtoVertreterNummer: return " nach Vertreter";
    case k::PersKtoGruppeNummer:
    case k::PersGruppeKurzBez: return kind.kind == kKindCustomer ? " nach Kundengruppe" : " nach Lieferantengruppe";
    case k::PersKtoSelekionsmerkNummer: return " nach Sel.Kennz.";
    case k::PersKtoLandPlzNummer: return " nach Land/PLZ";
    default: return "";
    }
}

}  // namespace ktmain2

using namespace ktmain2;

// Works on records of its own, so the browser's record is not touched. The preset ranges go
// through the dialog and then, as the user left them, into the run that the row filter reads.
LONG PersKtoPrintLists(HWND mainWindow, tagWUXRECORD*, char kindLetter, WORD, PRINTFILTERPROC filter,
                       void* filterData)
{
    const PersonListKind* kind = PersonListKindOf(kindLetter);
    if (!kind) return 0;
    qvx::RecordPtr accounts(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
    qvx::RecordPtr from(accounts ? CreateDuplicateRecord(accounts.get()) : nullptr);
    qvx::RecordPtr to(accounts ? CreateDuplicateRecord(accounts.get()) : nullptr);
    if (!accounts || !from || !to) return 0;
    PresetPersonListRange(from.get(), to.get(), *kind);
    const PersonListChoice choice = PersKtoPrnDialog(mainWindow, from.get(), to.get(), *kind);
    // The values follow the field order of ListRun, with null for extras; moving a field there
    // means changing this line too.
    ListRun run{kind, from.get(), to.get(), filter, filterData, nullptr, mainWindow};
    switch (choice.endCode) {
    case kListPrint: return printList(mainWindow, accounts.get(), choice, run);
    case kListExport:
    case kListClipboard: {
        const std::string title = std::string("Auswahl ") + kind->selectionTitle;
        const int target = choice.endCode == kListExport ? EXPORT_TO_FILE : EXPORT_TO_CLIPBOARD;
        // Here 0 already counts as success, unlike in printList, where a result of 0 returns 0.
        // The list choice of the dialog has no effect on the exported columns.
        return ExportSelection(mainWindow, accounts.get(), from.get(), to.get(), choice.sortKey, title.c_str(),
                               target, kPersonExportColumns, listFilter, &run) >= 0
                   ? 1
                   : 0;
    }
    default: return 0;
    }
}
