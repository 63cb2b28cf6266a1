/*
 * Converts a held value to an integer, a real or text on request; null gives 0 or an empty text,
 * and a blob gives 0 as a number but its bytes as text.
 */
#include "db/value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qvx {

std::int64_t SqlValue::integer() const
{
    switch (kind()) {
    case Kind::Integer: return std::get<std::int64_t>(m_v);
    case Kind::Real: return static_cast<std::int64_t>(std::llround(std::get<double>(m_v)));
    // strtod reads the leading number, so "12.5kg" becomes 13 and "abc" becomes 0.
    case Kind::Text: return static_cast<std::int64_t>(std::llround(std::strtod(std::get<Text>(m_v).s.c_str(), nullptr)));
    default: return 0;
    }
}

double SqlValue::real() const
{
    switch (kind()) {
    case Kind::Integer: return static_cast<double>(std::get<std::int64_t>(m_v));
    case Kind::Real: return std::get<double>(m_v);
    case Kind::Text: return std::strtod(std::get<Text>(m_v).s.c_str(), nullptr);
    default: return 0;
    }
}

std::string SqlValue::text() const
{
    switch (kind()) {
    case Kind::Integer: return std::to_string(std::get<std::int64_t>(m_v));
    case Kind::Real: {
        char buf[32];
        // Fifteen digits hide binary rounding: the sum 0.1 + 0.2 prints as 0.3.
        std::snprintf(buf, sizeof buf, "%.15g", std::get<double>(m_v));
        return buf;
    }
    case Kind::Text: return std::get<Text>(m_v).s;
    case Kind::Blob: return std::get<Blob>(m_v).bytes;
    default: return {};
    }
}

}  // namespace qvx
