// The browse list of the business transactions (booking types of the empty
// mask) with its edit page: the user groups, the standard text, the
// account proposals checked against the kinds of their side and the rich
// text description; the list print and the description's load and store.
#include <cstdio>
#include <string>

#include "KtFibu/module_instance.h"
#include "KtFibu/postings/booking_types.h"
#include "KtFibu/postings/gevo.h"
#include "KtFibu/postings/list_print.h"
#include "KtFibu/postings/standard_texts.h"
#include "KtFibu/queries.h"
#include "KtMain1/module_instance.h"
#include "KtMain2/account_lookup.h"
#include "KtUtils/account_display.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/module_instance.h"
#include "br/br.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtFibu.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;

namespace ktfibu {

namespace {

// run() picks this set when the user may edit master data, else kGevoViewFlags, which leaves out
// new, edit, copy and delete.
constexpr DWORD kGevoEditFlags = 0x24000 | BRF_NEW | BRF_EDIT | BRF_COPY | BRF_DELETE | BRF_PRINT | BRF_CHOOSE;
constexpr DWORD kGevoViewFlags = 0x24000 | BRF_PRINT | BRF_CHOOSE;
constexpr DWORD kChooseFlags = 0x24000 | BRF_CHOOSE | BRF_SEARCH;
constexpr WORD kSortCommand = 1161;
// Computed columns: the user groups 1 to 3 and the standard text.
constexpr WORD kFirstGroupColumn = 2;
// Column c stands for bit c - kFirstGroupColumn of the user group field, so column 4 shows bit 2,
// the third group. gevoPrintField uses the same numbers for its fields, so a shift here moves the
// printed list too.
constexpr WORD kLastGroupColumn = 4;
constexpr WORD kTextColumn = 5;
// Computed fields of the printed list only: the proposed accounts as the
// printed lists show accounts.
constexpr WORD kAccountField = 6, kContraAccountField = 7;
constexpr int kNameWidth = 25;
constexpr int kGevoAccountWidth = 8;
constexpr int kGevoTextWidth = 40;
// Both arrays are indexed by the group's bit, 0 to 2, and must keep that order.
constexpr int kGroupWidths[] = {1, 1, 3};
constexpr WORD kGroupBoxes[] = {f::itGevoGruppe1, f::itGevoGruppe2, f::itGevoGruppe3};
constexpr char kGroupMark[] = "X";
// Room for an account number typed or chosen.
constexpr std::size_t kTypedAccountSize = 16;

// The number 0 stands for no standard text and gives an empty string without a look-up.
std::string standardText(HWND mainWindow, LONG number)
{
    std::string text;
    if (number) GetBuchTxt(mainWindow, number, &text);
    return text;
}

// One run of the list. Its address goes to the browser as the user value and gevoListEvent turns
// it back, so the object must stay where it is until BrowserDo returns. Besides the record's own
// fields the page shows computed items (group boxes, text, description, account names), which
// showRecord fills by hand; readPage collects the boxes and the description again.
class GevoBrowse {
public:
    explicit GevoBrowse(HWND mainWindow) : mainWindow_(mainWindow) {}
    // The list's result; -1 when it could not open.
    int run(LONG start);
    int event(int event, tagBROWSEREVENTPARAMS* p);

private:
    // Useful only once BREVENT_EDITOPEN has set frame_; the handlers that touch the page all go
    // through it.
    HWND page() const { return DlgMultiGetDlg(frame_, 0); }
    int command(tagBROWSEREVENTPARAMS* p);
    void newRecord(tagWUXRECORD* row);
    void showRecord(const tagWUXRECORD* row);
    void readPage(tagWUXRECORD* row);
    int columnText(tagBROWSEREVENTPARAMS* p) const;
    int lookup(WORD item);
    void fieldLeft(WORD item);
    int refuseStore(const tagWUXRECORD* row);
    BookingType shown() const;
    void showText(LONG number);
    bool checkProposal(WORD item);

    HWND mainWindow_;
    HWND frame_ = nullptr;
};

int gevoListEvent(int event, tagBROWSEREVENTPARAMS* p, LPARAM user)
{
    return reinterpret_cast<GevoBrowse*>(user)->event(event, p);
}

int GevoBrowse::run(LONG start)
{
    // The right is asked once per run, so a change of rights shows when the list is opened again.
    const DWORD flags = ktmain1::MayEditMasterData(mainWindow_) ? kGevoEditFlags : kGevoViewFlags;
    // The result is not looked at: the list opens even when the top node could not be written.
    EnsureGevoTopNode(mainWindow_);
    HBROWSER list = BrowserOpen(mainWindow_, Instance(), "BrGevo", nullptr, flags, reinterpret_cast<LPARAM>(this));
    if (!list) return -1;
    BrowserOnEvent(list, gevoListEvent);
    BrowserSetSQLFilter(list, sql::kGevoFilter, {LONG{0}});
    BrowserSetFieldTitle(list, f::BuchArtName, Text(f::sGevoSpalteName).c_str(), kNameWidth);
    BrowserSetFieldTitle(list, f::BuchArtKtoVorschlag, Text(f::sGevoSpalteKonto).c_str(), kGevoAccountWidth);
    BrowserSetFieldTitle(list, f::BuchArtGegenKtoVorschlag, Text(f::sGevoSpalteGegenKonto).c_str(), kGevoAccountWidth);
    BrowserSetFieldTitle(list, kTextColumn, Text(f::sSaldenSpalteText).c_str(), kGevoTextWidth);
    // The titles are the group numbers: column 2 is headed "1", column 4 is headed "3".
    for (WORD column = kFirstGroupColumn; column <= kLastGroupColumn; ++column)
        BrowserSetFieldTitle(list, column, std::to_string(column - 1).c_str(),
                             kGroupWidths[column - kFirstGroupColumn]);
    BrowserAddEditDlg(list, Instance(), "BuchArtGevo");
    const std::string startText = std::to_string(start);
    // A start of 0 means no start value and goes in as null, not as the text "0".
    const int result = BrowserDo(list, f::BuchArtNr, start ? startText.c_str() : nullptr);
    BrowserClose(list);
    return result;
}

// Sends each browser event to its handler. A handler that returns 1 has dealt with the event
// itself; for BREVENT_CHECKSTORE a 1 keeps the record from being stored.
int GevoBrowse::event(int event, tagBROWSEREVENTPARAMS* p)
{
    switch (event) {
    case BREVENT_PRINT: ::GevoList(mainWindow_, p->pRecord); return 1;
    case BREVENT_COMMAND: return command(p);
    case BREVENT_EDITOPEN: frame_ = p->hDlg; return 1;
    // A copy is treated like a new record, so it gets its own sort number and loses the number of
    // its source, but keeps the other values. showRecord must follow, as it shows what newRecord
    // has just set.
    case BREVENT_NEWRECORD:
    case BREVENT_COPYRECORD:
        newRecord(p->pRecord);
        showRecord(p->pRecord);
        return 0;
    case BREVENT_LOADRECORD: showRecord(p->pRecord); return 0;
    case BREVENT_READDIALOG: readPage(p->pRecord); return 1;
    case BREVENT_COLUMNTEXT: return columnText(p);
    case BREVENT_LOOKUP: return lookup(p->nID);
    case BREVENT_CHANGED: fieldLeft(p->nID); return 0;
    case BREVENT_CHECKSTORE: return refuseStore(p->pRecord);
    default: return 0;
    }
}

// Handles the sort dialog and stands in front of the delete command. A return of 0 lets the
// browser carry on with its own handling, so the delete of a user-made type goes ahead there,
// while 1 ends it here after the message.
int GevoBrowse::command(tagBROWSEREVENTPARAMS* p)
{
    if (p->nID == kSortCommand) {
        InitGevoSortDlg(mainWindow_);
        // The list is filled again whether or not the dialog stored a new order.
        BrowserFill(p->hBrowser);
        return 1;
    }
    if (p->nID != BRCMD_DELETE || !p->pRecord) return 0;
    const BookingType t = ReadBookingType(p->pRecord);
    if (t.userMade) return 0;
    DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, f::sGevoNichtLoeschbar, t.name.c_str());
    return 1;
}

void GevoBrowse::newRecord(tagWUXRECORD* row)
{
    BookingType t = ReadBookingType(row);
    // This mark is what command() later asks for before it lets the row be deleted; a copy of a
    // type that is not user-made becomes deletable through it.
    t.userMade = true;
    t.number = 0;
    // A copied row keeps the side it has; only a missing one becomes 'S'.
    if (!t.side) t.side = 'S';
    // The new type goes to the end of the order: with 35 as the highest sort number and a step of
    // 5 it gets 40.
    t.sortNumber = HighestSortNumber(mainWindow_) + kSortStep;
    WriteBookingType(row, t);
}

void GevoBrowse::showText(LONG number)
{
    DlgSetItemValue(page(), f::itGevoText, QVT_TEXT, standardText(mainWindow_, number).c_str());
}

// Fills the items of the page that are no plain fields of the record. It works from the row and
// not through checkProposal, which would read the page.
void GevoBrowse::showRecord(const tagWUXRECORD* row)
{
    const BookingType t = ReadBookingType(row);
    showText(t.textNumber);
    for (int group = 0; group < 3; ++group) {
        // Group bits 5 (binary 101) tick the boxes of groups 1 and 3 and clear the box of group 2.
        const LONG on = (t.userGroups >> group) & 1;
        DlgSetItemValue(page(), kGroupBoxes[group], QVT_LONG, &on);
    }
    // The cast is tolerable because with FALSE the function only reads the record.
    BearbeiteGevoBez(mainWindow_, DlgGetItem(page(), f::itGevoBeschreibung), const_cast<tagWUXRECORD*>(row), FALSE);
    // The proposals of the row, before the page shows its fields.
    for (const auto& [item, account] :
         {std::pair{WORD(f::itGevoKontoName), t.account}, std::pair{WORD(f::itGevoGegenKontoName), t.contraAccount}}) {
        // The contra account is proposed for the opposite side: 'H' when the type's side is 'S',
        // otherwise 'S'. lookup() and checkProposal() use the same rule, and the three must agree.
        const char side = item == f::itGevoKontoName ? t.side : (t.side == 'S' ? 'H' : 'S');
        std::string name;
        // Only the name is wanted here. The result is dropped, so a proposal of the wrong kind
        // brings up no notice on loading, only once checkProposal runs.
        ProposalFits(mainWindow_, t, side, account, &name);
        DlgSetItemValue(page(), item, QVT_TEXT, name.c_str());
    }
}

void GevoBrowse::readPage(tagWUXRECORD* row)
{
    DlgMultiGetRecord(frame_, 0, row);
    // Only the three group bits are cleared, and the other bits of the field are carried over.
    // Ticking boxes 1 and 3 then adds 1 and 4.
    DWORD groups = static_cast<DWORD>(qvx::LongField(row, f::BuchArtUserGroup)) & ~kUserGroupBits;
    for (int group = 0; group < 3; ++group) {
        LONG on = 0;
        DlgGetItemValue(page(), kGroupBoxes[group], QVT_LONG, &on);
        if (on) groups |= 1u << group;
    }
    SetFieldValue(row, f::BuchArtUserGroup, &groups);
    BearbeiteGevoBez(mainWindow_, DlgGetItem(page(), f::itGevoBeschreibung), row, TRUE);
}

// Supplies the text of the computed columns, called for one cell at a time. A 0 leaves the column
// to the browser; a group that is not set still returns 1, with an empty text.
int GevoBrowse::columnText(tagBROWSEREVENTPARAMS* p) const
{
    if (!p->pszText || !p->pRecord) return 0;
    std::string text;
    if (p->nID >= kFirstGroupColumn && p->nID <= kLastGroupColumn) {
        const DWORD groups = static_cast<DWORD>(qvx::LongField(p->pRecord, f::BuchArtUserGroup));
        if ((groups >> (p->nID - kFirstGroupColumn)) & 1) text = kGroupMark;
    } else if (p->nID == kTextColumn) {
        text = standardText(mainWindow_, qvx::LongField(p->pRecord, f::BuchArtBuchTxtNummer));
    } else {
        return 0;
    }
    // Text longer than the browser's buffer is cut, and the result stays terminated.
    std::snprintf(p->pszText, p->nTextSize, "%s", text.c_str());
    return 1;
}

// The booking type as the page shows it now.
BookingType GevoBrowse::shown() const
{
    // A fresh record takes the page's values, so the row under edit stays untouched. The group
    // boxes and the description are not read here; that is left to readPage.
    qvx::RecordPtr row(CreateRecord(mainWindow_, Instance(), "$sBuchArt"));
    if (!row) return {};
    DlgMultiGetRecord(frame_, 0, row.get());
    return ReadBookingType(row.get());
}

// Opens the choice list that belongs to the field. It returns 1 for a field it knows even when
// nothing was chosen, in which case the page keeps its value, and 0 for the rest.
int GevoBrowse::lookup(WORD item)
{
    if (item == f::BuchArtBuchTxtNummer) {
        LONG number = 0;
        std::string text;
        if (BrowseBuchTxt(mainWindow_, &text, &number, TRUE) == 1) {
            // Number and text are set together, so the text beside the field never lags behind a
            // choice.
            DlgSetItemValue(page(), item, QVT_LONG, &number);
            DlgSetItemValue(page(), f::itGevoText, QVT_TEXT, text.c_str());
        }
        return 1;
    }
    if (item == f::BuchArtBaumCode) {
        qvx::RecordPtr node(CreateRecord(mainWindow_, Instance(), "$GEVOBaum"));
        // The tree opens at the code now on the page, and the chosen node comes back in the
        // record, from which its code is taken.
        tagTREEVAL start{};
        DlgGetItemValue(page(), item, QVT_SEARCHCODE, &start);
        if (node && BrowseGevoBaum(mainWindow_, node.get(), &start) == 1) {
            tagTREEVAL code{};
            GetFieldValue(node.get(), f::GEVOBaumCode, &code);
            DlgSetItemValue(page(), item, QVT_SEARCHCODE, &code);
        }
        return 1;
    }
    if (item != f::BuchArtKtoVorschlag && item != f::BuchArtGegenKtoVorschlag) return 0;
    // Side and kinds come from the page and not from the stored row, so a side changed a moment
    // ago already counts.
    const BookingType t = shown();
    const char side = item == f::BuchArtKtoVorschlag ? t.side : (t.side == 'S' ? 'H' : 'S');
    // The kinds allowed on that side decide where the account list starts: its first kind is
    // passed on, or a blank when there are none.
    const std::string& kinds = side == 'S' ? t.debitKinds : t.creditKinds;
    char number[kTypedAccountSize] = "";
    // The buffer carries the typed number into the list and the chosen one out of it.
    std::snprintf(number, sizeof number, "%s", ktutils::ItemText(page(), item).c_str());
    if (BrowseKtoEx(mainWindow_, kinds.empty() ? ' ' : kinds[0], number, '-') == 1) {
        DlgSetItemValue(page(), item, QVT_TEXT, number);
        // This must come after the item is set, since checkProposal reads the number back from the
        // page.
        checkProposal(item);
    }
    return 1;
}

// The proposal of the field fits its side, else the notice beside it.
bool GevoBrowse::checkProposal(WORD item)
{
    const BookingType t = shown();
    const bool account = item == f::BuchArtKtoVorschlag;
    const char side = account ? t.side : (t.side == 'S' ? 'H' : 'S');
    const std::string number = account ? t.account : t.contraAccount;
    const WORD beside = account ? f::itGevoKontoName : f::itGevoGegenKontoName;
    std::string name;
    // An empty proposal counts as fitting and leaves the name empty, which also clears an earlier
    // notice.
    const bool fits = number.empty() || ProposalFits(mainWindow_, t, side, number, &name);
    DlgSetItemValue(page(), beside, QVT_TEXT, fits ? name.c_str() : Text(f::sGevoFalscheKontenart).c_str());
    return fits;
}

// Keeps the computed texts beside the fields in step with typed values. A change of the side alone
// triggers no check here; refuseStore checks both proposals again before storing.
void GevoBrowse::fieldLeft(WORD item)
{
    if (item == f::BuchArtBuchTxtNummer) {
        LONG number = 0;
        DlgGetItemValue(page(), item, QVT_LONG, &number);
        showText(number);
    } else if (item == f::BuchArtKtoVorschlag || item == f::BuchArtGegenKtoVorschlag) {
        checkProposal(item);
    }
}

// Returns 1 to refuse the store and 0 to allow it; each refusal leaves a message or a notice on
// the page.
int GevoBrowse::refuseStore(const tagWUXRECORD* row)
{
    const BookingType t = ReadBookingType(row);
    // Numbers from kFirstReservedGevoNumber upwards are not open to the user, the limit itself
    // included.
    if (t.number >= kFirstReservedGevoNumber) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, page(), f::sGevoNummerZuGross);
        return 1;
    }
    // The second proposal is looked at only when the first one fits, so its notice may appear only
    // on the next attempt.
    if (!checkProposal(f::BuchArtKtoVorschlag) || !checkProposal(f::BuchArtGegenKtoVorschlag)) return 1;
    // A number that is already stored passes without the name test, because the row's own name
    // would be found as used. The name is therefore tested only for numbers not yet in the table.
    if (BuchArtNumberExists(mainWindow_, t.number) || !BuchArtNameUsed(mainWindow_, t.name)) return 0;
    DLLMsgBox(Instance(), ktutils::kInfoBox, page(), f::sGevoNameVergeben);
    return 1;
}

// The list print's computed fields: the number, the user groups, the text.
struct GevoPrint {
    HWND mainWindow;
};

// Keeps the printed list to the rows of the empty mask, like the browse list; 1 takes the row in.
int gevoPrintFilter(tagWUXRECORD* record, void*) { return qvx::CharField(record, f::BuchArtMaske) == 0 ? 1 : 0; }

// Fills the computed fields 1 to 7 of the printed list: 1 is the number, 2 to 4 the groups, 5 the
// text, 6 and 7 the accounts. The range test at the top matters, because the last branch shifts by
// the field number and must see only 2 to 4.
int gevoPrintField(unsigned long event, tagFORMEVENTPARAMS* p, void* user)
{
    if (event != FORMEVENT_VALUE || !p->hRecord || p->iField < 1 || p->iField > kContraAccountField) return 0;
    const HWND mainWindow = static_cast<GevoPrint*>(user)->mainWindow;
    const BookingType t = ReadBookingType(p->hRecord);
    std::string text;
    if (p->iField == 1)
        text = std::to_string(t.number);
    else if (p->iField == kTextColumn)
        text = standardText(mainWindow, t.textNumber);
    else if (p->iField == kAccountField || p->iField == kContraAccountField)
        text = ktutils::AccountDisplayNumber(p->iField == kAccountField ? t.account : t.contraAccount);
    else if ((t.userGroups >> (p->iField - kFirstGroupColumn)) & 1)
        text = kGroupMark;
    // The old value goes in and the returned one takes its place; an empty text is set as well, so
    // nothing of the previous row remains.
    p->hValue = StringSet(p->hValue, text.c_str());
    return 1;
}

}  // namespace

bool BuchArtNumberExists(HWND mainWindow, LONG number)
{
    return dbGetNumberFromSQL(mainWindow, sql::kBuchArtNummerVorhanden, {number}) > 0;
}

bool BuchArtNameUsed(HWND mainWindow, const std::string& name)
{
    return dbGetNumberFromSQL(mainWindow, sql::kBuchArtNameVorhanden, {name}) > 0;
}

}  // namespace ktfibu

using namespace ktfibu;

LONG BrowseBuchArtGevo(HWND mainWindow, LONG start)
{
    GevoBrowse list(mainWindow);
    // run() gives -1 when the list did not open, so a browser result of 0 still counts as having
    // run.
    return list.run(start) >= 0 ? 1 : 0;
}

// The browser works on the record "chosen", from which the number is taken afterwards. *number is
// written only for a result other than 0, so the caller's value survives otherwise.
LONG BrowseBuchArt(HWND mainWindow, LONG* number)
{
    qvx::RecordPtr chosen(dbCreateOpenRecord(mainWindow, Instance(), "$sBuchArt", ktutils::kOpenRead));
    if (!chosen) return 0;
    HBROWSER list = BrowserOpen(mainWindow, Instance(), "BrBuchArt", chosen.get(), kChooseFlags, 0);
    if (!list) return 0;
    const int result = BrowserDo(list, f::BuchArtNr, nullptr);
    if (result && number) *number = qvx::LongField(chosen.get(), f::BuchArtNr);
    BrowserClose(list);
    return result;
}

// Moves the description one way or the other, for the edit page above and for outside callers. A
// missing window or record is passed over without an error.
LONG BearbeiteGevoBez(HWND /*mainWindow*/, HWND richEdit, tagWUXRECORD* record, BOOL store)
{
    if (!richEdit || !record) return 1;
    if (store) {
        char* rtf = nullptr;
        DlgGetItemValue(richEdit, 0, QVT_MEMO, &rtf);
        // An item without text is stored as an empty description, not as a null pointer.
        const char* text = rtf ? rtf : "";
        SetFieldValue(record, f::BuchArtBez, &text);
        // The string is freed only after SetFieldValue, since text points into it.
        StringFree(&rtf);
        return 1;
    }
    const std::string text = qvx::TextField(record, f::BuchArtBez);
    // The item is handed the address of this pointer, and the string behind it must live until the
    // call is over.
    const char* rtf = text.c_str();
    DlgSetItemValue(richEdit, 0, QVT_MEMO, &rtf);
    return 1;
}

LONG GevoList(HWND mainWindow, tagWUXRECORD* record)
{
    GevoPrint print{mainWindow};
    return PrintTableList(
        mainWindow, record,
        {"$sBuchArt", f::BuchArtNr, f::sGevoListeTitel, "Geschäftsvorfälle", gevoPrintFilter, gevoPrintField, &print});
}
