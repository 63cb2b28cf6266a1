#pragma once
// The fixture of the ledger tests: the master-data fixture with the ledger
// core's own tables in the company and its texts loaded.
#include "KtMain1/tests/master_data_test.h"

namespace ledger::test {

using masterdata::test::Messages;

// A PNG path below $KONTORA_TEST_TMP/ledger.
inline std::string PicturePath(const std::string& name) { return ktutils::test::PicturePath(name, "ledger"); }

// Draws the dialog (or multi-page frame) into PicturePath(name).
inline void Picture(HWND dialog, const std::string& name) { ktutils::test::Picture(dialog, name, "ledger"); }

using LedgerTest = masterdata::test::MasterDataTest;

}  // namespace ledger::test
