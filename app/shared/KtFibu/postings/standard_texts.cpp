// Standard posting texts: the browse list with its print and the look-up;
// tax proposals: the look-ups and the loading and storing of one group.
#include "KtFibu/postings/standard_texts.h"

#include <cstdlib>

#include "KtFibu/module_instance.h"
#include "KtFibu/postings/list_print.h"
#include "KtFibu/records_p.h"
#include "KtMain1/module_instance.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/module_instance.h"
#include "br/br.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {

namespace {

// The list's options: with the right new, change, delete, search and print;
// choosing and copying only when the caller offers a choice.
constexpr DWORD kTextEditFlags = 0x24000 | BRF_NEW | BRF_EDIT | BRF_DELETE | BRF_SEARCH | BRF_PRINT;
constexpr DWORD kTextViewFlags = 0x24000 | BRF_SEARCH | BRF_PRINT;
constexpr DWORD kTextChoiceFlags = BRF_CHOOSE | BRF_COPY;

// The user value is the main window that BrowseBuchTxt hands to BrowserOpen, cast to LPARAM; the
// print needs it.
int textListEvent(int event, tagBROWSEREVENTPARAMS* p, LPARAM user)
{
    HWND mainWindow = reinterpret_cast<HWND>(user);
    switch (event) {
    case BREVENT_PRINT: BuchTxtList(mainWindow, p->pRecord); return 1;
    case BREVENT_EDITOPEN: return 1;
    case BREVENT_COPYRECORD: {
        // A copy starts with number 0, so it does not carry the key of the text it was copied
        // from.
        const LONG none = 0;
        SetFieldValue(p->pRecord, f::BuchTxtNummer, &none);
        return 0;
    }
    default: return 0;
    }
}

// Overwrites the three key fields of the record even when nothing is found, so on a miss the
// record holds the key searched for but no proposal to rely on.
bool findProposal(tagWUXRECORD* record, LONG type, LONG group, LONG designation)
{
    SetFieldValue(record, f::StVorschlagTyp, &type);
    SetFieldValue(record, f::StVorschlagGruppe, &group);
    SetFieldValue(record, f::StVorschlagStSchl, &designation);
    return dbFind(record, f::StVorschlag) != 0;
}

// The numbers of the key descriptions of a kind in number order.
std::vector<LONG> descriptionNumbers(HWND mainWindow, LONG kind)
{
    std::vector<LONG> numbers;
    qvx::RecordPtr keys(dbCreateOpenRecord(mainWindow, nullptr, "*sSchlbez", ktutils::kOpenRead));
    if (!keys) return numbers;
    // Starting at (kind, 0) makes the greater-or-equal search land on the lowest non-negative
    // number of the kind. The index runs on into the next kind, hence the kind test in the loop:
    // for kind 4, the rows (4,1), (4,3), (5,1) give 1 and 3.
    const LONG first = 0;
    SetFieldValue(keys.get(), k::SchlbezTyp, &kind);
    SetFieldValue(keys.get(), k::SchlbezNr, &first);
    for (BOOL more = dbFindGreaterEq(keys.get(), k::SchlbezTypNr);
         more && qvx::LongField(keys.get(), k::SchlbezTyp) == kind; more = dbGetNext(keys.get(), k::SchlbezTypNr))
        numbers.push_back(qvx::LongField(keys.get(), k::SchlbezNr));
    return numbers;
}

// Looks the row up first, because the result decides between updating the stored row and inserting
// a new one.
bool storeProposal(tagWUXRECORD* record, LONG type, LONG group, const TaxProposal& row)
{
    const bool exists = findProposal(record, type, group, row.designation);
    if (!exists) {
        // StoreProposals uses one record for all rows, so values left from an earlier row must go
        // before an insert. Clearing also wipes the key that findProposal set, which is why it is
        // set again.
        ClearRecord(record);
        SetFieldValue(record, f::StVorschlagTyp, &type);
        SetFieldValue(record, f::StVorschlagGruppe, &group);
        SetFieldValue(record, f::StVorschlagStSchl, &row.designation);
    }
    SetFieldValue(record, f::StVorschlagVorschlag, &row.proposal);
    return (exists ? dbUpdate(record, f::StVorschlag) : dbStore(record, f::StVorschlag)) != 0;
}

}  // namespace

// The default case returns the customer/article table number instead of the type passed in, so
// type 7 yields table 3. LoadProposals and StoreProposals therefore work with the table member,
// which keeps reading and writing on the same rows.
ProposalKinds ProposalKindsOf(LONG type)
{
    using namespace ktmain2;
    switch (type) {
    case kProposalCustomerAccount: return {type, kSteuerKunden, kSteuerSachkonten, kStbezUst, f::sStVorKundenSachkonto};
    case kProposalSupplierAccount:
        return {type, kSteuerLieferanten, kSteuerSachkonten, kStbezVst, f::sStVorLieferantenSachkonto};
    case kProposalSupplierArticle:
        return {type, kSteuerLieferanten, kSteuerArtikel, kStbezVst, f::sStVorLieferantenArtikel};
    default: return {kProposalCustomerArticle, kSteuerKunden, kSteuerArtikel, kStbezUst, f::sStVorKundenArtikel};
    }
}

std::vector<TaxProposal> LoadProposals(HWND mainWindow, LONG type, LONG group)
{
    const ProposalKinds kinds = ProposalKindsOf(type);
    std::vector<TaxProposal> rows;
    qvx::RecordPtr stored = detail::OpenForReading(mainWindow, "$sStVor");
    for (LONG designation : descriptionNumbers(mainWindow, kinds.designations)) {
        // The proposal is preset to the designation and stays so when no row is stored or the
        // table could not be opened: designation 5 without a row gives {5, 5}.
        TaxProposal row{designation, designation};
        if (stored && findProposal(stored.get(), kinds.table, group, designation))
            row.proposal = qvx::LongField(stored.get(), f::StVorschlagVorschlag);
        rows.push_back(row);
    }
    return rows;
}

LONG ProposedTaxKey(HWND mainWindow, LONG type, LONG group, LONG designation)
{
    // GetStVorschlag writes its output only when it finds a row, so this preset survives a miss
    // and its result need not be tested.
    LONG proposal = designation;
    GetStVorschlag(mainWindow, group, designation, type, &proposal);
    return proposal;
}

bool StoreProposals(HWND mainWindow, LONG type, LONG group, const std::vector<TaxProposal>& rows)
{
    const LONG table = ProposalKindsOf(type).table;
    qvx::RecordPtr record(dbCreateOpenRecord(mainWindow, Instance(), "$sStVor", ktutils::kOpenReadWrite));
    // The record is opened before the transaction begins, so a failed open leaves no transaction
    // to abort.
    if (!record || !dbBeginTrans(mainWindow)) return false;
    // Rows are written from last to first, so when a designation occurs twice the earlier row is
    // written last and prevails: of {5, 7} and {5, 9}, 7 remains.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (!storeProposal(record.get(), table, group, *row)) {
            dbAbortTrans(mainWindow);
            return false;
        }
    }
    // A failed commit also counts as failure, not just a failed row.
    return dbEndTrans(mainWindow) != 0;
}

// atol reads leading digits and yields 0 when there are none: "12 Miete" searches by number, while
// "Miete", "0" and an empty text search by text.
bool SearchesByNumber(const std::string& text) { return std::atol(text.c_str()) != 0; }

}  // namespace ktfibu

using namespace ktfibu;

LONG BrowseBuchTxt(HWND mainWindow, std::string* text, LONG* number, BOOL withChoice)
{
    DWORD flags = ktmain1::MayEditMasterData(mainWindow) ? kTextEditFlags : kTextViewFlags;
    // Without the right to edit, only choosing is added, since copying would create a new text.
    if (withChoice) flags |= ktmain1::MayEditMasterData(mainWindow) ? kTextChoiceFlags : BRF_CHOOSE;
    qvx::RecordPtr chosen;
    // A record to receive the choice is needed only when the caller wants an output; otherwise the
    // list gets a null pointer.
    if (text || number) {
        chosen.reset(dbCreateOpenRecord(mainWindow, Instance(), "$sBuchTxt", ktutils::kOpenRead));
        if (!chosen) return 0;
    }
    HBROWSER list = BrowserOpen(mainWindow, Instance(), "BrBuchTxt", chosen.get(), flags,
                                reinterpret_cast<LPARAM>(mainWindow));
    if (!list) return 0;
    BrowserOnEvent(list, textListEvent);
    BrowserAddEditDlg(list, Instance(), "BuchTxt");
    const std::string start = text ? *text : "";
    // Without a text pointer the list is in number order. An empty text gives text order and,
    // passed as null below, no start value.
    const bool byNumber = !text || SearchesByNumber(start);
    const int result = BrowserDo(list, byNumber ? f::BuchTxtNummer : f::BuchTxtText,
                                 start.empty() ? nullptr : start.c_str());
    // Both outputs keep their old values when the list returns 0.
    if (result && chosen) {
        if (text) *text = qvx::TextField(chosen.get(), f::BuchTxtText);
        if (number) *number = qvx::LongField(chosen.get(), f::BuchTxtNummer);
    }
    BrowserClose(list);
    return result;
}

LONG GetBuchTxt(HWND mainWindow, LONG number, std::string* text)
{
    qvx::RecordPtr r = detail::OpenForReading(mainWindow, "$sBuchTxt");
    if (!r) return 0;
    SetFieldValue(r.get(), f::BuchTxtNummer, &number);
    if (!dbFind(r.get(), f::BuchTxtNummer)) return 0;
    if (text) *text = qvx::TextField(r.get(), f::BuchTxtText);
    return 1;
}

LONG BuchTxtList(HWND mainWindow, tagWUXRECORD* record)
{
    return PrintTableList(
        mainWindow, record,
        {"$sBuchTxt", f::BuchTxtNummer, f::sBuchTxtListe, "Buchungstexte", nullptr, nullptr, nullptr});
}

LONG GetStVorschlagDATEV(HWND /*mainWindow*/, tagWUXRECORD* record, LONG group, LONG designation, LONG type,
                         LONG* proposal)
{
    // Set before any check, so a caller reads 0 even with a null record; GetStVorschlag instead
    // leaves its output untouched on a miss.
    if (proposal) *proposal = 0;
    if (!record || !findProposal(record, type, group, designation)) return 0;
    if (proposal) *proposal = qvx::LongField(record, f::StVorschlagVorschlag);
    return 1;
}

LONG GetStVorschlag(HWND mainWindow, LONG group, LONG designation, LONG type, LONG* proposal)
{
    qvx::RecordPtr r = detail::OpenForReading(mainWindow, "$sStVor");
    if (!r || !findProposal(r.get(), type, group, designation)) return 0;
    if (proposal) *proposal = qvx::LongField(r.get(), f::StVorschlagVorschlag);
    return 1;
}

LONG OpenStVorschlagDATEV(HWND mainWindow, tagWUXRECORD** record)
{
    if (!record) return 0;
    *record = dbCreateOpenRecord(mainWindow, Instance(), "$sStVor", ktutils::kOpenRead);
    return *record ? 1 : 0;
}
