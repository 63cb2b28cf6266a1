// The page record set: columns and their types, the current record as a
// buffer, moving, and filling from the request interface's RECORDSET
// document (columns by name or by place, a second fill replacing the first).
#include <gtest/gtest.h>

#include "QVXCOM/recordset.h"

using namespace qvxcom;

namespace {

KtrValue field(const KTRRecordset& set, long index)
{
    KtrValue value;
    EXPECT_EQ(set.FieldValue(index, &value), KtrStatus::Ok);
    return value;
}

constexpr char kTwoRecords[] =
    "<RECORDSET TYPE=\"KundenUms\"><SCHEMA><FIELD NAME=\"Kundennummer\" TYPE=\"BSTR\"/>"
    "<FIELD NAME=\"Summe\" TYPE=\"FLT\"/><FIELD NAME=\"Aktiv\" TYPE=\"BOOL\"/><FIELD NAME=\"X\" TYPE=\"int\"/></SCHEMA>"
    "<RECORD><COLUMN NAME=\"Summe\" VALUE=\"12.50\"/><COLUMN NAME=\"Kundennummer\" VALUE=\"D&amp;1\"/>"
    "<COLUMN NAME=\"Aktiv\" VALUE=\"-1\"/></RECORD>"
    "<RECORD><COLUMN VALUE=\"D2\"/><COLUMN VALUE=\"keine Zahl\"/><COLUMN VALUE=\"0\"/><COLUMN VALUE=\"9\"/>"
    "<COLUMN NAME=\"Fehlt\" VALUE=\"1\"/></RECORD></RECORDSET>";

TEST(KtrRecordset, ColumnsTypesAndTheCurrentRecord)
{
    KTRRecordset set;
    EXPECT_EQ(set.AddField("int", "A"), KtrStatus::InvalidArgument);
    ASSERT_EQ(set.AddField("INT", "Nr"), KtrStatus::Ok);
    ASSERT_EQ(set.AddField("BOOL", "Ja"), KtrStatus::Ok);
    ASSERT_EQ(set.AddField("BSTR", "Name"), KtrStatus::Ok);
    KtrValue v;
    EXPECT_EQ(set.FieldValue(3, &v), KtrStatus::InvalidArgument);
    EXPECT_EQ(set.FieldValue(-1, &v), KtrStatus::InvalidArgument);

    // Conversions into the column's type; a failed one leaves the cell.
    EXPECT_EQ(set.SetFieldValue(0, std::string("2.5")), KtrStatus::Ok);
    EXPECT_EQ(field(set, 0), KtrValue(std::int32_t{2}));
    EXPECT_EQ(set.SetFieldValue(0, std::string("abc")), KtrStatus::Conversion);
    EXPECT_EQ(field(set, 0), KtrValue(std::int32_t{2}));
    EXPECT_EQ(set.SetFieldValue(1, std::int32_t{5}), KtrStatus::Ok);
    EXPECT_EQ(field(set, 1), KtrValue(true));
    EXPECT_EQ(set.SetFieldValue(2, 1.25), KtrStatus::Ok);
    EXPECT_EQ(field(set, 2), KtrValue(std::string("1.25")));

    EXPECT_TRUE(set.AddTail());
    EXPECT_EQ(set.Count(), 1);
    set.ClearRecord();
    EXPECT_EQ(field(set, 0), KtrValue(std::int32_t{0}));
    // A column added later: the stored record has no cell for it.
    ASSERT_EQ(set.AddField("FLT", "Betrag"), KtrStatus::Ok);
    set.MoveFirst();
    EXPECT_EQ(field(set, 0), KtrValue(std::int32_t{2}));
    EXPECT_EQ(field(set, 3), KtrValue(KtrMissing{}));
    EXPECT_FALSE(set.AddTail());

    // More columns than the column numbers hold are refused.
    KTRRecordset wide;
    for (std::size_t i = 0; i < KTRRecordset::kMaxColumns; ++i) ASSERT_EQ(wide.AddField("INT", ""), KtrStatus::Ok);
    EXPECT_EQ(wide.AddField("INT", ""), KtrStatus::InvalidArgument);
}

TEST(KtrRecordset, MovesOnAnEmptySet)
{
    KTRRecordset set;
    set.MoveLast();
    EXPECT_EQ(set.Position(), -1);
    EXPECT_EQ(set.Bof(), 0);
    EXPECT_EQ(set.Eof(), 0);
    set.MoveNext();
    EXPECT_EQ(set.Position(), 0);
    EXPECT_EQ(set.Bof(), 1);
    EXPECT_EQ(set.Eof(), 1);
}

TEST(KtrRecordset, FillFromTheDocument)
{
    KTRRecordset set;
    ASSERT_EQ(set.FillFromXML(kTwoRecords), KtrStatus::Ok);
    // The unknown type text "int" adds no column.
    ASSERT_EQ(set.ColumnCount(), 3u);
    EXPECT_EQ(set.Count(), 2);
    EXPECT_EQ(set.Eof(), 0);
    EXPECT_EQ(field(set, 0), KtrValue(std::string()));  // empty until a move

    set.MoveFirst();
    EXPECT_EQ(field(set, 0), KtrValue(std::string("D&1")));
    EXPECT_EQ(field(set, 1), KtrValue(12.5));
    EXPECT_EQ(field(set, 2), KtrValue(true));
    set.MoveNext();
    EXPECT_EQ(field(set, 0), KtrValue(std::string("D2")));
    EXPECT_EQ(field(set, 1), KtrValue(0.0));  // "keine Zahl" leaves the cleared cell
    EXPECT_EQ(field(set, 2), KtrValue(false));
    set.MoveNext();
    EXPECT_EQ(set.Eof(), 1);
    EXPECT_EQ(field(set, 0), KtrValue(std::string("D2")));
    set.MovePrev();
    set.MovePrev();
    EXPECT_EQ(set.Bof(), 1);

    // A second document replaces everything; a set without records is empty.
    ASSERT_EQ(set.FillFromXML("<RECORDSET VERSION=\"1.0\"><SCHEMA><FIELD NAME=\"N\" TYPE=\"INT\"/></SCHEMA>"
                              "</RECORDSET>"),
              KtrStatus::Ok);
    EXPECT_EQ(set.Count(), 0);
    EXPECT_EQ(set.ColumnCount(), 1u);
    EXPECT_EQ(set.ColumnName(0), "N");
    EXPECT_EQ(set.FillFromXML("<RECORDSET><SCHEMA>"), KtrStatus::Failed);
}

}  // namespace
