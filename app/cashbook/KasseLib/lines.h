#pragma once
// The cash-book lines in the company's table tKasBuch, one row per line and
// keyed by register, period and running number, and their split rows in
// tKasSplit (the open items and general-ledger amounts of a line, under the
// line's split id). Lines travel as KassenZeile; split rows as the payment
// object of the payment transactions (ZvkEinzelZahlung), which the posting
// hands to the ledger as it is.
//
// Reading answers false at the end of the range and on a database error;
// writing answers false and leaves the row as it was.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "KtZvk/payment_run.h"
#include "db/db.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"
#include "wux/record_ptr.h"

namespace kasse {

// Processing marks of a line.
inline constexpr char kNeu = 0;             // not yet posted
inline constexpr char kGebucht = '3';       // posted; the posting number is kept
inline constexpr char kGeaendert = 'K';     // posted, then changed
inline constexpr char kFehlerhaft = 'F';    // the last posting run failed on it
inline constexpr char kGeloescht = '*';     // deleted while posted, kept until its posting goes
inline constexpr char kUebernommen = '-';   // taken over from the ledger or order processing

struct KassenZeile {
    std::string belegNr;
    tagKDATE belegDatum{};
    LONG belegArt = 0;
    std::string buchText;
    Currency einnahme, ausgabe;
    bool isEinnahme = false;
    LONG stSchl = 0;
    char verarb = kNeu;
    bool exported = false;
    std::string memo;
    LONG tmpStSchl = 0;
    Currency stProzSatz, stBetrag;
    std::string sachKto, sachKtoBez;
    char stArt = 0;
    DWORD buchNr = 0;
    LONG kasseNr = 0;
    PERIODE buchPer = 0;
    std::string opKontoNr, opNr;
    Currency opSkonto;
    std::string opRefNr, opKontoNrAlt, opNrAlt;
    LONG lfdNr = 0;
    bool svBuchung = false;
    LONG splitId = 0;
    LONG belegWaehrung = 0;

    // The amount of the line's side.
    const Currency& betrag() const { return isEinnahme ? einnahme : ausgabe; }
};

KassenZeile ReadZeile(const tagWUXRECORD* record);
void WriteZeile(tagWUXRECORD* record, const KassenZeile& zeile);
// Voucher number, date, voucher type, posting text and the amount of its
// side are given.
bool ZeileIsFull(const KassenZeile& zeile);

// A record on tKasBuch for reading and writing; null on failure.
qvx::RecordPtr OpenZeilen(HWND mainWindow);

// Walks the lines of one register and period in running-number order on a
// record of its own; the current line can be changed or deleted.
class ZeilenCursor {
public:
    ZeilenCursor(HWND mainWindow, LONG kasse, PERIODE periode);
    bool ok() const { return record_ != nullptr; }
    bool first(KassenZeile* zeile);
    bool next(KassenZeile* zeile);
    // Makes the line with the key of the one given the current line; the
    // line as stored now into *current when given.
    bool seek(const KassenZeile& zeile, KassenZeile* current = nullptr);
    bool update(const KassenZeile& zeile);
    // Deletes the current line and its split rows.
    bool remove();
    tagWUXRECORD* record() const { return record_.get(); }

private:
    bool deliver(BOOL found, KassenZeile* zeile);
    HWND window_;
    LONG kasse_;
    PERIODE periode_;
    qvx::RecordPtr record_;
};

// Writes a line's processing mark and posting number into its row, found by
// its rowid, on a record that reads and writes only those two columns.
class ZeilenMarke {
public:
    explicit ZeilenMarke(HWND mainWindow);
    bool setzen(std::int64_t rowid, char verarb, DWORD buchNr);
    tagWUXRECORD* record() const { return record_.get(); }

private:
    qvx::RecordPtr record_;
};

// Stores a line under its key; false when the key is taken or the store fails.
bool StoreZeile(HWND mainWindow, const KassenZeile& zeile);

// The lines of a register and period as read, each with its rowid, and the
// stamp of the table taken before the read (none on a server). A deque: the
// lines of a long period are not moved as they come in.
struct GeleseneZeilen {
    std::deque<KassenZeile> zeilen;
    std::deque<std::int64_t> rowids;
    std::optional<DbTableStamp> stand;
};
GeleseneZeilen ReadZeilenMitStand(HWND mainWindow, LONG kasse, PERIODE periode);
// The lines of a register and period in running-number order.
std::vector<KassenZeile> ReadZeilen(HWND mainWindow, LONG kasse, PERIODE periode);

}  // namespace kasse

// 1 when the line has voucher number, date, voucher type, posting text and
// the amount of its side; 0 otherwise or for a null record.
LONG CheckdbRecIsFull(const tagWUXRECORD* line);
// Writes the payment's items as the split rows of *splitId: the old rows of
// a nonzero id are replaced, id 0 draws a new one (one above the highest).
// Tax kind 'B' is written as 'U' for the credit side, 'V' otherwise. 1; 0
// for a null argument or a failed write.
LONG KabuWriteSplit(HWND mainWindow, LONG* splitId, const ktzvk::ZvkEinzelZahlung* zahlung);
// Fills the payment from the split rows (its account kept, every item of
// that account); the number of items read.
LONG KabuReadSplit(HWND mainWindow, LONG splitId, ktzvk::ZvkEinzelZahlung* zahlung);
// 1 when exactly one line carries the posting number.
LONG KabuCheckBuchNr(HWND mainWindow, DWORD buchungsNr);
// The highest running number of the register's period into *lfdNr; 0 when
// the period has no line.
LONG KabuReadLastData(HWND mainWindow, PERIODE periode, LONG kasse, LONG* lfdNr);
// Gives the register's lines of the period consecutive running numbers from
// 1 in voucher-date and voucher-number order, in one transaction; 1 on
// success.
LONG SortKabu(HWND mainWindow, LONG kasse, PERIODE periode);
