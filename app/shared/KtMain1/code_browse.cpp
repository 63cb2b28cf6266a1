// The browse lists of the code tables with their edit pages: postal codes,
// banks, countries, salutations and attention lines, discount groups.
#include <cstring>
#include <string>
#include <vector>

#include "KtMain1/code_tables_p.h"
#include "KtMain1/discount_groups.h"
#include "KtMain1/module_instance.h"
#include "KtMain1/queries.h"
#include "KtUtils/company_services.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "br/br.h"
#include "dlg/dlg.h"
#include "ids/KtMain1.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain1;

namespace ktmain1 {

namespace {

// Shows one of five code tables in a browse list, lets the user edit, copy, print or choose a row,
// and returns 1 to the caller when a row was chosen. Each Browse function builds a CodeTableList
// on the stack, hands it the selection or supplier if the table needs one, and passes it to run,
// which opens, runs and closes it. From then on control arrives through OnEvent, which branches by
// table. The edit frame is known only once its open event has come, and the page handlers work
// through that frame.
enum class Table { Plz, Bank, Land, Anrede, Rabatt };

// Each table has one set for users who may edit and one for those who may not; open picks between
// them.
constexpr DWORD kPlzFlags = 0x248FC, kBankFlags = 0x248EC, kLandFlags = 0x448EC, kReadOnlyFlags = 0x240E0,
                kLandReadOnlyFlags = 0x440E0;
constexpr int kColumnLand = 1;  // computed column of the salutation lists

struct Member {
    const char* browse;
    const char* page;
    DWORD editFlags;
    DWORD readOnlyFlags;
};

// Ties each table to its browse resource, its edit page and its two flag sets. A new Table value
// needs a case here, or open would get null names.
Member member(Table table)
{
    switch (table) {
    case Table::Plz: return {"BrPlz", "Plz", kPlzFlags, kReadOnlyFlags};
    case Table::Bank: return {"BrBank", "Bank", kBankFlags, kReadOnlyFlags};
    case Table::Land: return {"BrLand", "Land", kLandFlags, kLandReadOnlyFlags};
    case Table::Anrede: return {"BrAnrede", "Anrede", kPlzFlags, kReadOnlyFlags};
    case Table::Rabatt: return {"BrABFRabatt", "RabattGr", kBankFlags, kReadOnlyFlags};
    }
    return {};
}

// The selection and the supplier must be set before open, because open builds the filters and the
// title from them. They are needed again later for new rows, for saving and for printing.
class CodeTableList : public CBrowser {
public:
    CodeTableList(HWND mainWindow, Table table) : mainWindow_(mainWindow), table_(table) {}

    bool open(tagWUXRECORD* record);
    void salutations(const AnredeAuswahl& selection) { selection_ = selection; }
    void supplier(const std::string& supplier) { supplier_ = supplier; }
    int OnEvent(int event, tagBROWSEREVENTPARAMS* p) override;

private:
    // The edit frame holds a single page, at index 0. It can be asked for only after editOpened
    // has stored the frame.
    HWND page() const { return DlgMultiGetDlg(frame_, 0); }
    void show(tagWUXRECORD* row) { DlgMultiSetRecord(frame_, -1, row); }
    int print(tagWUXRECORD* row);
    void editOpened(HWND frame);
    int rowShown(int event, tagWUXRECORD* row);
    int readDialog(tagWUXRECORD* row);
    void newRabattGr(tagWUXRECORD* row);
    void showFactor(tagWUXRECORD* row);
    void coupleFactor(WORD item, tagWUXRECORD* row);

    HWND mainWindow_;
    Table table_;
    HWND frame_ = nullptr;
    AnredeAuswahl selection_;
    std::string supplier_;
};

bool CodeTableList::open(tagWUXRECORD* record)
{
    const Member mb = member(table_);
    // The discount groups too are changed only with the right.
    const bool edit = MayEditCodeTables(mainWindow_);
    // Salutations and attention lines share one table and one edit page; a kind of 0 switches to
    // the browse resource of the attention lines.
    const char* browse = table_ == Table::Anrede && !selection_.kind ? "BrZuHaenden" : mb.browse;
    // The titles and filters below need the window that Open creates, so a failure leaves at once.
    if (!Open(mainWindow_, Instance(), browse, record, edit ? mb.editFlags : mb.readOnlyFlags)) return false;
    AddEditDlg(Instance(), mb.page);
    HBROWSER list = GetSafeHwnd();
    if (table_ == Table::Bank && ClearingNummern(mainWindow_))
        BrowserSetFieldTitle(list, k::BankBankleitzahl, Text(m::sClearingNr).c_str(), 15);
    if (table_ == Table::Land) {
        // Six columns: the long texts narrower than their fields, so that all fit.
        BrowserSetFieldTitle(list, k::LandPlzPrefix, Text(m::sLandPlzPrefix).c_str(), 10);
        BrowserSetFieldTitle(list, k::LandLand, nullptr, 20);
        BrowserSetFieldTitle(list, k::LandSprache, nullptr, 20);
    }
    if (table_ == Table::Anrede) {
        // Country 0 stands for all countries, so the filter then tests the kind alone.
        if (selection_.country)
            BrowserSetSQLFilter(list, sql::kAnredeArtLand,
                                {qvx::SqlValue(selection_.kind), qvx::SqlValue(selection_.country)});
        else
            BrowserSetSQLFilter(list, sql::kAnredeArt, {qvx::SqlValue(selection_.kind)});
        BrowserSetFieldTitle(list, k::AnredeNr, Text(m::sAnredeSpalteNr).c_str(), 3);
        BrowserSetFieldTitle(list, kColumnLand, Text(m::sAnredeSpalteLand).c_str(), 15);
    }
    if (table_ == Table::Rabatt) {
        char title[300] = "";
        // The supplier goes into the title text from the resources; a result longer than the
        // buffer is cut.
        std::snprintf(title, sizeof title, Text(m::sRabattGrTitel).c_str(), supplier_.c_str());
        BrowserSetTitle(list, title);
        BrowserSetSQLFilter(list, sql::kRabattGrLieferant, {qvx::SqlValue(supplier_)});
        BrowserSetFieldTitle(list, k::RGrName, nullptr, 20);
    }
    return true;
}

int CodeTableList::OnEvent(int event, tagBROWSEREVENTPARAMS* p)
{
    switch (event) {
    // Prints from the event's row, or from the browser's own record when the event brings none.
    case BREVENT_PRINT: return print(p->pRecord ? p->pRecord : GetRecord());
    case BREVENT_EDITOPEN: editOpened(p->hDlg); return 1;
    case BREVENT_EDITCANCEL: return 1;
    case BREVENT_NEWRECORD:
    case BREVENT_COPYRECORD:
    case BREVENT_LOADRECORD: return rowShown(event, p->pRecord);
    case BREVENT_READDIALOG: return readDialog(p->pRecord);
    case BREVENT_COLUMNTEXT:
        // Only the salutation lists have a computed column. The country name is looked up by code
        // for each cell, and GetLaendercodeName opens the country table on every call.
        if (table_ != Table::Anrede || p->nID != kColumnLand || !p->pszText) return 0;
        GetLaendercodeName(mainWindow_, ktutils::LongField(p->pRecord, k::AnredeLaenderCode), p->pszText, p->nTextSize);
        return 1;
    // Reached by edits on the page; only the discount groups have two items that depend on each
    // other.
    case BREVENT_CHANGED:
        if (table_ != Table::Rabatt) return 0;
        coupleFactor(p->nID, p->pRecord);
        return 0;
    default: return CBrowser::OnEvent(event, p);
    }
}

int CodeTableList::print(tagWUXRECORD* row)
{
    switch (table_) {
    case Table::Plz: return PrintPlzList(mainWindow_, row);
    case Table::Bank: return PrintBankList(mainWindow_, row);
    case Table::Land: return PrintLandList(mainWindow_, row);
    // Gets the selection but no record, so AnredeList opens one of its own and the browser's row
    // stays out of the print.
    case Table::Anrede: return AnredeList(mainWindow_, nullptr, &selection_);
    case Table::Rabatt: return PrintRabattGrList(mainWindow_, row, supplier_);
    }
    return 0;
}

// The first moment the page exists, so combo contents and label texts that depend on the country
// are set here.
void CodeTableList::editOpened(HWND frame)
{
    frame_ = frame;
    if (table_ == Table::Anrede) FillComboLand(mainWindow_, page(), k::AnredeLaenderCode);
    if (table_ == Table::Bank && ClearingNummern(mainWindow_))
        DlgSetItemValue(page(), m::itBankBlzText, QVT_TEXT, (Text(m::sClearingNr) + ":").c_str());
}

// Prepares the row before the page shows it. The event decides how much is reset: a new row starts
// empty, a copy loses only its number or code, and a loaded row keeps its values.
int CodeTableList::rowShown(int event, tagWUXRECORD* row)
{
    switch (table_) {
    case Table::Plz:
        if (event != BREVENT_COPYRECORD) return 0;
        // The postal code is what identifies the row, so a copy starts without one while the town
        // and the rest stay.
        SetFieldValue(row, k::PlzLandPlz, "");
        show(row);
        return 1;
    case Table::Anrede: {
        if (event == BREVENT_NEWRECORD) {
            ClearRecord(row);
            // A list restricted to one country proposes that country; a list of all countries
            // proposes the one KtGetLand returns.
            const LONG country = selection_.country ? selection_.country : KtGetLand(mainWindow_);
            SetFieldValue(row, k::AnredeLaenderCode, &country);
        } else if (event == BREVENT_COPYRECORD) {
            const LONG none = 0;
            SetFieldValue(row, k::AnredeNr, &none);
        }
        show(row);
        // The country is part of the key: a stored row keeps it.
        DlgItemEnable(page(), k::AnredeLaenderCode, event != BREVENT_LOADRECORD);
        return 1;
    }
    case Table::Rabatt:
        if (event == BREVENT_NEWRECORD) ClearRecord(row);
        // Runs after the clearing, which would otherwise wipe the supplier and number set here.
        if (event != BREVENT_LOADRECORD) newRabattGr(row);
        // The factor is no field of the record, so showing the row does not fill it; it is worked
        // out from the rate each time.
        showFactor(row);
        return 0;
    default: return 0;
    }
}

// Adds what the page does not ask for: the kind or the supplier comes from the list's own
// selection. It is set after the page has been read into the row, so the page's contents cannot
// replace it.
int CodeTableList::readDialog(tagWUXRECORD* row)
{
    if (table_ != Table::Anrede && table_ != Table::Rabatt) return 0;
    DlgMultiGetRecord(frame_, -1, row);
    if (table_ == Table::Anrede) {
        // The field holds 1 or 0, whatever nonzero value the selection carries.
        const DWORD kind = selection_.kind ? 1 : 0;
        SetFieldValue(row, k::AnredeIsAnrede, &kind);
    } else {
        SetFieldValue(row, k::RGrLieferant, supplier_.c_str());
    }
    return 1;
}

// A new or copied group gets the supplier's next number; name and rate stay.
void CodeTableList::newRabattGr(tagWUXRECORD* row)
{
    SetFieldValue(row, k::RGrLieferant, supplier_.c_str());
    SetFieldValue(row, k::RGrNr, NextRabattGrNr(mainWindow_, supplier_).c_str());
    show(row);
}

void CodeTableList::showFactor(tagWUXRECORD* row)
{
    tagCY rate{};
    GetFieldValue(row, k::RGrSatz, &rate);
    const tagCY factor = RabattFaktor(rate);
    DlgSetItemValue(page(), m::itRabattFaktor, QVT_CURRENCY, &factor);
}

// The amount an item shows, read from its text as the user typed it.
tagCY itemAmount(HWND page, WORD item)
{
    char text[64] = "";
    tagCY amount{};
    DlgGetItemValue(page, item, QVT_TEXT, text, sizeof text);
    atocurr(text, &amount, 0);
    return amount;
}

// Keeps rate and factor in step: whichever the user changes, the other is recalculated. The table
// stores only the rate, so a typed factor also writes the rate into the row, while a typed rate
// just refreshes the factor shown.
void CodeTableList::coupleFactor(WORD item, tagWUXRECORD* row)
{
    if (item == m::itRabattFaktor) {
        const tagCY rate = RabattSatz(itemAmount(page(), m::itRabattFaktor));
        DlgSetItemValue(page(), k::RGrSatz, QVT_CURRENCY, &rate);
        if (row) SetFieldValue(row, k::RGrSatz, &rate);
    } else if (item == k::RGrSatz) {
        const tagCY factor = RabattFaktor(itemAmount(page(), k::RGrSatz));
        DlgSetItemValue(page(), m::itRabattFaktor, QVT_CURRENCY, &factor);
    }
}

// Opens, runs and closes the list. A list that did not open gives 0, as does every ending of Run
// other than 1. After a 1, the caller reads the chosen row from the record it passed in.
LONG run(CodeTableList& list, tagWUXRECORD* record, WORD key, const char* start)
{
    if (!list.open(record)) return 0;
    const int chosen = list.Run(key, start);
    list.Close();
    return chosen == 1 ? 1 : 0;
}

}  // namespace

bool MayEditCodeTables(HWND mainWindow) { return ktmain1::MayEditMasterData(mainWindow); }

// Decides whether the bank list, its edit page and its printout speak of clearing numbers or of
// bank codes.
bool ClearingNummern(HWND mainWindow) { return KtGetLand(mainWindow) == 41; }

// For text fields only, since the raw value is taken as characters. GetFieldValue is told no size,
// so the field must fit the buffer with its end mark.
std::string RecordText(const tagWUXRECORD* record, WORD id)
{
    char text[260] = "";
    GetFieldValue(record, id, text);
    return text;
}

}  // namespace ktmain1

using ktmain1::CodeTableList;
using ktmain1::Table;

LONG BrowsePlz(HWND mainWindow, tagWUXRECORD* record, const char* start, WORD key)
{
    CodeTableList list(mainWindow, Table::Plz);
    return run(list, record, key, start);
}

LONG BrowseBank(HWND mainWindow, tagWUXRECORD* record, const char* start, WORD key)
{
    CodeTableList list(mainWindow, Table::Bank);
    return run(list, record, key, start);
}

// Key and start text come in the opposite order to BrowsePlz and BrowseBank, so it cannot stand in
// for them as a browse callback.
LONG BrowseLand(HWND mainWindow, tagWUXRECORD* record, WORD key, const char* start)
{
    CodeTableList list(mainWindow, Table::Land);
    return run(list, record, key, start);
}

LONG BrowseAnrede(HWND mainWindow, tagWUXRECORD* record, LONG country, LONG kind)
{
    CodeTableList list(mainWindow, Table::Anrede);
    // Any nonzero kind becomes 1, the value the filter compares with; country 0 leaves the list
    // open to all countries.
    list.salutations({kind ? 1 : 0, country});
    return run(list, record, ids::KtrWin::AnredeSortIndex, nullptr);
}

LONG BrowseRabattGr(HWND mainWindow, tagWUXRECORD* record, const char* supplier)
{
    CodeTableList list(mainWindow, Table::Rabatt);
    // A null supplier becomes an empty one, and the list then filters on the empty text.
    list.supplier(supplier ? supplier : "");
    return run(list, record, ids::KtrWin::RGrKeyNr, nullptr);
}
