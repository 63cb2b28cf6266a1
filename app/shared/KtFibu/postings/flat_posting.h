#pragma once
// The flat posting interface: the posting engine (posting_engine.h) as
// plain functions for modules that post without holding the engine class.
//
// A handle is one engine: BuchungOpen makes it and begins its transaction,
// BuchungClose commits (only when asked and every posting of the handle
// ended with a number) or rolls everything back, and frees it. In between
// any number of postings: BuchungBegin or BuchungBeginW, the lines with
// BuchungAddBuchZeile (the header account's line first), the open items
// with BuchungAddOp, BuchungSetMemo, then BuchungEnd; or one
// BuchungWriteSingleSatz per posting.
//
// Every function answers 0 (or posting number 0) and does nothing for a null
// handle. An engine failure answers 0 and leaves its code in the engine for
// BuchungGetError until the next BuchungBegin; only BuchungOpen shows a
// message box of its own. An exception inside the engine (an amount
// overflowing its arithmetic) never leaves these functions: it answers 0
// with its text as the error, and the handle then commits nothing. Amounts are tagCY values (ten-thousandths) or
// pointers to them, where a null pointer counts as 0 unless said otherwise;
// text outputs are std::string, skipped when null.
//
// (Deleting a posting, BuchungRemove, comes with the deletion services.)
#include <string>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {
class CBuchungsAutomat;
}

// A posting handle: the engine that BuchungOpen made; callers only pass it
// back.
using BUCHHANDLE = ktfibu::CBuchungsAutomat*;

// ---- handle lifetime

// flags: ktfibu::kBuchAutoSteuer (automatic tax lines), ktfibu::kBuchOpSuchen
// (open items looked up first). 1 with *handle set; 0 with *handle null
// after the engine's message box.
int BuchungOpen(HWND window, DWORD flags, BUCHHANDLE* handle);
// An engine on the caller's records and inside the caller's transaction,
// which the caller keeps. 0 with *handle untouched when any record is null.
int BuchungReOpen(HWND window, DWORD flags, BUCHHANDLE* handle, tagWUXRECORD* bFibuHd, tagWUXRECORD* bBuchung,
                  tagWUXRECORD* bBuchSub, tagWUXRECORD* bOpoMain, tagWUXRECORD* bOpoSub, tagWUXRECORD* bSalden,
                  tagWUXRECORD* sStTab, tagWUXRECORD* sFestKto, tagWUXRECORD* sPersKto, tagWUXRECORD* sSachKto,
                  tagWUXRECORD* sSchlbez);
// Closes and frees the handle; 1 only when committed.
int BuchungClose(BUCHHANDLE handle, int commit);
// A step of the caller's run in a savepoint of the handle's transaction
// (CBuchungsAutomat::BeginStep): BuchungStepEnd with keep 1 keeps it for the
// commit at BuchungClose, with 0 rolls it back whole so that the steps
// before it still commit. 1 on success (kept), else 0.
int BuchungStepBegin(BUCHHANDLE handle);
int BuchungStepEnd(BUCHHANDLE handle, int keep);
// The text of the engine's error ("Buchung Fehler Nr <code>\n<text>") into
// *text, or in a message box when text is null. 1.
int BuchungGetError(BUCHHANDLE handle, std::string* text);

// ---- postings

// A posting in the posting currency of the period's year.
int BuchungBegin(BUCHHANDLE handle, PERIODE periode, int opArt, const char* konto, const char* belegNr,
                 tagKDATE belegDatum, const char* text, char stArt, char stSeite, DWORD buchFlag, int generalUmkehr,
                 int svBuchung, DWORD paramEx);
// The same with the voucher currency of the amounts that follow.
int BuchungBeginW(BUCHHANDLE handle, int waehrung, PERIODE periode, int opArt, const char* konto, const char* belegNr,
                  tagKDATE belegDatum, const char* text, char stArt, char stSeite, DWORD buchFlag, int generalUmkehr,
                  int svBuchung, DWORD paramEx);
int BuchungAddBuchZeile(BUCHHANDLE handle, const char* konto, const char* gegenKonto, Currency soll, Currency haben,
                        int stSchl, Currency steuer, DWORD flag);
// One open-item movement (see CBuchungsAutomat::AddOP); the amount is
// required (0 without it), tage are three day counts, saetze two rates.
int BuchungAddOp(BUCHHANDLE handle, int anlegen, const char* opNummer, const char* refNr, const tagCY* betrag,
                 const tagCY* skonto, int mahnKz, int zkd, const int* tage, const tagCY* saetze, const char* vertreter,
                 const tagCY* provision, int inkassoIdx, const DWORD* inkassoFlags, const char* kartenNr,
                 const PERIODE* gueltigBis, int ausgleich, DWORD opFlags, int zediert, const tagKDATE* zessionsDatum,
                 const char* zessionar, const int* zessionsArt);
int BuchungSetMemo(BUCHHANDLE handle, const char* memo);
// The posting number, 0 on failure; also into *buchungsNr when not null.
DWORD BuchungEnd(BUCHHANDLE handle, DWORD* buchungsNr);
// A whole posting of one debit and one credit account (see
// CBuchungsAutomat::BuchungsSatz); the number also into *buchungsNr, which
// is required (0 without it).
DWORD BuchungWriteSingleSatz(BUCHHANDLE handle, DWORD* buchungsNr, DWORD buchFlag, PERIODE periode, const char* belegNr,
                             tagKDATE belegDatum, const char* text, const char* memo, const char* sollKonto,
                             const char* habenKonto, tagCY netto, char stArt, char stSeite, int stSchl,
                             const tagCY* steuer, int opArt, const char* opNummer, const tagCY* skonto,
                             const char* refNr, int inkassoIdx, const DWORD* inkassoFlags, const char* kartenNr,
                             const PERIODE* gueltigBis, DWORD paramEx, int waehrung);
// The same for records of the DATEV exchange; *buchungsNr required.
DWORD BuchungWriteSingleSatzDATEV(BUCHHANDLE handle, PERIODE periode, const char* belegNr, tagKDATE belegDatum,
                                  const char* text, const char* sollKonto, const char* habenKonto, tagCY brutto,
                                  tagCY steuer, tagCY skonto, char stArt, char stSeite, int stSchl, int generalUmkehr,
                                  int svBuchung, int opArt, const char* opNummer, DWORD* buchungsNr, int waehrung);

// ---- look-ups and maintenance

int BuchungCheckKonto(BUCHHANDLE handle, char stArt, int stSchl, int nummer, int position, int zweiStellig,
                      std::string* konto, const char* name, int anlegen);
int BuchungGetStTab(BUCHHANDLE handle, char stArt, int stSchl, tagKDATE datum, tagCY* satz, std::string* steuerKonto,
                    std::string* skontoKonto, std::string* sammelKonto, std::string* statistikKonto,
                    std::string* akontoKonto);
// LoescheBuchung: deletes a stored posting inside the handle's transaction.
int BuchungRemove(BUCHHANDLE handle, DWORD buchungsNr, PERIODE periode);
// The period is not used: posting numbers are unique.
int BuchungChange(BUCHHANDLE handle, DWORD buchungsNr, PERIODE periode, const char* belegNr, tagKDATE belegDatum,
                  const char* text, const char* memo, DWORD paramEx);
int BuchungDoesExist(BUCHHANDLE handle, DWORD buchungsNr, PERIODE periode);
// The engine's record of that name ("$bBuchung", "*bSalden", ...) into
// *record (null when there is none); 1 when found.
int BuchungGetRecord(BUCHHANDLE handle, const char* name, tagWUXRECORD** record);
int BuchungExistsKonto(BUCHHANDLE handle, const char* konto);
