// The movements of one item, each with the voucher data of its posting,
// and from a movement the lines of its posting. Both lists only show.
#include <cstdio>
#include <string>

#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/open_item_browse.h"
#include "KtFibu/open_items/open_items.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtUtils/currencies.h"
#include "br/br.h"
#include "ids/KtFibu.h"
#include "utils/date.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;

namespace ktfibu {

namespace {

// Computed columns of the movement list.
constexpr WORD kKindColumn = 1;
constexpr WORD kVoucherDateColumn = 2;
constexpr WORD kVoucherColumn = 3;
constexpr WORD kMovementTextColumn = 4;
// Both lists use this number but fill it differently: the movement list from the row's own
// currency field, the line list from the header of the posting.
constexpr WORD kMovementCurrencyColumn = 123;
// ... and of the line list.
constexpr WORD kMovementOriginColumn = 1;

constexpr DWORD kMovementListFlags = BRF_SEARCH;
constexpr int kMovementAccountWidth = 9;

// Handed to both lists as their user value. It lives on the stack of BrowseOpoSub, so neither list
// may outlive that call, and header is only borrowed from the record pointer there.
struct MovementListContext {
    HWND mainWindow = nullptr;
    tagWUXRECORD* header = nullptr;  // $bBuchung, for the posting of a row
};

std::string MovementCurrencyCode(LONG index)
{
    // The buffer starts as an empty text, so a call that writes nothing yields "".
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(index, code, sizeof code);
    return code;
}

// Moves the shared header record to one posting. Period and number together form the key, so both
// are set before the search. Since every cell drawn may move the record again, a caller reads its
// fields right after a successful call and never relies on an earlier position.
bool FindPostingHeader(tagWUXRECORD* header, DWORD number, PERIODE periode)
{
    SetFieldValue(header, f::BuchPeriode, &periode);
    SetFieldValue(header, f::BuchBuchungsNr, &number);
    return dbFind(header, f::BuchMainIndex) != 0;
}

// Serves the three voucher columns of the movement list. Each cell does its own header search, so
// the order in which cells are drawn does not matter. When the posting is not found the cell stays
// blank; a column that is neither voucher number nor text is answered with the voucher date.
std::string PostingText(const MovementListContext& c, const tagWUXRECORD* movement, WORD column)
{
    if (!FindPostingHeader(c.header, detail::ValueOf<DWORD>(movement, f::OpSubBuchungsNr),
                           detail::ValueOf<PERIODE>(movement, f::OpSubPeriode)))
        return "";
    if (column == kVoucherColumn) return qvx::TextField(c.header, f::BuchBelegNr);
    if (column == kMovementTextColumn) return qvx::TextField(c.header, f::BuchBuchungsText);
    const auto date = detail::ValueOf<tagKDATE>(c.header, f::BuchBelegDatum);
    char text[16] = "";
    DateToStr(&date, text);
    return text;
}

// Fills the computed columns of the line list. 0 means that nothing was written, as for other
// events and columns; 1 means that the text buffer was filled, possibly with an empty text when
// the posting header was not found.
int LineListEvent(int event, tagBROWSEREVENTPARAMS* p, LPARAM user)
{
    if (event != BREVENT_COLUMNTEXT || !p->pRecord || !p->pszText) return 0;
    std::string text;
    if (p->nID == kMovementOriginColumn) {
        GetBuchFlagText(static_cast<LONG>(detail::ValueOf<DWORD>(p->pRecord, f::BSubFlag)), &text);
    } else if (p->nID == kMovementCurrencyColumn) {
        // The line itself is only used for its posting key; the currency comes from the header
        // found with it.
        const auto& c = *reinterpret_cast<MovementListContext*>(user);
        if (FindPostingHeader(c.header, detail::ValueOf<DWORD>(p->pRecord, f::BSubBuchungsNr),
                              detail::ValueOf<PERIODE>(p->pRecord, f::BSubPeriode)))
            text = MovementCurrencyCode(qvx::LongField(c.header, f::BuchWaehrung));
    } else {
        return 0;
    }
    // Text longer than the column buffer is cut and still terminated. The "%s" keeps a percent
    // sign in the data from being read as a format.
    std::snprintf(p->pszText, p->nTextSize, "%s", text.c_str());
    return 1;
}

// The lines of the posting of a movement.
void ShowPostingLines(MovementListContext& c, const tagWUXRECORD* movement)
{
    // The second list gets the same context as the movement list, and thereby the same header
    // record. This works because both event functions search the header anew for each cell that
    // needs it.
    HBROWSER list = BrowserOpen(c.mainWindow, Instance(), "BrOpoBuchSub", nullptr, kMovementListFlags,
                                reinterpret_cast<LPARAM>(&c));
    if (!list) return;
    BrowserOnEvent(list, LineListEvent);
    const PERIODE periode = detail::ValueOf<PERIODE>(movement, f::OpSubPeriode);
    const DWORD number = detail::ValueOf<DWORD>(movement, f::OpSubBuchungsNr);
    // The posting is selected by period and number, the same pair FindPostingHeader searches by,
    // since the number alone would not name one posting.
    BrowserSetSQLFilter(list, sql::kBuchungZeilenDerBuchung, {qvx::SqlValue(periode), qvx::SqlValue(number)});
    BrowserSetFieldTitle(list, f::BSubKonto, nullptr, kMovementAccountWidth);
    BrowserSetFieldTitle(list, kMovementOriginColumn, Text(f::sOpoSpalteBuchArt).c_str(), 10);
    BrowserSetFieldTitle(list, kMovementCurrencyColumn, Text(f::sOpoSpalteWaehrung).c_str(), 10);
    BrowserDo(list, f::BSubMainIndex, "");
    BrowserClose(list);
}

// Handles two events of the movement list: the edit command opens the posting lines of the current
// row, and a column-text request fills a computed column. The user value must be the context given
// to BrowserOpen, because it is cast without a check.
int MovementListEvent(int event, tagBROWSEREVENTPARAMS* p, LPARAM user)
{
    auto& c = *reinterpret_cast<MovementListContext*>(user);
    if (event == BREVENT_COMMAND && p->nID == BRCMD_EDIT) {
        // Without a current row there is nothing to open, yet the command still counts as handled.
        if (tagWUXRECORD* current = BrowserGetRecord(p->hBrowser)) ShowPostingLines(c, current);
        return 1;
    }
    if (event != BREVENT_COLUMNTEXT || !p->pRecord || !p->pszText) return 0;
    std::string text;
    switch (p->nID) {
    case kKindColumn: text = OpArtLabel(qvx::LongField(p->pRecord, f::OpSubOpArt)); break;
    case kVoucherDateColumn:
    case kVoucherColumn:
    case kMovementTextColumn: text = PostingText(c, p->pRecord, p->nID); break;
    case kMovementCurrencyColumn: text = MovementCurrencyCode(qvx::LongField(p->pRecord, f::OpSubWaehrung)); break;
    // Columns other than the computed ones are left to the browser.
    default: return 0;
    }
    std::snprintf(p->pszText, p->nTextSize, "%s", text.c_str());
    return 1;
}

}  // namespace

}  // namespace ktfibu

using namespace ktfibu;

LONG BrowseOpoSub(HWND mainWindow, const char* konto, const char* nummer)
{
    // Opened before the list because the voucher columns need it from the first row drawn. Being
    // declared first, it is also released last, after BrowserClose on the normal path.
    qvx::RecordPtr header = detail::OpenForReading(mainWindow, "$bBuchung");
    if (!header) return 0;
    MovementListContext context{mainWindow, header.get()};
    HBROWSER list = BrowserOpen(mainWindow, Instance(), "BrOpoSub", nullptr, kMovementListFlags,
                                reinterpret_cast<LPARAM>(&context));
    if (!list) return 0;
    BrowserOnEvent(list, MovementListEvent);
    BrowserSetFieldTitle(list, kKindColumn, Text(f::sOpoSpalteArt).c_str(), 3);
    BrowserSetFieldTitle(list, kVoucherDateColumn, Text(f::sOpoSpalteBelegDatum).c_str(), 6);
    BrowserSetFieldTitle(list, kVoucherColumn, Text(f::sOpoSpalteBelegNr).c_str(), 12);
    BrowserSetFieldTitle(list, kMovementTextColumn, Text(f::sSaldenSpalteText).c_str(), 40);
    BrowserSetFieldTitle(list, kMovementCurrencyColumn, Text(f::sSaldenSpalteWaehrung).c_str(), 4);
    // Without an account no filter is set and the list is not limited to one item. With an
    // account, a null number is passed on as the empty text.
    if (konto && *konto)
        BrowserSetSQLFilter(list, sql::kOpoBewegungenDesOps,
                            {qvx::SqlValue(konto), qvx::SqlValue(nummer ? nummer : "")});
    // The result is kept in a variable because the list has to be closed before returning.
    const LONG result = BrowserDo(list, f::OpSubMainIndex, "");
    BrowserClose(list);
    return result;
}
