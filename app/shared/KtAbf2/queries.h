#pragma once
// Every SQL text of the document engine. Each helper appends its statements
// in a block of its own.
#include "db/queries.h"

namespace ktabf2::sql {

inline constexpr char kModule[] = "KtAbf2";

// ---- document records
// The change counter of a stored document, checked before it is rewritten.
KONTORA_SQL(kDokZaehler, "SELECT ABFDocUsageCount FROM ABFDok WHERE ABFDocId = ?;");
// The positions of a document, removed before they are written anew.
KONTORA_SQL(kPositionenLoeschen, "DELETE FROM ABFPos WHERE ABFPosDocId = ?;");

}  // namespace ktabf2::sql
