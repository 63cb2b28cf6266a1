#pragma once
// Shared set-up of the browse-list tests: a main window whose host names a
// fresh data folder, an open company, and helpers that fill the sample
// tables of the library "BrFixture" (tests/fixture/browse.rsc).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "br/br.h"
#include "br/br_driver.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "utils/currency.h"
#include "utils/msgbox.h"
#include "win/host.h"
#include "win/module.h"
#include "win/window.h"
#include "wux/wux.h"

namespace brtest {

// Field ids of the sample tables (table x 128 + field).
enum : WORD {
    KdNr = 21760,
    KdName,
    KdOrt,
    KdUmsatz,
    KdArt,
    KdFavorit,
    KdNotiz,
    KdGeaendert,
    KdGruppe,
    KdNameNr = 0x8400,
    PNr = 21888,
    PText,
    PBetrag,
    GrCode = 22016,
    GrName,
    GrLand,
    WNr = 22144,
    WName,
    WArt,
};

inline HINSTANCE fixture() { return ModuleFind("BrFixture"); }

class BrowseFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(fixture(), nullptr);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const char* base = std::getenv("KONTORA_TEST_TMP");
        dir = std::filesystem::path(base ? base : "/tmp") / "br" /
              (std::string(info->test_suite_name()) + "_" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        host.data_folder = dir.string();
        win = CreateWindowHandle(nullptr);
        SetWindowHost(win, &host);
        ASSERT_TRUE(dbInit(win));
        // A company file is a copy of a template; an empty file is an empty database.
        std::string company = (dir / "Firma.ktr").string();
        std::ofstream(company).close();
        ASSERT_TRUE(dbOpenMandant(win, company.c_str()));
        qvx::HeadlessMessages().reset();
        qvx::ClearDialogScripts();
        qvx::ClearBrowseScripts();
        qvx::ClearHeadlessBrowseRuns();
    }
    void TearDown() override
    {
        EXPECT_EQ(qvx::PendingBrowseScripts(), 0u);
        EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
        dbExit(win);
        SetWindowHost(win, nullptr);
        DestroyWindow(win);
    }

    // Stores a customer; the record is opened and closed here.
    void addCustomer(const char* nr, const char* name, const char* ort, long long umsatzCents = 0, char art = 'D',
                     bool favorit = false, const char* notiz = nullptr)
    {
        tagWUXRECORD* r = dbCreateOpenRecord(win, fixture(), "*sKunde", 1);
        ASSERT_NE(r, nullptr);
        SetFieldValue(r, KdNr, nr);
        SetFieldValue(r, KdName, name);
        SetFieldValue(r, KdOrt, ort);
        tagCY cy{umsatzCents * 100};
        SetFieldValue(r, KdUmsatz, &cy);
        SetFieldValue(r, KdArt, &art);
        LONG fav = favorit ? 1 : 0;
        SetFieldValue(r, KdFavorit, &fav);
        if (notiz) SetFieldValue(r, KdNotiz, &notiz);
        ASSERT_TRUE(dbStore(r, KdNr));
        dbCloseDestroyRecord(r);
    }

    long customerCount()
    {
        tagWUXRECORD* r = dbCreateOpenRecord(win, fixture(), "*sKunde", 3);
        long n = dbGetRecordCount(r);
        dbCloseDestroyRecord(r);
        return n;
    }

    // Texts of the message boxes shown since the last reset.
    std::vector<std::string> messages()
    {
        std::vector<std::string> out;
        for (const auto& m : qvx::HeadlessMessages().shown()) out.push_back(m.plain);
        return out;
    }

    HeadlessHost host;
    HWND win = nullptr;
    std::filesystem::path dir;
};

}  // namespace brtest
