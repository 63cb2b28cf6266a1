#pragma once
// Articles of the document tests and benchmarks, stored as the article list
// stores a new one.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KtAbf/article_record.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktabf2::test {

// What is typed into the article dialog's further fields, on the record.
using ArticleInput = std::function<void(tagWUXRECORD*)>;

// An article as the article list stores a new one: its defaults (stock
// keeping among them), number, name, unit, first sales price and, when
// given, its revenue group and what else is typed.
inline void StoreArticle(HWND window, const std::string& number, const char* name, const Currency& price,
                         LONG revenueGroup = 0, const ArticleInput& input = {})
{
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sArtikel", 1));
    ASSERT_TRUE(r);
    ClearRecord(r.get());
    ArtInitRecord(window, r.get());
    SetFieldValue(r.get(), ids::KtrWin::ArtNr, number.c_str());
    SetFieldValue(r.get(), ids::KtrWin::ArtName1, name);
    SetFieldValue(r.get(), ids::KtrWin::ArtME, "Stck");
    const tagCY first = price.Cy();
    SetVectorFieldValue(r.get(), ids::KtrWin::ArtVkPreis, 0, &first);
    if (revenueGroup) qvx::SetLongField(r.get(), ids::KtrWin::ArtErlGrp, revenueGroup);
    if (input) input(r.get());
    ASSERT_TRUE(dbStore(r.get(), ids::KtrWin::ArtNr)) << number;
}

}  // namespace ktabf2::test
