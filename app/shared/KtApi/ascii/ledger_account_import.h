#pragma once
// The check of a general-ledger account imported from a delimited text file:
// its kind, tax kind and private share; number and name are not tested.
struct tagWUXRECORD;

namespace ktapi {

// Kind A, B, E, F, T, V or W; tax kind '-', B, U or V; private share 0 to
// 100 per cent.
bool SachKtoImportValid(const tagWUXRECORD* account);

}  // namespace ktapi
