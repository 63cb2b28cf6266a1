#pragma once
// The postings of an asset's business transactions through the ledger's
// posting engine (origin 13, a partial disposal 5): the purchase, a later
// addition, a partial disposal, a loss, a sale and a plain re-posting.
//
// Each works on an asset record (*sAnlagen) and a history record
// (*sAnlHist) that the caller positioned; on success it writes the posting
// number (and, for the purchase, its period) into the history record, which
// the caller stores. A posting is all or nothing: every operation except
// the re-posting opens its own handle and commits it only when the whole
// posting succeeded, otherwise the ledger keeps nothing of it and the
// history record stays as it was. Messages are information boxes of
// KtFibu3 ("Buchungsfehler %s" with the engine's reason).
#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;
namespace ktfibu {
class CBuchungsAutomat;
}

// Posting numbers, 0 on failure.
DWORD BuchungEinkauf(HWND window, const tagWUXRECORD* asset, PERIODE periode, const char* text, const char* belegNr,
                     tagWUXRECORD* hist);
DWORD BuchungZugang(HWND window, const tagWUXRECORD* asset, const char* text, const char* belegNr, tagWUXRECORD* hist);
DWORD BuchungVerlust(HWND window, const tagWUXRECORD* asset, const char* text, const char* belegNr, tagWUXRECORD* hist);
// 1 on success, 0 on failure.
int BuchungTeilabgang(HWND window, const tagWUXRECORD* asset, const char* text, const char* belegNr,
                      tagWUXRECORD* hist);
int AnbuBuchungVerkauf(HWND window, const tagWUXRECORD* asset, const char* text, const char* belegNr,
                       tagWUXRECORD* hist);
// One posting between two accounts through the caller's open handle, which
// stays open; the number also into *buchungsNr (0 on failure).
DWORD AnbuUmbuchung(ktfibu::CBuchungsAutomat* handle, tagKDATE belegDatum, PERIODE periode, const char* text,
                    const char* belegNr, const char* soll, const char* haben, tagCY betrag, DWORD* buchungsNr);
