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

// Re-posting open items and its log

// Marks one log line (running number) as printed.
KONTORA_SQL(kOpUmbGedruckt, "UPDATE OpProt SET pbPrinted = 1 WHERE pLfdNr = ?");
// Deletes the printed log lines; lines written after the print stay.
KONTORA_SQL(kOpUmbGedruckteLoeschen, "DELETE FROM OpProt WHERE pbPrinted <> 0");
// The journal's lines with the account's short name (lines of an account
// that no longer exists are printed too); the report adds range and order.
inline constexpr char kOpUmbJournal[] =
    "SELECT OpProt.*, sPersKto.PersKtoKurzbez FROM OpProt LEFT JOIN sPersKto ON OpProt.pKonto = sPersKto.PersKtoNummer";

}  // namespace ktfibu::sql
