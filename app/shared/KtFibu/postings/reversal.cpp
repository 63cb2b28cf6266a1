// Reversal postings and the reversal of the depreciation accruals.
#include "KtFibu/postings/reversal.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/records_p.h"
#include "KtUtils/context.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "win/text.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace ktfibu {

namespace {

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;
using detail::MoneyOf;
using detail::ValueOf;

// Origin code of a reversal posting and of the accrual reversal.
constexpr DWORD kFlagReversal = 1;
constexpr DWORD kFlagAccrual = 13;

// One line of the posting to reverse, in its voucher currency.
struct SourceLine {
    std::string konto, gegenKonto;
    Currency belegSoll, belegHaben, steuer;
    LONG stSchl = 0, waehrung = 0, belegWaehrung = 0;
    DWORD flag = 0;
};

// One open-item movement of the posting to reverse, in the item's currency.
struct SourceMovement {
    std::string nummer;
    Currency betrag, skonto;
};

// Tax, statistics and rounding lines: the engine writes them again when the
// reversal ends.
bool IsEngineLine(DWORD flag) { return flag == kSubFlagAuto || flag == kSubFlagNoTotal || flag == kSubFlagRounding; }

// The lines of the posting in their order; false when they cannot be read.
bool ReadLines(HWND mainWindow, DWORD buchungsNr, std::vector<SourceLine>* lines)
{
    qvx::RecordPtr r = detail::OpenForReading(mainWindow, "$bBuchSub");
    if (!r) return false;
    SetFieldValue(r.get(), f::BSubBuchungsNr, &buchungsNr);
    if (!dbOpenQueryFilter(r.get(), ktutils::kOpenRead, f::BSubMainIndex)) return false;
    for (BOOL ok = dbStepFirst(r.get()); ok; ok = dbStepNext(r.get())) {
        SourceLine l;
        l.konto = qvx::TextField(r.get(), f::BSubKonto);
        l.gegenKonto = qvx::TextField(r.get(), f::BSubGegenKonto);
        l.belegSoll = MoneyOf(r.get(), f::BSubBelegSoll);
        l.belegHaben = MoneyOf(r.get(), f::BSubBelegHaben);
        l.steuer = MoneyOf(r.get(), f::BSubStBetrag);
        l.stSchl = qvx::LongField(r.get(), f::BSubStSchl);
        l.waehrung = qvx::LongField(r.get(), f::BSubWaehrung);
        l.belegWaehrung = qvx::LongField(r.get(), f::BSubBelegWaehrung);
        l.flag = ValueOf<DWORD>(r.get(), f::BSubFlag);
        lines->push_back(std::move(l));
    }
    return true;
}

// The open-item movements that the posting wrote; false when they cannot be
// read or there are none.
bool ReadMovements(HWND mainWindow, PERIODE periode, DWORD buchungsNr, std::vector<SourceMovement>* movements)
{
    qvx::RecordPtr r = detail::OpenForReading(mainWindow, "$bOpoSub");
    if (!r) return false;
    SetFieldValue(r.get(), f::OpSubPeriode, &periode);
    SetFieldValue(r.get(), f::OpSubBuchungsNr, &buchungsNr);
    if (!dbOpenQueryFilter(r.get(), ktutils::kOpenRead, f::OpSubSuchIndex)) return false;
    for (BOOL ok = dbStepFirst(r.get()); ok; ok = dbStepNext(r.get()))
        movements->push_back({qvx::TextField(r.get(), f::OpSubNummer), MoneyOf(r.get(), f::OpSubOPWaehrungBetrag),
                              MoneyOf(r.get(), f::OpSubOPWaehrungSkontoBetrag)});
    return !movements->empty();
}

// Whether tax of the year is due on payment (FKopfIstVersteuerung).
bool YearTaxedOnPayment(HWND mainWindow, LONG year)
{
    qvx::RecordPtr header(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", ktutils::kOpenRead));
    return header && ktutils::FindFiscalYear(header.get(), year) &&
           qvx::LongField(header.get(), k::FKopfIstVersteuerung) != 0;
}

// The tax of a line to repeat: a line posted in a currency other than its
// voucher currency gets its tax computed afresh from the voucher amount.
Currency LineTax(CBuchungsAutomat& engine, const SourceLine& line, char stArt, tagKDATE belegDatum)
{
    if (line.waehrung == line.belegWaehrung || line.steuer <= Currency()) return line.steuer;
    Currency rate;
    if (!engine.GetStTab(stArt, line.stSchl, belegDatum, &rate, nullptr, nullptr, nullptr, nullptr, nullptr))
        return line.steuer;
    Currency tax = (line.belegSoll > line.belegHaben ? line.belegSoll : line.belegHaben).GetPercent(rate, 1);
    tax.Round(2, 0);
    return tax;
}

// The header of the posting to reverse.
struct SourceHeader {
    DWORD number = 0;
    PERIODE periode = 0;
    LONG opArt = 0, generalUm = 0, svBuchung = 0, belegWaehrung = 0;
    std::string konto, belegNr, text;
    tagKDATE belegDatum{};
    char stArt = '-', stSeite = '-';
};

SourceHeader ReadHeader(const tagWUXRECORD* r)
{
    SourceHeader h;
    h.number = ValueOf<DWORD>(r, f::BuchBuchungsNr);
    h.periode = ValueOf<PERIODE>(r, f::BuchPeriode);
    h.opArt = qvx::LongField(r, f::BuchOpArt);
    h.konto = qvx::TextField(r, f::BuchKonto);
    h.belegNr = qvx::TextField(r, f::BuchBelegNr);
    h.belegDatum = ValueOf<tagKDATE>(r, f::BuchBelegDatum);
    h.text = qvx::TextField(r, f::BuchBuchungsText);
    h.stArt = qvx::CharField(r, f::BuchStArt);
    h.stSeite = qvx::CharField(r, f::BuchStSeite);
    h.generalUm = qvx::LongField(r, f::BuchGeneralUm);
    h.svBuchung = qvx::LongField(r, f::BuchSvBuchung);
    h.belegWaehrung = qvx::LongField(r, f::BuchBelegWaehrung);
    return h;
}

// Begins the reversal, adds the negated lines and takes back the open-item
// movements; false at the first failure (the engine keeps its error).
bool WriteReversal(CBuchungsAutomat& engine, HWND mainWindow, const SourceHeader& src, PERIODE periode,
                   DWORD* reversalNr)
{
    std::vector<SourceLine> lines;
    if (!ReadLines(mainWindow, src.number, &lines)) return false;
    std::vector<SourceMovement> movements;
    if (src.opArt != 0 && !ReadMovements(mainWindow, src.periode, src.number, &movements)) return false;

    const std::string text = Text(ids::KtFibu::sStornoText) + src.text;
    if (!engine.BeginBuchung(periode, src.opArt, src.konto.c_str(), src.belegNr.c_str(), src.belegDatum, text.c_str(),
                             src.stArt, src.stSeite, kFlagReversal, src.belegWaehrung, src.generalUm != 0,
                             src.svBuchung, 0))
        return false;
    // A carry-forward without taxation on payment booked its tax into the
    // lines themselves: then every line is repeated.
    const bool allLines = src.svBuchung != 0 && !YearTaxedOnPayment(mainWindow, PeriodeGetJahr(src.periode));
    for (const SourceLine& line : lines) {
        if (!allLines && IsEngineLine(line.flag)) continue;
        const Currency tax = LineTax(engine, line, src.stArt, src.belegDatum);
        if (!engine.AddZeile(line.konto.c_str(), line.gegenKonto.c_str(), -line.belegSoll, -line.belegHaben,
                             line.stSchl, -tax, line.flag))
            return false;
    }
    for (const SourceMovement& m : movements) {
        const Currency skonto = -m.skonto;
        if (!engine.AddOP(0, 0, m.nummer.c_str(), nullptr, -m.betrag, &skonto, 0, 0, nullptr, nullptr, nullptr,
                          nullptr, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr))
            return false;
    }
    *reversalNr = engine.EndBuchung();
    return *reversalNr != 0;
}

// Per account (in the order met) the negated debit and credit totals of the
// accrual lines.
struct AccrualTotals {
    std::string konto;
    Currency negSoll, negHaben;
};

bool SumAccrualLines(HWND mainWindow, const DWORD* numbers, std::vector<AccrualTotals>* totals)
{
    for (int slot = 0; slot < kAccrualSlots; ++slot) {
        if (numbers[slot] == 0) continue;
        std::vector<SourceLine> lines;
        if (!ReadLines(mainWindow, numbers[slot], &lines)) return false;
        for (const SourceLine& line : lines) {
            auto it = std::find_if(totals->begin(), totals->end(),
                                   [&](const AccrualTotals& t) { return qvx::equalNoCaseAscii(t.konto, line.konto); });
            if (it == totals->end()) it = totals->insert(totals->end(), AccrualTotals{line.konto, {}, {}});
            it->negSoll -= line.belegSoll;
            it->negHaben -= line.belegHaben;
        }
    }
    return true;
}

}  // namespace

bool FirstOpenPeriod(HWND mainWindow, PERIODE* periode)
{
    *periode = 0;
    FibuGetFirstLastBuchPeriode(mainWindow, periode, nullptr);
    return *periode != 0;
}

}  // namespace ktfibu

int FibuStornoBuchung(HWND mainWindow, tagWUXRECORD* bBuchung)
{
    using namespace ktfibu;
    if (!mainWindow || !bBuchung) return 0;
    const SourceHeader src = ReadHeader(bBuchung);
    PERIODE firstOpen = 0;
    if (!FirstOpenPeriod(mainWindow, &firstOpen)) return 0;
    const PERIODE periode = src.periode > firstOpen ? src.periode : firstOpen;

    // The engine's own records and transaction: every failure rolls the whole
    // reversal back, so the source posting stays unreversed.
    CBuchungsAutomat engine;
    if (!engine.Open(mainWindow, kBuchAutoSteuer)) return 0;
    DWORD reversalNr = 0;
    const bool written = WriteReversal(engine, mainWindow, src, periode, &reversalNr);
    if (!written) engine.ShowError();
    if (!engine.Close(written) || !written) return 0;

    SetFieldValue(bBuchung, ids::KtFibu::BuchBuchungsNr, &reversalNr);
    dbFind(bBuchung, ids::KtFibu::BuchBuchungsNr);
    return 1;
}

int StornoAfAAbgr(HWND mainWindow, PERIODE periode, BUCHHANDLE handle, const char* accrualAccount,
                  const DWORD buchungsNr[ktfibu::kAccrualSlots], DWORD* stornoNr)
{
    using namespace ktfibu;
    if (stornoNr) *stornoNr = 0;
    if (!handle || !buchungsNr || !accrualAccount) return 0;
    std::vector<AccrualTotals> totals;
    if (!SumAccrualLines(mainWindow, buchungsNr, &totals)) return 0;
    if (totals.empty()) return 1;

    const std::string belegNr = Text(ids::KtFibu::sStornoAfABeleg) + std::to_string(PeriodeGetPeriode(periode));
    const std::string text = Text(ids::KtFibu::sStornoAfAText);
    tagKDATE today{};
    GetCurDate(&today);
    if (!handle->BeginBuchung(periode, 0, accrualAccount, belegNr.c_str(), today, text.c_str(), '-', '-', kFlagAccrual,
                              -1, false, 0, 0))
        return 0;
    const auto accrual = std::find_if(totals.begin(), totals.end(), [&](const AccrualTotals& t) {
        return qvx::equalNoCaseAscii(t.konto, accrualAccount);
    });
    if (accrual == totals.end()) return 0;
    // The accrual account's line first: it is the header account's line.
    const Currency accrualAmount = accrual->negSoll - accrual->negHaben;
    if (accrualAmount != Currency() &&
        !handle->AddZeile(accrualAccount, nullptr, accrualAmount, Currency(), 0, Currency(), kFlagAccrual))
        return 0;
    for (const AccrualTotals& t : totals) {
        if (&t == &*accrual) continue;
        const Currency amount = t.negHaben - t.negSoll;
        if (amount != Currency() &&
            !handle->AddZeile(t.konto.c_str(), accrualAccount, Currency(), amount, 0, Currency(), kFlagAccrual))
            return 0;
    }
    const DWORD nr = handle->EndBuchung();
    if (stornoNr) *stornoNr = nr;
    return nr != 0 ? 1 : 0;
}
