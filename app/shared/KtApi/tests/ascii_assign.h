#pragma once
// The column assignment of the delimited text importer's mapping page, as
// the user makes it: the file's column, the program field, then "<".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dlg/dlg_driver.h"
#include "ids/KtApi.h"

namespace ktapi::test {

inline void AssignAsciiField(qvx::DlgDriver& d, int row, const std::string& label)
{
    namespace a = ids::KtApi;
    ASSERT_TRUE(d.select(a::itAscZuordnung, row)) << d.error();
    const std::vector<std::string> fields = d.entries(a::itAscFelder);
    const auto at = std::find(fields.begin(), fields.end(), label);
    ASSERT_NE(at, fields.end()) << label;
    ASSERT_TRUE(d.select(a::itAscFelder, static_cast<int>(at - fields.begin()))) << d.error();
    ASSERT_TRUE(d.click(a::itAscZuordnen)) << d.error();
}

}  // namespace ktapi::test
