#pragma once
// The fixture of the payment workspace tests: the posting fixture of the
// ledger (fiscal year 2001, accounts, tax keys, a supplier K000001) with the
// payment accounts, a house bank that posts to the bank account, the
// supplier's bank connection and a supplier invoice posted through the
// posting engine with discount terms on its item.
#include <gtest/gtest.h>

#include <string>

#include "KtFibu/open_items/op_details.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/tests/posting_support.h"
#include "KtMain2/tests/dialog_store.h"
#include "KtUtils/tests/test_support.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/transfer_forms.h"
#include "ZahlungLib/execution.h"
#include "ZahlungLib/module_instance.h"
#include "ZahlungLib/payment_classes.h"
#include "ZahlungLib/proposal_dialog.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "forms/output.h"
#include "forms/recording.h"
#include "ids/KtFibu.h"
#include "ids/KtZvk.h"
#include "ids/KtrWin.h"
#include "ids/ZahlungLib.h"
#include "utils/settingsfile.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace zahlung::test {

using namespace ledger::test;

inline constexpr char kInterim[] = "S136000";
inline constexpr char kTransit[] = "S136100";
inline constexpr char kChequeCreditor[] = "K000009";

// A transfer run of house bank 1 with the German transfer forms, posted in
// March 2001; a test run when test.
inline Ausfuehrung Transfer(bool test = false)
{
    Ausfuehrung a;
    a.hausbank = 1;
    a.hausbankName = "Hausbank";
    a.hausbankWaehrung = kLedgerCurrency;
    a.listKind = kZahlungsliste;
    a.zahlungsart = ktzvk::kZArtUeberweisungD;
    a.periode = Period(3);
    a.maxSumme = Currency(100000);
    a.pruefLauf = test;
    return a;
}

class PaymentTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        company().frame().global_forms = KONTORA_FORMS;
        qvx::forms::DefaultRecordingOutput().last = {};
        StoreAccount(window(), {kInterim, "Zahlungsverkehr", 'F'});
        StoreAccount(window(), {kTransit, "Geldtransit", 'F'});
        storePerson(kChequeCreditor, 'K', 1);
        storeHouseBank();
        setBank(kSupplier, "0123456789", "70050000");
        // The payment tables exist from the first open.
        for (const char* t : {"$DlgDaten", "$VZ", "$sZvkK"})
            qvx::RecordPtr(dbCreateOpenRecord(window(), ktzvk::Instance(), t, ktutils::kOpenReadWrite));
        for (const char* t : {"$BZahl", "$BOPZahl", "$BSmlZlg", "$bZList"})
            qvx::RecordPtr(dbCreateOpenRecord(window(), Instance(), t, ktutils::kOpenReadWrite));
    }

    // House bank 1 in the ledger currency, posting to the bank account with
    // its transit account and cheque creditor.
    void storeHouseBank()
    {
        masterdata::test::StoreHouseBankOf(window(), 1, "Hausbank", "1234567890", "70050000", 0);
        masterdata::test::ChangeHouseBank(window(), 1, [](tagWUXRECORD* r) {
            namespace k = ids::KtrWin;
            const LONG currency = kLedgerCurrency;
            SetFieldValue(r, k::hbFibuKto, kBank);
            SetFieldValue(r, k::hbGeldtransitKto, kTransit);
            SetFieldValue(r, k::hbScheckKreditor, kChequeCreditor);
            SetFieldValue(r, k::HBWhrgNr, &currency);
        });
    }

    // The supplier's name and bank connection, entered in the person dialog.
    void setBank(const char* konto, const char* account, const char* bankCode)
    {
        masterdata::test::ChangePerson(
            window(), konto, [](tagWUXRECORD* r) { SetFieldValue(r, ids::KtrWin::PersKtoName1, "Lieferant Müller"); },
            {{bankCode, "Stadtsparkasse München", account}});
    }

    // A supplier invoice with 19 % input tax of 1 March 2001 through the posting
    // engine; its item gets 2 % discount within 10 days, due in 30, in the
    // item's details dialog.
    void postInvoice(const char* nummer, Currency amount, const char* supplier = kSupplier)
    {
        ktfibu::CBuchungsAutomat engine;
        ASSERT_TRUE(engine.Open(window(), ktfibu::kBuchAutoSteuer));
        ASSERT_NE(engine.BuchungsSatz(1, -1, Period(3), nummer, Date(1, 3, kYear), "Rechnung", nullptr, kExpense,
                                      supplier, amount, 'V', 'S', kKeyInput19, nullptr, ktfibu::kOpArtRE, nummer, nullptr,
                                      nullptr, 0, nullptr, nullptr, nullptr, 0),
                  0u)
            << engine.GetErrorText();
        ASSERT_TRUE(engine.Close(true));
        setTerms(nummer, 10, Currency(2), 30, supplier);
    }

    // The discount days and rate and the net days of the supplier's item,
    // changed in its details dialog (the due date follows).
    void setTerms(const char* nummer, LONG discountDays, Currency rate, LONG netDays,
                  const char* supplier = kSupplier)
    {
        ktfibu::OpoDetailValues e;
        ASSERT_TRUE(ktfibu::EditedOpoValues(window(), supplier, nummer, &e)) << nummer;
        e.terms.terms.days = {discountDays, 0, netDays};
        e.terms.terms.rates = {rate, Currency()};
        ASSERT_TRUE(ktfibu::StoreEditedOpo(window(), supplier, nummer, e, e.zediert, std::nullopt));
    }

    // The proposal dialog for the payment list of March 2001; the number of
    // lines proposed.
    int propose()
    {
        qvx::ScriptDialog("ZVor", [](qvx::DlgDriver& d) {
            EXPECT_EQ(d.caption(), "Zahlungsvorschläge");
            EXPECT_TRUE(d.enter(ids::ZahlungLib::ZVorVon, "01.03.2001")) << d.error();
            EXPECT_TRUE(d.enter(ids::ZahlungLib::ZVorBis, "15.03.2001")) << d.error();
            EXPECT_TRUE(d.enter(ids::ZahlungLib::ZVorStichtag, "05.03.2001")) << d.error();
            ktutils::test::Picture(d.window(), "zvor.png", "zahlung");
            EXPECT_TRUE(d.ok()) << d.error();
        });
        int count = 0;
        EXPECT_EQ(GetZVorschlag(window(), kZahlungsliste, &count), 1);
        return count;
    }

    long rows(const char* table, HINSTANCE library)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), library, table, ktutils::kOpenRead));
        return r ? dbGetRecordCount(r.get()) : -1;
    }
};

}  // namespace zahlung::test
