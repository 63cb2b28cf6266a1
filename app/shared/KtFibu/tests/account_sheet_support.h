#pragma once
// The fixture of the account-sheet tests: the year-maintenance fixture with
// the forms of the suite, the recorded pages of the last print job, helpers
// that journal postings as the final journal leaves them and read back the
// marks a final print of the sheets sets.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "KtFibu/evaluation/account_sheet.h"
#include "KtFibu/tests/recorded_pages.h"
#include "KtFibu/tests/year_support.h"
#include "KtMain1/tests/terms_support.h"
#include "forms/output.h"
#include "testing/pdf_text.h"
#include "utils/msgbox.h"

namespace ledger::test {

// The tables a final print of the sheets writes.
inline const char* const kSheetTables[] = {"$bBuchung", "$bBuchSub", "*bSalden", "*bFibuHd", "$EABPKtoBlatt"};

class AccountSheetTest : public YearTest {
protected:
    void SetUp() override
    {
        YearTest::SetUp();
        company().frame().global_forms = KONTORA_FORMS;
        qvx::forms::DefaultRecordingOutput().last = {};
    }

    // Journals every posting through the period as the final journal does:
    // numbers in posting order, the mark, and the year's counter.
    void journalThrough(LONG period)
    {
        namespace f = ids::KtFibu;
        namespace k = ids::KtrWin;
        qvx::RecordPtr p(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bBuchung", 1));
        ASSERT_TRUE(p);
        const LONG on = 1;
        DWORD number = 0;
        for (BOOL ok = dbGetFirst(p.get(), f::BuchMainIndex); ok; ok = dbGetNext(p.get(), f::BuchMainIndex)) {
            if (ValueOf<PERIODE>(p.get(), f::BuchPeriode) > Period(static_cast<unsigned>(period))) continue;
            ++number;
            SetFieldValue(p.get(), f::BuchJouIsGedruckt, &on);
            SetFieldValue(p.get(), f::BuchJournalBuchNr, &number);
            ASSERT_TRUE(dbUpdate(p.get(), f::BuchMainIndex));
        }
        setHeader(kYear, {{k::FKopfJournalGedrBis, period}});
    }

    // The four account-sheet marks of the year as if printed through the
    // period.
    void sheetsPrintedThrough(LONG period)
    {
        namespace k = ids::KtrWin;
        setHeader(kYear, {{k::FKopfKontenblGedrBis, period},
                          {k::FKopfSachKtoBlGedrBis, period},
                          {k::FKopfDebKtoBlGedrBis, period},
                          {k::FKopfKredKtoBlGedrBis, period}});
    }

    // Marks the general-ledger account as kept with collective postings.
    void setCollective(const char* konto) { setAccountMark(konto, ids::KtrWin::SachKtoSammelbuchung); }

    // The sheet marks of the lines of one account, in posting order.
    std::vector<LONG> lineMarks(const char* konto)
    {
        namespace f = ids::KtFibu;
        std::vector<LONG> marks;
        qvx::RecordPtr l(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bBuchSub", 3));
        EXPECT_TRUE(l);
        for (BOOL ok = l && dbGetFirst(l.get(), f::BSubMainIndex); ok; ok = dbGetNext(l.get(), f::BSubMainIndex))
            if (qvx::TextField(l.get(), f::BSubKonto) == konto)
                marks.push_back(qvx::LongField(l.get(), f::BSubKtoIsGedruckt));
        return marks;
    }

    // The print state of a balance row: the four print amounts as text,
    // the last period and the page and posting elements of one period.
    struct PrintState {
        std::string vortrag, soll, haben, saldo;
        PERIODE letztePeriode = 0;
        DWORD seite = 0, buchung = 0;
    };
    PrintState printState(const char* konto, int period)
    {
        namespace k = ids::KtrWin;
        PrintState s;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*bSalden", 3));
        EXPECT_TRUE(r);
        SetFieldValue(r.get(), k::SaldenKonto, konto);
        SetFieldValue(r.get(), k::SaldenJahr, &kYear);
        if (!r || !dbFind(r.get(), k::SaldenMainIndex)) return s;
        s.vortrag = Text(MoneyOf(r.get(), k::SaldenDruckVortrag));
        s.soll = Text(MoneyOf(r.get(), k::SaldenDruckSoll));
        s.haben = Text(MoneyOf(r.get(), k::SaldenDruckHaben));
        s.saldo = Text(MoneyOf(r.get(), k::SaldenDruckSaldo));
        s.letztePeriode = ValueOf<PERIODE>(r.get(), k::SaldenLetztePeriode);
        GetVectorFieldValue(r.get(), k::SaldenLetzteSeitenNr, period - 1, &s.seite);
        GetVectorFieldValue(r.get(), k::SaldenLetzteBuchNr, period - 1, &s.buchung);
        return s;
    }

    // Every row of the tables a final print writes.
    std::map<std::string, std::string> sheetTablesFingerprint()
    {
        std::map<std::string, std::string> prints;
        for (const char* table : kSheetTables) prints[table] = TableFingerprint(window(), table);
        return prints;
    }

    // The final print of the year-end closing over every kind.
    LONG finalPrint(LONG from, LONG to, LONG withoutPrinting = 0, LONG sach = 1, LONG kunden = 1, LONG lieferanten = 1)
    {
        return KontenBlaetterDruckFromAblWiz(window(), kYear, from, to, kLedgerCurrency, sach, kunden, lieferanten,
                                             withoutPrinting);
    }
};

using qvx::testing::PdfText;

}  // namespace ledger::test
