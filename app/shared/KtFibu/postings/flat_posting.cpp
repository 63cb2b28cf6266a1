/*
 * Turns plain calls into calls of a CBuchungsAutomat, converting int switches and amount pointers
 * on the way in and results to 1, 0 or a posting number on the way out. The two open functions
 * build the engine under a unique_ptr and release it to the caller as the handle; BuchungClose
 * takes it back and destroys it. In between the engine itself carries the state from the begin of
 * a posting through its lines and open items to its end. Posting and look-up calls run through
 * Guarded, while lifetime, step, error and record calls reach the engine directly.
 */
#include "KtFibu/postings/flat_posting.h"

#include <exception>
#include <memory>

#include "KtFibu/postings/posting_engine.h"

using ktfibu::CBuchungsAutomat;

namespace {

// A null amount pointer counts as 0.
Currency AmountOr0(const tagCY* amount) { return amount ? Currency(*amount) : Currency(); }

// Runs one step of the engine. An exception stops here, never crossing the
// plain interface: it becomes the engine's error and the failure value, and
// the handle then rolls back when closed.
template <class R, class Step>
R Guarded(BUCHHANDLE handle, R failure, Step step)
{
    // The null test stands before the try because the handler below uses the handle as well.
    if (!handle) return failure;
    try {
        return step();
    } catch (const std::exception& e) {
        // The text is stored before returning, since the failure value alone does not tell an
        // exception from an ordinary refusal by the engine; BuchungGetError gives the difference.
        handle->Fail(e.what());
        return failure;
    }
}

}  // namespace

int BuchungOpen(HWND window, DWORD flags, BUCHHANDLE* handle)
{
    if (!handle) return 0;
    *handle = nullptr;
    // Until release() the unique_ptr owns the engine, so a failed Open or an exception frees it
    // and the caller's handle stays null.
    auto engine = std::make_unique<CBuchungsAutomat>();
    if (!engine->Open(window, flags)) return 0;
    *handle = engine.release();
    return 1;
}

int BuchungReOpen(HWND window, DWORD flags, BUCHHANDLE* handle, tagWUXRECORD* bFibuHd, tagWUXRECORD* bBuchung,
                  tagWUXRECORD* bBuchSub, tagWUXRECORD* bOpoMain, tagWUXRECORD* bOpoSub, tagWUXRECORD* bSalden,
                  tagWUXRECORD* sStTab, tagWUXRECORD* sFestKto, tagWUXRECORD* sPersKto, tagWUXRECORD* sSachKto,
                  tagWUXRECORD* sSchlbez)
{
    // Unlike in BuchungOpen, *handle is not cleared first: it is written only after success, so a
    // caller must go by the result and not by the pointer.
    if (!handle) return 0;
    auto engine = std::make_unique<CBuchungsAutomat>();
    if (!engine->OpenOnExistingRecords(window, flags, bFibuHd, bBuchung, bBuchSub, bOpoMain, bOpoSub, bSalden, sStTab,
                                       sFestKto, sPersKto, sSachKto, sSchlbez))
        return 0;
    *handle = engine.release();
    return 1;
}

int BuchungClose(BUCHHANDLE handle, int commit)
{
    if (!handle) return 0;
    // Ownership is taken back before Close runs, so the engine is freed whether or not the commit
    // succeeds. The handle is invalid after this call even when the answer is 0, and must not be
    // closed again or asked for its error.
    const std::unique_ptr<CBuchungsAutomat> engine(handle);
    return engine->Close(commit != 0) ? 1 : 0;
}

int BuchungStepBegin(BUCHHANDLE handle) { return handle && handle->BeginStep() ? 1 : 0; }

int BuchungStepEnd(BUCHHANDLE handle, int keep) { return handle && handle->EndStep(keep != 0) ? 1 : 0; }

int BuchungGetError(BUCHHANDLE handle, std::string* text)
{
    // The error can be read only while the handle is open, so a caller asks for it before
    // BuchungClose.
    if (!handle) return 0;
    if (text)
        *text = handle->GetErrorText();
    else
        handle->ShowError();
    return 1;
}

int BuchungBegin(BUCHHANDLE handle, PERIODE periode, int opArt, const char* konto, const char* belegNr,
                 tagKDATE belegDatum, const char* text, char stArt, char stSeite, DWORD buchFlag, int generalUmkehr,
                 int svBuchung, DWORD paramEx)
{
    // The currency -1 stands for the posting currency of the period's year; everything else is
    // passed on as given.
    return BuchungBeginW(handle, -1, periode, opArt, konto, belegNr, belegDatum, text, stArt, stSeite, buchFlag,
                         generalUmkehr, svBuchung, paramEx);
}

int BuchungBeginW(BUCHHANDLE handle, int waehrung, PERIODE periode, int opArt, const char* konto, const char* belegNr,
                  tagKDATE belegDatum, const char* text, char stArt, char stSeite, DWORD buchFlag, int generalUmkehr,
                  int svBuchung, DWORD paramEx)
{
    return Guarded(handle, 0, [&] {
        // The engine takes the currency after the posting flags, not first as here. Both are whole
        // numbers, so a mix-up in the order would compile without an error.
        return handle->BeginBuchung(periode, opArt, konto, belegNr, belegDatum, text, stArt, stSeite, buchFlag,
                                    waehrung, generalUmkehr != 0, svBuchung, paramEx)
                   ? 1
                   : 0;
    });
}

int BuchungAddBuchZeile(BUCHHANDLE handle, const char* konto, const char* gegenKonto, Currency soll, Currency haben,
                        int stSchl, Currency steuer, DWORD flag)
{
    return Guarded(handle, 0,
                   [&] { return handle->AddZeile(konto, gegenKonto, soll, haben, stSchl, steuer, flag) ? 1 : 0; });
}

int BuchungAddOp(BUCHHANDLE handle, int anlegen, const char* opNummer, const char* refNr, const tagCY* betrag,
                 const tagCY* skonto, int mahnKz, int zkd, const int* tage, const tagCY* saetze, const char* vertreter,
                 const tagCY* provision, int inkassoIdx, const DWORD* inkassoFlags, const char* kartenNr,
                 const PERIODE* gueltigBis, int ausgleich, DWORD opFlags, int zediert, const tagKDATE* zessionsDatum,
                 const char* zessionar, const int* zessionsArt)
{
    // This test comes before Guarded, so a missing amount answers 0 without leaving an error in
    // the engine.
    if (!betrag) return 0;
    return Guarded(handle, 0, [&] {
        // The converted amounts live in locals because the engine takes pointers to Currency; they
        // are valid only during the call below.
        const Currency discount = AmountOr0(skonto);
        // Both rates are read as soon as saetze is given, so the array must hold two values.
        const Currency rates[2] = {saetze ? Currency(saetze[0]) : Currency(),
                                   saetze ? Currency(saetze[1]) : Currency()};
        const Currency commission = AmountOr0(provision);
        // Discount, rates and commission stay null when the caller gave none, so the engine can
        // tell "not given" from an amount of 0. The outcome switch ausgleich moves up to second
        // place in the engine's order.
        return handle->AddOP(anlegen, ausgleich, opNummer, refNr, Currency(*betrag), skonto ? &discount : nullptr,
                             mahnKz, zkd, tage, saetze ? rates : nullptr, vertreter,
                             provision ? &commission : nullptr, inkassoIdx, inkassoFlags, kartenNr, gueltigBis,
                             opFlags, zediert, zessionsDatum, zessionar, zessionsArt)
                   ? 1
                   : 0;
    });
}

int BuchungSetMemo(BUCHHANDLE handle, const char* memo)
{
    return Guarded(handle, 0, [&] {
        // SetMemo's result is not looked at, so the answer 1 only says that the handle was there
        // and no exception came.
        handle->SetMemo(memo);
        return 1;
    });
}

DWORD BuchungEnd(BUCHHANDLE handle, DWORD* buchungsNr)
{
    if (!handle) return 0;
    const DWORD number = Guarded(handle, DWORD{0}, [&] { return handle->EndBuchung(); });
    // The number is written on failure too, as 0, so no number of an earlier posting remains in
    // the caller's variable. With a null handle the variable is left as it was.
    if (buchungsNr) *buchungsNr = number;
    return number;
}

DWORD BuchungWriteSingleSatz(BUCHHANDLE handle, DWORD* buchungsNr, DWORD buchFlag, PERIODE periode, const char* belegNr,
                             tagKDATE belegDatum, const char* text, const char* memo, const char* sollKonto,
                             const char* habenKonto, tagCY netto, char stArt, char stSeite, int stSchl,
                             const tagCY* steuer, int opArt, const char* opNummer, const tagCY* skonto,
                             const char* refNr, int inkassoIdx, const DWORD* inkassoFlags, const char* kartenNr,
                             const PERIODE* gueltigBis, DWORD paramEx, int waehrung)
{
    if (!handle || !buchungsNr) return 0;
    *buchungsNr = Guarded(handle, DWORD{0}, [&] {
        // Here a missing tax or discount becomes a real 0, and the engine gets a pointer to it in
        // either case. BuchungAddOp differs: it passes a missing discount on as null.
        const Currency tax = AmountOr0(steuer);
        const Currency discount = AmountOr0(skonto);
        return handle->BuchungsSatz(buchFlag, waehrung, periode, belegNr, belegDatum, text, memo, sollKonto,
                                    habenKonto, Currency(netto), stArt, stSeite, stSchl, &tax, opArt, opNummer,
                                    &discount, refNr, inkassoIdx, inkassoFlags, kartenNr, gueltigBis, paramEx);
    });
    return *buchungsNr;
}

DWORD BuchungWriteSingleSatzDATEV(BUCHHANDLE handle, PERIODE periode, const char* belegNr, tagKDATE belegDatum,
                                  const char* text, const char* sollKonto, const char* habenKonto, tagCY brutto,
                                  tagCY steuer, tagCY skonto, char stArt, char stSeite, int stSchl, int generalUmkehr,
                                  int svBuchung, int opArt, const char* opNummer, DWORD* buchungsNr, int waehrung)
{
    // Without a place for the number nothing is posted at all, whereas BuchungEnd accepts a null
    // pointer there. An exception inside the engine sets *buchungsNr to 0 through the failure
    // value.
    if (!handle || !buchungsNr) return 0;
    *buchungsNr = Guarded(handle, DWORD{0}, [&] {
        return handle->BuchungsSatzDATEV(periode, belegNr, belegDatum, text, sollKonto, habenKonto, brutto, steuer,
                                         skonto, stArt, stSeite, stSchl, generalUmkehr, svBuchung, opArt, opNummer,
                                         waehrung);
    });
    return *buchungsNr;
}

int BuchungCheckKonto(BUCHHANDLE handle, char stArt, int stSchl, int nummer, int position, int zweiStellig,
                      std::string* konto, const char* name, int anlegen)
{
    return Guarded(handle, 0, [&] {
        // The nested switches zweiStellig and anlegen count as set for any value other than 0.
        return handle->CheckKonto(stArt, stSchl, nummer, position, zweiStellig != 0, konto, name, anlegen != 0) ? 1
                                                                                                               : 0;
    });
}

int BuchungGetStTab(BUCHHANDLE handle, char stArt, int stSchl, tagKDATE datum, tagCY* satz, std::string* steuerKonto,
                    std::string* skontoKonto, std::string* sammelKonto, std::string* statistikKonto,
                    std::string* akontoKonto)
{
    return Guarded(handle, 0, [&] {
        // The engine fills a local rate, so satz may be null and is written only after a
        // successful look-up. The account texts go straight to the engine instead, so a caller
        // should use them only when the answer is 1.
        Currency rate;
        if (!handle->GetStTab(stArt, stSchl, datum, &rate, steuerKonto, skontoKonto, sammelKonto, statistikKonto,
                              akontoKonto))
            return 0;
        if (satz) *satz = rate.Cy();
        return 1;
    });
}

int BuchungRemove(BUCHHANDLE handle, DWORD buchungsNr, PERIODE periode)
{
    // The period is handed to the engine here, unlike in BuchungChange and BuchungDoesExist, so it
    // has to be given properly.
    return Guarded(handle, 0, [&] { return handle->LoescheBuchung(buchungsNr, periode) ? 1 : 0; });
}

int BuchungChange(BUCHHANDLE handle, DWORD buchungsNr, PERIODE /*periode*/, const char* belegNr, tagKDATE belegDatum,
                  const char* text, const char* memo, DWORD paramEx)
{
    return Guarded(handle, 0,
                   [&] { return handle->ChangeBuchung(buchungsNr, belegNr, belegDatum, text, memo, paramEx) ? 1 : 0; });
}

int BuchungDoesExist(BUCHHANDLE handle, DWORD buchungsNr, PERIODE /*periode*/)
{
    // The answer 0 covers both "no such posting" and an exception during the look-up; only the
    // second one sets an error through Guarded.
    return Guarded(handle, 0, [&] { return handle->ExistsBuchung(buchungsNr) ? 1 : 0; });
}

int BuchungGetRecord(BUCHHANDLE handle, const char* name, tagWUXRECORD** record)
{
    if (!handle) return 0;
    tagWUXRECORD* found = handle->GetRecord(name);
    // A name without a record sets *record to null, so a pointer from an earlier call is not kept
    // by mistake. The record argument may itself be null when only the existence matters.
    if (record) *record = found;
    return found ? 1 : 0;
}

int BuchungExistsKonto(BUCHHANDLE handle, const char* konto)
{
    // As with BuchungDoesExist, 0 may also come from an exception, so it is no proof that the
    // account is missing.
    return Guarded(handle, 0, [&] { return handle->ExistsKonto(konto) ? 1 : 0; });
}
