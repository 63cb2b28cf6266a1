#pragma once
// The fixture of the payment tests: the fixture company with the payment
// tables and the participant context started on it, a settings file of the
// test's own, and helpers that store house banks and person accounts.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "KtFibu/module_instance.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtMain2/bank_connections.h"
#include "KtUtils/context.h"
#include "KtZvk/payment_run.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "fixture/company.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/settingsfile.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktzvk::test {

// The text of a PDF as pdftotext reads it (layout kept).
inline std::string PdfText(const std::string& pdf)
{
    std::string text;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("pdftotext -layout -enc UTF-8 '" + pdf + "' -").c_str(), "r"),
                                               pclose);
    char buffer[4096];
    for (std::size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) text.append(buffer, n);
    return text;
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

    // A house bank in euro; types 0: the country's defaults.
    void storeHouseBank(LONG number, DWORD types = 0, const char* account = "1234567890",
                        const char* bankCode = "70050000")
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sHBank", 1));
        ASSERT_TRUE(r);
        ClearRecord(r.get());
        SetFieldValue(r.get(), ids::KtrWin::hbNummer, &number);
        SetFieldValue(r.get(), ids::KtrWin::hbKurzbez, "Hausbank");
        SetFieldValue(r.get(), ids::KtrWin::hbBankKonto, account);
        SetFieldValue(r.get(), ids::KtrWin::hbBankleitzahl, bankCode);
        SetFieldValue(r.get(), ids::KtrWin::hbBankBezeichnung, "Stadtsparkasse München");
        qvx::SetLongField(r.get(), ids::KtrWin::HBZArten, static_cast<LONG>(types));
        ASSERT_TRUE(dbStore(r.get(), ids::KtrWin::hbNummer));
    }

    // The ledger accounts of a stored house bank.
    void setHouseBankAccounts(LONG number, const char* ledger, const char* transit, const char* chequeCreditor)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sHBank", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), ids::KtrWin::hbNummer, &number);
        ASSERT_TRUE(dbFind(r.get(), ids::KtrWin::hbNummer));
        SetFieldValue(r.get(), ids::KtrWin::hbFibuKto, ledger);
        SetFieldValue(r.get(), ids::KtrWin::hbGeldtransitKto, transit);
        SetFieldValue(r.get(), ids::KtrWin::hbScheckKreditor, chequeCreditor);
        ASSERT_TRUE(dbUpdate(r.get(), ids::KtrWin::hbNummer));
    }

    // A person account with its name and, when given, its bank connection as
    // the person dialog stores it.
    void storePerson(const char* number, const char* name, const char* bankAccount = "", const char* bankCode = "",
                     const char* bankName = "")
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 1));
        ASSERT_TRUE(r);
        ClearRecord(r.get());
        SetFieldValue(r.get(), ids::KtrWin::PersKtoNummer, number);
        SetFieldValue(r.get(), ids::KtrWin::PersKtoName1, name);
        SetFieldValue(r.get(), ids::KtrWin::PersKtoStrasse, "Hauptstraße 5");
        SetFieldValue(r.get(), ids::KtrWin::PersKtoLandPlz, "80331");
        SetFieldValue(r.get(), ids::KtrWin::PersKtoOrt, "München");
        ASSERT_TRUE(dbStore(r.get(), ids::KtrWin::PersKtoNummer));
        if (*bankAccount) {
            CBankListe banks;
            banks.FillComboBankVerbindung(window(), nullptr, 0, number, 0, FALSE);
            banks.AddBank({bankCode, bankName, bankAccount});
            ASSERT_EQ(banks.UpdateBankVerbindung(), 1);
        }
    }

    // A general-ledger account of the kind with its tax kind and key.
    void storeAccount(const char* number, const char* name, char kind, char taxKind = '-', LONG taxKey = 0,
                      bool locked = false)
    {
        namespace k = ids::KtrWin;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sSachKto", 1));
        ASSERT_TRUE(r);
        ClearRecord(r.get());
        SetFieldValue(r.get(), k::SachKtoNummer, number);
        SetFieldValue(r.get(), k::SachKtoBezeichnung, name);
        SetFieldValue(r.get(), k::SachKtoKontenArt, &kind);
        SetFieldValue(r.get(), k::SachKtoStArt, &taxKind);
        qvx::SetLongField(r.get(), k::SachKtoStSchl, taxKey);
        qvx::SetLongField(r.get(), k::SachKtoBuchsperre, locked ? 1 : 0);
        ASSERT_TRUE(dbStore(r.get(), k::SachKtoNummer));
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
