#pragma once
// Every SQL text of the ledger core.
#include "db/queries.h"

namespace ktfibu::sql {

inline constexpr char kModule[] = "KtFibu";

// Tax keys, fixed accounts and the shared look-ups

// Whether a general-ledger account exists, and whether it has one of two kinds
// (the kinds as their character codes; 0 for an unused second kind).
KONTORA_SQL(kSachKtoVorhanden, "SELECT Count(*) FROM sSachKto WHERE SachKtoNummer = ?");
KONTORA_SQL(kSachKtoMitArt,
            "SELECT Count(*) FROM sSachKto WHERE SachKtoNummer = ? AND (SachKtoKontenArt = ? OR SachKtoKontenArt = ?)");

}  // namespace ktfibu::sql
