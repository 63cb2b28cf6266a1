/*
 * Gives other modules the payment values of the open company's constants, fills country and
 * currency lists and lets the user change the document date. The accessors for payments and for
 * dunning share two helpers, which fetch the constants anew on each call and turn a failed read
 * into 0 or an empty text. MyFillComboWaehrung has to run before HandleEuroJahr, which only
 * selects an entry already in the list and may then lock it. The document date and its two
 * switches are kept in global values, written only after the dialog ends with OK.
 */
#include "KtUtils/company_services.h"

#include <cstring>
#include <string>

#include "KtUtils/context.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/module.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace u = ids::KtUtils;

namespace {

// Global values of the document date.
constexpr int kGlobBelegdatum = 20004;
constexpr int kGlobSystemdatum = 20008;
constexpr int kGlobBelegdatumFragen = 20009;

using ktutils::kEuro;
using ktutils::kNational;
using ktutils::kOesterreich;
using ktutils::kSchweiz;

// A result of 0 may be a stored 0 or constants that could not be read; callers cannot tell the two
// apart.
LONG constantsLong(HWND mainWindow, WORD field)
{
    tagWUXRECORD* konst = nullptr;
    return KtGetFKonst(mainWindow, &konst, FALSE) ? ktutils::LongField(konst, field) : 0;
}

// Copies a text field of the constants, cut to capacity - 1 bytes at a
// character boundary.
BOOL constantsText(HWND mainWindow, WORD field, char* text, int capacity)
{
    if (!text || capacity <= 0) return FALSE;
    text[0] = '\0';
    tagWUXRECORD* konst = nullptr;
    char value[256] = "";
    // A failed read still returns TRUE, because text already holds the empty string; FALSE is kept
    // for an unusable buffer.
    if (!KtGetFKonst(mainWindow, &konst, FALSE) || !GetFieldValue(konst, field, value)) return TRUE;
    const std::string_view cut(value);
    std::size_t n = 0;
    // Whole characters are taken while they fit. With capacity 4, "Grüße" has 3 bytes to fill: G
    // and r take 2, the two-byte ü would end at 4, so the result is "Gr" and the terminator.
    while (n < cut.size()) {
        char32_t cp = 0;
        const std::size_t next = n + qvx::utf8Next(cut, n, cp);
        if (next > static_cast<std::size_t>(capacity - 1)) break;
        n = next;
    }
    std::memcpy(text, value, n);
    text[n] = '\0';
    return TRUE;
}

// The euro is expected as the second entry of the currency list; a shorter list falls back to
// "EUR".
std::string euroCode()
{
    const qvx::CurrencyList list = qvx::currencyList();
    return list.codes.size() > 1 ? list.codes[1] : "EUR";
}

// Selects by the stored data value, not by position, so callers need not know which entries the
// list holds.
void selectData(HWND dialog, WORD item, LONG data)
{
    DlgListSetCurIndex(dialog, item, DlgListFindIndex(dialog, item, data));
}

}  // namespace

LONG KtGetHausbankNr(HWND mainWindow) { return constantsLong(mainWindow, k::FKonstZVKHausbankNr); }
LONG KtGetHausbankNrMahn(HWND mainWindow) { return constantsLong(mainWindow, k::FKonstMahnZVKHausbankNr); }
LONG KtGetZArt(HWND mainWindow) { return constantsLong(mainWindow, k::FKonstZVKZahlArt); }
LONG KtGetZArtMahn(HWND mainWindow) { return constantsLong(mainWindow, k::FKonstMahnZVKZahlArt); }

BOOL KtGetVerwendungszweck1(HWND mainWindow, char* text, int capacity)
{
    return constantsText(mainWindow, k::FKonstZVKVZKonst, text, capacity);
}
BOOL KtGetVerwendungszweck2(HWND mainWindow, char* text, int capacity)
{
    return constantsText(mainWindow, k::FKonstZVKVZVar, text, capacity);
}
BOOL KtGetVerwendungszweck1Mahn(HWND mainWindow, char* text, int capacity)
{
    return constantsText(mainWindow, k::FKonstMahnZVKVZKonst, text, capacity);
}
BOOL KtGetVerwendungszweck2Mahn(HWND mainWindow, char* text, int capacity)
{
    return constantsText(mainWindow, k::FKonstMahnZVKVZVar, text, capacity);
}

BOOL CopyABFKonst(HWND mainWindow)
{
    tagWUXRECORD* abf = nullptr;
    tagWUXRECORD* konst = nullptr;
    // The order-processing record comes first, so the company constants are not requested for
    // writing (TRUE) when there is nothing to read from.
    if (!KtGetFKAbf(mainWindow, &abf, FALSE) || !KtGetFKonst(mainWindow, &konst, TRUE)) return FALSE;
    LONG version = 0;
    GetFieldValue(konst, k::FKonstVersion, &version);
    // The version is only read here, not raised, so each call copies again as long as it stays
    // below 1.
    if (version < 1) {
        LONG bank = 0, kind = 0;
        char purpose1[64] = "", purpose2[64] = "";
        GetFieldValue(abf, k::FKAbfHausbank, &bank);
        GetFieldValue(abf, k::FKAbfVerwZweck1, purpose1);
        GetFieldValue(abf, k::FKAbfVerwZweck2, purpose2);
        // The payment kind is taken from the field FKAbfFussZeile, whatever its name suggests.
        GetFieldValue(abf, k::FKAbfFussZeile, &kind);
        SetFieldValue(konst, k::FKonstZVKHausbankNr, &bank);
        SetFieldValue(konst, k::FKonstZVKVZKonst, purpose1);
        SetFieldValue(konst, k::FKonstZVKVZVar, purpose2);
        SetFieldValue(konst, k::FKonstZVKZahlArt, &kind);
    }
    // The update also runs when nothing was copied, and its result is the function's result.
    return KtUpdate(mainWindow) ? TRUE : FALSE;
}

int FillComboLand(HWND mainWindow, HWND dialog, WORD item)
{
    qvx::RecordPtr land(dbCreateOpenRecord(mainWindow, nullptr, "sLand", 3));
    if (!land) return 0;
    // Walking the table by the key LandLand is what puts the names in order.
    for (BOOL ok = dbGetFirst(land.get(), k::LandLand); ok; ok = dbGetNext(land.get(), k::LandLand)) {
        char name[36] = "";
        LONG code = 0;
        GetFieldValue(land.get(), k::LandLand, name);
        GetFieldValue(land.get(), k::LandCode, &code);
        // Entries are appended without clearing the list, so a second call on the same item would
        // add every country again.
        DlgListAddString(dialog, item, name, code);
    }
    return 0;
}

BOOL GetEGUStKz(HWND mainWindow, LONG country, char* text)
{
    if (!text) return FALSE;
    qvx::RecordPtr land(dbCreateOpenRecord(mainWindow, nullptr, "sLand", 3));
    if (!land) return FALSE;
    SetFieldValue(land.get(), k::LandCode, &country);
    if (!dbFind(land.get(), k::LandCode)) return FALSE;
    return GetFieldValue(land.get(), k::LandEGUstKz, text);
}

BOOL MyFillComboWaehrung(HWND dialog, WORD item, LONG country, LONG year, BOOL preferNational)
{
    DlgListClear(dialog, item);
    if (country == kSchweiz) {
        DlgListAddString(dialog, item, "SFR", kNational);
    } else {
        DlgListAddString(dialog, item, country == kOesterreich ? "ATS" : "DM", kNational);
        DlgListAddString(dialog, item, euroCode().c_str(), kEuro);
    }
    LONG yearCurrency = kNational;
    // Without an answer from the ledger the year counts as booked in the national currency.
    if (!FibuGetInfo(GetMainWindow(dialog), year, ktutils::kInfoYearCurrency, &yearCurrency)) yearCurrency = kNational;
    const bool booksInEuro = yearCurrency == kEuro;

    // Up to 2001 the default follows the ledger's currency. From 2002 it is the euro, unless the
    // year books in the national currency and the caller prefers that.
    LONG selected = kNational;
    if (country != kSchweiz) {
        if (year < 2002)
            selected = booksInEuro ? kEuro : kNational;
        else
            selected = !booksInEuro && preferNational ? kNational : kEuro;
    }
    selectData(dialog, item, selected);

    tagKDATE today{};
    GetCurDate(&today);
    // For country 49, the year 2001 booked in national currency leaves the list open, while 2002,
    // or 2001 booked in euro, locks it. A system date before 1999 locks it for every country.
    const bool fixed = (country != kSchweiz && (year > 2001 || booksInEuro)) || today.year < 1999;
    DlgItemEnable(dialog, item, !fixed);
    return TRUE;
}

BOOL HandleEuroJahr(HWND mainWindow, HWND dialog, WORD item, LONG country, LONG year)
{
    LONG currency = kNational;
    bool found = false;
    qvx::RecordPtr header(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", 3));
    // The first year found decides, the following one before the year itself: for 2001 the order
    // is 2002, 2001, 2000.
    for (LONG y : {year + 1, year, year - 1}) {
        if (header && ktutils::FindFiscalYear(header.get(), y)) {
            GetFieldValue(header.get(), k::FKopfBuchWaehrung, &currency);
            found = true;
            break;
        }
    }
    // The currency of the whole ledger is asked for only when none of the three years exists.
    if (!found) FibuGetInfo(mainWindow, 0, ktutils::kInfoLedgerCurrency, &currency);
    // In all other cases the list stays exactly as it was, selection and lock included.
    if (country != kSchweiz && currency == kEuro) {
        selectData(dialog, item, kEuro);
        DlgItemEnable(dialog, item, FALSE);
    }
    return TRUE;
}

int KtChangeBuchDate(HWND mainWindow)
{
    HWND dialog = DlgOpen(mainWindow, ktutils::Instance(), "BuchDate", 0);
    if (!dialog) return 0;
    tagKDATE date{};
    // A stored date that is missing or invalid is replaced by today's, so the dialog starts with a
    // usable date.
    if (!GlobGetValue(mainWindow, kGlobBelegdatum, QVT_DATE, nullptr, &date) || !DateIsValid(&date)) GetCurDate(&date);
    DWORD ask = 1, system = 1;
    if (!GlobGetValue(mainWindow, kGlobBelegdatumFragen, QVT_BOOL, nullptr, &ask)) ask = 1;
    if (!GlobGetValue(mainWindow, kGlobSystemdatum, QVT_BOOL, nullptr, &system)) system = 1;
    DlgSetItemValue(dialog, u::itBelegdatum, QVT_DATE, &date);
    DlgSetItemValue(dialog, u::itBelegdatumFragen, QVT_BOOL, &ask);
    DlgSetItemValue(dialog, u::itBelegdatumSystem, QVT_BOOL, &system);
    // Checks the date field: a valid date gives 0, otherwise the user gets a message and the
    // handler returns 1.
    DlgOnEvent(dialog, 0, 0x10000, [](int, tagDLGEVENTPARAMS* p, LPARAM) -> int {
        tagKDATE chosen{};
        if (DlgGetItemValue(p->hDlg, u::itBelegdatum, QVT_DATE, &chosen) && DateIsValid(&chosen)) return 0;
        DLLMsgBox(ktutils::Instance(), ktutils::kInfoBox, p->hDlg, u::sBelegdatumFehlt);
        return 1;
    });
    const int code = DlgDo(dialog);
    // The fields must be read before DlgClose, while the dialog still exists.
    if (code == IDOK) {
        DlgGetItemValue(dialog, u::itBelegdatum, QVT_DATE, &date);
        DlgGetItemValue(dialog, u::itBelegdatumFragen, QVT_BOOL, &ask);
        DlgGetItemValue(dialog, u::itBelegdatumSystem, QVT_BOOL, &system);
        GlobSetValue(mainWindow, kGlobBelegdatum, QVT_DATE, &date);
        GlobSetValue(mainWindow, kGlobBelegdatumFragen, QVT_BOOL, &ask);
        GlobSetValue(mainWindow, kGlobSystemdatum, QVT_BOOL, &system);
    }
    DlgClose(dialog);
    return code == IDOK ? code : 0;
}
