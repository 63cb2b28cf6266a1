#pragma once
// The fixture of the open-item list's tests: two customers and a supplier
// with a few items of 2001 and the postings behind their movements, and the
// recorded print as readable text (one line per printed line of a block).
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "KtFibu/open_items/op_list_print.h"
#include "KtFibu/tests/open_items_support.h"
#include "KtFibu/tests/posting_support.h"
#include "KtMain1/tests/terms_support.h"
#include "forms/formlib_records.h"
#include "forms/output.h"

namespace ledger::test {

inline constexpr char kOpListCustomer2[] = "D000002";

class OpListTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        company().frame().global_forms = KONTORA_FORMS;
        qvx::forms::DefaultRecordingOutput().last = {};
        storePersonAccount(kCustomer, 'D', "KUNDE", "0");
        storePersonAccount(kOpListCustomer2, 'D', "ALPHA GmbH", "500,00");
        // R1 half paid, R2 open and assigned to a factor, R0 paid in July
        // with discount; A1 of the second customer over its limit; E1 of the
        // supplier.
        storePosting(1, 3, Date(5, 3, kYear));
        storePosting(2, 4, Date(2, 4, kYear));
        storePosting(3, 6, Date(10, 6, kYear));
        storePosting(4, 2, Date(1, 2, kYear));
        storePosting(5, 7, Date(20, 7, kYear));
        storePosting(6, 5, Date(20, 5, kYear));
        storePosting(7, 6, Date(7, 6, kYear));
        ItemRow r1{kCustomer, "R1", Date(5, 3, kYear), Date(4, 4, kYear), "226,00", "113,00"};
        r1.mahnKz = 1;
        StoreItem(window(), r1);
        StoreMovement(window(), {kCustomer, "R1", 1, ktfibu::kOpArtRA, Period(3), 1, "226,00", "0", "226,00"});
        StoreMovement(window(), {kCustomer, "R1", 2, ktfibu::kOpArtZE, Period(4), 2, "113,00", "0", "113,00"});
        ItemRow r2{kCustomer, "R2", Date(10, 6, kYear), Date(10, 7, kYear), "119,00", "119,00"};
        r2.inkassoIdx = 2;
        r2.zession = 1;
        r2.zediert = 1;
        r2.zessionDate = Date(15, 6, kYear);
        r2.zessionPart = "Factoring AG";
        StoreItem(window(), r2);
        StoreMovement(window(), {kCustomer, "R2", 1, ktfibu::kOpArtRA, Period(6), 3, "119,00", "0", "119,00"});
        StoreItem(window(), {kCustomer, "R0", Date(1, 2, kYear), Date(3, 3, kYear), "50,00", "0"});
        StoreMovement(window(), {kCustomer, "R0", 1, ktfibu::kOpArtRA, Period(2), 4, "50,00", "0", "50,00"});
        StoreMovement(window(), {kCustomer, "R0", 2, ktfibu::kOpArtZE, Period(7), 5, "48,00", "2,00", "48,00", "2,00"});
        ItemRow a1{kOpListCustomer2, "A1", Date(20, 5, kYear), Date(19, 6, kYear), "595,00", "595,00"};
        a1.mahnKz = 2;
        StoreItem(window(), a1);
        StoreMovement(window(), {kOpListCustomer2, "A1", 1, ktfibu::kOpArtRA, Period(5), 6, "595,00", "0", "595,00"});
        StoreItem(window(), {kSupplier, "E1", Date(7, 6, kYear), Date(7, 7, kYear), "119,00", "119,00"});
        StoreMovement(window(), {kSupplier, "E1", 1, ktfibu::kOpArtRE, Period(6), 7, "119,00", "0", "119,00"});
    }

    // Both sections of every account, every level; the age counts from the
    // last day of the year.
    static ktfibu::OpListSelection everything(unsigned kind)
    {
        ktfibu::OpListSelection s;
        s.kind = kind;
        s.customerFrom = "D000000";
        s.customerTo = "D999999";
        s.supplierFrom = "K000000";
        s.supplierTo = "K999999";
        s.customerGroupTo = s.supplierGroupTo = 99;
        s.levelTo = 9;
        s.limits = {30, 60, 90};
        s.today = Date(31, 12, kYear);
        return s;
    }

    void storePersonAccount(const char* konto, char kind, const char* name, const char* limit,
                            LONG currency = kLedgerCurrency)
    {
        namespace k = ids::KtrWin;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), k::PersKtoNummer, konto);
        const bool exists = dbKeyFind(r.get(), k::PersKtoNummer);
        const LONG group = 1;
        SetFieldValue(r.get(), k::PersKtoArt, &kind);
        SetFieldValue(r.get(), k::PersKtoKurzbez, name);
        SetFieldValue(r.get(), k::PersKtoGruppe, &group);
        SetFieldValue(r.get(), k::PersKtoKreditlimit, &Money(limit).Cy());
        SetFieldValue(r.get(), k::PersKtoDefWaehrungIdx, &currency);
        ASSERT_TRUE(exists ? dbUpdate(r.get(), k::PersKtoNummer) : dbStore(r.get(), k::PersKtoNummer)) << konto;
    }

    void storePosting(DWORD number, unsigned period, const tagKDATE& belegDatum)
    {
        namespace f = ids::KtFibu;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bBuchung", 1));
        ASSERT_TRUE(r);
        const PERIODE periode = Period(period);
        SetFieldValue(r.get(), f::BuchBuchungsNr, &number);
        SetFieldValue(r.get(), f::BuchPeriode, &periode);
        SetFieldValue(r.get(), f::BuchBelegDatum, &belegDatum);
        ASSERT_TRUE(dbStore(r.get(), f::BuchMainIndex)) << number;
    }
};

// The recorded job as text: per page "== Seite n", then one line per
// printed line of a block, "[block] text | text ...". Of the page headers
// (blocks 1 to 4) only the title, the page number and the values are kept:
// no column heads, company or date.
inline std::string OpListPrintedText()
{
    std::string out;
    for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages) {
        out += "== Seite " + std::to_string(page.index + 1) + "\n";
        std::map<std::pair<int, int>, std::string> lines;  // (baseline, block) -> texts
        for (const auto* item : page.texts()) {
            const auto& source = item->source;
            const bool heading = source.blockId >= 1 && source.blockId <= 4;
            if (heading && (source.kind == qvx::forms::kText ||
                            (source.kind == qvx::forms::kSystemField && (source.fieldId == 1 || source.fieldId == 5))))
                continue;
            std::string& line = lines[{item->y1, item->source.blockId}];
            line += (line.empty() ? "" : " | ") + item->text;
        }
        for (const auto& [key, text] : lines) out += "[" + std::to_string(key.second) + "] " + text + "\n";
    }
    return out;
}

// The item numbers of the item and analysis lines, in print order.
inline std::vector<std::string> OpListPrintedItems()
{
    std::vector<std::string> items;
    for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages)
        for (const auto* item : page.texts())
            if (item->source.fieldName == "fbOPMNummer" || item->source.fieldName == "fbOPANummer")
                items.push_back(item->text);
    return items;
}

// The text of a PDF by pdftotext (layout kept), empty when it cannot run.
inline std::string OpListPdfText(const std::string& pdf)
{
    std::string text;
    FILE* pipe = popen(("pdftotext -layout -enc UTF-8 '" + pdf + "' -").c_str(), "r");
    if (!pipe) return text;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    pclose(pipe);
    return text;
}

}  // namespace ledger::test
