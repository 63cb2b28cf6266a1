#pragma once
// Every SQL text of the payment transactions.
#include "db/queries.h"

namespace ktzvk::sql {

inline constexpr char kModule[] = "KtZvk";

// Empties the payment batch.
KONTORA_SQL(kStapelLeeren, "DELETE FROM ZStapel");

// Removes the cheque row of a house bank.
KONTORA_SQL(kScheckLoeschen, "DELETE FROM ZScheck WHERE HBNr = ?");

// The payment or debit lines of the proposal list that have a class.
KONTORA_SQL(kVorschlagZeilen,
            "SELECT * FROM DlgDaten WHERE tDlgZahlLast = ? AND tDlgZahlArt <> 0 ORDER BY tDlgKonto");
KONTORA_SQL(kVorschlagZeilenAnzahl, "SELECT COUNT(*) FROM DlgDaten WHERE tDlgZahlLast = ? AND tDlgZahlArt <> 0");

// Whether a house bank has taken in the statement line of the fingerprint,
// and recording that it has.
KONTORA_SQL(kUmsatzBekannt, "SELECT COUNT(*) FROM ZUmsatzImport WHERE ZUIHBNr = ? AND ZUISchluessel = ?");
KONTORA_SQL(kUmsatzMerken, "INSERT INTO ZUmsatzImport (ZUIHBNr, ZUISchluessel) VALUES (?, ?)");

// The online-banking settings of a house bank: the next order number taken,
// the row removed.
KONTORA_SQL(kBtxAuftragNr, "UPDATE ZBTX SET BTX_AuftragNr = ? WHERE BTX_HBNr = ?");
KONTORA_SQL(kBtxLetzterAuszug, "UPDATE ZBTX SET BTX_lAZDatum = ? WHERE BTX_HBNr = ?");
KONTORA_SQL(kBtxLoeschen, "DELETE FROM ZBTX WHERE BTX_HBNr = ?");
// The reorganisation: online-banking settings and cheque numbers of house
// banks that no longer exist go; the settings take their house bank's bank
// code and account.
KONTORA_SQL(kReorgBtxOhneHausbank, "DELETE FROM ZBTX WHERE BTX_HBNr NOT IN (SELECT hbNummer FROM sHBank)");
KONTORA_SQL(kReorgScheckOhneHausbank, "DELETE FROM ZScheck WHERE HBNr NOT IN (SELECT hbNummer FROM sHBank)");
KONTORA_SQL(kReorgBtxBankdaten,
            "UPDATE ZBTX SET BTX_BLZ = (SELECT hbBankleitzahl FROM sHBank WHERE hbNummer = ZBTX.BTX_HBNr), "
            "BTX_KtoNr = (SELECT hbBankKonto FROM sHBank WHERE hbNummer = ZBTX.BTX_HBNr) "
            "WHERE BTX_HBNr IN (SELECT hbNummer FROM sHBank)");

// Removes the home-banking settings of a house bank.
KONTORA_SQL(kOnlineLoeschen, "DELETE FROM ZOnline WHERE ZOhbNummer = ?");

// What a payment takes of its recipient: our customer number at the
// supplier, name and address, the active bank connection's number, the own
// purpose-text templates, and the row of that bank connection (nulls when
// no row has the number).
KONTORA_SQL(kEmpfaenger,
            "SELECT sPersKto.PersKtoEigeneKundenNr, sPersKto.PersKtoName1, sPersKto.PersKtoName2, "
            "sPersKto.PersKtoStrasse, sPersKto.PersKtoLandPlz, sPersKto.PersKtoOrt, sPersKto.PersKtoBankVerbindung, "
            "sPersKto.PersKtoEigenerVZ, sPersKto.PersKtoVZKonst, sPersKto.PersKtoVZVar, sBankVb.BVIndex, "
            "sBankVb.BVPersKto, sBankVb.BVBLZ, sBankVb.BVBankName, sBankVb.BVBankKonto "
            "FROM sPersKto LEFT JOIN sBankVb ON sBankVb.BVIndex = sPersKto.PersKtoBankVerbindung "
            "WHERE sPersKto.PersKtoNummer = ?");

// Removes the VESR account of a house bank.
KONTORA_SQL(kVesrLoeschen, "DELETE FROM VESRDaten WHERE VESR_HBNr = ?");

}  // namespace ktzvk::sql
