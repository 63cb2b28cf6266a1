#pragma once
// Every SQL text of the two exports.
#include "db/queries.h"

namespace ktapi::sql {

inline constexpr char kModule[] = "KtApi";

// ---- the books of the extended retention
// The rows of each book: whether there are any, and those of a range (bound:
// first and last page, or first and last period as stored).
KONTORA_SQL(kWEBuchAnzahl, "SELECT COUNT(*) FROM EABPWEBuch;");
KONTORA_SQL(kRABuchAnzahl, "SELECT COUNT(*) FROM EABPRABuch;");
KONTORA_SQL(kJournalAnzahl, "SELECT COUNT(*) FROM EABPBuchJournal;");
KONTORA_SQL(kKtoBlattAnzahl, "SELECT COUNT(*) FROM EABPKtoBlatt;");
KONTORA_SQL(kWEBuchZeilen,
            "SELECT * FROM EABPWEBuch WHERE EABPWESeite >= ? AND EABPWESeite <= ? ORDER BY EABPWELfn;");
KONTORA_SQL(kRABuchZeilen,
            "SELECT * FROM EABPRABuch WHERE EABPRASeite >= ? AND EABPRASeite <= ? ORDER BY EABPRALfn;");
KONTORA_SQL(kJournalZeilen,
            "SELECT * FROM EABPBuchJournal WHERE EABPBJBuchPeriode >= ? AND EABPBJBuchPeriode <= ? "
            "ORDER BY EABPBJLfn;");
KONTORA_SQL(kKtoBlattZeilen,
            "SELECT * FROM EABPKtoBlatt WHERE EABPKBKtoPeriode >= ? AND EABPKBKtoPeriode <= ? ORDER BY EABPKBLfn;");

}  // namespace ktapi::sql
