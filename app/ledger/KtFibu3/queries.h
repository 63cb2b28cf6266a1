#pragma once
// Every SQL text of the depreciation engine and the asset postings.
#include "db/queries.h"

namespace ktfibu3::sql {

inline constexpr char kModule[] = "KtFibu3";

// The stored depreciation rows of one asset, newest period first.
KONTORA_SQL(kAuswDerAnlage, "SELECT * FROM sAusw WHERE tAnlID = ? ORDER BY sAuswPer DESC");
KONTORA_SQL(kAuswLoeschen, "DELETE FROM sAusw WHERE tAnlID = ?");
KONTORA_SQL(kAuswLoeschenAb, "DELETE FROM sAusw WHERE tAnlID = ? AND sAuswPer > ?");
// The history entries of an asset dated after its acquisition, in stored
// order.
KONTORA_SQL(kHistorieNachKauf, "SELECT * FROM sAnlHist WHERE wAnlID = ? AND sHistDatum > ? ORDER BY sHistDatum");
// The history entries of an asset in a period range.
KONTORA_SQL(kHistorieImJahr, "SELECT Count(*) FROM sAnlHist WHERE wAnlID = ? AND sHistPer >= ? AND sHistPer < ?");

// The asset records, for the progress of the year-end closing.
KONTORA_SQL(kAnlagenAnzahl, "SELECT Count(*) FROM sAnlagen");

// The depreciation list of a year: every asset of the group range with its
// row of the closing period (assets without one are not listed).
KONTORA_SQL(kAfAListe,
            "SELECT AnlGruppe AS AfAEditGrp, AnlNummer AS AfAEditAnlNummer, AnlKurzBez AS AfAEditAnlBez1,"
            " sAuswAfA AS AfAEditAfA, sAuswSonder AS AfAEditSAfA, sAuswAfAGes AS AfAEditGesamtAfA,"
            " AnlLeiGuessMtl AS AfAEditMenge, AnlLeiDim AS AfaEditDim, sAuswRest AS AfAEditRestwert,"
            " sAuswKAfA AS AfaEditKumAfA, AnlAbschrArt AS AfAEditAbschrArt"
            " FROM sAnlagen LEFT JOIN sAusw ON sAnlagen.AnlNummer = sAusw.tAnlID"
            " WHERE AnlGruppe >= ? AND AnlGruppe <= ? AND sAuswPer = ? ORDER BY AnlNummer");

// The history kinds of data versions 1 and 2 renumbered to the current
// ones; one statement, so every row is looked at once with its old kind.
KONTORA_SQL(kHistorieUmnummerieren,
            "UPDATE sAnlHist SET sHistVorgang ="
            " IIF(sHistVorgang = 3 AND Nz(sHistDatumZu, \"\") = \"\", 12,"
            " IIF(sHistVorgang = 8 AND (Nz(sHistKonto, \"\") <> \"\" OR Nz(sHistWert, 0) > 0), 7,"
            " IIF(sHistVorgang = 9 AND Nz(sHistKonto, \"\") = \"\", 8,"
            " IIF(sHistVorgang = 10 AND Nz(sHistKonto, \"\") <> \"\", 9,"
            " IIF(sHistVorgang = 11 AND NOT Nz(sHistWert, 0) > 0, 10,"
            " IIF(sHistVorgang = 12, 11, sHistVorgang))))))"
            " WHERE sHistVorgang IN (3, 8, 9, 10, 11, 12)");

}  // namespace ktfibu3::sql
