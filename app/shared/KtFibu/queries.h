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

}  // namespace ktfibu::sql
