#pragma once
// The fixture of the cash-book tests: the ledger's posting fixture (fiscal
// year 2001 open, accounts, tax keys, a customer and a supplier) with the
// cash-book tables, a cash account and register 1 on it as the current
// register, and helpers that store lines and read them back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KasseLib/lines.h"
#include "KasseLib/module_instance.h"
#include "KasseLib/registers.h"
#include "KtFibu/tests/posting_support.h"
#include "KtZvk/payment_run.h"
#include "ids/KasseLib.h"
#include "utils/msgbox.h"

namespace kasse::test {

using ledger::test::Amount;
using ledger::test::Date;
using ledger::test::kYear;
using ledger::test::Period;

inline constexpr char kKasse[] = "S100000";
inline constexpr LONG kRegister = 1;

// A complete line of the register: a receipt from revenue or a payment to
// expenses (or the counter account given).
inline KassenZeile CashLine(LONG kasse, LONG lfdNr, int amount, bool receipt = true, unsigned period = 3, int day = 10)
{
    KassenZeile z;
    z.kasseNr = kasse;
    z.buchPer = Period(period);
    z.lfdNr = lfdNr;
    z.belegNr = "B" + std::to_string(lfdNr);
    z.belegDatum = Date(day, static_cast<int>(period), kYear);
    z.belegArt = 1;
    z.buchText = receipt ? "Barverkauf" : "Wareneinkauf";
    z.isEinnahme = receipt;
    (receipt ? z.einnahme : z.ausgabe) = Amount(amount);
    z.sachKto = receipt ? ledger::test::kRevenue : ledger::test::kExpense;
    z.stArt = '-';
    return z;
}

class CashBookTest : public ledger::test::PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        for (const char* table : {"$tKasBuch", "$tKasSplit", "$sBelArt"})
            ASSERT_TRUE(qvx::RecordPtr(dbCreateOpenRecord(window(), Instance(), table, 1))) << table;
        ledger::test::StoreAccount(window(), {kKasse, "Kasse", 'F'});
        storeRegister(kRegister, "Hauptkasse", kKasse);
        ASSERT_EQ(KasseAuswaehlen(window(), kRegister, Period(3)), 1);
    }
    void TearDown() override
    {
        UnlockKasse(window(), kRegister);
        PostingTest::TearDown();
    }

    void storeRegister(LONG nummer, const char* name, const char* konto, int opening = 0, LONG negative = 0)
    {
        namespace k = ids::KtrWin;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sKassen", 1));
        ASSERT_TRUE(r);
        ClearRecord(r.get());
        SetFieldValue(r.get(), k::KasseNummer, &nummer);
        SetFieldValue(r.get(), k::KasseBez, name);
        qvx::SetLongField(r.get(), k::KasseIsAuto, konto[0] ? 1 : 0);
        SetFieldValue(r.get(), k::KasseKonto, konto);
        const tagKDATE opened = Date(1, 1, kYear);
        SetFieldValue(r.get(), k::KasseEroeffDatum, &opened);
        qvx::SetMoneyField(r.get(), k::KasseEroeffBestand, Amount(opening));
        qvx::SetLongField(r.get(), k::KasseDarfNegativSein, negative);
        ASSERT_TRUE(dbStore(r.get(), k::KasseNummer));
    }

    // A complete line of register 1 (see CashLine).
    KassenZeile line(LONG lfdNr, int amount, bool receipt = true, unsigned period = 3, int day = 10)
    {
        return CashLine(kRegister, lfdNr, amount, receipt, period, day);
    }
    // The customer's invoice of 119.00 in period 3, and line lfdNr, a
    // receipt that pays it through its split row (not stored).
    void invoiceAndSplitReceipt(const char* invoice, LONG lfdNr, KassenZeile* z)
    {
        BUCHHANDLE h = nullptr;
        ASSERT_EQ(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h), 1);
        ASSERT_TRUE(ledger::test::PostSampleInvoice(h, invoice, 3));
        ASSERT_EQ(BuchungClose(h, 1), 1);
        ktzvk::ZvkEinzelZahlung zahlung;
        zahlung.personKonto = ledger::test::kCustomer;
        auto item = std::make_unique<ktfibu::CZOP>();
        item->konto = ledger::test::kCustomer;
        item->nummer = invoice;
        item->brutto = Amount(119);
        zahlung.AddOP(std::move(item));
        *z = line(lfdNr, 119);
        z->sachKto = ledger::test::kCustomer;
        ASSERT_EQ(KabuWriteSplit(window(), &z->splitId, &zahlung), 1);
    }
    void store(const KassenZeile& z) { ASSERT_TRUE(StoreZeile(window(), z)) << z.lfdNr; }
    std::vector<KassenZeile> lines(unsigned period = 3) { return ReadZeilen(window(), kRegister, Period(period)); }

    // The texts of the message boxes shown since the last call.
    std::vector<std::string> shown()
    {
        std::vector<std::string> texts;
        for (const auto& m : qvx::HeadlessMessages().shown()) texts.push_back(m.plain);
        qvx::HeadlessMessages().reset();
        return texts;
    }
};

}  // namespace kasse::test
