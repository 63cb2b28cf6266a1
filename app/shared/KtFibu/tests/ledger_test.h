#pragma once
// The fixture of the ledger tests: the master-data fixture with the ledger
// core's own tables in the company and its texts loaded.
#include <filesystem>

#include "KtFibu/module_instance.h"
#include "KtMain1/tests/master_data_test.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "utils/date.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ledger::test {

using masterdata::test::Messages;

// A PNG path below $KONTORA_TEST_TMP/ledger.
inline std::string PicturePath(const std::string& name) { return ktutils::test::PicturePath(name, "ledger"); }

// Draws the dialog (or multi-page frame) into PicturePath(name).
inline void Picture(HWND dialog, const std::string& name) { ktutils::test::Picture(dialog, name, "ledger"); }

using LedgerTest = masterdata::test::MasterDataTest;

// Copies the files of a folder into the STAMM folder of the window's data
// folder (made when missing); that STAMM folder.
inline std::filesystem::path CopyIntoStamm(HWND window, const std::filesystem::path& from)
{
    namespace fs = std::filesystem;
    char data[260] = {};
    EXPECT_TRUE(GetDataPath(window, data, sizeof data));
    const fs::path stamm = fs::path(data) / "STAMM";
    fs::create_directories(stamm);
    for (const auto& file : fs::directory_iterator(from))
        fs::copy_file(file.path(), stamm / file.path().filename(), fs::copy_options::overwrite_existing);
    return stamm;
}

inline tagKDATE Date(int day, int month, int year)
{
    return tagKDATE{static_cast<BYTE>(day), static_cast<BYTE>(month), static_cast<WORD>(year)};
}

// A posting header with its account, text and voucher number.
inline void StorePosting(HWND window, DWORD number, PERIODE periode, const char* konto, const char* text,
                         const char* beleg = "")
{
    namespace f = ids::KtFibu;
    qvx::RecordPtr r(dbCreateOpenRecord(window, ktfibu::Instance(), "$bBuchung", 1));
    ASSERT_TRUE(r);
    SetFieldValue(r.get(), f::BuchBuchungsNr, &number);
    SetFieldValue(r.get(), f::BuchPeriode, &periode);
    SetFieldValue(r.get(), f::BuchKonto, konto);
    SetFieldValue(r.get(), f::BuchBuchungsText, text);
    SetFieldValue(r.get(), f::BuchBelegNr, beleg);
    ASSERT_TRUE(dbStore(r.get(), f::BuchMainIndex)) << number;
}

}  // namespace ledger::test
