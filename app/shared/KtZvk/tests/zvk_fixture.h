#pragma once
// The fixture of the payment tests: the fixture company with the payment
// tables and the participant context started on it, a settings file of the
// test's own, and helpers that store house banks, person accounts and
// ledger accounts the way their dialogs store them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "KtFibu/module_instance.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtMain2/bank_connections.h"
#include "KtMain2/tests/dialog_store.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/payment_run.h"
#include "KtZvk/reconciliation.h"
#include "KtZvk/statement_lines.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "fixture/company.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "testing/pdf_text.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/settingsfile.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktzvk::test {

using qvx::testing::PdfText;

// Records the lines of the reader as taken in, as the workspace does with
// the lines it keeps.
inline void TakeIn(HWND window, LONG houseBank, CAbgleich& reader)
{
    std::vector<std::string> keys;
    for (auto* line = reader.GetFirstUmsatz(); line; line = reader.GetNextUmsatz())
        keys.push_back(reader.Schluessel());
    ASSERT_TRUE(RememberLines(window, houseBank, keys));
}

class ZvkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvx::fixture::FixtureOptions options;
        options.libraries = {"KtUtils", "KtMain1", "KtMain2", "KtFibu", "KtZvk"};
        company_ = std::make_unique<qvx::fixture::FixtureCompany>(std::move(options));
        qvx::SetSettingsPath((std::filesystem::path(company_->folder()) / "settings.ini").string());
        qvx::HeadlessMessages().reset();
        qvx::HeadlessProgress().reset();
        qvx::HeadlessFiles().reset();
        qvx::ClearDialogScripts();
        ASSERT_TRUE(KtStart(window(), FALSE, FALSE));
    }
    void TearDown() override
    {
        EXPECT_EQ(qvx::PendingDialogScripts(), 0u) << "a scripted dialog never opened";
        KtStop(window(), FALSE);
        company_.reset();
        qvx::SetSettingsPath("");
    }

    HWND window() const { return company_->window(); }

    // The company's country (telephone code: 49, 43, 41).
    void setCountry(LONG country)
    {
        tagWUXRECORD* constants = nullptr;
        ASSERT_TRUE(KtGetFKonst(window(), &constants, TRUE));
        SetFieldValue(constants, ids::KtrWin::FKonstLaendercode, &country);
        ASSERT_TRUE(KtUpdate(window()));
    }
    qvx::fixture::FixtureCompany& company() { return *company_; }

    // A house bank in euro as its dialog stores a new one (see
    // StoreHouseBankOf); types 0: the country's defaults.
    void storeHouseBank(LONG number, DWORD types = 0, const char* account = "1234567890",
                        const char* bankCode = "70050000")
    {
        masterdata::test::StoreHouseBankOf(window(), number, "Hausbank", account, bankCode, types);
    }

    // The ledger accounts of a stored house bank, changed in its dialog.
    void setHouseBankAccounts(LONG number, const char* ledger, const char* transit, const char* chequeCreditor)
    {
        masterdata::test::ChangeHouseBank(window(), number, [&](tagWUXRECORD* r) {
            SetFieldValue(r, ids::KtrWin::hbFibuKto, ledger);
            SetFieldValue(r, ids::KtrWin::hbGeldtransitKto, transit);
            SetFieldValue(r, ids::KtrWin::hbScheckKreditor, chequeCreditor);
        });
    }

    // A person account as the person dialog stores a new one: its defaults,
    // the name and address typed and, when given, its bank connection
    // entered on the bank page.
    void storePerson(const char* number, const char* name, const char* bankAccount = "", const char* bankCode = "",
                     const char* bankName = "Stadtsparkasse München")
    {
        std::vector<ktmain2::BankDetails> connections;
        if (*bankAccount) connections.push_back({bankCode, bankName, bankAccount});
        masterdata::test::StoreNewPerson(
            window(), number,
            [&](tagWUXRECORD* r) {
                SetFieldValue(r, ids::KtrWin::PersKtoName1, name);
                SetFieldValue(r, ids::KtrWin::PersKtoStrasse, "Hauptstraße 5");
                SetFieldValue(r, ids::KtrWin::PersKtoLandPlz, "80331");
                SetFieldValue(r, ids::KtrWin::PersKtoOrt, "München");
            },
            connections);
    }

    // A general-ledger account of the kind with its tax kind and key, as
    // the account dialog stores a new one.
    void storeAccount(const char* number, const char* name, char kind, char taxKind = '-', LONG taxKey = 0,
                      bool locked = false)
    {
        masterdata::test::StoreNewLedgerAccount(window(), number, name, kind, [&](tagWUXRECORD* r) {
            SetFieldValue(r, ids::KtrWin::SachKtoStArt, &taxKind);
            qvx::SetLongField(r, ids::KtrWin::SachKtoStSchl, taxKey);
            qvx::SetLongField(r, ids::KtrWin::SachKtoBuchsperre, locked ? 1 : 0);
        });
    }

    // A tax key of the type (U output, V input) valid since 1990.
    void storeTaxKey(char type, LONG number, int rate)
    {
        ktfibu::TaxKeyEntry e;
        e.type = type;
        e.number = number;
        e.validFrom = tagKDATE{1, 1, 1990};
        e.rate = Currency(rate);
        e.taxAccount = type == ktfibu::kOutputTax ? "S177600" : "S157600";
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$sStTab", 1));
        ASSERT_TRUE(r);
        ktfibu::WriteTaxKey(r.get(), e);
        ASSERT_TRUE(dbStore(r.get(), ids::KtFibu::StTabTypNummerGueltigab));
    }

private:
    std::unique_ptr<qvx::fixture::FixtureCompany> company_;
};

// A run with four purpose lines of 27 characters that executes every ready
// payment by keeping its account, purpose text, booking text and voucher
// number.
class TextRun : public CZahlung {
public:
    int InitExec() override { return 1; }
    int EndExec() override { return 1; }
    int GetVZBreite() override { return 27; }
    int GetVZZeilen() override { return 4; }
    int Exec(ZvkEinzelZahlung* zahlung) override
    {
        texts.push_back(zahlung->personKonto + ": " + zahlung->verwendungszweck + "|" + zahlung->buchText + "|" +
                        zahlung->belegNr);
        return 1;
    }
    std::vector<std::string> texts;
};

}  // namespace ktzvk::test
