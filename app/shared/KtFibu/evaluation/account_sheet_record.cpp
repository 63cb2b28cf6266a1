// What a confirmed final print of the account sheets records, written in
// one transaction after the user's Yes: the run-table rows (Austria), each
// printed account's print state, the marks of the processed kinds'
// postings, the fiscal year's printed-up-to periods and the last printed
// period of every balance row of those kinds. Any failed write rolls the
// whole record back.
#include <algorithm>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/evaluation/account_sheet_p.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/queries.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu::detail {
namespace {

// Gives a period and year as the LONG that the SQL statements take as parameter.
LONG Periode(LONG period, LONG year) { return static_cast<LONG>(MakePeriode(period, year)); }

bool WriteBalances(HWND mainWindow, const SheetFinalRecord& r)
{
    // Nothing to store counts as success, so the remaining writers still run.
    if (r.balances.empty()) return true;
    qvx::RecordPtr row(dbCreateOpenRecord(mainWindow, nullptr, "*bSalden", ktutils::kOpenReadWrite));
    if (!row) return false;
    const PERIODE last = MakePeriode(r.periodTo, r.year);
    for (const SheetBalanceState& s : r.balances) {
        ClearRecord(row.get());
        SetFieldValue(row.get(), k::SaldenKonto, s.konto.c_str());
        SetFieldValue(row.get(), k::SaldenJahr, &r.year);
        // An account without a balance row for the year is passed over; it does not fail the
        // record.
        if (!dbFind(row.get(), k::SaldenMainIndex)) continue;
        // The vector counts from 0, so period 12 is element 11. firstPage reads the page number
        // from the same place in the next final print.
        const int element = static_cast<int>(r.periodTo - 1);
        SetVectorFieldValue(row.get(), k::SaldenLetzteSeitenNr, element, &s.nextPage);
        SetVectorFieldValue(row.get(), k::SaldenLetzteBuchNr, element, &s.lastPosting);
        SetFieldValue(row.get(), k::SaldenLetztePeriode, &last);
        SetMoney(row.get(), k::SaldenDruckVortrag, s.vortrag);
        SetMoney(row.get(), k::SaldenDruckSoll, s.soll);
        SetMoney(row.get(), k::SaldenDruckHaben, s.haben);
        // The same formula as on the sheet, so the stored balance matches the printed one: 100
        // carried, 50 debit and 30 credit give 120.
        SetMoney(row.get(), k::SaldenDruckSaldo, s.vortrag + s.soll - s.haben);
        if (!dbUpdate(row.get(), k::SaldenMainIndex)) return false;
    }
    return true;
}

bool MarkPostings(HWND mainWindow, const SheetFinalRecord& r)
{
    for (int i = 0; i < 3; ++i) {
        if (!r.processed[i]) continue;
        // The marked range starts at the kind's own first period, which can differ between kinds,
        // and ends at the common last period, both in the run's year.
        const LONG from = Periode(r.markFrom[i], r.year), to = Periode(r.periodTo, r.year);
        const int kind = kSheetKinds[i];
        // The general ledger has a statement of its own; customers and suppliers share one and are
        // told apart by the kind letter.
        const bool ok = kind == 1 ? dbCommandSQL(mainWindow, sql::kKtoBlSachMarkieren, {from, to})
                                  : dbCommandSQL(mainWindow, sql::kKtoBlPersMarkieren,
                                                 {std::string(1, SheetKindLetter(kind)), from, to});
        if (!ok) return false;
    }
    return true;
}

// The printed-up-to periods of the processed kinds, never beyond the
// journal; the common one is the least of the three.
bool WriteYearMarks(HWND mainWindow, const SheetFinalRecord& r)
{
    qvx::RecordPtr header(dbCreateOpenRecord(mainWindow, nullptr, "*bFibuHd", ktutils::kOpenReadWrite));
    // A missing year is a failure here, and it takes back the writes made before it in the
    // transaction.
    if (!header || !FindYearForVariant(mainWindow, header.get(), r.year)) return false;
    // With sheets printed to period 6 and a journal printed to 5, the kind is recorded up to 5.
    const LONG printed = std::min(r.periodTo, qvx::LongField(header.get(), k::FKopfJournalGedrBis));
    const WORD fields[3] = {k::FKopfSachKtoBlGedrBis, k::FKopfDebKtoBlGedrBis, k::FKopfKredKtoBlGedrBis};
    for (int i = 0; i < 3; ++i)
        if (r.processed[i]) SetFieldValue(header.get(), fields[i], &printed);
    // The fields are read back after the new values are set, so a processed kind counts with its
    // new period and the others with their stored one: 5, 3 and 5 give 3.
    LONG least = qvx::LongField(header.get(), fields[0]);
    for (WORD field : fields) least = std::min(least, qvx::LongField(header.get(), field));
    SetFieldValue(header.get(), k::FKopfKontenblGedrBis, &least);
    return dbUpdate(header.get(), k::FKopfBuchJahr) != 0;
}

bool WriteLastPeriods(HWND mainWindow, const SheetFinalRecord& r)
{
    // The end period goes in uncut, whereas WriteYearMarks limits it to the journal. Kinds that
    // were not processed keep their rows as they are, and the first failed statement ends the
    // loop.
    for (int i = 0; i < 3; ++i)
        if (r.processed[i] &&
            !dbCommandSQL(mainWindow, sql::kKtoBlLetztePeriode,
                          {Periode(r.periodTo, r.year), std::string(1, SheetKindLetter(kSheetKinds[i])), r.year}))
            return false;
    return true;
}

}  // namespace

bool WriteSheetRunRows(HWND mainWindow, const SheetFinalRecord& record)
{
    // Only printBlock's Austrian branch adds rows, so for other companies the table is not even
    // opened.
    if (record.runRows.empty()) return true;
    qvx::RecordPtr row(dbCreateOpenRecord(mainWindow, Instance(), "$EABPKtoBlatt", ktutils::kOpenReadWrite));
    if (!row) return false;
    for (const SheetRunRow& r : record.runRows) {
        // One record serves all rows and is emptied for each, so no value of the previous line
        // remains in the next.
        ClearRecord(row.get());
        SetFieldValue(row.get(), f::EABPKBKtoKonto, r.konto.c_str());
        SetFieldValue(row.get(), f::EABPKBKtoKontoBez, r.kontoBez.c_str());
        SetFieldValue(row.get(), f::EABPKBKtoPeriode, &r.periode);
        SetFieldValue(row.get(), f::EABPKBKtoBuchungsNr, r.buchungsNr.c_str());
        SetFieldValue(row.get(), f::EABPKBKtoBelegDatum, &r.belegDatum);
        SetFieldValue(row.get(), f::EABPKBKtoBelegNr, r.belegNr.c_str());
        SetFieldValue(row.get(), f::EABPKBKtoGegenKonto, r.gegenKonto.c_str());
        SetFieldValue(row.get(), f::EABPKBKtoStArt, &r.stArt);
        SetFieldValue(row.get(), f::EABPKBKtoStSchl, r.stSchl.c_str());
        SetFieldValue(row.get(), f::EABPKBKtoStSatz, r.stSatz.c_str());
        SetMoney(row.get(), f::EABPKBKtoSollBetrag, r.soll);
        SetMoney(row.get(), f::EABPKBKtoHabenBetrag, r.haben);
        // The currency belongs to the whole run and is repeated in every row.
        SetFieldValue(row.get(), f::EABPKBKtoWhrgCode, record.currencyCode.c_str());
        SetFieldValue(row.get(), f::EABPKBKtoBuchungstext, r.buchungstext.c_str());
        // The store gives the running number.
        if (!dbStore(row.get(), f::EABPKBLfn)) return false;
    }
    return true;
}

bool WriteSheetFinalRecord(HWND mainWindow, const SheetFinalRecord& record)
{
    if (!dbBeginTrans(mainWindow)) return false;
    // The chain stops at the first writer that fails and the later ones do not run; the abort
    // below then takes back what the earlier ones wrote. The transaction is ended only after all
    // five have succeeded.
    const bool ok = WriteSheetRunRows(mainWindow, record) && WriteBalances(mainWindow, record) &&
                    MarkPostings(mainWindow, record) && WriteYearMarks(mainWindow, record) &&
                    WriteLastPeriods(mainWindow, record);
    if (ok && dbEndTrans(mainWindow)) return true;
    if (!ok) dbAbortTrans(mainWindow);
    return false;
}

}  // namespace ktfibu::detail
