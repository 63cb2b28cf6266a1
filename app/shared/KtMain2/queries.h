#pragma once
// Every SQL text of the key descriptions, general-ledger accounts, account
// balances and evaluation texts.
#include "db/queries.h"

namespace ktmain2::sql {

inline constexpr char kModule[] = "KtMain2";

// Key descriptions and general-ledger accounts



// Account balances, evaluation texts, VAT-return positions and selection codes



}  // namespace ktmain2::sql
