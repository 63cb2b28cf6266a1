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

// The DATEV export's reading of a period: the headers of the period in
// number order and the lines of those postings in the same order, each with
// only the columns the export uses; the transfer date stamped into a header.
KONTORA_SQL(kDatevKoepfe,
            "SELECT BuchBuchungsNr, BuchPeriode, BuchJournalBuchNr, BuchKonto, BuchBelegNr, BuchBelegDatum,"
            " BuchBuchungsText, BuchBruttoBetrag, BuchStArt, BuchStSeite, BuchSkontoSumme, BuchFlag, BuchSvBuchung,"
            " BuchOpArt, BuchDATEVDatum, BuchWaehrung FROM bBuchung"
            " WHERE BuchPeriode = ? ORDER BY BuchPeriode, BuchBuchungsNr");
KONTORA_SQL(kDatevZeilen,
            "SELECT BSubBuchungsNr, BSubKonto, BSubGegenKonto, BSubSollBetrag, BSubHabenBetrag, BSubStSchl,"
            " BSubStBetrag, BSubFlag FROM bBuchSub WHERE BSubBuchungsNr IN"
            " (SELECT BuchBuchungsNr FROM bBuchung WHERE BuchPeriode = ?) ORDER BY BSubBuchungsNr, BSubLfdNr");
KONTORA_SQL(kDatevStempel, "UPDATE bBuchung SET BuchDATEVDatum = ? WHERE BuchPeriode = ? AND BuchBuchungsNr >= ?"
                           " AND BuchBuchungsNr <= ?");

// Postings whose text matches a bound LIKE pattern, in posting order.
KONTORA_SQL(kBuchungenMitText,
            "SELECT * FROM bBuchung WHERE BuchBuchungsText LIKE ? ORDER BY BuchPeriode, BuchBuchungsNr");

// The one-time upgrade of the ledger tables: the document- and item-currency
// amounts of rows stored before currencies, taken from the ledger-currency
// ones, and the per-kind account-sheet print marks from the common one.
KONTORA_SQL(kUpgradeOpoMain,
            "UPDATE bOpoMain SET OpMainWaehrungBrutto = OpMainBruttoBetrag, OpMainWaehrungRest = OpMainRestBetrag"
            " WHERE OpMainWaehrungBrutto IS NULL OR (OpMainWaehrungBrutto = 0 AND OpMainBruttoBetrag <> 0)");
KONTORA_SQL(kUpgradeOpoSub,
            "UPDATE bOpoSub SET OpSubWaehrungBetrag = OpSubBetrag, OpSubWaehrungSkontoBetrag = OpSubSkontoBetrag,"
            " OpSubOPWaehrungBetrag = OpSubBetrag, OpSubOPWaehrungSkontoBetrag = OpSubSkontoBetrag"
            " WHERE OpSubWaehrungBetrag IS NULL OR (OpSubWaehrungBetrag = 0 AND OpSubBetrag <> 0)");
KONTORA_SQL(kUpgradeBuchung,
            "UPDATE bBuchung SET BuchBelegBrutto = BuchBruttoBetrag, BuchBelegSteuer = BuchStSumme"
            " WHERE BuchBelegBrutto IS NULL OR (BuchBelegBrutto = 0 AND BuchBruttoBetrag <> 0)");
KONTORA_SQL(kUpgradeBuchSub,
            "UPDATE bBuchSub SET BSubBelegSoll = BSubSollBetrag, BSubBelegHaben = BSubHabenBetrag,"
            " BSubBelegSteuer = BSubStBetrag WHERE BSubBelegSoll IS NULL OR (BSubBelegSoll = 0 AND BSubSollBetrag <> 0)"
            " OR (BSubBelegHaben = 0 AND BSubHabenBetrag <> 0)");
KONTORA_SQL(kUpgradeFibuHd,
            "UPDATE bFibuHd SET FKopfSachKtoBlGedrBis = FKopfKontenblGedrBis,"
            " FKopfDebKtoBlGedrBis = FKopfKontenblGedrBis, FKopfKredKtoBlGedrBis = FKopfKontenblGedrBis"
            " WHERE FKopfSachKtoBlGedrBis IS NULL AND FKopfKredKtoBlGedrBis IS NULL AND FKopfDebKtoBlGedrBis IS NULL");

// The reorganisation of postings and open items: every table read once in
// its key order, and the repairs.
KONTORA_SQL(kReorgBuchungen,
            "SELECT BuchBuchungsNr, BuchPeriode, BuchKonto, BuchGegenKonto, BuchOpArt,"
            " BuchJouIsGedruckt, BuchKtoIsGedruckt FROM bBuchung ORDER BY BuchBuchungsNr, BuchPeriode");
KONTORA_SQL(kReorgZeilen, "SELECT BSubBuchungsNr, BSubPeriode, BSubLfdNr, BSubKonto, BSubGegenKonto, BSubSollBetrag,"
                          " BSubHabenBetrag, BSubFlag FROM bBuchSub ORDER BY BSubBuchungsNr, BSubLfdNr");
KONTORA_SQL(kReorgOpKoepfe,
            "SELECT OpMainKonto, OpMainNummer, OpMainAnzNeben FROM bOpoMain ORDER BY OpMainKonto, OpMainNummer");
KONTORA_SQL(kReorgOpBewegungen, "SELECT OpSubKonto, OpSubNummer, OpSubLfdNr, OpSubPeriode, OpSubBuchungsNr FROM bOpoSub"
                                " ORDER BY OpSubKonto, OpSubNummer, OpSubLfdNr");
KONTORA_SQL(kReorgSachkonten, "SELECT SachKtoNummer FROM sSachKto");
KONTORA_SQL(kReorgPersonenkonten, "SELECT PersKtoNummer FROM sPersKto");
KONTORA_SQL(kReorgSammelkonten,
            "SELECT SchlbezTyp, SchlbezSammelKonto FROM sSchlbez WHERE SchlbezTyp = 1 OR SchlbezTyp = 2"
            " ORDER BY SchlbezTyp DESC, SchlbezNr");
// Posting number and period.
KONTORA_SQL(kReorgBuchungLoeschen, "DELETE FROM bBuchung WHERE BuchBuchungsNr = ? AND BuchPeriode = ?");
// Posting number.
KONTORA_SQL(kReorgZeilenLoeschen, "DELETE FROM bBuchSub WHERE BSubBuchungsNr = ?");
// Posting number and line.
KONTORA_SQL(kReorgZeileLoeschen, "DELETE FROM bBuchSub WHERE BSubBuchungsNr = ? AND BSubLfdNr = ?");
// Account, open-item number and running number.
KONTORA_SQL(kReorgBewegungLoeschen, "DELETE FROM bOpoSub WHERE OpSubKonto = ? AND OpSubNummer = ? AND OpSubLfdNr = ?");
// The new running number, then account, open-item number and the old one.
KONTORA_SQL(kReorgBewegungNummer,
            "UPDATE bOpoSub SET OpSubLfdNr = ? WHERE OpSubKonto = ? AND OpSubNummer = ? AND OpSubLfdNr = ?");
// Account and open-item number.
KONTORA_SQL(kReorgOpLoeschen, "DELETE FROM bOpoMain WHERE OpMainKonto = ? AND OpMainNummer = ?");
// The count, then account and open-item number.
KONTORA_SQL(kReorgOpAnzahl, "UPDATE bOpoMain SET OpMainAnzNeben = ? WHERE OpMainKonto = ? AND OpMainNummer = ?");

// The upgrade of the ledger tables and the version corrections.
KONTORA_SQL(kUpgradeBuchArtMitV,
            "DELETE FROM sBuchArt WHERE BuchArtSollArten LIKE '*V*' OR BuchArtHabenArten LIKE '*V*'");
KONTORA_SQL(kUpgradeSelbstbehalt, "UPDATE sSachKto SET SachKtoSelbstbehalt = 0 WHERE SachKtoSelbstbehalt = 2");
KONTORA_SQL(kKorrBuchArtenAb1000, "DELETE FROM sBuchArt WHERE BuchArtNr >= 1000");
// The business transactions of the expert mask (its letter E).
KONTORA_SQL(kKorrBuchArtenMaskeE, "DELETE FROM sBuchArt WHERE BuchArtMaske = 69");
// Run only where the table exists (not prepared with the others).
inline constexpr char kKorrLetzteBelegNr[] = "DROP TABLE tZLastBelegNr";
KONTORA_SQL(kKorrMahngebuehren, "UPDATE sMahn SET MahnGeb = 0");
KONTORA_SQL(kKorrErstesJahr, "SELECT Min(FKopfBuchJahr) FROM bFibuHd");
// The carry-forward postings with an open item up to the last period of
// the first year: that period.
KONTORA_SQL(kKorrSvBuchungen, "SELECT * FROM bBuchung WHERE BuchSvBuchung <> 0 AND BuchOpArt <> 0 AND BuchPeriode <= ?"
                              " ORDER BY BuchBuchungsNr");

// Open items, payment terms and account balances

// The items a payment run may pay: from-account, (has to-account, to-account),
// the four collection bits required (0/1 each), key date, with discount, key
// date twice. A discount period of 0 days has no deadline.
KONTORA_SQL(kOpoZahlungen,
            "SELECT bOpoMain.* FROM bOpoMain WHERE bOpoMain.OpMainKonto >= ? AND bOpoMain.OpMainRestBetrag <> 0"
            " AND (? = 0 OR bOpoMain.OpMainKonto <= ?)"
            " AND (? = 0 OR (OpMainInkassoFlags MOD 2) = 1)"
            " AND (? = 0 OR ((OpMainInkassoFlags \\ 2) MOD 2) = 1)"
            " AND (? = 0 OR ((OpMainInkassoFlags \\ 4) MOD 2) = 1)"
            " AND (? = 0 OR ((OpMainInkassoFlags \\ 8) MOD 2) = 1)"
            " AND (bOpoMain.OpMainFaelligDatum <= ? OR (? <> 0 AND"
            " ((bOpoMain.OpMainZKDSktTage1 <> 0 AND bOpoMain.OpMainRgDatum + bOpoMain.OpMainZKDSktTage1 <= ?)"
            " OR (bOpoMain.OpMainZKDSktTage2 <> 0 AND bOpoMain.OpMainRgDatum + bOpoMain.OpMainZKDSktTage2 <= ?))))"
            " ORDER BY bOpoMain.OpMainKonto, bOpoMain.OpMainNummer");

// The items of an account in number order: account, whether settled items
// are listed too.
KONTORA_SQL(kOpoKontoListe,
            "SELECT * FROM bOpoMain WHERE OpMainKonto = ? AND (? <> 0 OR OpMainAusgleich = 0) ORDER BY OpMainNummer");

// Row filter of the posting lines behind a balance: account, first and last
// period.
inline constexpr char kSaldenZeilen[] = "BSubKonto = ? AND BSubPeriode >= ? AND BSubPeriode <= ?";

// The posting engine

// Whether a posting of the number exists.
KONTORA_SQL(kBuchungVorhanden, "SELECT Count(*) FROM bBuchung WHERE BuchBuchungsNr = ?");

// Payment postings

// Whether the house bank exists, and its currency index.
KONTORA_SQL(kHausbankVorhanden, "SELECT Count(*) FROM sHBank WHERE hbNummer = ?");
KONTORA_SQL(kHausbankWaehrung, "SELECT HBWhrgNr FROM sHBank WHERE hbNummer = ?");

// Private shares

// The expense accounts with a private share: the account kind as its
// character code ('A').
KONTORA_SQL(kPrivatAnteilKonten,
            "SELECT * FROM sSachKto WHERE SachKtoPrivatAnteil > 0 AND SachKtoSelbstbehalt <> 0"
            " AND SachKtoKontenArt = ? ORDER BY SachKtoNummer");
KONTORA_SQL(kPrivatAnteilAnzahl,
            "SELECT Count(*) FROM sSachKto WHERE SachKtoPrivatAnteil > 0 AND SachKtoSelbstbehalt <> 0"
            " AND SachKtoKontenArt = ?");

// Deleting postings

// Movements of an item (account, number) that do not create or enlarge it:
// payments, discounts and the like.
KONTORA_SQL(kOpoZahlungenZuOp,
            "SELECT Count(*) FROM bOpoSub WHERE OpSubKonto = ? AND OpSubNummer = ? AND OpSubOpArt <> 1"
            " AND OpSubOpArt <> 3 AND OpSubOpArt <> 6 AND OpSubOpArt <> 7 AND OpSubOpArt <> 8");

// Posting read cursors

// The postings not yet taken over into a cash book of the cash account:
// header account or counter account is the cash account, or a split posting
// (header account or counter account is the split mark) has a line on or
// against it; carry-forward postings never. Parameters: cash account twice,
// split mark twice, cash account twice, cash account (taken over).
KONTORA_SQL(kKabuBuchungen,
            "SELECT DISTINCT bBuchung.BuchBuchungsNr, BuchPeriode, BuchKonto, BuchGegenKonto, BuchBelegNr,"
            " BuchBelegDatum, BuchBuchungsText, BuchSollBetrag, BuchHabenBetrag, BuchSkontoSumme, BuchStArt,"
            " BuchStSumme, BuchSvBuchung, BuchFlag, BuchBelegWaehrung, BuchWaehrung, BuchBelegBrutto"
            " FROM bBuchung INNER JOIN bBuchSub ON bBuchung.BuchBuchungsNr = bBuchSub.BSubBuchungsNr"
            " WHERE (bBuchung.BuchKonto = ? OR bBuchung.BuchGegenKonto = ?"
            " OR ((bBuchung.BuchKonto = ? OR bBuchung.BuchGegenKonto = ?)"
            " AND (bBuchSub.BSubKonto = ? OR bBuchSub.BSubGegenKonto = ?)))"
            " AND bBuchung.BuchSvBuchung = 0"
            " AND NOT EXISTS (SELECT 1 FROM tKasBuch INNER JOIN sKassen ON tKasBuch.KbTmpKasseNr = sKassen.KasseNummer"
            " WHERE tKasBuch.KbTmpBuchNr = bBuchung.BuchBuchungsNr AND sKassen.KasseKonto = ?)"
            " ORDER BY bBuchung.BuchBuchungsNr");

// The lines of a posting on or against an account in line order: posting
// number, account twice.
KONTORA_SQL(kBuchungZeilenAufKonto,
            "SELECT * FROM bBuchSub WHERE BSubBuchungsNr = ? AND (BSubKonto = ? OR BSubGegenKonto = ?)"
            " ORDER BY BSubLfdNr");

// The booking exchange file

// The postings of a period range (first, last period) in number order.
KONTORA_SQL(kBuchungenExport,
            "SELECT * FROM bBuchung WHERE BuchPeriode >= ? AND BuchPeriode <= ? ORDER BY BuchBuchungsNr");

// Re-posting open items and its log

// Marks one log line (running number) as printed.
KONTORA_SQL(kOpUmbGedruckt, "UPDATE OpProt SET pbPrinted = 1 WHERE pLfdNr = ?");
// Deletes the printed log lines; lines written after the print stay.
KONTORA_SQL(kOpUmbGedruckteLoeschen, "DELETE FROM OpProt WHERE pbPrinted <> 0");
// The journal's lines with the account's short name (lines of an account
// that no longer exists are printed too); the report adds range and order.
inline constexpr char kOpUmbJournal[] =
    "SELECT OpProt.*, sPersKto.PersKtoKurzbez FROM OpProt LEFT JOIN sPersKto ON OpProt.pKonto = sPersKto.PersKtoNummer";

// Fiscal years, closing checks, period closing and carry-forward postings

// Postings of a period range (first, last) not yet printed in the journal.
KONTORA_SQL(kJournalNichtGedruckt, "SELECT Count(*) FROM bBuchung WHERE BuchPeriode >= ? AND BuchPeriode <= ?"
                                   " AND (BuchJouIsGedruckt IS NULL OR BuchJouIsGedruckt = 0)");
// Posting lines of a period range (first, last) not yet printed on their
// account sheet.
KONTORA_SQL(kKontenblattNichtGedruckt, "SELECT Count(*) FROM bBuchSub WHERE BSubPeriode >= ? AND BSubPeriode <= ?"
                                       " AND (BSubKtoIsGedruckt IS NULL OR BSubKtoIsGedruckt = 0)");
// Cash-book rows not yet posted up to a period.
KONTORA_SQL(kKassenbuchUngebucht,
            "SELECT Count(*) FROM tKasBuch WHERE (KbTmpBuchNr IS NULL OR KbTmpBuchNr = 0) AND KbTmpBuchPer <= ?");
// The newest posting, and the newest of an origin (BuchFlag).
KONTORA_SQL(kLetzteBuchung, "SELECT TOP 1 * FROM bBuchung ORDER BY BuchBuchungsNr DESC");
KONTORA_SQL(kLetzteBuchungMitFlag, "SELECT TOP 1 * FROM bBuchung WHERE BuchFlag = ? ORDER BY BuchBuchungsNr DESC");
// The earliest year whose depreciation is not posted and which is neither
// closed nor printed through the closing period.
KONTORA_SQL(kErstesAfAJahr,
            "SELECT * FROM bFibuHd WHERE (FKopfAfAGebucht IS NULL OR FKopfAfAGebucht = 0) AND FKopfAbgMonat < 13"
            " AND FKopfKontenblGedrBis < 13 AND FKopfJournalGedrBis < 13 ORDER BY FKopfBuchJahr");
// Carry-forward postings of the accounts from one on (account, first and
// last period), in the order of account, period and number.
KONTORA_SQL(kSVBuchungenAbKonto, "SELECT * FROM bBuchung WHERE BuchKonto >= ? AND BuchPeriode >= ? AND BuchPeriode <= ?"
                                 " AND BuchSvBuchung <> 0 ORDER BY BuchKonto, BuchPeriode, BuchBuchungsNr");

}  // namespace ktfibu::sql

namespace ktfibu::sql {

// Open-item lists, deletion and details

// What is left of an item after its postings were deleted: movements
// without a posting, then the head (account, number).
KONTORA_SQL(kOpoBewegungenLoeschen, "DELETE FROM bOpoSub WHERE OpSubKonto = ? AND OpSubNummer = ?");
KONTORA_SQL(kOpoKopfLoeschen, "DELETE FROM bOpoMain WHERE OpMainKonto = ? AND OpMainNummer = ?");
// List conditions on bOpoMain: open items only, no down payments, the
// account as a LIKE pattern or as one account.
inline constexpr char kOpoNurOffene[] = "(OpMainAusgleich = 0 OR OpMainAusgleich IS NULL)";
inline constexpr char kOpoOhneAnzahlungen[] = "(OPMainFlags = 0 OR OPMainFlags IS NULL)";
inline constexpr char kOpoKontoMuster[] = "OpMainKonto LIKE ?";
inline constexpr char kOpoKontoGleich[] = "OpMainKonto = ?";
// The movements of one item (account, number) and the lines of one posting
// (period, number) in their lists.
inline constexpr char kOpoBewegungenDesOps[] = "OpSubKonto = ? AND OpSubNummer = ?";
inline constexpr char kBuchungZeilenDerBuchung[] = "BSubPeriode = ? AND BSubBuchungsNr = ?";

// Year maintenance: year-end closing, deleting a year, rebuilding balances

// The postings of a period range (first, last period) with what their
// header adds to a person account's balance, in no particular order. The
// period plus 0 keeps the period index out (a unary plus does not: the
// translation drops it): a year is most of the table, and reading the table
// in row order costs about a third of finding every row through the index
// (the lines below are read in row order as well).
KONTORA_SQL(kJahrBuchungsKoepfe,
            "SELECT BuchBuchungsNr, BuchPeriode, BuchKonto, BuchKontoSollKz, BuchSvBuchung, BuchGeneralUm,"
            " BuchSollBetrag, BuchHabenBetrag, BuchSkontoSumme, BuchWhrgDiffBetrag FROM bBuchung"
            " WHERE BuchPeriode + 0 BETWEEN ? AND ?");
// The posting lines of a period range (first, last period). BETWEEN costs
// SQLite less per row than two comparisons.
KONTORA_SQL(kJahrBuchungsZeilen, "SELECT BSubBuchungsNr, BSubKonto, BSubSollBetrag, BSubHabenBetrag FROM bBuchSub"
                                 " WHERE BSubPeriode BETWEEN ? AND ?");
// The balance rows of a year (year) in account order, with only the
// columns the rebuild compares and the balance list prints: the account, per
// period the carry-forward, debit, credit and balance, the figures of the
// final print and the posted mark.
KONTORA_SQL(kJahrSaldenZahlen,
            "SELECT SaldenKonto, SaldenVortrag_0, SaldenVortrag_1, SaldenVortrag_2, SaldenVortrag_3, SaldenVortrag_4,"
            " SaldenVortrag_5, SaldenVortrag_6, SaldenVortrag_7, SaldenVortrag_8, SaldenVortrag_9, SaldenVortrag_10,"
            " SaldenVortrag_11, SaldenVortrag_12, SaldenSoll_0, SaldenSoll_1, SaldenSoll_2, SaldenSoll_3, SaldenSoll_4,"
            " SaldenSoll_5, SaldenSoll_6, SaldenSoll_7, SaldenSoll_8, SaldenSoll_9, SaldenSoll_10, SaldenSoll_11,"
            " SaldenSoll_12, SaldenHaben_0, SaldenHaben_1, SaldenHaben_2, SaldenHaben_3, SaldenHaben_4, SaldenHaben_5,"
            " SaldenHaben_6, SaldenHaben_7, SaldenHaben_8, SaldenHaben_9, SaldenHaben_10, SaldenHaben_11,"
            " SaldenHaben_12, SaldenSaldo_0, SaldenSaldo_1, SaldenSaldo_2, SaldenSaldo_3, SaldenSaldo_4, SaldenSaldo_5,"
            " SaldenSaldo_6, SaldenSaldo_7, SaldenSaldo_8, SaldenSaldo_9, SaldenSaldo_10, SaldenSaldo_11,"
            " SaldenSaldo_12, SaldenDruckVortrag, SaldenDruckSoll, SaldenDruckHaben, SaldenDruckSaldo, SaldenHasBuchung"
            " FROM bSalden WHERE SaldenJahr = ? ORDER BY SaldenKonto");

// The open-item movements of a period range (first, last period).
KONTORA_SQL(kJahrOpBewegungen,
            "SELECT * FROM bOpoSub WHERE OpSubPeriode >= ? AND OpSubPeriode <= ?"
            " ORDER BY OpSubKonto, OpSubNummer, OpSubLfdNr");
// Counts one more movement of the item (account, number) as lying in a
// deleted year.
KONTORA_SQL(kOpBewegungInGeloeschtemJahr,
            "UPDATE bOpoMain SET OPMainAnzNebenNull = OPMainAnzNebenNull + 1 WHERE OpMainKonto = ? AND OpMainNummer = ?");
// The settled items whose movements all lie in deleted years.
KONTORA_SQL(kOpsNurInGeloeschtenJahren,
            "SELECT * FROM bOpoMain WHERE OpMainAnzNeben <= OPMainAnzNebenNull"
            " AND (OpMainRestBetrag = 0 OR OpMainAusgleich <> 0)");
// The movements of one item (account, number) in a period range.
KONTORA_SQL(kOpBewegungenImJahr,
            "SELECT * FROM bOpoSub WHERE OpSubKonto = ? AND OpSubNummer = ? AND OpSubPeriode >= ? AND OpSubPeriode <= ?");
// The re-posting log lines of one item (account, number).
KONTORA_SQL(kOpProtZuOpLoeschen, "DELETE FROM OpProt WHERE pKonto = ? AND pNummer = ?");
// Detaches the movements of a period range from their postings.
KONTORA_SQL(kOpBewegungenAbloesen,
            "UPDATE bOpoSub SET OpSubBuchungsNr = 0 WHERE OpSubPeriode >= ? AND OpSubPeriode <= ?");
// Every open item, movement and re-posting log line.
KONTORA_SQL(kAlleOpsLoeschen, "DELETE FROM bOpoMain");
KONTORA_SQL(kAlleOpBewegungenLoeschen, "DELETE FROM bOpoSub");
KONTORA_SQL(kOpProtLeeren, "DELETE FROM OpProt");
// The lines of a period range (first, last period); those of carry-forward
// postings only when the flag is set (flag, first, last period again).
KONTORA_SQL(kJahrZeilenLoeschen,
            "DELETE FROM bBuchSub WHERE BSubPeriode >= ? AND BSubPeriode <= ? AND (? <> 0 OR BSubBuchungsNr NOT IN"
            " (SELECT BuchBuchungsNr FROM bBuchung WHERE BuchPeriode >= ? AND BuchPeriode <= ? AND BuchSvBuchung <> 0))");
// The postings of a period range; carry-forward postings only when the
// flag is set (first, last period, flag).
KONTORA_SQL(kJahrBuchungenLoeschen,
            "DELETE FROM bBuchung WHERE BuchPeriode >= ? AND BuchPeriode <= ? AND (? <> 0 OR BuchSvBuchung = 0)");
// The carry-forward postings of a period range (first, last period).
KONTORA_SQL(kJahrSvBuchungen,
            "SELECT BuchBuchungsNr, BuchPeriode FROM bBuchung WHERE BuchPeriode >= ? AND BuchPeriode <= ?"
            " AND BuchSvBuchung <> 0 ORDER BY BuchPeriode, BuchBuchungsNr");

// The carry-forward postings of an account (account, first, last period).
KONTORA_SQL(kSvBuchungenDesKontos,
            "SELECT Count(*) FROM bBuchung WHERE BuchKonto = ? AND BuchSvBuchung <> 0"
            " AND BuchPeriode >= ? AND BuchPeriode <= ?");
// Cash registers of the account that carry an opening balance.
KONTORA_SQL(kKassenMitEroeffnungsbestand,
            "SELECT Count(*) FROM sKassen WHERE KasseKonto = ? AND KasseEroeffBestand <> 0");
// Every waiting line of the opening-balance assistant.
KONTORA_SQL(kSvAssistentLeeren, "DELETE FROM tSVAssist");

// Posting maintenance: deletion, private shares and the exchange file (2)

// The re-posting log lines of items moved onto a number: account, number.
KONTORA_SQL(kOpUmbZuNummerLoeschen, "DELETE FROM OpProt WHERE pKonto = ? AND pNummerNeu = ?");
// The listed private-share postings of a period, in number order.
KONTORA_SQL(kPrivatAnteilBuchungen,
            "SELECT * FROM bPrAntBuch WHERE PrAntPeriode = ? ORDER BY PrAntBuchungsNr");

// Booking types, standard posting texts, tax proposals and the posting browse

// The booking types of a mask (character code; 0 the business
// transactions), restricted to a tax kind and a side of the main account
// when these are given (character codes twice each, 0: any); in number
// order, or with the higher tax kinds first. The callers test the account
// kinds of each row.
KONTORA_SQL(kBuchArten, "SELECT * FROM sBuchArt WHERE BuchArtMaske = ? AND (? = 0 OR BuchArtStArt = ?)"
                        " AND (? = 0 OR BuchArtSeite = ?) ORDER BY BuchArtNr");
KONTORA_SQL(kBuchArtenNachSteuerart, "SELECT * FROM sBuchArt WHERE BuchArtMaske = ? AND (? = 0 OR BuchArtStArt = ?)"
                                     " AND (? = 0 OR BuchArtSeite = ?) ORDER BY BuchArtStArt DESC, BuchArtNr");
// The highest sort number of the booking types.
KONTORA_SQL(kBuchArtHoechsteSortierung, "SELECT Max(BuchArtSortierung) FROM sBuchArt");

// Row filter of the business transactions: the mask (0).
inline constexpr char kGevoFilter[] = "BuchArtMaske = ?";
// Whether a booking type of the number, or of the name, exists.
KONTORA_SQL(kBuchArtNummerVorhanden, "SELECT Count(*) FROM sBuchArt WHERE BuchArtNr = ?");
KONTORA_SQL(kBuchArtNameVorhanden, "SELECT Count(*) FROM sBuchArt WHERE BuchArtName = ?");

// The booking types with a sort number, in sort order.
KONTORA_SQL(kBuchArtenSortiert,
            "SELECT * FROM sBuchArt WHERE BuchArtSortierung > 0 ORDER BY BuchArtSortierung, BuchArtNr");

// Row filter of the posting list: the postings from a period on.
inline constexpr char kBuchungenAbPeriode[] = "BuchPeriode >= ?";

// Taking back final-print marks

// Clears the journal mark and journal number of the postings of a period
// range (first and last whole period).
KONTORA_SQL(kJournalMarkenLoeschen, "UPDATE bBuchung SET BuchJouIsGedruckt = 0, BuchJournalBuchNr = 0"
                                    " WHERE BuchPeriode >= ? AND BuchPeriode <= ?"
                                    " AND (BuchJouIsGedruckt <> 0 OR BuchJournalBuchNr <> 0)");
// Clears the account-sheet mark of the postings of a period range.
KONTORA_SQL(kKontoblattMarkenLoeschen, "UPDATE bBuchung SET BuchKtoIsGedruckt = 0"
                                       " WHERE BuchPeriode >= ? AND BuchPeriode <= ? AND BuchKtoIsGedruckt <> 0");
// Clears the account-sheet mark of the posting lines of a period range
// whose account has a balance row of the year (third parameter).
KONTORA_SQL(kKontoblattZeilenLoeschen,
            "UPDATE bBuchSub SET BSubKtoIsGedruckt = 0 WHERE BSubPeriode >= ? AND BSubPeriode <= ?"
            " AND BSubKtoIsGedruckt <> 0 AND BSubKonto IN (SELECT SaldenKonto FROM bSalden WHERE SaldenJahr = ?)");
// The rows the final prints of Austrian companies leave, of a period range.
KONTORA_SQL(kJournalLaufLoeschen,
            "DELETE FROM EABPBuchJournal WHERE EABPBJBuchPeriode >= ? AND EABPBJBuchPeriode <= ?");
KONTORA_SQL(kKontoblattLaufLoeschen, "DELETE FROM EABPKtoBlatt WHERE EABPKBKtoPeriode >= ? AND EABPKBKtoPeriode <= ?");

// The open-item tax journal: the person accounts from a first number below
// a bound, and an item's first movement.
KONTORA_SQL(kOpStJKonten,
            "SELECT * FROM sPersKto WHERE PersKtoNummer >= ? AND PersKtoNummer < ? ORDER BY PersKtoNummer");
KONTORA_SQL(kOpStJErsteBewegung,
            "SELECT * FROM bOpoSub WHERE OpSubKonto = ? AND OpSubNummer = ? ORDER BY OpSubLfdNr");

// The account sheets

// The accounts of a range in number order, and their count: first and
// last number.
KONTORA_SQL(kKtoBlSachKonten,
            "SELECT * FROM sSachKto WHERE SachKtoNummer >= ? AND SachKtoNummer <= ? ORDER BY SachKtoNummer");
KONTORA_SQL(kKtoBlSachKontenAnzahl, "SELECT Count(*) FROM sSachKto WHERE SachKtoNummer >= ? AND SachKtoNummer <= ?");
KONTORA_SQL(kKtoBlPersKonten,
            "SELECT * FROM sPersKto WHERE PersKtoNummer >= ? AND PersKtoNummer <= ? ORDER BY PersKtoNummer");
KONTORA_SQL(kKtoBlPersKontenAnzahl, "SELECT Count(*) FROM sPersKto WHERE PersKtoNummer >= ? AND PersKtoNummer <= ?");

// The lines a sheet prints: general-ledger lines with the fields of their
// posting, or the postings of a customer or supplier. Parameters: account,
// first and last period, and 1 for a final print, which takes only lines
// of journalled postings not yet printed on a sheet (0: every line).
#define KTFIBU_KTOBL_SACH_ZEILEN                                                                                    \
    "SELECT BuchBuchungsNr, BuchJournalBuchNr, BuchBuchungsText, BuchBelegDatum, BuchBelegNr, BuchSvBuchung,"     \
    " BuchJouIsGedruckt, BuchKtoIsGedruckt, bBuchSub.* FROM bBuchung INNER JOIN bBuchSub"                          \
    " ON bBuchung.BuchBuchungsNr = bBuchSub.BSubBuchungsNr AND bBuchung.BuchPeriode = bBuchSub.BSubPeriode"      \
    " WHERE BSubKonto = ? AND BSubPeriode >= ? AND BSubPeriode <= ?"                                              \
    " AND (? = 0 OR (Nz(BSubKtoIsGedruckt, 0) = 0 AND Nz(BuchJouIsGedruckt, 0) <> 0))"
KONTORA_SQL(kKtoBlSachZeilenNachJournal,
            KTFIBU_KTOBL_SACH_ZEILEN " ORDER BY BuchPeriode, BuchJournalBuchNr, BSubBuchungsNr, BSubLfdNr");
KONTORA_SQL(kKtoBlSachZeilenNachDatum, KTFIBU_KTOBL_SACH_ZEILEN
            " ORDER BY BuchPeriode, BuchJournalBuchNr, BuchBelegDatum, BSubBuchungsNr, BSubLfdNr");
#undef KTFIBU_KTOBL_SACH_ZEILEN
#define KTFIBU_KTOBL_PERS_ZEILEN                                                                                    \
    "SELECT * FROM bBuchung WHERE BuchKonto = ? AND BuchPeriode >= ? AND BuchPeriode <= ?"                        \
    " AND (? = 0 OR (Nz(BuchKtoIsGedruckt, 0) = 0 AND Nz(BuchJouIsGedruckt, 0) <> 0))"
KONTORA_SQL(kKtoBlPersZeilenNachJournal,
            KTFIBU_KTOBL_PERS_ZEILEN " ORDER BY BuchPeriode, BuchJournalBuchNr, BuchBuchungsNr");
KONTORA_SQL(kKtoBlPersZeilenNachDatum,
            KTFIBU_KTOBL_PERS_ZEILEN " ORDER BY BuchPeriode, BuchBelegDatum, BuchJournalBuchNr, BuchBuchungsNr");
#undef KTFIBU_KTOBL_PERS_ZEILEN

// How many lines of an account range a kind would print: first and last
// account, first and last period, final print (as above).
KONTORA_SQL(kKtoBlSachZeilenAnzahl,
            "SELECT Count(*) FROM bBuchSub INNER JOIN bBuchung ON bBuchung.BuchBuchungsNr = bBuchSub.BSubBuchungsNr"
            " WHERE BSubKonto >= ? AND BSubKonto <= ? AND BSubPeriode >= ? AND BSubPeriode <= ?"
            " AND (? = 0 OR (Nz(BSubKtoIsGedruckt, 0) = 0 AND Nz(BuchJouIsGedruckt, 0) <> 0))");
KONTORA_SQL(kKtoBlPersZeilenAnzahl,
            "SELECT Count(*) FROM bBuchung WHERE BuchKonto >= ? AND BuchKonto <= ?"
            " AND BuchPeriode >= ? AND BuchPeriode <= ?"
            " AND (? = 0 OR (Nz(BuchKtoIsGedruckt, 0) = 0 AND Nz(BuchJouIsGedruckt, 0) <> 0))");
// The lines of the same range not yet printed whose posting is not yet in
// the final journal, which keeps a final print from starting.
KONTORA_SQL(kKtoBlSachNichtJournalisiert,
            "SELECT Count(*) FROM bBuchSub INNER JOIN bBuchung ON bBuchung.BuchBuchungsNr = bBuchSub.BSubBuchungsNr"
            " WHERE BSubKonto >= ? AND BSubKonto <= ? AND BSubPeriode >= ? AND BSubPeriode <= ?"
            " AND Nz(BSubKtoIsGedruckt, 0) = 0 AND Nz(BuchJouIsGedruckt, 0) = 0");
KONTORA_SQL(kKtoBlPersNichtJournalisiert,
            "SELECT Count(*) FROM bBuchung WHERE BuchKonto >= ? AND BuchKonto <= ?"
            " AND BuchPeriode >= ? AND BuchPeriode <= ?"
            " AND Nz(BuchKtoIsGedruckt, 0) = 0 AND Nz(BuchJouIsGedruckt, 0) = 0");

// What a confirmed final print marks: the lines of every journalled
// posting of a period range (first and last period), the journalled
// postings of a period range whose account starts with a kind letter
// (letter, first and last period), and the last printed period of the
// balances of a kind (period, letter, year).
KONTORA_SQL(kKtoBlSachMarkieren,
            "UPDATE bBuchSub SET BSubKtoIsGedruckt = 1 WHERE BSubBuchungsNr IN (SELECT BuchBuchungsNr FROM bBuchung"
            " WHERE BuchPeriode >= ? AND BuchPeriode <= ? AND Nz(BuchJouIsGedruckt, 0) <> 0)");
KONTORA_SQL(kKtoBlPersMarkieren,
            "UPDATE bBuchung SET BuchKtoIsGedruckt = 1 WHERE Left(BuchKonto, 1) = ?"
            " AND BuchPeriode >= ? AND BuchPeriode <= ? AND Nz(BuchJouIsGedruckt, 0) <> 0");
KONTORA_SQL(kKtoBlLetztePeriode,
            "UPDATE bSalden SET SaldenLetztePeriode = ? WHERE Left(SaldenKonto, 1) = ? AND SaldenJahr = ?");

// The open-item list

// The rows of one section: the person accounts of a number range (an empty
// upper bound leaves it open) and a group range joined with their items of
// a dunning-level range. Parameters: first number, last number twice, first
// and last group, first and last level. By number, or by short name.
#define KTFIBU_OP_LISTE_ROWS                                                                                        \
    "SELECT sPersKto.PersKtoNummer, sPersKto.PersKtoKurzbez, sPersKto.PersKtoKreditlimit, sPersKto.PersKtoGruppe,"  \
    " sPersKto.PersKtoDefWaehrungIdx, bOpoMain.OpMainKonto, bOpoMain.OpMainFaelligDatum, bOpoMain.OpMainAusgleich," \
    " bOpoMain.OpMainRestBetrag, bOpoMain.OpMainRgDatum, bOpoMain.OpMainMahnKz, bOpoMain.OpMainNummer,"             \
    " bOpoMain.OpMainAnzNeben, bOpoMain.OpMainRefNr, bOpoMain.OpMainWaehrung, bOpoMain.OpMainWaehrungBrutto,"       \
    " bOpoMain.OpMainWaehrungRest, bOpoMain.OpMainBruttoBetrag, bOpoMain.OpMainInkassoIdx, bOpoMain.OpMainZediert," \
    " bOpoMain.OpMainZessionDate, bOpoMain.OpMainZessionPart, bOpoMain.OpMainZession"                               \
    " FROM sPersKto INNER JOIN bOpoMain ON sPersKto.PersKtoNummer = bOpoMain.OpMainKonto"                           \
    " WHERE sPersKto.PersKtoNummer >= ? AND (? = '' OR sPersKto.PersKtoNummer <= ?)"                                \
    " AND sPersKto.PersKtoGruppe BETWEEN ? AND ? AND bOpoMain.OpMainMahnKz BETWEEN ? AND ?"
KONTORA_SQL(kOpListeNachNummer, KTFIBU_OP_LISTE_ROWS " ORDER BY sPersKto.PersKtoNummer, bOpoMain.OpMainNummer");
KONTORA_SQL(kOpListeNachKurzbez,
            KTFIBU_OP_LISTE_ROWS " ORDER BY sPersKto.PersKtoKurzbez, sPersKto.PersKtoNummer, bOpoMain.OpMainNummer");
#undef KTFIBU_OP_LISTE_ROWS
// The open rest of an account's unsettled items of a dunning-level range:
// account, first and last level.
KONTORA_SQL(kOpListeOffenerRest, "SELECT Sum(OpMainRestBetrag) FROM bOpoMain WHERE OpMainKonto = ?"
                                 " AND OpMainAusgleich = 0 AND OpMainMahnKz >= ? AND OpMainMahnKz <= ?");
// The voucher date of a posting (by its number).
KONTORA_SQL(kOpListeBuchung, "SELECT BuchBuchungsNr, BuchBelegDatum FROM bBuchung WHERE BuchBuchungsNr = ?");

// The dunning run: the unsettled items of the customers from a first
// account on (bounds "D" and "E" keep to customers), in account and number
// order; the items of an account by their last dunning, newest first; a
// posting by number; whether a letter number has dunning positions; the
// "MailDruck" row of an account.
KONTORA_SQL(kMahnOffenePosten,
            "SELECT * FROM bOpoMain WHERE OpMainKonto >= ? AND OpMainKonto >= ? AND OpMainKonto < ?"
            " AND (OpMainAusgleich = 0 OR OpMainAusgleich IS NULL) ORDER BY OpMainKonto, OpMainNummer");
KONTORA_SQL(kMahnLetzteMahnung, "SELECT * FROM bOpoMain WHERE OpMainKonto = ? ORDER BY OpLastMahnung DESC");
KONTORA_SQL(kMahnBuchung, "SELECT * FROM bBuchung WHERE BuchBuchungsNr = ?");
KONTORA_SQL(kMahnNummerBelegt, "SELECT COUNT(*) FROM MahnPositionen WHERE MahnPosLfdMahnNr = ?");
KONTORA_SQL(kMahnMailEmpfaenger,
            "SELECT * FROM sperskom WHERE PersKommNummer = ? AND PersKommTyp = ? ORDER BY PersKommLfdNr");

// The evaluation lists: the general accounts under one first or second
// evaluation code (compared without regard to case), in code and number
// order.
KONTORA_SQL(kEvalKontenKz1, "SELECT * FROM sSachKto WHERE UCase(Trim(SachKtoSysAuswertKz1)) = UCase(?)"
                            " ORDER BY SachKtoSysAuswertKz1, SachKtoNummer");
KONTORA_SQL(kEvalKontenKz2, "SELECT * FROM sSachKto WHERE UCase(Trim(SachKtoSysAuswertKz2)) = UCase(?)"
                            " ORDER BY SachKtoSysAuswertKz2, SachKtoNummer");

// The EU sales list: the open-item movements of the person accounts from a
// first number below a bound, by account, item and running number.
KONTORA_SQL(kEgBewegungen, "SELECT * FROM bOpoSub WHERE OpSubKonto >= ? AND OpSubKonto < ?"
                           " ORDER BY OpSubKonto, OpSubNummer, OpSubLfdNr");

// The balance chart: the general accounts whose first or second evaluation
// code matches a bound LIKE pattern, in code and number order; the rows of
// the definitions the chart list shows (sum rows never; rows of the three
// lists only when the list's flag is set).
KONTORA_SQL(kGrafikKontenKz1, "SELECT * FROM sSachKto WHERE SachKtoSysAuswertKz1 LIKE ?"
                              " ORDER BY SachKtoSysAuswertKz1, SachKtoNummer");
KONTORA_SQL(kGrafikKontenKz2, "SELECT * FROM sSachKto WHERE SachKtoSysAuswertKz2 LIKE ?"
                              " ORDER BY SachKtoSysAuswertKz2, SachKtoNummer");
inline constexpr char kGrafikFilter[] =
    "BilanzTxtPosArt <> 2 AND (? <> 0 OR BilanzTxtKz NOT LIKE 'B*') AND (? <> 0 OR BilanzTxtKz NOT LIKE 'G*')"
    " AND (? <> 0 OR BilanzTxtKz NOT LIKE 'W*')";

// The posting journal and the posting logs: the headers of one period in
// voucher-date order, or of a posting-date range, and the lines of the same
// headers; a window of a period's headers in posting-number order (at most a
// count, after a posting number) and the lines of the window (its first and
// last posting number); the postings of a period range; setting one
// posting's journal number and mark; the postings of a range journalled
// from a first journal number on.
// Only the columns the print reads (a header row has 38, a line row 16),
// taken by position in this order (journal_data.cpp).
#define KTFIBU_JOU_KOEPFE                                                                                           \
    " BuchBuchungsNr, BuchPeriode, BuchKonto, BuchBelegNr, BuchBuchungsText, BuchBuchungsMemo, BuchDatum,"         \
    " BuchBelegDatum, BuchDATEVDatum, BuchBruttoBetrag, BuchBelegBrutto, BuchBelegWaehrung, BuchTeilnehmer"          \
    " FROM bBuchung"
// The lines come with their headers' rows in posting-number order, those of
// one posting together in any order: ordered by line number as well, the
// database would sort them all.
#define KTFIBU_JOU_ZEILEN_SPALTEN                                                                               \
    "SELECT BSubBuchungsNr, BSubLfdNr, BSubKonto, BSubGegenKonto, BSubSollBetrag, BSubHabenBetrag, BSubStSchl," \
    " BSubFlag, BSubBelegWaehrung, BSubBelegSoll, BSubBelegHaben, BSubBelegSteuer"
#define KTFIBU_JOU_ZEILEN \
    KTFIBU_JOU_ZEILEN_SPALTEN " FROM bBuchung INNER JOIN bBuchSub ON bBuchSub.BSubBuchungsNr = bBuchung.BuchBuchungsNr"
KONTORA_SQL(kJouBuchungenPeriodeBelegdatum,
            "SELECT" KTFIBU_JOU_KOEPFE " WHERE BuchPeriode = ? ORDER BY BuchBelegDatum, BuchBuchungsNr");
KONTORA_SQL(kJouZeilenPeriode, KTFIBU_JOU_ZEILEN " WHERE BuchPeriode = ? ORDER BY BuchBuchungsNr");
KONTORA_SQL(kJouBuchungenFenster, "SELECT TOP ?" KTFIBU_JOU_KOEPFE
                                  " WHERE BuchPeriode = ? AND BuchBuchungsNr > ? ORDER BY BuchBuchungsNr");
// The headers of a range of periods in the table's row order, for holding
// them all: the period is compared as an expression, so that the database
// reads the table in one pass instead of seeking every row from the
// period's index (on a company posting the periods in turn a period's rows
// lie apart, and a seek costs about three times a row of the pass).
KONTORA_SQL(kJouBuchungenBereich, "SELECT" KTFIBU_JOU_KOEPFE " WHERE BuchPeriode + 0 >= ? AND BuchPeriode + 0 <= ?");
KONTORA_SQL(kJouZeilenFenster,
            KTFIBU_JOU_ZEILEN " WHERE BuchPeriode = ? AND BuchBuchungsNr >= ? AND BuchBuchungsNr <= ?"
                              " ORDER BY BuchBuchungsNr");
// The lines of every posting numbered from the first to the last number, of
// any period: for a window whose numbers lie close together, read in one
// pass of the lines' key instead of a look-up per posting.
KONTORA_SQL(kJouZeilenNummern, KTFIBU_JOU_ZEILEN_SPALTEN " FROM bBuchSub WHERE BSubBuchungsNr >= ? AND BSubBuchungsNr <= ?"
                                                       " ORDER BY BSubBuchungsNr");
// The lines of the postings numbered from the first to the last number in
// the table's row order, for holding them with their headers (the number
// compared as an expression, as for kJouBuchungenBereich).
KONTORA_SQL(kJouZeilenBereich,
            KTFIBU_JOU_ZEILEN_SPALTEN " FROM bBuchSub WHERE BSubBuchungsNr + 0 >= ? AND BSubBuchungsNr + 0 <= ?");
KONTORA_SQL(kJouBuchungenDatum, "SELECT" KTFIBU_JOU_KOEPFE
                                " WHERE BuchDatum >= ? AND BuchDatum <= ? ORDER BY BuchDatum, BuchBuchungsNr");
KONTORA_SQL(kJouZeilenDatum, KTFIBU_JOU_ZEILEN " WHERE BuchDatum >= ? AND BuchDatum <= ? ORDER BY BuchBuchungsNr");
#undef KTFIBU_JOU_KOEPFE
#undef KTFIBU_JOU_ZEILEN
#undef KTFIBU_JOU_ZEILEN_SPALTEN
KONTORA_SQL(kJouAnzahl, "SELECT Count(*) FROM bBuchung WHERE BuchPeriode >= ? AND BuchPeriode <= ?");
KONTORA_SQL(kJouAnzahlPerioden, "SELECT BuchPeriode, Count(*) FROM bBuchung WHERE BuchPeriode >= ? AND BuchPeriode <= ?"
                                " GROUP BY BuchPeriode");
KONTORA_SQL(kJouAnzahlAlle, "SELECT Count(*) FROM bBuchung");
KONTORA_SQL(kJouZeilenAnzahlAlle, "SELECT Count(*) FROM bBuchSub");
KONTORA_SQL(kJouMarkeSetzen, "UPDATE bBuchung SET BuchJournalBuchNr = ?, BuchJouIsGedruckt = 1"
                             " WHERE BuchPeriode = ? AND BuchBuchungsNr = ?");
KONTORA_SQL(kJouAnzahlMarkiert, "SELECT Count(*) FROM bBuchung WHERE BuchPeriode >= ? AND BuchPeriode <= ?"
                                " AND BuchJouIsGedruckt <> 0 AND BuchJournalBuchNr >= ?");

// The account balance list: person accounts of a number prefix range and a
// group range, and the general accounts, by number or by name.
// The person accounts with the columns the list prints only.
KONTORA_SQL(kSlPersonenNummer, "SELECT PersKtoNummer, PersKtoKurzbez, PersKtoGruppe FROM sPersKto"
                               " WHERE PersKtoNummer >= ? AND PersKtoNummer < ?"
                               " AND PersKtoGruppe >= ? AND PersKtoGruppe <= ? ORDER BY PersKtoNummer");
KONTORA_SQL(kSlPersonenName, "SELECT PersKtoNummer, PersKtoKurzbez, PersKtoGruppe FROM sPersKto"
                             " WHERE PersKtoNummer >= ? AND PersKtoNummer < ?"
                             " AND PersKtoGruppe >= ? AND PersKtoGruppe <= ? ORDER BY PersKtoKurzbez, PersKtoNummer");
KONTORA_SQL(kSlSachkontenNummer, "SELECT * FROM sSachKto ORDER BY SachKtoNummer");
KONTORA_SQL(kSlSachkontenName, "SELECT * FROM sSachKto ORDER BY SachKtoBezeichnung, SachKtoNummer");

// The posting voucher: the lines and the open-item movements of one
// posting (period and number).
KONTORA_SQL(kBelegZeilen,
            "SELECT * FROM bBuchSub WHERE BSubPeriode = ? AND BSubBuchungsNr = ? ORDER BY BSubLfdNr");
KONTORA_SQL(kBelegOpBewegungen,
            "SELECT * FROM bOpoSub WHERE OpSubPeriode = ? AND OpSubBuchungsNr = ? ORDER BY OpSubLfdNr");

// The VAT pre-return: the input-tax keys whose validity began by the date,
// and the postings of a period range in period and number order (also the
// tax journal's).
KONTORA_SQL(kUvaVorsteuerKonten, "SELECT * FROM sStTab WHERE StTabTyp = ? AND StTabGueltigAb <= ?");
KONTORA_SQL(kUvaBuchungen, "SELECT * FROM bBuchung WHERE BuchPeriode >= ? AND BuchPeriode <= ?"
                           " ORDER BY BuchPeriode, BuchBuchungsNr");

// The open-item invoice journal: the invoice lines of the items of
// customers (flag 0) or suppliers (flag nonzero) joined to their movements,
// postings and the posting lines on other accounts (without tax, discount,
// open-item and rounding lines), on the debit side of a posting taxed on
// the debit side or the credit side of one taxed on the credit side, by
// posting period or by invoice date.
#define KTFIBU_RJ_ROWS                                                                                              \
    "SELECT bOpoMain.OpMainKonto AS fbSQLKonto, bOpoMain.OpMainNummer AS fbSQLOPNr,"                                \
    " bOpoMain.OpMainRgDatum AS fbSQLRgDatum, bOpoSub.OpSubBetrag AS fbSQLBetrag,"                                   \
    " bBuchung.BuchStSumme AS fbSQLStSumme, bBuchSub.BSubStSchl AS fbSQLStSchl,"                                     \
    " bBuchSub.BSubStBetrag AS fbSQLStBetrag, bBuchSub.BSubLfdNr AS fbSQLLfdNr,"                                     \
    " bOpoSub.OpSubBuchungsNr AS fbSQLBuchNr, bBuchSub.BSubPeriode AS fbSQLPeriode,"                                 \
    " bBuchung.BuchBelegDatum AS fbSQLBelegDatum, bBuchung.BuchStSeite AS fbSQLStSeite,"                             \
    " (bBuchSub.BSubSollBetrag + bBuchSub.BSubHabenBetrag) AS fbSQLNetto"                                            \
    " FROM ((bOpoMain INNER JOIN bOpoSub ON bOpoMain.OpMainKonto = bOpoSub.OpSubKonto"                               \
    " AND bOpoMain.OpMainNummer = bOpoSub.OpSubNummer)"                                                              \
    " INNER JOIN bBuchung ON bOpoSub.OpSubBuchungsNr = bBuchung.BuchBuchungsNr"                                      \
    " AND bOpoSub.OpSubPeriode = bBuchung.BuchPeriode)"                                                              \
    " INNER JOIN bBuchSub ON bBuchung.BuchBuchungsNr = bBuchSub.BSubBuchungsNr"                                      \
    " AND bBuchung.BuchPeriode = bBuchSub.BSubPeriode AND bBuchung.BuchKonto <> bBuchSub.BSubKonto"                  \
    " WHERE bBuchSub.BSubFlag <> 2 AND bBuchSub.BSubFlag <> 3 AND bBuchSub.BSubFlag <> 4"                           \
    " AND bBuchSub.BSubFlag <> 16"                                                                                   \
    " AND ((? <> 0 AND bOpoMain.OpMainKonto >= 'K') OR (? = 0 AND bOpoMain.OpMainKonto < 'K'))"                      \
    " AND (bOpoSub.OpSubOpArt = 3 OR bOpoSub.OpSubOpArt = 1 OR bOpoSub.OpSubOpArt > 5)"                             \
    " AND ((bBuchSub.BSubSollBetrag <> 0 AND bBuchung.BuchStSeite = 83)"                                             \
    " OR (bBuchSub.BSubHabenBetrag <> 0 AND bBuchung.BuchStSeite = 72))"
KONTORA_SQL(kRjZeilenPeriode, KTFIBU_RJ_ROWS " AND bBuchung.BuchPeriode >= ? AND bBuchung.BuchPeriode <= ?"
                                             " ORDER BY bBuchung.BuchPeriode, bOpoMain.OpMainKonto,"
                                             " bBuchung.BuchBuchungsNr, bOpoMain.OpMainNummer, bBuchSub.BSubLfdNr");
KONTORA_SQL(kRjZeilenDatum, KTFIBU_RJ_ROWS " AND bOpoMain.OpMainRgDatum >= ? AND bOpoMain.OpMainRgDatum <= ?"
                                           " ORDER BY bOpoMain.OpMainRgDatum, bOpoMain.OpMainKonto,"
                                           " bBuchung.BuchBuchungsNr, bOpoMain.OpMainNummer, bBuchSub.BSubLfdNr");
#undef KTFIBU_RJ_ROWS

// Reconciliation of open items with the person balances: the balance rows
// of a year, the movements of the items of one account, the period of the
// latest movement.
KONTORA_SQL(kAbglSaldenJahr, "SELECT * FROM bSalden WHERE SaldenJahr = ? ORDER BY SaldenKonto");
KONTORA_SQL(kAbglOpBewegungenKonto,
            "SELECT * FROM bOpoSub WHERE OpSubKonto = ? AND EXISTS (SELECT 1 FROM bOpoMain"
            " WHERE bOpoMain.OpMainKonto = bOpoSub.OpSubKonto AND bOpoMain.OpMainNummer = bOpoSub.OpSubNummer)");
KONTORA_SQL(kAbglLetzteOpPeriode, "SELECT MAX(OpSubPeriode) FROM bOpoSub");

// The in-place euro conversion: the unsettled open items and the movements
// of one item.
KONTORA_SQL(kEuroOffeneOps, "SELECT * FROM bOpoMain WHERE OpMainAusgleich = 0 ORDER BY OpMainKonto, OpMainNummer");
KONTORA_SQL(kEuroOpBewegungen, "SELECT * FROM bOpoSub WHERE OpSubKonto = ? AND OpSubNummer = ? ORDER BY OpSubLfdNr");

}  // namespace ktfibu::sql
