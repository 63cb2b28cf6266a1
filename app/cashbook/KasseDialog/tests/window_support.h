#pragma once
// The cash-book window opened with the cash-book application on the
// cash-book fixture: register 1 on the cash account, chosen in the
// register selection as the application opens, two voucher types (1 a
// cash sale to revenue, 2 a purchase from expenses, both without tax) and
// the ledger's posting date in the register's working period.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "KasseDialog/cash_book_window.h"
#include "KasseDialog/module.h"
#include "ids/Kabu.h"
#include "KasseLib/balances.h"
#include "KasseLib/tests/cash_book_support.h"
#include "KasseLib/voucher_types.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/module_instance.h"
#include "dlg/dlg_driver.h"
#include "fixture/entry_support.h"
#include "ids/KasseDialog.h"
#include "ids/KtFibu.h"
#include "utils/registry.h"
#include "utils/values.h"

namespace kabu::test {

namespace f = ids::KasseDialog;
using kasse::test::Amount;
using kasse::test::kRegister;

// Stores a voucher type with its text as name and posting text.
inline void StoreType(HWND window, LONG nummer, const char* text, const char* konto, bool einnahme)
{
    kasse::Belegart art;
    art.nummer = nummer;
    art.bez = text;
    art.buchText = text;
    art.konto = konto;
    art.isEinnahme = einnahme;
    ASSERT_TRUE(kasse::StoreBelegart(window, art)) << nummer;
}

// The ledger constants let the company post its cash accounts in the ledger
// too, so that the cash book offers its reconciliation (stored as the
// constants dialog stores them; a new company has stored none yet).
inline void AllowReconciliation(HWND window)
{
    qvx::RecordPtr r(CreateRecord(window, ktfibu::Instance(), "$sFibuK"));
    ASSERT_TRUE(r);
    ktfibu::ReadFibuKonst(window, r.get());
    const BOOL on = TRUE;
    SetFieldValue(r.get(), ids::KtFibu::FKFibuKabuAbgleich, &on);
    ASSERT_TRUE(ktfibu::WriteFibuKonst(window, r.get()));
}

inline constexpr LONG kVerkauf = 1;
inline constexpr LONG kEinkauf = 2;

class WindowTest : public kasse::test::CashBookTest {
protected:
    void SetUp() override
    {
        CashBookTest::SetUp();
        storeType(kVerkauf, "Barverkauf", ledger::test::kRevenue, true);
        storeType(kEinkauf, "Wareneinkauf", ledger::test::kExpense, false);
        PERIODE first = 0, last = 0;
        KabuGetFirstLastBuchPeriode(window(), &first, &last);
        periode_ = PeriodeGetPeriode(last) > 12 ? MakePeriode(12, PeriodeGetJahr(last)) : last;
        const tagKDATE date = kasse::test::Date(15, static_cast<int>(PeriodeGetPeriode(periode_)),
                                                static_cast<int>(PeriodeGetJahr(periode_)));
        GlobSetValue(window(), ktfibu::kGlobBuchDatum, QVT_DATE, &date);
        ASSERT_TRUE(openCashBook());
        kasse::KassenDaten d;
        GetKasseDaten(&d);
        ASSERT_EQ(d.buchPer, periode_);
    }
    void TearDown() override
    {
        company().frame().closeAll();
        CashBookTest::TearDown();
    }

    bool openCashBook()
    {
        qvx::ScriptDialog("BRKASSEN", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.ok()) << d.error(); });
        if (!qvx::fixture::OpenApplication(company(), "Kabu")) return false;
        return TheKabuFenster().isOpen() && TheKabuFenster().kasseGeladen();
    }

    void storeType(LONG nummer, const char* text, const char* konto, bool einnahme)
    {
        StoreType(window(), nummer, text, konto, einnahme);
    }

    KabuFenster& kabu() { return TheKabuFenster(); }
    qvx::DlgDriver driver() { return qvx::DlgDriver(kabu().dialog()); }
    PERIODE periode() const { return periode_; }

    // Types one line into the row: voucher type, then the amount of its
    // side; text and voucher number as given.
    void typeLine(qvx::DlgDriver& d, int row, LONG art, const char* amount, const char* nummer = nullptr)
    {
        if (nummer) {
            ASSERT_TRUE(d.enterCell(f::itZeilen, row, f::tDlgBelegNr, nummer)) << d.error();
        }
        ASSERT_TRUE(d.enterCell(f::itZeilen, row, f::tDlgBelegArt, std::to_string(art))) << d.error();
        const WORD column = art == kVerkauf ? f::tDlgEinnahme : f::tDlgAusgabe;
        ASSERT_TRUE(d.enterCell(f::itZeilen, row, column, amount)) << d.error();
    }
    // Types the lines into the rows from the first, a new row before each
    // further one.
    void typeLines(qvx::DlgDriver& d, const std::vector<std::pair<LONG, const char*>>& lines)
    {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                ASSERT_TRUE(nextRow(d)) << d.error();
            }
            typeLine(d, static_cast<int>(i), lines[i].first, lines[i].second);
        }
    }
    // Posts the window's lines from the menu: the question answered "Ja",
    // the result dialog confirmed; the handler's result.
    LONG postLines()
    {
        qvx::HeadlessMessages().answer(IDYES);
        qvx::ScriptDialog("DlgInfo", [](qvx::DlgDriver& info) { EXPECT_TRUE(info.ok()) << info.error(); });
        return QVX(ids::Kabu::cmdQVX_StoreKabu);
    }
    // Moves past the last row (a new row follows when the row is complete).
    bool nextRow(qvx::DlgDriver& d) { return d.newRow(f::itZeilen); }

    // A complete line of the working period (see CashBookTest::line).
    kasse::KassenZeile lineHere(LONG lfdNr, int amount, bool receipt = true)
    {
        kasse::KassenZeile z = line(lfdNr, amount, receipt);
        z.buchPer = periode_;
        z.belegDatum = kasse::test::Date(10, static_cast<int>(PeriodeGetPeriode(periode_)),
                                         static_cast<int>(PeriodeGetJahr(periode_)));
        return z;
    }
    std::vector<kasse::KassenZeile> stored() { return kasse::ReadZeilen(window(), kRegister, periode_); }

private:
    PERIODE periode_ = 0;
};

}  // namespace kabu::test
