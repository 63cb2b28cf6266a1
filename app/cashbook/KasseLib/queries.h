#pragma once
// Every SQL text of the cash book.
#include "db/queries.h"

namespace kasse::sql {

inline constexpr char kModule[] = "KasseLib";

// Receipts less payments of a register before a period, from the opening
// date on, without deleted lines (mark '*').
KONTORA_SQL(kSummeVorPeriode,
            "SELECT Sum(KbEinnahme - KbAusgabe) FROM tKasBuch WHERE KbTmpBuchPer < ? AND KbTmpKasseNr = ?"
            " AND KbVerarb <> 42 AND KbBelegDate >= ?");
// The same for the lines dated before a day, whatever their period.
KONTORA_SQL(kSummeVorTag,
            "SELECT Sum(KbEinnahme - KbAusgabe) FROM tKasBuch WHERE KbBelegDate < ? AND KbTmpKasseNr = ?"
            " AND KbVerarb <> 42 AND KbBelegDate >= ?");
// Receipts less payments of all lines of a register, without deleted lines.
KONTORA_SQL(kSummeKasse, "SELECT Sum(KbEinnahme - KbAusgabe) FROM tKasBuch WHERE KbTmpKasseNr = ? AND KbVerarb <> 42");

// The carry-forwards of an account in a fiscal year, all thirteen columns.
KONTORA_SQL(kSaldovortrag,
            "SELECT SaldenVortrag_0 + SaldenVortrag_1 + SaldenVortrag_2 + SaldenVortrag_3 + SaldenVortrag_4"
            " + SaldenVortrag_5 + SaldenVortrag_6 + SaldenVortrag_7 + SaldenVortrag_8 + SaldenVortrag_9"
            " + SaldenVortrag_10 + SaldenVortrag_11 + SaldenVortrag_12 FROM bSalden"
            " WHERE SaldenJahr = ? AND SaldenKonto = ?");
// Registers of another number with the name or with the cash account.
KONTORA_SQL(kKasseMitName, "SELECT Count(*) FROM sKassen WHERE KasseBez = ? AND KasseNummer <> ?");
KONTORA_SQL(kKasseMitKonto, "SELECT Count(*) FROM sKassen WHERE KasseKonto = ? AND KasseNummer <> ?");
KONTORA_SQL(kHoechsteKasse, "SELECT Max(KasseNummer) FROM sKassen");
// The lines of a register that are not posted, and deleting them all.
KONTORA_SQL(kKasseUngebucht,
            "SELECT Count(*) FROM tKasBuch WHERE KbTmpKasseNr = ? AND (KbVerarb = 0 OR KbVerarb = 42 OR KbVerarb = 70)");
KONTORA_SQL(kKasseSplitLoeschen,
            "DELETE FROM tKasSplit WHERE KbSSplitID IN (SELECT KbSplitID FROM tKasBuch WHERE KbTmpKasseNr = ?"
            " AND KbSplitID <> 0)");
KONTORA_SQL(kKasseZeilenLoeschen, "DELETE FROM tKasBuch WHERE KbTmpKasseNr = ?");
KONTORA_SQL(kKasseZeileLoeschen, "DELETE FROM sKassen WHERE KasseNummer = ?");

// Split rows of a line.
KONTORA_SQL(kSplitZeilen, "SELECT * FROM tKasSplit WHERE KbSSplitID = ? ORDER BY KbSSplitID");
KONTORA_SQL(kSplitLoeschen, "DELETE FROM tKasSplit WHERE KbSSplitID = ?");
KONTORA_SQL(kSplitHoechste, "SELECT Max(KbSSplitID) FROM tKasSplit");

// The lines that carry a posting number.
KONTORA_SQL(kZeilenMitBuchNr, "SELECT Count(*) FROM tKasBuch WHERE KbTmpBuchNr = ?");
// The highest running number of a register's period.
KONTORA_SQL(kHoechsteLfdNr,
            "SELECT Max(KbLfdNr) FROM tKasBuch WHERE KbTmpKasseNr = ? AND KbTmpBuchPer = ? AND KbLfdNr < 2147483646");

// The lines of a register over a range of periods, in running-number order.
KONTORA_SQL(kZeilenBereich,
            "SELECT * FROM tKasBuch WHERE KbTmpKasseNr = ? AND KbTmpBuchPer >= ? AND KbTmpBuchPer <= ?"
            " ORDER BY KbTmpKasseNr, KbTmpBuchPer, KbLfdNr");

// The registers on either of order processing's cash accounts.
KONTORA_SQL(kKassenMitAbfKonto, "SELECT Count(*) FROM sKassen WHERE KasseKonto = ? OR KasseKonto = ?");
// The split ids of a register's lines of a posting, and deleting the lines.
KONTORA_SQL(kAbfSplitIds,
            "SELECT KbSplitID FROM tKasBuch WHERE KbTmpBuchNr = ? AND KbTmpKasseNr = ? AND KbSplitID <> 0");
KONTORA_SQL(kAbfZeileLoeschen, "DELETE FROM tKasBuch WHERE KbTmpBuchNr = ? AND KbTmpKasseNr = ?");

}  // namespace kasse::sql
