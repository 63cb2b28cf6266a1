#pragma once
// Every SQL text of the cash-book window.
#include "db/queries.h"

namespace kabu::sql {

inline constexpr char kModule[] = "KasseDialog";

// The registers on a cash account.
KONTORA_SQL(kKassenAufKonto, "SELECT Count(*) FROM sKassen WHERE KasseKonto = ?");
// A register's lines whose ledger posting no longer exists.
KONTORA_SQL(kZeilenOhneBuchung,
            "SELECT * FROM tKasBuch WHERE KbTmpKasseNr = ? AND KbTmpBuchNr > 0"
            " AND NOT EXISTS (SELECT 1 FROM bBuchung WHERE bBuchung.BuchBuchungsNr = tKasBuch.KbTmpBuchNr)"
            " ORDER BY KbTmpBuchPer, KbLfdNr");
// One line by its key: set back to not posted, or deleted.
KONTORA_SQL(kZeileZuruecksetzen,
            "UPDATE tKasBuch SET KbTmpBuchNr = 0, KbVerarb = 0 WHERE KbTmpKasseNr = ? AND KbTmpBuchPer = ?"
            " AND KbLfdNr = ?");
KONTORA_SQL(kZeileLoeschen, "DELETE FROM tKasBuch WHERE KbTmpKasseNr = ? AND KbTmpBuchPer = ? AND KbLfdNr = ?");

}  // namespace kabu::sql
