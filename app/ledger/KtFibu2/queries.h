#pragma once
// Every SQL text of the DATEV exchange and the ledger dialogs.
#include "db/queries.h"

namespace ktfibu2::sql {

inline constexpr char kModule[] = "KtFibu2";

// The general-ledger account of a DATEV number.
KONTORA_SQL(kSachKtoZuDatev, "SELECT * FROM sSachKto WHERE SachKtoDATEVNr = ? ORDER BY SachKtoNummer");
// The person accounts that carry a DATEV number.
KONTORA_SQL(kPersKtoZuDatev, "SELECT * FROM sPersKto WHERE PersKtoDATEVNr = ? ORDER BY PersKtoNummer");
// The person accounts without a DATEV number.
KONTORA_SQL(kPersKtoOhneDatev,
            "SELECT * FROM sPersKto WHERE PersKtoDATEVNr IS NULL OR PersKtoDATEVNr = '' ORDER BY PersKtoNummer");
// How many other person accounts carry the reference: number, reference.
KONTORA_SQL(kVerweisVergeben, "SELECT Count(*) FROM sPersKto WHERE PersKtoNummer <> ? AND PersKtoDATEVNr = ?");
// Accounts changed since their last transfer.
KONTORA_SQL(kSachKtoGeaendert, "SELECT Count(*) FROM sSachKto WHERE SachKtoAenderDatum > SachKtoDATEVDatum");
KONTORA_SQL(kPersKtoGeaendert, "SELECT Count(*) FROM sPersKto WHERE PersKtoAenderDatum > PersKtoDATEVDatum");
// The protocol rows of a batch.
KONTORA_SQL(kBuchProtokollLoeschen, "DELETE FROM sBuch WHERE BuchVorlNr = ?");
KONTORA_SQL(kBeschrProtokollLoeschen, "DELETE FROM sBeschr WHERE BeschrVorlNr = ?");
KONTORA_SQL(kBuchProtokollZeilen, "SELECT Count(*) FROM sBuch WHERE BuchVorlNr = ?");
KONTORA_SQL(kBeschrProtokollZeilen, "SELECT Count(*) FROM sBeschr WHERE BeschrVorlNr = ?");
// A protocol row of a posting record and of a label record.
KONTORA_SQL(kBuchProtokollNeu,
            "INSERT INTO sBuch (BuchVorlNr, BuchSatzNr, BuchBuchNr, BuchUmsatz, BuchKTRGgKonto, BuchDATEVGegenKonto,"
            " BuchBeleg1, BuchBeleg2, BuchDatumS4, BuchKTRKonto, BuchDATEVKonto, BuchSkonto, BuchBuchText,"
            " BuchEGUStIdNr, BuchStSatz, BuchStatus, BuchInfo, BuchDatevWaehrKz, BuchJahr)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
KONTORA_SQL(kBeschrProtokollNeu,
            "INSERT INTO sBeschr (BeschrVorlNr, BeschrSatzNr, BeschrKTRKto, BeschrDATEVKto, BeschrKtoBez, BeschrStatus,"
            " BeschrInfo) VALUES (?, ?, ?, ?, ?, ?, ?)");
// The protocol rows of a batch in their order.
KONTORA_SQL(kBuchProtokoll, "SELECT * FROM sBuch WHERE BuchVorlNr = ? ORDER BY BuchSatzNr");
KONTORA_SQL(kBeschrProtokoll, "SELECT * FROM sBeschr WHERE BeschrVorlNr = ? ORDER BY BeschrSatzNr");
// A stored trial batch of the key: direction, year, settlement number, batch number.
KONTORA_SQL(kVorlaufSchluessel,
            "SELECT * FROM sVorlauf WHERE VorExport = ? AND VorAbrechnungsJahr = ? AND VorAbrechnungsNr = ?"
            " AND VorLfdNr = ?");
// The batches of a direction, newest first.
KONTORA_SQL(kVorlaeufe, "SELECT * FROM sVorlauf WHERE VorExport = ? ORDER BY VorAbrechnungsJahr DESC, VorLfdNr DESC");

// The collective accounts of the customer and supplier groups.
KONTORA_SQL(kSammelKonten, "SELECT * FROM sSchlbez WHERE SchlbezTyp = 1 OR SchlbezTyp = 2");

// The accrual of unpaid asset items: the asset open items invoiced up to a
// date, the payments after a period, and the accrual postings of a period
// (origin flag, voucher number, period).
KONTORA_SQL(kAbgrAnlagenOPs,
            "SELECT * FROM bOpoMain WHERE OpMainRgDatum <= ? AND OPMainFlags > 0 ORDER BY OpMainKonto, OpMainNummer");
KONTORA_SQL(kAbgrSpaetereZahlungen,
            "SELECT * FROM bOpoSub WHERE (OpSubOpArt = 2 OR OpSubOpArt = 4) AND OpSubPeriode > ?");
KONTORA_SQL(kAbgrBuchungen,
            "SELECT BuchBuchungsNr AS AbgrBuchungsNr FROM bBuchung"
            " WHERE BuchFlag = ? AND BuchBelegNr = ? AND BuchPeriode = ?");

}  // namespace ktfibu2::sql
