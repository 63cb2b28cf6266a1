#pragma once
// Every SQL text of the payment workspace.
#include "db/queries.h"

namespace zahlung::sql {

inline constexpr char kModule[] = "ZahlungLib";

// Empties the proposal list of a kind (1 payments, 0 debits).
KONTORA_SQL(kListeLoeschen, "DELETE FROM DlgDaten WHERE tDlgZahlLast = ?");

// The lines of a kind in the order of the workspace: by currency first, or
// by account first.
KONTORA_SQL(kZeilenNachWaehrung,
            "SELECT * FROM DlgDaten WHERE tDlgZahlLast = ? ORDER BY tDlgWaehrungNr, tDlgKonto, tDlgOpNr");
KONTORA_SQL(kZeilenNachKonto,
            "SELECT * FROM DlgDaten WHERE tDlgZahlLast = ? ORDER BY tDlgKonto, tDlgOpNr, tDlgWaehrungNr");

// The lines of a kind and payment class that one execution takes, smallest
// amount of an account first; with and without a currency.
KONTORA_SQL(kAusfuehrungsZeilen,
            "SELECT * FROM DlgDaten WHERE tDlgZahlLast = ? AND tDlgZahlArt = ? ORDER BY tDlgKonto, tDlgZahlBetrag");
KONTORA_SQL(kAusfuehrungsZeilenWaehrung,
            "SELECT * FROM DlgDaten WHERE tDlgZahlLast = ? AND tDlgZahlArt = ? AND tDlgWaehrungNr = ? "
            "ORDER BY tDlgKonto, tDlgZahlBetrag");

// The open rows of the payment list of older companies.
KONTORA_SQL(kOffeneZListe, "SELECT * FROM bZList WHERE zlState = 0 AND zlBuchNr1 = 0");

// The flag of an individual purpose text on the lines of an account.
KONTORA_SQL(kVZSetzen, "UPDATE DlgDaten SET tDlgVZ = ? WHERE tDlgVZ = ? AND tDlgKonto = ?");

}  // namespace zahlung::sql
