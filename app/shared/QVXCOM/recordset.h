#pragma once
// The page record set: named, typed columns, stored records and a current
// record through which fields are read and written by column number. It is
// filled from the RECORDSET document of the request interface (FillFromXML)
// or built by hand (AddField, SetFieldValue, AddTail).
//
// The current record is a buffer, not a view: a move copies the stored
// record into it, SetFieldValue changes only the buffer, AddTail stores a
// copy. After FillFromXML the set stands on its last record with an empty
// current record; readers call MoveFirst and walk with MoveNext until Eof.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qvxcom {

// The result of an operation of the page objects.
enum class KtrStatus {
    Ok,
    Pending,          // no request procedure bound (SrcApp)
    InvalidArgument,  // bad index, unknown type text, an answer for another question
    NotImplemented,
    Failed,           // no answer, or the answer's state is not "request_ok"
    Conversion,       // a value that does not convert to the column's type
};

// A cell that the current record does not have (a column added after the
// record was stored).
struct KtrMissing {
    bool operator==(const KtrMissing&) const = default;
};

// A value as the objects hand it in and out.
using KtrValue = std::variant<std::monostate, std::int32_t, double, bool, std::string, KtrMissing>;

// Column types by their type text: "INT", "LNG", "FLT", "BSTR", "BOOL".
enum class KtrType { Int = 1, Lng = 2, Flt = 3, Bstr = 4, Bool = 5 };

class KTRRecordset {
public:
    // At most this many columns (column numbers are held in 8 bits).
    static constexpr std::size_t kMaxColumns = 255;

    // Appends a column (type text compared exactly); InvalidArgument for an
    // unknown type text or a column beyond kMaxColumns. Stored records get
    // no cell for it.
    KtrStatus AddField(std::string_view dataType, std::string_view fieldName);
    // Stores a copy of the current record and stands on it; false when the
    // current record and the columns disagree in number.
    bool AddTail();
    // Sets every cell of the current record to 0, 0.0, false or "".
    void ClearRecord();

    std::int32_t Count() const { return static_cast<std::int32_t>(records_.size()); }
    // 1 on the first record, else 0.
    std::int32_t Bof() const { return position_ == 0 ? 1 : 0; }
    // 1 beyond the last record, else 0.
    std::int32_t Eof() const { return position_ >= Count() ? 1 : 0; }
    std::int32_t Position() const { return position_; }

    // Replaces the whole set by the document's; Failed when the document
    // breaks the XML grammar (what was read before stays). A value that does
    // not convert to its column's type leaves the cell empty.
    KtrStatus FillFromXML(std::string_view xml);

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrev();

    // The current record's cell of the column (0-based); InvalidArgument for
    // an index outside the columns. A missing cell reads as KtrMissing.
    KtrStatus FieldValue(long index, KtrValue* value) const;
    // Converts the value to the column's type; Conversion (cell unchanged)
    // when it does not convert.
    KtrStatus SetFieldValue(long index, const KtrValue& value);

    std::size_t ColumnCount() const { return columns_.size(); }
    const std::string& ColumnName(std::size_t index) const { return columns_.at(index).name; }
    // The column's number by its name; -1 when there is none.
    long ColumnIndex(std::string_view name) const;

private:
    using Cell = std::variant<std::int32_t, double, bool, std::string>;
    struct Column {
        KtrType type;
        std::string name;
    };
    static Cell emptyCell(KtrType type);
    void load();

    std::vector<Column> columns_;
    std::vector<Cell> current_;
    std::vector<std::vector<Cell>> records_;
    std::int32_t position_ = 0;
};

// The value as a whole number (halves to the even neighbour; true is -1);
// false when it does not convert.
bool KtrToInt(const KtrValue& value, std::int32_t* out);

// The type of a type text; false for an unknown one.
bool KtrTypeOf(std::string_view text, KtrType* type);

}  // namespace qvxcom
