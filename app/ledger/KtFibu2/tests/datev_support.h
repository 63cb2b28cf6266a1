/*
 * Gives both directions of the exchange one pair of records to work on: basics_ describes the
 * adviser and the folder, batch_ the transfer itself. SetUp fills them in memory for an export of
 * the year, so a test calls postSamples, then exportBatch, and reads the outcome from the file or
 * with protocol. For an import, prepareImport replaces the settings in batch_ and importBatch runs
 * on the same folder, which holds an earlier export or a file made by writeFile. The DATEV numbers
 * must be on the accounts before either direction runs, which SetUp sees to.
 */
#pragma once
// The fixture of the DATEV tests: the posting fixture with DATEV numbers on
// its accounts and tax keys, the basics and a movements batch of the year
// pointing at a fresh folder, and helpers that read the tables back.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "KtFibu/postings/tax_keys.h"
#include "KtFibu/tests/posting_support.h"
#include "KtFibu2/datev_exchange.h"
#include "KtFibu2/module_instance.h"
#include "datev/datev.h"
#include "ids/KtFibu2.h"
#include "testing/test_dir.h"

namespace ledger::test {

// The batch record of a fresh movements batch to import into period 3.
inline void PrepareDatevImport(tagWUXRECORD* batch)
{
    namespace f = ids::KtFibu2;
    // Drops what the record carried for an export, such as the period range and the medium number,
    // so the import sees just the fields set below.
    ClearRecord(batch);
    qvx::SetLongField(batch, f::VorUebergabeVon, ktfibu2::datev::kMovements);
    qvx::SetLongField(batch, f::VorAbrechnungsNr, 1);
    qvx::SetLongField(batch, f::VorAbrechnungsJahr, kYear);
    qvx::SetLongField(batch, f::VorAnwendungsNr, 11);
    const PERIODE into = Period(3);
    SetFieldValue(batch, f::VorBuchPeriode, &into);
}

class DatevTest : public PostingTest {
protected:
    void SetUp() override
    {
        // The accounts must exist before they can be given DATEV numbers, since setDatevNumber
        // looks them up and doesn't create them.
        PostingTest::SetUp();
        namespace k = ids::KtrWin;
        for (auto [own, datev] : std::map<std::string, std::string>{{kBank, "1200"},
                                                                    {kReceivables, "1400"},
                                                                    {kPayables, "1600"},
                                                                    {kInputTaxAccount, "1576"},
                                                                    {kOutputTaxAccount, "1776"},
                                                                    {kRevenue, "8400"},
                                                                    {kExpense, "4200"},
                                                                    {kRounding, "2130"}})
            setDatevNumber(own, datev);
        setDatevNumber(kCustomer, "10001");
        setDatevNumber(kSupplier, "70001");
        tagWUXRECORD* t = nullptr;
        ASSERT_TRUE(OpenStTabDATEVEx(window(), &t));
        // Takes over the open table, so it is released on every way out, also when an ASSERT below
        // returns early.
        qvx::RecordPtr table(t);
        ASSERT_TRUE(StTabSetDATEVKto(t, ktfibu::kOutputTax, kKeyOutput19, 3));
        ASSERT_TRUE(StTabSetDATEVKto(t, ktfibu::kInputTax, kKeyInput19, 9));
        folder_ = qvx::testing::TestDir("datev");
        // These two are records in memory. The export gets them as arguments, while a test that
        // goes through the wizard has to store the basics first.
        basics_.reset(CreateRecord(window(), ktfibu2::Instance(), "$sGrundl"));
        batch_.reset(CreateRecord(window(), ktfibu2::Instance(), "$sVorlauf"));
        ASSERT_TRUE(basics_ && batch_);
        namespace f = ids::KtFibu2;
        SetFieldValue(basics_.get(), f::GrundZPfad, folder_.string().c_str());
        SetFieldValue(basics_.get(), f::GrundBeraterName, "Kanzlei");
        SetFieldValue(basics_.get(), f::GrundBeraterNr, "1234567");
        SetFieldValue(basics_.get(), f::GrundDFVKuerzel, "AB");
        SetFieldValue(basics_.get(), f::GrundDatevMandant, "12345");
        // 1 is the rule of references, 0 the rule of own numbers; the wizard's rules page enables
        // GrundKuerzen under 0.
        qvx::SetLongField(basics_.get(), f::GrundVerweisRegel, 1);
        qvx::SetLongField(basics_.get(), f::GrundKuerzen, 1);
        SetFieldValue(batch_.get(), f::VorDTNr, "001");
        qvx::SetLongField(batch_.get(), f::VorAbrechnungsNr, 1);
        qvx::SetLongField(batch_.get(), f::VorAbrechnungsJahr, kYear);
        qvx::SetLongField(batch_.get(), f::VorVonPeriode, 1);
        // 13 is the closing period, so the range takes in the whole fiscal year.
        qvx::SetLongField(batch_.get(), f::VorBisPeriode, 13);
        qvx::SetLongField(batch_.get(), f::VorUebergabeVon, ktfibu2::datev::kMovements);
        qvx::SetLongField(batch_.get(), f::VorAnwendungsNr, 11);
        qvx::SetLongField(batch_.get(), f::VorPruefen, 1);
        qvx::SetLongField(batch_.get(), f::VorBereiche, ktfibu2::datev::kAllAreas);
        const tagKDATE from = Date(1, 1, kYear), to = Date(31, 12, kYear);
        SetFieldValue(batch_.get(), f::VorVonDatum, &from);
        SetFieldValue(batch_.get(), f::VorBisDatum, &to);
        const PERIODE into = Period(3);
        SetFieldValue(batch_.get(), f::VorBuchPeriode, &into);
    }

    // Picks the table by the first letter: a number starting with S is a ledger account, any other
    // a personal account, as with D000001. The record is found by its own number first and then
    // changed in one field. An unknown number fails the lookup and nothing is written.
    void setDatevNumber(const std::string& own, const std::string& datev)
    {
        namespace k = ids::KtrWin;
        const bool ledger = own[0] == 'S';
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, ledger ? "*sSachKto" : "*sPersKto", 1));
        ASSERT_TRUE(r);
        const WORD key = ledger ? k::SachKtoNummer : k::PersKtoNummer;
        SetFieldValue(r.get(), key, own.c_str());
        ASSERT_TRUE(dbFind(r.get(), key)) << own;
        SetFieldValue(r.get(), ledger ? k::SachKtoDATEVNr : k::PersKtoDATEVNr, datev.c_str());
        ASSERT_TRUE(dbUpdate(r.get(), key)) << own;
    }

    // The invoice of the customer and the invoice of the supplier in period 3.
    void postSamples()
    {
        // Both invoices go through one handle that is closed before a test exports. Tests count on
        // exactly two postings, 119,00 for the customer and 59,50 for the supplier.
        BUCHHANDLE h = nullptr;
        ASSERT_TRUE(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h));
        ASSERT_TRUE(PostSampleInvoice(h, "R1", 3));
        ASSERT_TRUE(PostSampleSupplierInvoice(h, "E2", 3));
        ASSERT_TRUE(BuchungClose(h, 1));
    }

    LONG exportBatch(bool trial) { return ktfibu2::datev::DatevExport(window(), basics_.get(), batch_.get(), trial); }

    // The name follows the batch fields set in SetUp: 2001 is the settlement year, 0001 the
    // settlement number 1 padded to four digits and 001 the medium number. A test that changes one
    // of them has to look for another file.
    std::filesystem::path postingsFile() const { return folder_ / "EXTF_Buchungsstapel_2001_0001_001.csv"; }

    // The protocol rows of the batch as "status|own account|own contra|DATEV
    // account|contra field|amount|info".
    std::vector<std::string> protocol(LONG batchNr)
    {
        namespace f = ids::KtFibu2;
        std::vector<std::string> rows;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu2::Instance(), "$sBuch", 3));
        EXPECT_TRUE(r);
        // EXPECT_TRUE just records the failure, and ASSERT_TRUE can't be used in a function that
        // returns a value, so a null record is caught here before the loop.
        if (!r) return rows;
        for (BOOL ok = dbGetFirst(r.get(), f::BuchSchluessel1); ok; ok = dbGetNext(r.get(), f::BuchSchluessel1)) {
            if (qvx::LongField(r.get(), f::BuchVorlNr) != batchNr) continue;
            rows.push_back(qvx::TextField(r.get(), f::BuchStatus) + "|" + qvx::TextField(r.get(), f::BuchKTRKonto) +
                           "|" + qvx::TextField(r.get(), f::BuchKTRGgKonto) + "|" +
                           qvx::TextField(r.get(), f::BuchDATEVKonto) + "|" +
                           qvx::TextField(r.get(), f::BuchDATEVGegenKonto) + "|" +
                           qvx::TextField(r.get(), f::BuchUmsatz) + "|" + qvx::TextField(r.get(), f::BuchInfo));
        }
        return rows;
    }

    // A fresh movements batch to import into period 3.
    void prepareImport() { PrepareDatevImport(batch_.get()); }

    LONG importBatch(bool trial, int position = 1)
    {
        return ktfibu2::datev::DatevImport(window(), basics_.get(), batch_.get(), position, trial);
    }

    // A posting record of 15 March 2001.
    static qvx::datev::Record record(const char* amount, const char* contraField, const char* account,
                                     const char* document, const char* text)
    {
        qvx::datev::Record r;
        r.amount = amount;
        r.contraField = contraField;
        r.account = account;
        // Day and month in four digits, 15 and 03; the year goes into its own field.
        r.date = "1503";
        r.year = "2001";
        r.document1 = document;
        r.text = text;
        return r;
    }

    // A file of posting records written through the file layer.
    void writeFile(const qvx::datev::Record& record) { writeFile(std::vector<qvx::datev::Record>{record}); }
    void writeFile(const std::vector<qvx::datev::Record>& records)
    {
        namespace dv = qvx::datev;
        dv::Error e;
        dv::Writer* w = dv::QVXDATEVBeginWrite(folder_.string(), "", &e);
        dv::BatchHeader h;
        // Number, year and client agree with batch_ and basics_ (1, kYear, "12345"), so the file
        // matches the client the fixture imports for.
        h.settlementNumber = 1;
        h.settlementYear = kYear;
        h.client = 12345;
        dv::WriterBatch* b = dv::QVXDATEVBeginWriteVorlauf(w, h, &e);
        for (const dv::Record& record : records) ASSERT_TRUE(dv::QVXDATEVWriteSatzFibuVollWKZ(b, record, &e)) << e.text;
        ASSERT_TRUE(dv::QVXDATEVEndWriteVorlauf(b, true, &e)) << e.text;
        dv::QVXDATEVEndWrite(w, true, &e);
    }

    // Neither SetUp nor PrepareDatevImport sets this number, so read it after an export or import
    // has run.
    LONG batchNr() const { return qvx::LongField(batch_.get(), ids::KtFibu2::VorLfdNr); }

    std::filesystem::path folder_;
    qvx::RecordPtr basics_, batch_;
};

}  // namespace ledger::test
