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

// The reconciliation's kept lines of a house bank and the open items of one
// line; removing a house bank's kept lines with their items.
KONTORA_SQL(kAbglZeilen, "SELECT * FROM Abgleich WHERE tZABankNr = ? ORDER BY tZAIndex");
KONTORA_SQL(kAbglPosten, "SELECT * FROM Abgl_OP WHERE AOpIndex = ? ORDER BY AOpLfdNr");
KONTORA_SQL(kAbglPostenLoeschen,
            "DELETE FROM Abgl_OP WHERE AOpIndex IN (SELECT tOpPtr FROM Abgleich WHERE tZABankNr = ? AND tOpPtr <> 0)");
KONTORA_SQL(kAbglZeilenLoeschen, "DELETE FROM Abgleich WHERE tZABankNr = ?");
KONTORA_SQL(kAbglHoechsterIndex, "SELECT MAX(AOpIndex) FROM Abgl_OP");
// How often a line of the account kept for another house bank holds the
// open item (the kept lines of the bank reconciled are in its grid).
KONTORA_SQL(kAbglPostenGewaehlt,
            "SELECT COUNT(*) FROM Abgleich INNER JOIN Abgl_OP ON Abgleich.tOpPtr = Abgl_OP.AOpIndex "
            "WHERE Abgl_OP.AOpNummer = ? AND Abgleich.tZAKonto = ? AND Abgleich.tZABankNr <> ?");

// The executed payments of an amount in the day window (the first days
// after and before the window), latest first; the collective payment of a
// run; the open items of a payment; collective payments of the sum, latest
// first and of one day the run recorded first.
KONTORA_SQL(kAusgefuehrteZahlungen,
            "SELECT BZZZArt, BZZZArtTitel, BZZOPIndex, BZZITranNr FROM BZahl "
            "WHERE BZZKontoBetrag = ? AND BZZDatum < ? AND BZZDatum > ? ORDER BY BZZDatum DESC");
KONTORA_SQL(kSammlerDesLaufs, "SELECT * FROM BSmlZlg WHERE BSZITranNr = ?");
KONTORA_SQL(kKontoDesLaufs, "SELECT BSZBUCHKONTO FROM BSmlZlg WHERE BSZITranNr = ?");
KONTORA_SQL(kAusgefuehrtePosten, "SELECT * FROM BOPZahl WHERE BZOPIndex = ?");
KONTORA_SQL(kAusgefuehrteSammler,
            "SELECT BSZITranNr, BSZBUCHKONTO FROM BSmlZlg WHERE BSZSumme = ? AND BSZDatum < ? AND BSZDatum > ? "
            "ORDER BY BSZDatum DESC, BSZITranNr");

// Marks the executed payments of a posted line: a collective payment with
// its single payments, or one single payment.
KONTORA_SQL(kSammlerVerbucht,
            "UPDATE BSmlZlg SET BSZVerbucht = 1, BSZTeilVerbucht = 0, BSZUebernommen = 0, BSZTeilUebernommen = 0 "
            "WHERE BSZITranNr = ?");
KONTORA_SQL(kLaufVerbucht, "UPDATE BZahl SET BZZVerbucht = 1, BZZUebernommen = 0 WHERE BZZITranNr = ?");
KONTORA_SQL(kZahlungVerbucht, "UPDATE BZahl SET BZZVerbucht = 1, BZZUebernommen = 0 WHERE BZZOPIndex = ?");

// The payments or debits recorded from a date on.
KONTORA_SQL(kBankauftraege,
            "SELECT * FROM BZahl WHERE BZZZArt = ? AND BZZDatum >= ? ORDER BY BZZPersKto, BZZITranNr");

// The executed payments of a house bank by run, all or those not posted;
// taking over a run or one of its payments; forgetting what was taken over
// and not posted.
KONTORA_SQL(kAusgefuehrteDerBank, "SELECT * FROM BZahl WHERE BZZHausBank = ? ORDER BY BZZITranNr, BZZOPIndex");
KONTORA_SQL(kAusgefuehrteOffen,
            "SELECT * FROM BZahl WHERE BZZHausBank = ? AND BZZVerbucht = 0 ORDER BY BZZITranNr, BZZOPIndex");
KONTORA_SQL(kSammlerUebernommen,
            "UPDATE BSmlZlg SET BSZUebernommen = 1, BSZTeilUebernommen = 0 WHERE BSZITranNr = ?");
KONTORA_SQL(kLaufUebernommen, "UPDATE BZahl SET BZZUebernommen = 1 WHERE BZZITranNr = ?");
KONTORA_SQL(kZahlungUebernommen, "UPDATE BZahl SET BZZUebernommen = 1 WHERE BZZOPIndex = ?");
KONTORA_SQL(kSammlerTeilweise,
            "UPDATE BSmlZlg SET BSZTeilUebernommen = 1, BSZUebernommen = 0 WHERE BSZITranNr = ?");
KONTORA_SQL(kLaufOffen,
            "SELECT COUNT(*) FROM BZahl WHERE BZZITranNr = ? AND BZZVerbucht = 0 AND BZZUebernommen = 0");
KONTORA_SQL(kLaufUebernommenZaehlen,
            "SELECT COUNT(*) FROM BZahl WHERE BZZITranNr = ? AND (BZZVerbucht = 1 OR BZZUebernommen = 1)");
KONTORA_SQL(kSammlerUebernahmenVergessen,
            "UPDATE BSmlZlg SET BSZTeilUebernommen = 0, BSZUebernommen = 0 "
            "WHERE BSZUebernommen = 1 OR BSZTeilUebernommen = 1");
KONTORA_SQL(kZahlungUebernahmenVergessen, "UPDATE BZahl SET BZZUebernommen = 0 WHERE BZZUebernommen = 1");
// The open items a single payment paid, as the list of executed payments
// names them.
KONTORA_SQL(kPostenDerZahlung, "SELECT * FROM BOPZahl WHERE BZOPIndex = ? AND BZKonto = ? ORDER BY BZOpNr");
// Deleting a run: the open items of its payments, its payments and its
// collective payment.
KONTORA_SQL(kLaufPostenLoeschen,
            "DELETE FROM BOPZahl WHERE BZOPIndex IN (SELECT BZZOPIndex FROM BZahl WHERE BZZITranNr = ?)");
KONTORA_SQL(kLaufLoeschen, "DELETE FROM BZahl WHERE BZZITranNr = ?");
KONTORA_SQL(kSammlerLoeschen, "DELETE FROM BSmlZlg WHERE BSZITranNr = ?");

// The executed payments of a house bank up to a date whose run posted them
// on an account (the bank's own) and that no statement confirmed yet.
KONTORA_SQL(kUnbestaetigtAufKonto,
            "SELECT SUM(BZahl.BZZKontoBetrag) FROM BZahl INNER JOIN BSmlZlg ON BZahl.BZZITranNr = BSmlZlg.BSZITranNr "
            "WHERE BZahl.BZZHausBank = ? AND BZahl.BZZVerbucht = 0 AND BSmlZlg.BSZBUCHKONTO = ? AND BZahl.BZZDatum <= ?");

}  // namespace zahlung::sql
