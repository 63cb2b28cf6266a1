#pragma once
// The working state of one run of the header dialog, shared by its files:
// header_pages.cpp (the dialog, the address, data and conditions pages,
// the text commands, the take-over on OK) and header_pages_calc.cpp (the
// pre-calculation and revenue pages).
#include <array>
#include <string>
#include <vector>

#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/header_pages.h"
#include "dlg/dlg.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "utils/values.h"
#include "win/types.h"
#include "wux/record_ptr.h"

namespace auftragdlg {

enum HeaderPage { kMainPage = 0, kDataPage = 1, kTermsPage = 2, kCalcPage = 3, kInfoPage = 4 };

// Items of the pages that are no fields of the document.
namespace hitem {
inline constexpr WORD kProvSatz = 3003, kProvTitel = 3004, kRechnungNrTitel = 3005, kProjektTitel = 3006;
inline constexpr WORD kZeitTitel = 3002, kVorgabeTitel = 3003, kOhneMwSt = 3004, kRabattTitel = 3001;
inline constexpr WORD kZahlGruppe = 3005, kZkdTitel = 3006, kNettoTitel = 3013, kSkontoNetto = 3014;
inline constexpr WORD kSkonto[2][3] = {{3007, 3008, 3009}, {3010, 3011, 3012}};
inline constexpr WORD kKarteTitel = 3016, kAblaufTitel = 3017, kGenehmigungTitel = 3018;
inline constexpr WORD kKalkPreis = 3101, kKalkZeit = 3102, kKalkSteuer = 3103, kKalkEnd = 3104;
inline constexpr WORD kKalkVorgabe = 3105, kKalkVorgabeTitel = 3106;
inline constexpr WORD kKalkNETitel[4] = {3110, 3111, 3112, 3113};
inline constexpr WORD kKalkAngebotTitel = 3114, kKalkRechnungTitel = 3115, kKalkNEGruppe = 3000;
inline constexpr WORD kFigures = 29824, kSurcharges = 29696;
inline constexpr WORD kInfoWaehrung = 3101, kInfoListe = 3102;
// Toolbar commands.
inline constexpr WORD kCmdKopftext = 2285, kCmdFusstext = 2286, kCmdNotiz = 2287, kCmdKommunikation = 2288;
}  // namespace hitem

struct HeaderEditCtx {
    HeaderEditCtx(HWND window, tagWUXRECORD* document, const HeaderPositions& rows)
        : mainWindow(window), doc(document), positions(rows)
    {
    }

    HWND mainWindow;
    HWND frame = nullptr;
    tagWUXRECORD* constants = nullptr;  // *sABFKons, or none
    tagWUXRECORD* doc;                  // the caller's document, written on OK
    qvx::RecordPtr work;                // what the pages stand for while they run
    HeaderPositions positions;
    int pages = 0;
    std::string title;
    bool editorOpen = false;

    // The last accepted texts of the checked fields.
    std::string customer, recipient, representative, project;
    tagKDATE offerDate{}, invoiceDate{};

    // The pre-calculation as last taken.
    LONG currency = 0;
    bool difference = false;
    LONG priceBasis = 0, timeBasis = 0;
    std::array<Currency, kMetals> offerRates{}, invoiceRates{};
    bool computed = false, filled = false;
    bool invoiceRatesShown = true;
    std::vector<CalcRow> calcRows;
    std::vector<SurchargeDef> defs;

    HWND page(int n) const { return n < pages ? DlgMultiGetDlg(frame, n) : nullptr; }
    LONG flags() const;
    // The work record with the pages' values; push shows it on every page.
    void pull();
    void push();
};

// A money item's value; 0 when it has none.
inline Currency itemMoney(HWND page, WORD item)
{
    tagCY value{};
    if (!page || !DlgGetItemValue(page, item, QVT_CURRENCY, &value)) return Currency();
    return Currency(value);
}

// header_pages_calc.cpp
void SetUpCalcPages(HeaderEditCtx& c);
void CalcPageEntered(HeaderEditCtx& c, int page);
void CalcPageEvent(HeaderEditCtx& c, int event, const tagDLGEVENTPARAMS& p);
void RebuildCalcRows(HeaderEditCtx& c);
// The conditions page chose another price or time basis.
void BasesChanged(HeaderEditCtx& c);
void WriteBackSurcharges(HeaderEditCtx& c);
void ShowMetalRates(HeaderEditCtx& c, bool offer, const tagKDATE& date);

}  // namespace auftragdlg
