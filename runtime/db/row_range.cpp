#include "db/row_range.h"

#include <string>

#include "utils/values.h"
#include "wux/record.h"
#include "wux/wux.h"

namespace qvx {

namespace {

// The upper bound as stored: a search code names a node, and the levels
// below it run to their highest value, so that the node's subtree lies
// inside the range.
SqlValue upperBound(const tagWUXRECORD* to, WORD field, int type)
{
    if (type != QVT_SEARCHCODE) return dbFieldSqlValue(to, field);
    tagTREEVAL code{};
    RecordPtr widened(CreateDuplicateRecord(to));
    if (!widened || !GetFieldValue(to, field, &code)) return dbFieldSqlValue(to, field);
    // level[9] is the top level; the deepest given level is the lowest set one.
    int deepest = 0;
    while (deepest < 10 && code.level[deepest] == 0) ++deepest;
    for (int i = 0; i < deepest; ++i) code.level[i] = 0xFFFF;
    SetFieldValue(widened.get(), field, &code);
    return dbFieldSqlValue(widened.get(), field);
}

}  // namespace

WORD dbKeyRangeField(const tagWUXRECORD* record, WORD key)
{
    if (key < dict::kIndexIdBase) return key;
    const RecordDef* def = RecordGetDef(record);
    const RecordKey* k = def ? def->key(key) : nullptr;
    if (!k || k->segments.empty() || k->segments.front().field < 0) return 0;
    return def->fields()[static_cast<std::size_t>(k->segments.front().field)].id;
}

bool dbRangeFilter(const tagWUXRECORD* record, WORD field, const tagWUXRECORD* from, const tagWUXRECORD* to,
                   DbRowFilter& out)
{
    const FIELDDEF* def = FindField(record, field);
    if (!def || def->id != field || def->idSpan() != 1 || def->type == QVT_MEMO) return false;
    const std::string column = "[" + def->name + "]";
    auto bound = [&](const tagWUXRECORD* r, const char* op, bool upper) {
        if (!r || FieldValueIsNull(r, field)) return;
        if (!out.condition.empty()) out.condition += " AND ";
        out.condition += column + op + "?";
        out.params.push_back(upper ? upperBound(r, field, def->type) : dbFieldSqlValue(r, field));
    };
    bound(from, " >= ", false);
    bound(to, " <= ", true);
    return true;
}

KeptRecord::KeptRecord(tagWUXRECORD* record) : record_(record), copy_(CreateDuplicateRecord(record))
{
    if (copy_) CopyRecord(copy_.get(), record);
    if (dbGetRowId(record)) position_ = dbSavePos(record);
}

KeptRecord::~KeptRecord()
{
    if (position_) dbRestorePos(record_, position_);
    if (copy_) CopyRecord(record_, copy_.get());
}

}  // namespace qvx
