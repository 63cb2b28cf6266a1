#pragma once
// Every SQL text of the document operations. Each helper appends its
// statements in a block of its own.
#include "db/queries.h"

namespace auftraglib::sql {

inline constexpr char kModule[] = "AuftragLib";

}  // namespace auftraglib::sql
