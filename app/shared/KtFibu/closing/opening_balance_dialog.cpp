// The opening-balance assistant's dialog: four pages of lines with their
// account checks and amount cells, "Speichern" keeps the lines, "Buchen"
// posts them into a period of the first fiscal year.
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/closing/opening_balances.h"
#include "KtFibu/module_instance.h"
#include "KtMain1/payment_terms.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/ledger_accounts.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/account_display.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "win/window.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {

namespace {

constexpr char kNewItemNumber[] = "Init OP";  // the item number of a new customer or supplier line
constexpr BYTE kLocked = 2, kEditable = 5;    // cell states

struct PageDef {
    const char* name;
    int composite;
};
constexpr std::array<PageDef, kOpeningPages> kPages = {
    {{"SaldoVortragS", 6067}, {"SaldoVortragD", 6068}, {"SaldoVortragK", 6068}, {"SaldoVortragBewegung", 6067}}};

bool isPersonPage(int page) { return page == kPageCustomers || page == kPageSuppliers; }

struct Assistant {
    HWND main = nullptr;
    HWND frame = nullptr;
    LONG year = 0;
    LONG firstOpenPeriod = 1;
    std::optional<Currency> maxDiscount;  // the ledger's highest discount rate
    std::array<qvx::RecordPtr, kOpeningPages> rows;
};

constexpr const char* kAssistantProp = "KtFibuOpeningBalances";

Assistant& assistantOf(HWND frame) { return *static_cast<Assistant*>(GetProp(frame, kAssistantProp)); }

HWND pageOf(const Assistant& a, int page) { return DlgMultiGetDlg(a.frame, page); }

void lockAmounts(HWND page, int row, bool debitOpen, bool creditOpen)
{
    DlgTableItemSetState(page, f::itSvAssiTabelle, static_cast<WORD>(row), k::tSollBetrag, debitOpen ? kEditable : kLocked);
    DlgTableItemSetState(page, f::itSvAssiTabelle, static_cast<WORD>(row), k::tHabenBetrag,
                         creditOpen ? kEditable : kLocked);
}

// Appends a row: an empty one (a new item with today's date on the
// person pages) or a loaded line with its filled side open.
void addRow(Assistant& a, int page, const OpeningLine* loaded)
{
    OpeningLine l;
    if (loaded) {
        l = *loaded;
    } else {
        l.page = page;
        GetCurDate(&l.date);
        if (isPersonPage(page)) l.opNr = kNewItemNumber;
    }
    tagWUXRECORD* r = a.rows[page].get();
    ClearRecord(r);
    WriteOpeningLine(r, l);
    const int row = DlgTableAddRecord(pageOf(a, page), f::itSvAssiTabelle, r, -1);
    if (loaded && row >= 0) lockAmounts(pageOf(a, page), row, l.soll != Currency(), l.soll == Currency());
}

OpeningLine lineAt(Assistant& a, int page, int row)
{
    tagWUXRECORD* r = a.rows[page].get();
    ClearRecord(r);
    DlgTableGetRecord(pageOf(a, page), f::itSvAssiTabelle, r, row);
    OpeningLine l = ReadOpeningLine(r);
    l.page = page;
    return l;
}

std::vector<OpeningLine> collect(Assistant& a)
{
    std::vector<OpeningLine> lines;
    for (int page = 0; page < kOpeningPages; ++page)
        for (int row = 0; row < DlgTableGetSize(pageOf(a, page), f::itSvAssiTabelle); ++row) {
            const OpeningLine l = lineAt(a, page, row);
            if (!l.empty()) lines.push_back(l);
        }
    return lines;
}

// The account of a row was changed: checked against the page, named and
// its amounts opened when accepted.
bool accountLeft(Assistant& a, int page, int row)
{
    HWND dlg = pageOf(a, page);
    const std::string konto = lineAt(a, page, row).konto;
    std::vector<std::string> others;
    for (int other = 0; other < DlgTableGetSize(dlg, f::itSvAssiTabelle); ++other)
        if (other != row) others.push_back(lineAt(a, page, other).konto);
    const OpeningAccountCheck c = CheckOpeningAccount(a.main, konto, page, a.year, others);
    if (!c.accepted) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, a.frame, c.message);
        if (c.clear) DlgTableItemSetValue(dlg, f::itSvAssiTabelle, row, k::tKonto, QVT_TEXT, "");
        DlgTableItemSetFocus(dlg, f::itSvAssiTabelle, row, k::tKonto);
        return false;
    }
    DlgTableItemSetValue(dlg, f::itSvAssiTabelle, row, k::tKontoKurzbez, QVT_TEXT, c.name.c_str());
    lockAmounts(dlg, row, true, true);
    return true;
}

int amountLeft(Assistant& a, int page, int row, bool debit);

// The account list of the page (general accounts of the page's kinds, or
// the customers or suppliers), started at the typed number; the chosen
// account is checked like a typed one, and the focus moves to "Soll".
int accountLookup(Assistant& a, int page, int row)
{
    const std::string typed = lineAt(a, page, row).konto;
    const bool person = isPersonPage(page);
    qvx::RecordPtr r(dbCreateOpenRecord(a.main, nullptr, person ? "*sPersKto" : "*sSachKto", ktutils::kOpenRead));
    if (!r) return 1;
    const LONG chosen = person ? BrowsePersKto(a.main, r.get(), typed.c_str(), page == kPageCustomers ? 'D' : 'K')
                               : BrowseSachKto(a.main, r.get(), typed.c_str(), page == kPageGeneral ? "BF" : "AE");
    if (!chosen) return 1;
    const std::string konto = qvx::TextField(r.get(), person ? k::PersKtoNummer : k::SachKtoNummer);
    HWND dlg = pageOf(a, page);
    DlgTableItemSetValue(dlg, f::itSvAssiTabelle, row, k::tKonto, QVT_TEXT, konto.c_str());
    if (accountLeft(a, page, row)) DlgTableItemSetFocus(dlg, f::itSvAssiTabelle, row, k::tSollBetrag);
    return 1;
}

// The tax-key list of the page's kind (output tax for customers, input tax
// for suppliers); the chosen number goes into the row.
int taxKeyLookup(Assistant& a, int page, int row)
{
    qvx::RecordPtr r(dbCreateOpenRecord(a.main, nullptr, "*sSchlbez", ktutils::kOpenRead));
    const LONG kind = page == kPageCustomers ? ktmain2::kStbezUst : ktmain2::kStbezVst;
    if (!r || !BrowseSchlBez(a.main, r.get(), kind)) return 1;
    const LONG key = qvx::LongField(r.get(), k::SchlbezNr);
    DlgTableItemSetValue(pageOf(a, page), f::itSvAssiTabelle, row, k::tSteuerSchl, QVT_LONG, &key);
    return 1;
}

// Terms chosen by number: their days and rates fill the row.
void termsChosen(Assistant& a, int page, int row, LONG number)
{
    OpeningLine l = lineAt(a, page, row);
    if (!ApplyOpeningTerms(a.main, number, &l)) return;
    tagWUXRECORD* r = a.rows[page].get();
    WriteOpeningLine(r, l);
    DlgTableSetRecord(pageOf(a, page), f::itSvAssiTabelle, r, row);
}

// A day or rate of the terms was changed by hand: the terms become the
// item's own, and a rate above the ledger's limit is warned about (and
// kept as typed).
int termsEdited(Assistant& a, int page, int row, WORD field)
{
    HWND dlg = pageOf(a, page);
    const LONG manual = kZkdManuell;
    DlgTableItemSetValue(dlg, f::itSvAssiTabelle, row, k::tZKDNr1, QVT_LONG, &manual);
    if (field != k::tZKDSatz1 && field != k::tZKDSatz2) return 0;
    const OpeningLine l = lineAt(a, page, row);
    const Currency& rate = field == k::tZKDSatz1 ? l.rate1 : l.rate2;
    if (a.maxDiscount && rate > *a.maxDiscount)
        DLLMsgBox(Instance(), ktutils::kInfoBox, a.frame, f::sOpSkontoZuHoch, a.maxDiscount->ToStr(2, 1).c_str());
    return 0;
}

// The look-up key of a cell: account, tax-key and terms lists, and the
// currency calculator on an amount.
int cellLookup(Assistant& a, int page, int row, WORD field)
{
    if (field == k::tKonto) return accountLookup(a, page, row);
    if (field == k::tSteuerSchl && isPersonPage(page)) return taxKeyLookup(a, page, row);
    if (field == k::tZKDNr1 && isPersonPage(page)) {
        LONG number = lineAt(a, page, row).zkdNr;
        if (BrowseZKD(a.main, &number)) termsChosen(a, page, row, number);
        return 1;
    }
    if (field == k::tSollBetrag || field == k::tHabenBetrag) {
        LONG currency = 0;
        FibuGetInfo(a.main, 0, ktutils::kInfoLedgerCurrency, &currency);
        if (KtWaehrungsRechner(pageOf(a, page), field, static_cast<int>(currency), nullptr) == 1)
            amountLeft(a, page, row, field == k::tSollBetrag);
        return 1;
    }
    return 0;
}

// An amount cell was left: the other side locks while one is filled, and
// a filled last row gets a new empty row below it.
int amountLeft(Assistant& a, int page, int row, bool debit)
{
    HWND dlg = pageOf(a, page);
    const OpeningLine l = lineAt(a, page, row);
    const Currency& value = debit ? l.soll : l.haben;
    if (debit)
        lockAmounts(dlg, row, value != Currency(), value == Currency());
    else if (value == Currency())
        lockAmounts(dlg, row, true, false);
    const bool last = row == DlgTableGetSize(dlg, f::itSvAssiTabelle) - 1;
    if (value != Currency() && last && (debit || l.soll == Currency())) addRow(a, page, nullptr);
    return 1;
}

int onSave(Assistant& a)
{
    if (!SaveOpeningLines(a.main, collect(a))) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, a.frame, f::sSvAssiSpeicherFehler);
        return 1;
    }
    DLLMsgBox(Instance(), ktutils::kInfoBox, a.frame, f::sSvAssiGespeichert);
    DlgMultiEnd(a.frame, 1);
    return 1;
}

// The posting period (first open period to 12) and the voucher date; false
// when the user went back to the assistant.
bool askPeriod(Assistant& a, PERIODE* periode, tagKDATE* date)
{
    HWND dialog = DlgOpen(a.main, Instance(), "BuchPeriode", 0);
    if (!dialog) return false;
    char range[64] = "";
    std::snprintf(range, sizeof range, "$SS$FP12$W[%02d%04d;%02d%04d]", static_cast<int>(a.firstOpenPeriod),
                  static_cast<int>(a.year), 12, static_cast<int>(a.year));
    DlgItemSetFormat(dialog, f::itSvAssiPeriode, range);
    *periode = MakePeriode(a.firstOpenPeriod, a.year);
    GetCurDate(date);
    DlgSetItemValue(dialog, f::itSvAssiPeriode, QVT_PERIODE, periode);
    DlgSetItemValue(dialog, f::itSvAssiBelegdatum, QVT_DATE, date);
    const int code = DlgDo(dialog);
    DlgGetItemValue(dialog, f::itSvAssiPeriode, QVT_PERIODE, periode);
    DlgGetItemValue(dialog, f::itSvAssiBelegdatum, QVT_DATE, date);
    DlgClose(dialog);
    const LONG p = static_cast<LONG>(PeriodeGetPeriode(*periode));
    return code == 1 && static_cast<LONG>(PeriodeGetJahr(*periode)) == a.year && p >= a.firstOpenPeriod && p <= 12;
}

void showPosted(Assistant& a, PERIODE periode, const OpeningPostResult& result)
{
    const std::array<int, kOpeningPages>& counts = result.posted;
    HWND dialog = DlgOpen(a.main, Instance(), "SVBuchStatus", 0);
    if (!dialog) return;
    DlgSetItemValue(dialog, f::itSvStatusPeriode, QVT_PERIODE, &periode);
    const std::pair<WORD, int> values[] = {{f::itSvStatusDebitoren, kPageCustomers},
                                           {f::itSvStatusKreditoren, kPageSuppliers},
                                           {f::itSvStatusSachkonten, kPageGeneral},
                                           {f::itSvStatusSummen, kPageMovements}};
    for (const auto& [item, page] : values) {
        const LONG n = counts[page];
        DlgSetItemValue(dialog, item, QVT_LONG, &n);
    }
    DlgDo(dialog);
    DlgClose(dialog);
    if (result.kept.empty()) return;
    std::string accounts;
    for (const OpeningLine& l : result.kept)
        accounts += (accounts.empty() ? "" : ", ") + ktutils::AccountDisplayNumber(l.konto);
    DLLMsgBox(Instance(), ktutils::kInfoBox, a.main, f::sSvAssiNichtGebucht, static_cast<int>(result.kept.size()),
              accounts.c_str());
}

int onPost(Assistant& a)
{
    PERIODE periode = 0;
    tagKDATE date{};
    if (!askPeriod(a, &periode, &date)) return 1;
    std::vector<OpeningLine> lines = collect(a);
    // General accounts and movement totals take the chosen voucher date.
    for (OpeningLine& l : lines)
        if (!isPersonPage(l.page)) l.date = date;
    showPosted(a, periode, PostOpeningLines(a.main, periode, lines));
    return 0;  // the assistant ends with 1
}

int onEvent(int event, tagDLGEVENTPARAMS* p, LPARAM)
{
    Assistant& a = assistantOf(p->hFrame);
    switch (event) {
    case DLGEVENT_EXIT:
        if (!p->bChanged || p->nRow < 0) return 0;
        if (p->nItemID == k::tKonto) return accountLeft(a, p->nPage, p->nRow), 1;
        if (p->nItemID == k::tSollBetrag || p->nItemID == k::tHabenBetrag)
            return amountLeft(a, p->nPage, p->nRow, p->nItemID == k::tSollBetrag);
        if (p->nItemID == k::tZKDNr1) {
            const LONG number = lineAt(a, p->nPage, p->nRow).zkdNr;
            if (number < kZkdManuell) termsChosen(a, p->nPage, p->nRow, number);
            return 0;
        }
        if (p->nItemID == k::tZKDDay1 || p->nItemID == k::tZKDDay2 || p->nItemID == k::tZKDDay3 ||
            p->nItemID == k::tZKDSatz1 || p->nItemID == k::tZKDSatz2)
            return termsEdited(a, p->nPage, p->nRow, p->nItemID);
        return 0;
    case DLGEVENT_LOOKUP: return p->nRow >= 0 ? cellLookup(a, p->nPage, p->nRow, p->nItemID) : 0;
    case DLGEVENT_CLICK: return p->nItemID == f::cmdSvAssiSpeichern ? onSave(a) : 0;
    case DLGEVENT_OK: return onPost(a);
    case DLGEVENT_CANCEL:
        return DLLMsgBox(Instance(), MB_YESNO | MB_ICONQUESTION, a.frame, f::sSvAssiVerlassen) == IDYES ? 0 : 1;
    default: return 0;
    }
}

}  // namespace

}  // namespace ktfibu

LONG SaldovortragDlg(HWND mainWindow)
{
    using namespace ktfibu;
    Assistant a;
    a.main = mainWindow;
    if (!OpeningBalanceStart(mainWindow, &a.year, &a.firstOpenPeriod)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sSvAssiErstesJahrZu);
        return 0;
    }
    a.maxDiscount = MaxDiscountRate(mainWindow);
    for (int page = 0; page < kOpeningPages; ++page) {
        a.rows[page].reset(CreateRecord(mainWindow, Instance(), kPages[page].composite));
        if (!a.rows[page]) return 0;
    }
    a.frame = DlgMultiOpen(mainWindow, Instance(), Text(f::sSvAssiTitel).c_str(), DLGMULTI_PAGES, nullptr,
                           "tbSaldoVortrag", nullptr);
    if (!a.frame) return 0;
    for (const PageDef& page : kPages) {
        if (!DlgMultiSubOpen(a.frame, Instance(), page.name)) {
            DlgMultiClose(a.frame);
            return 0;
        }
    }
    for (const OpeningLine& l : LoadOpeningLines(mainWindow))
        if (l.page >= 0 && l.page < kOpeningPages) addRow(a, static_cast<int>(l.page), &l);
    for (int page = 0; page < kOpeningPages; ++page) addRow(a, page, nullptr);
    DlgMultiOnEvent(a.frame, -1, 0, DLGEVENT_EXIT | DLGEVENT_LOOKUP | DLGEVENT_CLICK | DLGEVENT_OK | DLGEVENT_CANCEL,
                    onEvent);
    SetProp(a.frame, kAssistantProp, &a);
    const int code = DlgMultiDo(a.frame);
    RemoveProp(a.frame, kAssistantProp);
    DlgMultiClose(a.frame);
    return code == 1 ? 1 : 0;
}
