#pragma once
// Every SQL text of the code tables, payment terms, collection procedures,
// dunning levels, formulas, text blocks and search trees.
#include "db/queries.h"

namespace ktmain1::sql {

inline constexpr char kModule[] = "KtMain1";

// Code tables and order-processing combo boxes

// Row conditions of the browse lists (their values bound at the call).
inline constexpr char kAnredeArt[] = "AnredeIsAnrede = ?";
inline constexpr char kAnredeArtLand[] = "AnredeIsAnrede = ? AND AnredeLaenderCode = ?";
inline constexpr char kRabattGrLieferant[] = "RGrLieferant = ?";



// Payment terms, collection procedures and dunning levels



// Formula calculator, calculation formulas, text blocks and search trees



}  // namespace ktmain1::sql
