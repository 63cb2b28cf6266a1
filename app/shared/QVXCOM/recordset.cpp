/*
 * Holds a table of typed cells and converts loose values to and from the column types. Reads and
 * writes go through current_: the moves fill it from records_ by way of load(), and AddTail()
 * copies it back as a new record. FillFromXML() takes the same route as a set built by hand,
 * turning parser events into AddField(), SetFieldValue() and AddTail() calls, so both obey one set
 * of conversion rules. Columns have to be added before the records that use them, because a stored
 * record keeps the number of cells it had.
 */
#include "QVXCOM/recordset.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "KtUtils/xml_parser.h"
#include "utils/codepage.h"
#include "utils/strings.h"

namespace qvxcom {
namespace {

using ktutils::XmlEvent;

// The cast matters because std::isspace is undefined for negative values, which plain char can
// give for bytes above 127.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// A decimal number written wholly in the text ("12", "-3.5", "1234,50").
bool numberOf(std::string_view text, double* number)
{
    // A comma counts as the decimal sign only when the text has no point: "1234,50" becomes
    // 1234.5, while "1.234,50" keeps its comma and is refused below.
    std::string plain(trimmed(text));
    if (plain.find('.') == std::string::npos)
        for (char& c : plain)
            if (c == ',') c = '.';
    // std::from_chars takes a leading minus but no plus.
    if (!plain.empty() && plain.front() == '+') plain.erase(0, 1);
    // The end test refuses trailing text such as "12 EUR", and isfinite refuses "inf" and "nan",
    // which from_chars accepts. *number may already be written when the result is false.
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), *number);
    return !plain.empty() && ec == std::errc() && end == plain.data() + plain.size() && std::isfinite(*number);
}

// True is -1 both as a yes/no value and as the text "True". An unset value counts as 0, but an
// empty text does not convert, and neither does KtrMissing, which falls through to the end.
bool toDouble(const KtrValue& value, double* out)
{
    if (std::holds_alternative<std::monostate>(value)) return *out = 0.0, true;
    if (auto* i = std::get_if<std::int32_t>(&value)) return *out = *i, true;
    if (auto* d = std::get_if<double>(&value)) return *out = *d, true;
    if (auto* b = std::get_if<bool>(&value)) return *out = *b ? -1.0 : 0.0, true;
    if (auto* s = std::get_if<std::string>(&value)) {
        if (qvx::compareNoCase(trimmed(*s), "True") == 0) return *out = -1.0, true;
        if (qvx::compareNoCase(trimmed(*s), "False") == 0) return *out = 0.0, true;
        return numberOf(*s, out);
    }
    return false;
}

}  // namespace

bool KtrToInt(const KtrValue& value, std::int32_t* out)
{
    double number = 0.0;
    if (!toDouble(value, &number)) return false;
    // Halves go to the even neighbour, as automation values are rounded.
    const double rounded = std::nearbyint(number);
    // Tested after rounding and before the cast, since casting a double outside the range is
    // undefined: 2147483647.5 rounds to 2147483648 and is refused.
    if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max())
        return false;
    *out = static_cast<std::int32_t>(rounded);
    return true;
}

namespace {

// Numbers are written with a point whatever the locale, in the shortest form that reads back as
// the same double. An unset value gives an empty text.
std::string toText(const KtrValue& value)
{
    if (auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&value)) {
        char buffer[64];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *d);
        return ec == std::errc() ? std::string(buffer, end) : std::string();
    }
    if (auto* b = std::get_if<bool>(&value)) return *b ? "-1" : "0";
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    return {};
}

// What the reader is in: one entry per element and attribute.
enum class Ctx { Other, Field, Record, Column, FieldName, ColumnName, FieldType, ColumnValue };

}  // namespace

bool KtrTypeOf(std::string_view text, KtrType* type)
{
    static constexpr std::pair<std::string_view, KtrType> kTypes[] = {
        {"INT", KtrType::Int}, {"LNG", KtrType::Lng}, {"FLT", KtrType::Flt}, {"BSTR", KtrType::Bstr},
        {"BOOL", KtrType::Bool}};
    for (const auto& [name, code] : kTypes)
        if (text == name) return *type = code, true;
    return false;
}

// Fixes which alternative a column's cells hold; SetFieldValue stores the same one, so a cell's
// alternative always matches its column's type.
KTRRecordset::Cell KTRRecordset::emptyCell(KtrType type)
{
    switch (type) {
    case KtrType::Int:
    case KtrType::Lng: return std::int32_t{0};
    case KtrType::Flt: return 0.0;
    case KtrType::Bool: return false;
    case KtrType::Bstr: break;
    }
    return std::string();
}

KtrStatus KTRRecordset::AddField(std::string_view dataType, std::string_view fieldName)
{
    KtrType type{};
    if (!KtrTypeOf(dataType, &type) || columns_.size() >= kMaxColumns) return KtrStatus::InvalidArgument;
    columns_.push_back({type, std::string(fieldName)});
    current_.push_back(emptyCell(type));
    return KtrStatus::Ok;
}

bool KTRRecordset::AddTail()
{
    // The sizes differ when a record stored with two cells is loaded after a third column was
    // added; such a short record is not stored again.
    if (current_.size() != columns_.size()) return false;
    records_.push_back(current_);
    position_ = Count() - 1;
    return true;
}

void KTRRecordset::ClearRecord()
{
    // Resets only the cells present, so a short record stays short.
    for (std::size_t i = 0; i < current_.size() && i < columns_.size(); ++i) current_[i] = emptyCell(columns_[i].type);
}

void KTRRecordset::load()
{
    // Outside the records the buffer is left alone: after MoveNext from the last record, Eof is 1
    // but the fields still read as that record.
    if (position_ >= 0 && position_ < Count()) current_ = records_[static_cast<std::size_t>(position_)];
}

void KTRRecordset::MoveFirst()
{
    position_ = 0;
    load();
}

void KTRRecordset::MoveLast()
{
    position_ = Count() - 1;
    load();
}

void KTRRecordset::MoveNext()
{
    if (!Eof()) ++position_;
    load();
}

void KTRRecordset::MovePrev()
{
    // Stops on record 0, where Bof is already 1, so a backward loop that ends on Bof must handle
    // the first record itself.
    if (!Bof()) --position_;
    load();
}

long KTRRecordset::ColumnIndex(std::string_view name) const
{
    // Case counts here, unlike in the XML tags, and of two columns with the same name the first is
    // found.
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].name == name) return static_cast<long>(i);
    return -1;
}

KtrStatus KTRRecordset::FieldValue(long index, KtrValue* value) const
{
    if (!value || index < 0 || static_cast<std::size_t>(index) >= columns_.size()) return KtrStatus::InvalidArgument;
    const auto at = static_cast<std::size_t>(index);
    if (at >= current_.size()) {
        *value = KtrMissing{};
        return KtrStatus::Ok;
    }
    *value = std::visit([](const auto& cell) -> KtrValue { return cell; }, current_[at]);
    return KtrStatus::Ok;
}

KtrStatus KTRRecordset::SetFieldValue(long index, const KtrValue& value)
{
    if (index < 0 || static_cast<std::size_t>(index) >= columns_.size()) return KtrStatus::InvalidArgument;
    const auto at = static_cast<std::size_t>(index);
    // A cell missing from a short record can be read as KtrMissing but not written.
    if (at >= current_.size()) return KtrStatus::InvalidArgument;
    // Refused before the switch because toText would turn it into an empty text and a BSTR column
    // would accept it.
    if (std::holds_alternative<KtrMissing>(value)) return KtrStatus::Conversion;
    switch (columns_[at].type) {
    case KtrType::Int:
    case KtrType::Lng: {
        std::int32_t number = 0;
        if (!KtrToInt(value, &number)) return KtrStatus::Conversion;
        current_[at] = number;
        break;
    }
    case KtrType::Flt: {
        double number = 0.0;
        if (!toDouble(value, &number)) return KtrStatus::Conversion;
        current_[at] = number;
        break;
    }
    case KtrType::Bool: {
        double number = 0.0;
        if (!toDouble(value, &number)) return KtrStatus::Conversion;
        // Any number but 0 is true, so "3" and "True" both store true.
        current_[at] = number != 0.0;
        break;
    }
    case KtrType::Bstr: current_[at] = toText(value); break;
    }
    return KtrStatus::Ok;
}

// Keeps a stack of the open elements and attributes, whose top decides where text goes. Attribute
// texts gather in name, type and value, and are used only when the FIELD or COLUMN ends, so the
// order of the attributes does not matter.
KtrStatus KTRRecordset::FillFromXML(std::string_view xml)
{
    std::vector<Ctx> stack;
    std::string name, type, value;
    std::size_t counter = 0;
    const auto is = [](std::string_view a, std::string_view b) { return qvx::compareNoCase(a, b) == 0; };
    const auto top = [&] { return stack.empty() ? Ctx::Other : stack.back(); };
    const auto text = [&](std::string_view piece) {
        // The parser is fed code page 1252, so its text is turned back to UTF-8 here. With one
        // byte per character, a piece can be converted alone without cutting a character in two.
        const std::string utf8 = qvx::cp1252ToUtf8(piece);
        switch (top()) {
        case Ctx::FieldName:
        case Ctx::ColumnName: name += utf8; break;
        case Ctx::FieldType: type += utf8; break;
        case Ctx::ColumnValue: value += utf8; break;
        default: break;
        }
    };
    const auto endElement = [&] {
        switch (top()) {
        case Ctx::Field:
            // An unknown type adds no column.
            AddField(type, name);
            name.clear(), type.clear();
            break;
        case Ctx::Column: {
            // A COLUMN without a name goes by its place in the record, and named ones count too:
            // with columns A, B, C, a COLUMN named C followed by an unnamed one fills C, then B.
            const long target = name.empty() ? static_cast<long>(counter) : ColumnIndex(name);
            // A value that does not convert leaves the cleared cell.
            if (target >= 0 && static_cast<std::size_t>(target) < columns_.size()) SetFieldValue(target, value);
            ++counter;
            name.clear(), value.clear();
            break;
        }
        case Ctx::Record:
            // Stored before clearing, as AddTail copies the buffer.
            AddTail();
            ClearRecord();
            break;
        default: break;
        }
        // Popped last, because the switch above needs the ending element on top.
        if (!stack.empty()) stack.pop_back();
    };
    ktutils::XmlEventParser parser([&](XmlEvent event, const ktutils::XmlEventData& data) {
        switch (event) {
        case XmlEvent::StartTag: {
            Ctx pushed = Ctx::Other;
            if (is(data.name, "RECORDSET")) {
                // Drops the columns as well, so a second RECORDSET in the document starts over.
                columns_.clear(), current_.clear(), records_.clear();
                position_ = 0;
            } else if (is(data.name, "FIELD")) {
                name.clear(), type.clear();
                pushed = Ctx::Field;
            } else if (is(data.name, "RECORD")) {
                // A column the record leaves out thus keeps its empty value.
                ClearRecord();
                counter = 0;
                pushed = Ctx::Record;
            } else if (is(data.name, "COLUMN")) {
                name.clear(), value.clear();
                pushed = Ctx::Column;
            }
            // Unknown elements are pushed too, so that each end tag removes its own entry.
            stack.push_back(pushed);
            break;
        }
        case XmlEvent::AttributeName: {
            // Read before the push, while the top is still the element that carries the attribute.
            const Ctx on = top();
            Ctx pushed = Ctx::Other;
            if (is(data.name, "NAME") && (on == Ctx::Field || on == Ctx::Column))
                name.clear(), pushed = on == Ctx::Field ? Ctx::FieldName : Ctx::ColumnName;
            else if (is(data.name, "TYPE") && on == Ctx::Field)
                type.clear(), pushed = Ctx::FieldType;
            else if (is(data.name, "VALUE") && on == Ctx::Column)
                value.clear(), pushed = Ctx::ColumnValue;
            stack.push_back(pushed);
            break;
        }
        case XmlEvent::AttributeEnd:
            if (!stack.empty()) stack.pop_back();
            break;
        case XmlEvent::EndElement: endElement(); break;
        case XmlEvent::AttributeText: text(data.text); break;
        case XmlEvent::Reference:
            if (top() == Ctx::FieldName || top() == Ctx::ColumnName || top() == Ctx::FieldType ||
                top() == Ctx::ColumnValue)
                text(data.text.empty() ? data.name : data.text);
            break;
        default: break;
        }
    });
    return parser.parse(qvx::utf8ToCp1252(xml)) == 0 ? KtrStatus::Ok : KtrStatus::Failed;
}

}  // namespace qvxcom
