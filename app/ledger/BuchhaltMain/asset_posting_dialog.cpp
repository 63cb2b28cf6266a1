// The posting-data dialog of an asset movement.
#include "BuchhaltMain/asset_posting_dialog.h"

#include <cstdio>

#include "BuchhaltMain/asset_history_checks.h"
#include "BuchhaltMain/module_instance.h"
#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/currencies.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "KtUtils/services.h"
#include "dlg/dlg.h"
#include "ids/BuchhaltMain.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::BuchhaltMain;

namespace buchhaltmain {

namespace {

// Collects voucher number, text, period, tax key and tax for one history row and hands them back
// only when confirmed. DlgBuchData fills the cells and runs the dialog, while onEvent reaches the
// caller's row through the Session given to DlgOpen as user value. A click on the tax key leads to
// proposeTax, which changes just the tax cell; OK leads to accept, which checks the input and then
// writes the row. Text and voucher number pass through working strings, so the caller's strings
// stay unchanged on cancel.
constexpr BYTE kVoucherLocked = 6;

// Holds bare pointers to the caller's row and to strings in DlgBuchData's frame, so it is valid
// only during that call.
struct Session {
    HWND mainWindow;
    tagWUXRECORD* hist;
    std::string* text;
    std::string* voucher;
    int kind;
};

std::string itemText(HWND dialog, WORD item)
{
    char buffer[DLG_TEXT_SIZE] = "";
    DlgGetItemValue(dialog, item, QVT_TEXT, buffer, sizeof buffer);
    return buffer;
}

// A key chosen while the tax cell is empty: the tax at the key's rate valid
// at the movement's date.
void proposeTax(const Session& s, HWND dialog)
{
    tagCY tax{};
    // An amount already in the cell, typed or proposed earlier, survives the choice of another
    // key; an entered 0 counts as empty and is replaced.
    if (DlgGetItemValue(dialog, m::tAnBuchSteuer, QVT_CURRENCY, &tax) && tax.int64 != 0) return;
    LONG key = 0;
    DlgGetItemValue(dialog, m::tAnBuchUStVSt, QVT_LONG, &key);
    const tagKDATE date = qvx::FieldValue<tagKDATE>(s.hist, k::sHistDatum);
    Currency rate;
    // The rate source must match the key list that DlgBuchData loads for the kind: input tax for
    // an addition, output tax for a sale.
    if (s.kind == kAddition)
        GetVStSatz(s.mainWindow, key, &date, &rate);
    else if (s.kind == kSale)
        GetUStSatz(s.mainWindow, key, &date, &rate);
    // In whole cents: the tax is posted as proposed.
    CurrGetPercent(&tax, qvx::MoneyField(s.hist, k::sHistWert).Cy(), rate.Cy(), 1, 1);
    DlgSetItemValue(dialog, m::tAnBuchSteuer, QVT_CURRENCY, &tax);
}

// OK: voucher number (not for a loss), period and text must be given; the
// first empty one takes the focus and the dialog stays open.
bool accept(const Session& s, HWND dialog)
{
    if (s.kind != kLoss) {
        *s.voucher = itemText(dialog, m::tAnBuchBelegNr);
        if (s.voucher->empty()) return DlgItemSetFocus(dialog, m::tAnBuchBelegNr), false;
    }
    PERIODE period = 0;
    DlgGetItemValue(dialog, m::tAnBuchBuchungsPer, QVT_PERIODE, &period);
    if (!period) return DlgItemSetFocus(dialog, m::tAnBuchBuchungsPer), false;
    *s.text = itemText(dialog, m::tAnBuchBuchungstext);
    if (s.text->empty()) return DlgItemSetFocus(dialog, m::tAnBuchBuchungstext), false;
    // No key chosen: the movement carries no tax.
    LONG key = 0;
    if (DlgListGetCurIndex(dialog, m::tAnBuchUStVSt) >= 0) DlgGetItemValue(dialog, m::tAnBuchUStVSt, QVT_LONG, &key);
    tagCY tax{};
    // Without a key, an amount left in the tax cell is ignored and 0 is stored.
    if (key) DlgGetItemValue(dialog, m::tAnBuchSteuer, QVT_CURRENCY, &tax);
    // The row is written only after every check has passed, so a refused OK leaves it untouched.
    qvx::SetLongField(s.hist, k::sHistBuchPer, static_cast<LONG>(period));
    qvx::SetLongField(s.hist, k::sHistUSt, key);
    qvx::SetMoneyField(s.hist, k::sHistSteuer, Currency(tax));
    return true;
}

int onEvent(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    const auto* s = reinterpret_cast<const Session*>(user);
    if (event == DLGEVENT_CLICK && p->nItemID == m::tAnBuchUStVSt) {
        proposeTax(*s, p->hDlg);
        return 1;
    }
    // A refused OK returns 1, which keeps the dialog open; 0 lets it go on to close.
    if (event == DLGEVENT_OK) return accept(*s, p->hDlg) ? 0 : 1;
    return 0;
}

// An addition or a sale shows title, date, account and value; a loss ends after the date.
std::string movementLine(const Session& s, const char* currency)
{
    const UINT title = s.kind == kAddition ? m::sZugangAm : s.kind == kSale ? m::sVerkaufAm : m::sVerlustAm;
    // The selection above falls through to the loss title for an unknown kind, so such a kind must
    // leave here with an empty line.
    if (s.kind != kAddition && s.kind != kSale && s.kind != kLoss) return {};
    char date[16] = "";
    const tagKDATE d = qvx::FieldValue<tagKDATE>(s.hist, k::sHistDatum);
    DateToStr(&d, date);
    std::string line = ktutils::LoadText(title, Instance()) + date;
    if (s.kind == kLoss) return line;
    return line + ", Konto: " + qvx::TextField(s.hist, k::sHistKonto) + ", Wert: " + currency + "  " +
           qvx::MoneyField(s.hist, k::sHistWert).ToStr(2, 1);
}

}  // namespace

PERIODE ProposedPostingPeriod(HWND mainWindow, PERIODE period)
{
    const LONG year = static_cast<LONG>(PeriodeGetJahr(period));
    PERIODE first = 0, last = 0;
    if (!FibuGetFirstLastAbgPeriode(mainWindow, &year, &first, &last) || !last)
        return MakePeriode(1, static_cast<unsigned>(year));
    // Period 13 is the last one of a year: a last closed period 12/2023 proposes 13/2023, while
    // 13/2023 proposes 1/2024.
    return PeriodeGetPeriode(last) >= 13 ? MakePeriode(1, static_cast<unsigned>(year) + 1) : last + 1;
}

}  // namespace buchhaltmain

int DlgBuchData(HWND mainWindow, tagWUXRECORD* hist, std::string* text, std::string* voucher, int kind,
                const char* assetName)
{
    using namespace buchhaltmain;
    // The text starts as the caller's proposal; the voucher number starts empty, as the caller's
    // string is only written, never read.
    std::string acceptedText = *text, acceptedVoucher;
    Session s{mainWindow, hist, &acceptedText, &acceptedVoucher, kind};
    const HWND dialog = DlgOpen(mainWindow, Instance(), "DlgAnbu", reinterpret_cast<LPARAM>(&s));
    if (!dialog) return 0;
    DlgOnEvent(dialog, 0, DLGEVENT_CLICK | DLGEVENT_OK, onEvent);
    LONG currency = 0;
    FibuGetInfo(mainWindow, 0, ktutils::kInfoLedgerCurrency, &currency);
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(static_cast<int>(currency), code);
    // For a loss the voucher cell is locked and disabled, matching accept, which does not ask for
    // a number then.
    if (kind == kLoss) DlgTableItemSetState(dialog, m::tAnBuchBelegNr, 0, m::tAnBuchBelegNr, kVoucherLocked);
    const std::string asset = ktutils::LoadText(m::sAnlagegut, Instance()) + (assetName ? assetName : "");
    DlgSetItemValue(dialog, m::itAnbuAnlage, QVT_TEXT, asset.c_str());
    DlgSetItemValue(dialog, m::tAnBuchBuchungstext, QVT_TEXT, text->c_str());
    DlgSetItemValue(dialog, m::itAnbuVorgang, QVT_TEXT, movementLine(s, code).c_str());
    if (kind == kLoss) {
        DlgItemEnable(dialog, m::tAnBuchUStVSt, FALSE);
        DlgItemEnable(dialog, m::tAnBuchSteuer, FALSE);
        DlgItemEnable(dialog, m::tAnBuchBelegNr, FALSE);
    } else if (kind == kAddition || kind == kSale) {
        FillComboSchlbez(mainWindow, dialog, m::tAnBuchUStVSt,
                         kind == kAddition ? ktmain2::kStbezVst : ktmain2::kStbezUst, TRUE, nullptr);
        DlgListSetCurIndex(dialog, m::tAnBuchUStVSt, -1);  // no key until the user chooses one
    }
    const tagKDATE date = qvx::FieldValue<tagKDATE>(hist, k::sHistDatum);
    PERIODE period = 0;
    DateToPeriode(mainWindow, &date, &period);
    const PERIODE proposal = ProposedPostingPeriod(mainWindow, period);
    DlgSetItemValue(dialog, m::tAnBuchBuchungsPer, QVT_PERIODE, &proposal);
    PERIODE first = 0, newest = 0;
    if (FibuGetFirstLastBuchPeriode(mainWindow, &first, &newest)) {
        char mask[64];
        // Limits the period cell to the open posting periods, each written as two digits of period
        // and four of year: 1/2023 to 12/2024 gives [012023;122024]. If the range cannot be read,
        // the cell keeps its own format.
        std::snprintf(mask, sizeof mask, "$SS$FP$W[%02u%04u;%02u%04u]", PeriodeGetPeriode(first), PeriodeGetJahr(first),
                      PeriodeGetPeriode(newest), PeriodeGetJahr(newest));
        DlgItemSetFormat(dialog, m::tAnBuchBuchungsPer, mask);
    }
    const int result = DlgDo(dialog) ? 1 : 0;
    DlgClose(dialog);
    if (result) {
        *text = acceptedText;
        // accept never fills the working string for a loss, so copying it would wipe the caller's
        // voucher number.
        if (kind != kLoss) *voucher = acceptedVoucher;
    }
    return result;
}
