#pragma once
// The edit masks of account-number fields that the control tests share: a
// general-ledger account ("S" and seven places) and a person account ("D" or
// "K" and seven places).
inline constexpr const char* kGeneralLedger = "$SU$FK$L[7]$C[S#]$PS$SB";
inline constexpr const char* kPersonAccount = "$SU$FK$L[7]$C[DK#]$PD$SB";
