#pragma once
// Every SQL text of the posting workspace.
#include "db/queries.h"

namespace buchhalt::sql {

inline constexpr char kModule[] = "BuchhaltDialog";

// Last-posting memory

// The remembered lines of a company and participant from a line number on:
// what a shorter posting leaves behind.
KONTORA_SQL(kLastBuchZeilenLoeschen, "DELETE FROM LastBuN WHERE LBNFKonstID = ? AND LBNTlnNr = ? AND LBNLfdNr >= ?");

// Posting list and preview

// One posting header as the list of the last postings shows it.
KONTORA_SQL(kBuchungFuerListe,
            "SELECT BuchPeriode, BuchBelegNr, BuchKonto, BuchGegenKonto, BuchSollBetrag, BuchHabenBetrag,"
            " BuchStSumme, BuchStArt, BuchBuchungsNr, BuchBelegDatum FROM bBuchung WHERE BuchBuchungsNr = ?");
// The lines of one posting for its preview.
KONTORA_SQL(kZeilenFuerVorschau,
            "SELECT BSubLfdNr, BSubKonto, BSubGegenKonto, BSubSollBetrag, BSubHabenBetrag, BSubStSchl, BSubStBetrag"
            " FROM bBuchSub WHERE BSubBuchungsNr = ? ORDER BY BSubLfdNr");

}  // namespace buchhalt::sql
