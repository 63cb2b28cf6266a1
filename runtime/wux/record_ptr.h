#pragma once
// Owners of run-time records: the record is destroyed (and with it closed)
// when its owner goes, on every path out of a function.
//
//   qvx::RecordPtr copy(CreateDuplicateRecord(record));
//   if (!copy) return false;
//   CopyRecordFields(copy.get(), record);
#include <memory>

#include "wux/wux.h"

namespace qvx {

struct RecordDeleter {
    void operator()(tagWUXRECORD* record) const { DestroyRecord(record); }
};

using RecordPtr = std::unique_ptr<tagWUXRECORD, RecordDeleter>;

}  // namespace qvx
