#pragma once
// The fixture of the bank-file tests: a house bank with the payment types
// of the file, a folder for the file, the bank-file dialog answered with a
// fixed identification and processing date, hand-made single payments, and
// the helpers that build expected records field by field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "KtUtils/module_instance.h"
#include "KtZvk/payment_run.h"
#include "KtZvk/tests/zvk_fixture.h"
#include "ids/KtZvk.h"

namespace ktzvk::test {

namespace fs = std::filesystem;

// The ordering party as the files write it.
inline const std::string kFirma = "KONTORA HANDEL GMBH";

inline std::string pad(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }
inline std::string zeros(const std::string& digits, std::size_t width)
{
    return std::string(width - digits.size(), '0') + digits;
}
inline std::string blanks(std::size_t width) { return std::string(width, ' '); }

inline std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <typename... Payments>
std::vector<ZvkEinzelZahlung> list(Payments&&... payments)
{
    std::vector<ZvkEinzelZahlung> out;
    (out.push_back(std::move(payments)), ...);
    return out;
}

inline std::vector<std::string> folderEntries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

class BankFileTest : public ZvkTest {
protected:
    void SetUp() override
    {
        ZvkTest::SetUp();
        if (companyCountry()) setCountry(companyCountry());
        storeHouseBank(1, houseBankTypes(), houseBankAccount(), houseBankCode());
        folder_ = fs::path(company().folder()) / "dta";
        fs::create_directories(folder_);
        target_ = folder_ / targetName();
    }

    // The company's country when not the fixture's Germany: the house bank
    // is entered there.
    virtual LONG companyCountry() const { return 0; }
    // The payment types agreed with the house bank and its bank details.
    virtual DWORD houseBankTypes() const = 0;
    virtual const char* houseBankAccount() const { return "1234567890"; }
    virtual const char* houseBankCode() const { return "70050000"; }
    virtual std::string targetName() const { return "DTAUS1"; }

    // Answers the bank-file dialog with the target, the identification and
    // a fixed processing date.
    void scriptDialog(const std::string& file)
    {
        qvx::ScriptDialog("ExecDDTA", [file](qvx::DlgDriver& d) {
            d.enter(ids::KtZvk::DTA_Datei, file);
            d.enter(ids::KtZvk::DTA_ID, "4711");
            d.enter(ids::KtZvk::DTA_Datum, "15.01.2027");
            d.ok();
        });
    }

    void initRun(CZahlung& run)
    {
        ASSERT_EQ(run.Init(window(), 1, 0), 1) << run.GetLogFile();
        run.SetHBWaehrung(static_cast<int>(ktutils::kEuro));
        run.firma1 = "Kontora Handel GmbH";
    }

    static ZvkEinzelZahlung payment(const char* account, const char* name, const char* bankCode,
                                    const char* bankAccount, Currency amount, const std::string& purpose)
    {
        ZvkEinzelZahlung p;
        p.personKonto = account;
        p.name1 = name;
        p.bankleitzahl = bankCode;
        p.bankKonto = bankAccount;
        p.verwendungszweck = purpose;
        p.waehrung = static_cast<int>(ktutils::kEuro);
        p.SetBetrag(amount);
        return p;
    }

    // Writes the payments through one run of the writer; EndExec's answer.
    int writeFile(CZahlung& run, std::vector<ZvkEinzelZahlung>& payments)
    {
        scriptDialog(target_.string());
        if (!run.InitExec()) return -1;
        for (auto& p : payments) run.Exec(&p);
        return run.EndExec();
    }

    fs::path folder_, target_;
};

}  // namespace ktzvk::test
