#pragma once
// A typed value bound to an SQL text ("?" in the text) or read from a result.
// Money binds as ten-thousandths, dates as Julian day numbers (0 for the null
// date), yes/no as 0 or 1, the storage forms of the database.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "utils/currency.h"
#include "utils/date.h"

namespace qvx {

class SqlValue {
public:
    enum class Kind { Null, Integer, Real, Text, Blob };

    SqlValue() = default;
    SqlValue(std::nullptr_t) {}
    template <typename I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
    SqlValue(I v) : m_v(static_cast<std::int64_t>(v))
    {
    }
    SqlValue(bool v) : m_v(std::int64_t{v ? 1 : 0}) {}
    SqlValue(double v) : m_v(v) {}
    SqlValue(const char* v) : m_v(Text{v ? v : ""}) {}
    SqlValue(std::string v) : m_v(Text{std::move(v)}) {}
    SqlValue(std::string_view v) : m_v(Text{std::string(v)}) {}
    SqlValue(const tagCY& v) : m_v(v.int64) {}
    SqlValue(const Currency& v) : m_v(v.Value()) {}
    SqlValue(const tagKDATE& v) : m_v(static_cast<std::int64_t>(DateToJulian(&v))) {}
    static SqlValue blob(std::string bytes)
    {
        SqlValue v;
        v.m_v = Blob{std::move(bytes)};
        return v;
    }

    Kind kind() const { return static_cast<Kind>(m_v.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    // Numbers convert between integer and real (a real rounds half away
    // from zero); texts read as numbers as far as they are numeric.
    std::int64_t integer() const;
    double real() const;
    // Numbers as their decimal text.
    std::string text() const;
    // The characters of a text or blob without a copy; empty for others.
    std::string_view textView() const
    {
        if (const Text* t = std::get_if<Text>(&m_v)) return t->s;
        if (const Blob* b = std::get_if<Blob>(&m_v)) return b->bytes;
        return {};
    }

    // The integer or real held, without conversion; null for other kinds.
    const std::int64_t* integerIf() const { return std::get_if<std::int64_t>(&m_v); }
    const double* realIf() const { return std::get_if<double>(&m_v); }

    bool operator==(const SqlValue& o) const { return m_v == o.m_v; }

private:
    struct Text {
        std::string s;
        bool operator==(const Text& o) const { return s == o.s; }
    };
    struct Blob {
        std::string bytes;
        bool operator==(const Blob& o) const { return bytes == o.bytes; }
    };
    std::variant<std::monostate, std::int64_t, double, Text, Blob> m_v;
};

}  // namespace qvx
