// Booking types: their record values, the searches by account kinds, the
// look-up by number, the combo fill and the tree-view fill.
#include "KtFibu/postings/booking_types.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "KtFibu/module_instance.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtMain1/search_codes.h"
#include "KtUtils/module_instance.h"
#include "controls/treeview.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtFibu.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;

namespace ktfibu {

namespace {

// The cast matters for Windows-1252 letters above 127: where char is signed they are negative, and
// toupper is undefined for such values.
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool holds(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

// A kind of 0 becomes the empty text, which HoldsKinds accepts against any list, so 0 means no
// condition on that side.
std::string charText(char c) { return c ? std::string(1, c) : std::string(); }

void setChar(tagWUXRECORD* record, WORD field, char value) { SetFieldValue(record, field, &value); }

void setBool(tagWUXRECORD* record, WORD field, bool value)
{
    // The flags are read back through LongField, so a full LONG is handed over instead of the
    // address of a one-byte bool.
    const LONG on = value ? 1 : 0;
    SetFieldValue(record, field, &on);
}

// The tax kinds of both sides as the table of the expert search reads them.
void criteriaFromTaxKinds(char debit, char credit, ExpertCriteria* c)
{
    // A '-' on exactly one side picks the posting side: '-' in debit gives 'S', '-' in credit
    // gives 'H', each only with B, U or V opposite. 'B' is not treated alike on both sides: '-'
    // against 'B' searches for 'U', while 'B' against '-' searches for 'V'. Without such a pairing
    // the side stays as it was and the tax kind becomes '-'; a debit kind other than '-', B, U or
    // V changes nothing.
    if (debit == '-') {
        if (credit == 'B' || credit == 'U') {
            c->side = 'S';
            c->taxKind = 'U';
        } else if (credit == 'V') {
            c->side = 'S';
            c->taxKind = 'V';
        } else {
            c->taxKind = '-';
        }
    } else if (debit == 'B' || debit == 'U' || debit == 'V') {
        if (credit == '-') {
            c->side = 'H';
            c->taxKind = debit == 'U' ? 'U' : 'V';
        } else {
            c->taxKind = '-';
        }
    }
}

// Turns a search result into the return value of FindExpBuchArt. A search that could not run gives
// 1 and leaves the number untouched, so the caller's preset -1 is what tells it apart from a hit.
LONG bookingTypeOf(std::optional<std::vector<LONG>> found, LONG* number)
{
    if (!found) return 1;
    if (found->empty()) return 0;
    if (number) *number = found->front();
    return 1;
}

}  // namespace

// Reads the same fields that WriteBookingType sets; a field added to one has to be added to the
// other, or a type read and written back loses it. The flags count every nonzero value as true.
BookingType ReadBookingType(const tagWUXRECORD* r)
{
    BookingType t;
    t.number = qvx::LongField(r, f::BuchArtNr);
    t.name = qvx::TextField(r, f::BuchArtName);
    t.opArt = qvx::LongField(r, f::BuchArtOpArt);
    t.taxKind = qvx::CharField(r, f::BuchArtStArt);
    t.taxSide = qvx::CharField(r, f::BuchArtStSeite);
    t.carryForward = qvx::LongField(r, f::BuchArtSvBuchung) != 0;
    t.generalReversal = qvx::LongField(r, f::BuchArtGeneralUm) != 0;
    t.side = qvx::CharField(r, f::BuchArtSeite);
    t.debitKinds = qvx::TextField(r, f::BuchArtSollArten);
    t.creditKinds = qvx::TextField(r, f::BuchArtHabenArten);
    t.textNumber = qvx::LongField(r, f::BuchArtBuchTxtNummer);
    t.userMade = qvx::LongField(r, f::BuchArtUser) != 0;
    t.userGroups = static_cast<DWORD>(qvx::LongField(r, f::BuchArtUserGroup));
    t.account = qvx::TextField(r, f::BuchArtKtoVorschlag);
    t.contraAccount = qvx::TextField(r, f::BuchArtGegenKtoVorschlag);
    GetFieldValue(r, f::BuchArtBaumCode, &t.treeCode);
    t.sortNumber = qvx::LongField(r, f::BuchArtSortierung);
    t.mask = qvx::CharField(r, f::BuchArtMaske);
    return t;
}

// Only fills the record; nothing is stored in the table here, that is left to the caller.
void WriteBookingType(tagWUXRECORD* r, const BookingType& t)
{
    SetFieldValue(r, f::BuchArtNr, &t.number);
    SetFieldValue(r, f::BuchArtName, t.name.c_str());
    SetFieldValue(r, f::BuchArtOpArt, &t.opArt);
    setChar(r, f::BuchArtStArt, t.taxKind);
    setChar(r, f::BuchArtStSeite, t.taxSide);
    setBool(r, f::BuchArtSvBuchung, t.carryForward);
    setBool(r, f::BuchArtGeneralUm, t.generalReversal);
    setChar(r, f::BuchArtSeite, t.side);
    SetFieldValue(r, f::BuchArtSollArten, t.debitKinds.c_str());
    SetFieldValue(r, f::BuchArtHabenArten, t.creditKinds.c_str());
    SetFieldValue(r, f::BuchArtBuchTxtNummer, &t.textNumber);
    setBool(r, f::BuchArtUser, t.userMade);
    SetFieldValue(r, f::BuchArtUserGroup, &t.userGroups);
    SetFieldValue(r, f::BuchArtKtoVorschlag, t.account.c_str());
    SetFieldValue(r, f::BuchArtGegenKtoVorschlag, t.contraAccount.c_str());
    SetFieldValue(r, f::BuchArtBaumCode, &t.treeCode);
    SetFieldValue(r, f::BuchArtSortierung, &t.sortNumber);
    setChar(r, f::BuchArtMaske, t.mask);
}

// Boils a list of tax kinds down to one letter: an empty list gives 0, a single letter is returned
// unchanged, and U together with V gives '-', as neither can stand for both.
char ReduceTaxKinds(std::string_view kinds)
{
    if (kinds.size() < 2) return kinds.empty() ? 0 : kinds.front();
    if (holds(kinds, 'U') && holds(kinds, 'V')) return '-';
    // The order of the letters is the precedence, not their place in the list: "BV" gives 'V' and
    // "-B" gives 'B'. A list with none of them falls through to its first letter.
    for (char kind : {'U', 'V', 'B', '-'})
        if (holds(kinds, kind)) return kind;
    return kinds.front();
}

ExpertCriteria ExpertSearchCriteria(char sideCode, std::string_view debitKinds, std::string_view creditKinds,
                                    std::string_view debitTaxKinds, std::string_view creditTaxKinds)
{
    ExpertCriteria c;
    // Both lists must be filled. These values are only a starting point, as the side code below
    // can replace them.
    if (!debitTaxKinds.empty() && !creditTaxKinds.empty())
        criteriaFromTaxKinds(ReduceTaxKinds(debitTaxKinds), ReduceTaxKinds(creditTaxKinds), &c);
    // With a side code, the side that does not have exactly one account kind decides, and debit is
    // tested first. For example code 'A' with debit "SK" and credit "D" gives side 'H'; the letter
    // of the code is then not evaluated, the tax kind found above stays and the ordered search is
    // not requested.
    if (sideCode && debitKinds.size() != 1) {
        c.side = 'H';
        return c;
    }
    if (sideCode && creditKinds.size() != 1) {
        c.side = 'S';
        return c;
    }
    // Reached without a side code, or with exactly one account kind on each side.
    c.ordered = true;
    // A to D replace both values from the tax kinds: '-' against 'V' gave 'S' and 'V', but code
    // 'C' turns that into 'H' and 'U'. Any other code keeps them.
    switch (sideCode) {
    case 'A': c.side = 'S', c.taxKind = 'U'; break;
    case 'B': c.side = 'S', c.taxKind = 'V'; break;
    case 'C': c.side = 'H', c.taxKind = 'U'; break;
    case 'D': c.side = 'H', c.taxKind = 'V'; break;
    default: break;
    }
    return c;
}

// True when every wanted letter occurs in the allowed list, regardless of case, order and
// repetition: "skd" holds "DS" but not "DG". An empty wanted list is always held.
bool HoldsKinds(std::string_view allowed, std::string_view wanted)
{
    std::string upperAllowed(allowed);
    std::transform(upperAllowed.begin(), upperAllowed.end(), upperAllowed.begin(), upper);
    return std::all_of(wanted.begin(), wanted.end(), [&](char c) { return holds(upperAllowed, upper(c)); });
}

// No value means the table could not be opened or queried; an empty list means the search ran and
// nothing matched. The callers answer the two differently, so they must not be merged.
std::optional<std::vector<LONG>> MatchingBookingTypes(HWND mainWindow, const BookingTypeQuery& q)
{
    qvx::RecordPtr types = detail::OpenForReading(mainWindow, "$sBuchArt");
    if (!types) return std::nullopt;
    const char* text = q.orderByTaxKind ? sql::kBuchArtenNachSteuerart : sql::kBuchArten;
    // The parameters are bound by position, tax kind and side twice each. The same list serves
    // both statements, so their placeholders have to stay in the same order.
    const std::vector<qvx::SqlValue> params{LONG{q.mask}, LONG{q.taxKind}, LONG{q.taxKind}, LONG{q.side}, LONG{q.side}};
    if (!dbOpenQuerySQL(types.get(), ktutils::kOpenRead, text, params)) return std::nullopt;
    std::vector<LONG> numbers;
    for (BOOL more = dbStepFirst(types.get()); more; more = dbStepNext(types.get())) {
        // The account kinds are compared here and not by a query parameter. The numbers keep the
        // order of the query, which is why the callers can take the first one as the best hit.
        if (!HoldsKinds(qvx::TextField(types.get(), f::BuchArtSollArten), q.debitKinds)) continue;
        if (!HoldsKinds(qvx::TextField(types.get(), f::BuchArtHabenArten), q.creditKinds)) continue;
        numbers.push_back(qvx::LongField(types.get(), f::BuchArtNr));
    }
    return numbers;
}

bool ProposalFits(HWND mainWindow, const BookingType& type, char side, const std::string& account, std::string* name)
{
    const std::string& kinds = side == 'S' ? type.debitKinds : type.creditKinds;
    // Also protects the access to the first letter of both texts below.
    if (account.empty() || kinds.empty()) return false;
    std::string accountName;
    char kind = 0;
    const bool person = account[0] == 'D' || account[0] == 'K';
    const bool known = GetKontoInfo(mainWindow, account.c_str(), 0, nullptr, &accountName, &kind, nullptr, nullptr,
                                    nullptr, TRUE) != 0;
    // An account starting with D or K is judged by that letter alone, against the first allowed
    // kind only: with "DS" a D account fits, with "SD" it does not. Any other account must be
    // found, and its kind may stand anywhere in the list. The look-up is made in both cases
    // because it also supplies the name.
    const bool fits = person ? upper(account[0]) == upper(kinds[0])
                             : known && kind && HoldsKinds(kinds, charText(kind));
    if (fits && name) *name = accountName;
    return fits;
}

LONG HighestSortNumber(HWND mainWindow) { return dbGetNumberFromSQL(mainWindow, sql::kBuchArtHoechsteSortierung); }

}  // namespace ktfibu

using namespace ktfibu;

LONG FindBuchArt(HWND mainWindow, LONG* number, char debitKind, char creditKind, char taxKind, BOOL unique, char mask)
{
    // Set before the search so that -1 remains both when nothing is found and when the search
    // fails, although the latter returns 1.
    if (number) *number = -1;
    const auto found = MatchingBookingTypes(mainWindow,
                                            {mask, taxKind, 0, charText(debitKind), charText(creditKind), false});
    if (!found) return 1;
    if (found->empty()) return 0;
    if (number) *number = found->front();
    // With unique set, several hits return 0, yet the number already holds the first: hits 12 and
    // 15 give number 12 and result 0.
    return unique && found->size() > 1 ? 0 : 1;
}

// Collects the kinds allowed opposite the given one: side 0 takes it as the debit kind and gathers
// credit kinds, any other side the reverse. The lists are simply joined, so letters can repeat:
// "SK" and "K" give "SKK". The result is 1 even when no type matched and the text stayed empty.
LONG GetBuchArtKontenArten(HWND mainWindow, int side, char kind, std::string* kinds, char mask)
{
    if (kinds) kinds->clear();
    if (!kind) return 0;
    qvx::RecordPtr types = detail::OpenForReading(mainWindow, "$sBuchArt");
    if (!types) return 0;
    // Only the mask is given; tax kind and side are passed as 0.
    const std::vector<qvx::SqlValue> params{LONG{mask}, LONG{0}, LONG{0}, LONG{0}, LONG{0}};
    if (!dbOpenQuerySQL(types.get(), ktutils::kOpenRead, sql::kBuchArten, params)) return 0;
    const WORD given = side ? f::BuchArtHabenArten : f::BuchArtSollArten;
    const WORD other = side ? f::BuchArtSollArten : f::BuchArtHabenArten;
    for (BOOL more = dbStepFirst(types.get()); more; more = dbStepNext(types.get()))
        if (HoldsKinds(qvx::TextField(types.get(), given), charText(kind)) && kinds)
            *kinds += qvx::TextField(types.get(), other);
    return 1;
}

LONG FindExpBuchArt(HWND mainWindow, LONG* number, char sideCode, const char* debitKinds, const char* creditKinds,
                    const char* debitTaxKinds, const char* creditTaxKinds, LONG /*reserved*/, char mask)
{
    if (number) *number = -1;
    // The texts may be null; a std::string must not be built from a null pointer, so null becomes
    // empty.
    const std::string debit = debitKinds ? debitKinds : "";
    const std::string credit = creditKinds ? creditKinds : "";
    const ExpertCriteria c = ExpertSearchCriteria(sideCode, debit, credit, debitTaxKinds ? debitTaxKinds : "",
                                                  creditTaxKinds ? creditTaxKinds : "");
    const auto first = MatchingBookingTypes(mainWindow, {mask, c.taxKind, c.side, debit, credit, c.ordered});
    if (!first) return 1;
    if (!first->empty()) return bookingTypeOf(first, number);
    // The second attempt drops the tax kind and the ordering but keeps mask, side and account
    // kinds. The message appears only when both searches ran and found nothing, not when one of
    // them failed.
    const auto second = MatchingBookingTypes(mainWindow, {mask, 0, c.side, debit, credit, false});
    if (!second) return 1;
    if (!second->empty()) return bookingTypeOf(second, number);
    DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sGevoIntern);
    return 0;
}

LONG GetBuchArt(HWND mainWindow, LONG number, LONG* opArt, char* taxKind, char* taxSide, BOOL* carryForward,
                BOOL* generalReversal, char* side, std::string* debitKinds, std::string* creditKinds, LONG* textNumber,
                std::string* account, std::string* contraAccount)
{
    qvx::RecordPtr r = detail::OpenForReading(mainWindow, "$sBuchArt");
    if (!r) return 0;
    // The key has to be in the record before dbFind looks for it. When the type is not found, the
    // outputs are left as they were; each output pointer may be null.
    SetFieldValue(r.get(), f::BuchArtNr, &number);
    if (!dbFind(r.get(), f::BuchArtNr)) return 0;
    const BookingType t = ReadBookingType(r.get());
    if (opArt) *opArt = t.opArt;
    if (taxKind) *taxKind = t.taxKind;
    if (taxSide) *taxSide = t.taxSide;
    if (carryForward) *carryForward = t.carryForward;
    if (generalReversal) *generalReversal = t.generalReversal;
    if (side) *side = t.side;
    if (debitKinds) *debitKinds = t.debitKinds;
    if (creditKinds) *creditKinds = t.creditKinds;
    if (textNumber) *textNumber = t.textNumber;
    if (account) *account = t.account;
    if (contraAccount) *contraAccount = t.contraAccount;
    return 1;
}

LONG FillComboBuchArt(HWND mainWindow, HWND dialog, WORD item, DWORD userGroups)
{
    qvx::RecordPtr r = detail::OpenForReading(mainWindow, "$sBuchArt");
    if (!r) return 0;
    char text[64] = "";
    // The text is fetched before the list is cleared and put back after filling, so refilling
    // keeps what the user had entered.
    DlgGetItemValue(dialog, item, QVT_TEXT, text, sizeof text);
    DlgListClear(dialog, item);
    for (BOOL more = dbGetFirst(r.get(), f::MaskenSort); more; more = dbGetNext(r.get(), f::MaskenSort)) {
        const BookingType t = ReadBookingType(r.get());
        if (t.mask == kMaskExpert || t.mask == kMaskExpertF) continue;
        // One common group bit is enough, but only bits within kUserGroupBits count; a type
        // without any of them is never listed.
        if (!(t.userGroups & userGroups & kUserGroupBits)) continue;
        DlgListAddString(dialog, item, t.name.c_str(), t.number);
    }
    DlgSetItemValue(dialog, item, QVT_TEXT, text);
    return 1;
}

namespace {

// Image numbers of the tree view's pictures: a node and a business
// transaction.
constexpr int kNodeImage = 0;
constexpr int kGevoImage = 3;

// The first level whose number is 0: the level of the node's children;
// the top node fills no level.
int filledLevels(const tagTREEVAL& code)
{
    const int child = ktmain1::ChildLevel(code);
    // Levels are numbered downwards, so the depth is counted from the highest: a child level of
    // kTreeLevels - 1 gives 0, kTreeLevels - 3 gives 2. A negative child level means that no level
    // is free and the depth is kTreeLevels.
    return child < 0 ? ktmain1::kTreeLevels : ktmain1::kTreeLevels - 1 - child;
}

void insertGevos(tagWUXRECORD* types, HWND treeView, HTREEITEM node, const tagTREEVAL& code)
{
    std::vector<BookingType> leaves;
    SetFieldValue(types, f::BuchArtBaumCode, &code);
    for (BOOL more = dbFind(types, f::BuchArtBaumCode); more; more = dbGetNext(types, f::BuchArtBaumCode)) {
        BookingType t = ReadBookingType(types);
        // In the order of this key equal codes lie next to each other, so the first different code
        // ends the node's types.
        if (!ktmain1::SameCode(t.treeCode, code)) break;
        if (!t.mask) leaves.push_back(std::move(t));
    }
    // The walk follows the tree code, which says nothing about the order within one node; sorting
    // lists the leaves by number.
    std::sort(leaves.begin(), leaves.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
    for (const BookingType& t : leaves)
        TreeViewInsertItemEx(treeView, TVI_LAST, node, t.name.c_str(), t.number, kGevoImage, kGevoImage);
}

}  // namespace

LONG FillGevoTree(HWND mainWindow, HWND treeView)
{
    qvx::RecordPtr nodes = detail::OpenForReading(mainWindow, "$GEVOBaum");
    qvx::RecordPtr types = detail::OpenForReading(mainWindow, "$sBuchArt");
    if (!nodes || !types) return 0;
    // The nodes in code order: each one's ancestors come before it, so the
    // last node inserted on each level is the parent of the next level.
    std::vector<HTREEITEM> lastOnLevel(ktmain1::kTreeLevels + 1, nullptr);
    for (BOOL more = dbGetFirst(nodes.get(), f::GEVOBaumCode); more; more = dbGetNext(nodes.get(), f::GEVOBaumCode)) {
        tagTREEVAL code{};
        GetFieldValue(nodes.get(), f::GEVOBaumCode, &code);
        const int depth = filledLevels(code);
        // Depths 0 and 1 both have no parent, so the top node stands beside the first-level nodes
        // instead of above them. A node of depth 2 hangs under the last one of depth 1.
        HTREEITEM parent = depth > 1 ? lastOnLevel[static_cast<size_t>(depth - 1)] : nullptr;
        const std::string name = qvx::TextField(nodes.get(), f::GEVOBaumName);
        HTREEITEM item = TreeViewInsertItemEx(treeView, TVI_LAST, parent, name.c_str(), 0, kNodeImage, kNodeImage);
        lastOnLevel[static_cast<size_t>(depth)] = item;
        // The leaves are inserted before the next node is read, so they stand above the node's
        // subnodes. The types have a record of their own, which keeps this search from moving the
        // position in the node table.
        insertGevos(types.get(), treeView, item, code);
    }
    return 1;
}
