#pragma once
// Field values of a record as plain C++ values, for the many callers that
// read one field at a time. A field that cannot be read gives the empty
// value ("", 0).
#include <string>

#include "utils/currency.h"
#include "win/types.h"
#include "wux/wux.h"

namespace qvx {

// A text or memo field whole (a vector's element by its own id).
std::string TextField(const tagWUXRECORD* record, WORD id);
// A 32-bit number, yes/no or date field.
LONG LongField(const tagWUXRECORD* record, WORD id);
void SetLongField(tagWUXRECORD* record, WORD id, LONG value);
// A one-character field.
char CharField(const tagWUXRECORD* record, WORD id);
// A money field as the run time's Currency.
Currency MoneyField(const tagWUXRECORD* record, WORD id);
void SetMoneyField(tagWUXRECORD* record, WORD id, const Currency& value);
// A field of a plain value type (date, period, posting number, ...) as it
// is stored.
template <typename T>
T FieldValue(const tagWUXRECORD* record, WORD id)
{
    T value{};
    GetFieldValue(record, id, &value);
    return value;
}

}  // namespace qvx
