#pragma once
// The fixture of the article tests: the master-data fixture company with
// helpers that store articles and the rows hanging on them.
#include <gtest/gtest.h>

#include <string>

#include "KtMain1/tests/master_data_test.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "qtui/dialog_view.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace articles::test {

// Amounts with up to four decimals: Amount("12.34").
inline Currency Amount(const char* text)
{
    tagCY v;
    EXPECT_TRUE(atocurr(text, &v, 1)) << text;
    return Currency(v);
}

// An amount as text with four decimals, for comparisons that show both.
inline std::string S(const Currency& c) { return c.ToStr(4, 0); }

// The dialog drawn at the size of its pages (an offscreen screen would
// give it two thirds of its own width).
inline void Picture(HWND dialog, const std::string& name, int width = 720, int height = 540)
{
    std::string why;
    EXPECT_TRUE(qvx::RenderDialogToPngAt(dialog, width, height, masterdata::test::PicturePath(name), &why)) << why;
}

class ArticleTest : public masterdata::test::MasterDataTest {
protected:
    qvx::RecordPtr open(const char* table, int mode = 1)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, table, mode));
        EXPECT_TRUE(r) << table;
        return r;
    }
    // Stores a row of the table after fill has set its fields.
    template <class Fill>
    void store(const char* table, Fill fill)
    {
        qvx::RecordPtr r = open(table);
        ASSERT_TRUE(r);
        fill(r.get());
        ASSERT_TRUE(dbStore(r.get(), 0)) << table;
    }
    void storeArticle(const char* number, LONG options = 7, bool favourite = false, const char* name = "Artikel")
    {
        store("*sArtikel", [&](tagWUXRECORD* r) {
            SetFieldValue(r, ids::KtrWin::ArtNr, number);
            SetFieldValue(r, ids::KtrWin::ArtName1, name);
            SetFieldValue(r, ids::KtrWin::ArtOptionen, &options);
            const BOOL fav = favourite;
            SetFieldValue(r, ids::KtrWin::ArtFavorit, &fav);
            qvx::SetMoneyField(r, ids::KtrWin::ArtAltFaktor, Currency(1));
        });
    }
    // The rows of the table whose text field holds the value.
    long count(const char* table, WORD field, const char* value)
    {
        qvx::RecordPtr r = open(table, 3);
        long n = 0;
        for (bool on = r && dbGetFirst(r.get(), 0); on; on = dbGetNext(r.get(), 0))
            if (qvx::TextField(r.get(), field) == value) ++n;
        return n;
    }
};

}  // namespace articles::test
