#pragma once
// Small conversions between the payment records and texts, shared by the
// units of the library.
#include <string>

#include "utils/date.h"
#include "utils/values.h"
#include "win/types.h"
#include "wux/wux.h"

namespace ktzvk {

inline void SetzeText(tagWUXRECORD* record, WORD field, const std::string& text)
{
    SetFieldValue(record, field, text.c_str());
}

// The date as the user reads it ("05.03.2026").
inline std::string DatumText(const tagKDATE& date)
{
    char text[32] = {};
    ValueToStr(QVT_DATE, &date, text);
    return text;
}

}  // namespace ktzvk
