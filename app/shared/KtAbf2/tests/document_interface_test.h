#pragma once
// The fixture of the document-interface tests: the SKR 03 company of the
// document tests with an article (stock keeping, a first sales price) and a
// customer stored as their dialogs store them, and helpers that create and
// commit documents through the interface and read back what they wrote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtAbf2/document_interface.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/tests/document_articles.h"
#include "KtAbf2/tests/document_test.h"
#include "KtMain2/tests/dialog_store.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace ktabf2::test {

namespace k = ids::KtrWin;

inline constexpr char kArticle[] = "KABEL-10";
inline constexpr char kCustomer[] = "D000001";

// An amount as the lists show it ("37,50").
inline std::string Text(const Currency& c) { return c.ToStr(2, 0); }

class DocumentInterfaceTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        if (HasFatalFailure()) return;
        GetCurDate(&today_);
        storeArticle();
        masterdata::test::StoreNewPerson(window(), kCustomer, [](tagWUXRECORD* r) {
            SetFieldValue(r, k::PersKtoName1, "Elektro Huber");
            SetFieldValue(r, k::PersKtoOrt, "Regensburg");
        });
    }
    void storeArticle() { StoreArticle(window(), kArticle, "Kabel 10 m", Currency(12, 5000)); }

    // A document made of records the test owns.
    struct Doc {
        qvx::RecordPtr document, position;
        ABFDocHandle* handle = nullptr;
    };
    Doc records()
    {
        Doc d;
        d.document.reset(CreateRecord(window(), nullptr, "*ABFDok"));
        d.position.reset(CreateRecord(window(), nullptr, "*ABFPos"));
        EXPECT_TRUE(d.document && d.position);
        return d;
    }
    bool create(Doc& d, LONG kind, LONG orderId)
    {
        return ABFDocCreate(window(), d.document.get(), d.position.get(), kind, orderId, kCustomer, &today_, 1,
                            &d.handle) != 0;
    }
    // Commits the document: its id, "" when the commit failed.
    std::string commit(Doc& d, LONG* id = nullptr)
    {
        char number[8] = {};
        if (!ABFDocCommitEx(d.handle, nullptr, FALSE, id, number)) return "";
        return number;
    }
    // A stored row of the document table by id.
    qvx::RecordPtr document(LONG id)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ABFDok", 3));
        qvx::SetLongField(r.get(), k::ABFDocId, id);
        EXPECT_TRUE(dbFind(r.get(), k::ABFDocId)) << id;
        return r;
    }
    // An order of 3 of the article committed, then its delivery note
    // with the order's position raised to 5: A000001 and L000001.
    void orderAndDeliveryNote(LONG* orderId, LONG* deliveryId)
    {
        Doc order = records();
        ASSERT_TRUE(create(order, doc_kind::kAuftrag, 0));
        tagCY three = Currency(3).Cy();
        LONG position = 0;
        ASSERT_TRUE(ABFDocAddPosition(order.handle, 0, pos_type::kNormal, nullptr, kArticle, nullptr, nullptr, &three,
                                      0, &position));
        EXPECT_EQ(position, 1);
        ASSERT_EQ(commit(order, orderId), "A000001");

        Doc delivery = records();
        ASSERT_TRUE(create(delivery, doc_kind::kLieferschein, *orderId));
        tagCY none{};
        ASSERT_TRUE(ABFDocAddPosition(delivery.handle, 1, pos_type::kNormal, nullptr, kArticle, nullptr, nullptr, &none,
                                      0, &position));
        ASSERT_TRUE(ABFDocUpdatePosition(delivery.handle, position, Currency(5).Cy()));
        ASSERT_EQ(commit(delivery, deliveryId), "L000001");
    }
    // The order statistics, quantities and stock movements, a line a row.
    std::string statisticsRows()
    {
        struct Table {
            const char* name;
            std::vector<WORD> texts, numbers, amounts;
        };
        const Table tables[] = {
            {"*ABFPStat",
             {k::ABFPSAuftragNr, k::ABFPSArtNr},
             {k::ABFPSAuftragId, k::ABFPSPosId},
             {k::ABFPSBestellt, k::ABFPSGeliefert, k::ABFPSBerechnet, k::ABFPSWertBestellt, k::ABFPSWertGeliefert,
              k::ABFPSWertBestelltBeleg, k::ABFPSWertGeliefertBeleg}},
            {"*ArtMenge", {k::ArtMengeNr}, {}, {k::ArtBestand, k::ArtReserviert}},
            {"*artbeweg",
             {k::ArtBewegArtNr, k::ArtBewegDocNr},
             {k::ArtBewegTyp, k::ArtBewegDocId, k::ArtBewegPosId},
             {k::ArtBewegMenge, k::ArtBewegBetrag, k::ArtBewegBetragBeleg}},
        };
        std::string text;
        for (const Table& t : tables) {
            qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, t.name, 3));
            for (bool on = r && dbGetFirst(r.get(), 0); on; on = dbGetNext(r.get(), 0)) {
                text += t.name + 1;
                for (WORD f : t.texts) text += " " + qvx::TextField(r.get(), f);
                for (WORD f : t.numbers) text += " " + std::to_string(qvx::LongField(r.get(), f));
                for (WORD f : t.amounts) text += " " + Text(qvx::MoneyField(r.get(), f));
                text += "\n";
            }
        }
        return text;
    }
    // The unit price of position 1 of the document.
    Currency unitPrice(LONG id)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ABFPos", 3));
        EXPECT_TRUE(FindPosition(r.get(), id, 1)) << id;
        return qvx::MoneyField(r.get(), k::ABFPosEPreis);
    }
    // The order statistics of position 1 of the order.
    qvx::RecordPtr positionStatistics(LONG orderId)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ABFPStat", 3));
        qvx::SetLongField(r.get(), k::ABFPSAuftragId, orderId);
        qvx::SetLongField(r.get(), k::ABFPSPosId, 1);
        EXPECT_TRUE(dbFind(r.get(), k::ABFPSlfdNrKey)) << orderId;
        return r;
    }
    // The article's stock quantities.
    qvx::RecordPtr quantities()
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ArtMenge", 3));
        SetFieldValue(r.get(), k::ArtMengeNr, kArticle);
        EXPECT_TRUE(dbFind(r.get(), k::ArtMengeNr));
        return r;
    }
    std::string counter(WORD field)
    {
        tagWUXRECORD* constants = nullptr;
        EXPECT_TRUE(KtGetFKAbf(window(), &constants, FALSE));
        return qvx::TextField(constants, field);
    }
    long rows(const char* table)
    {
        return dbGetNumberFromSQL(window(), (std::string("SELECT COUNT(*) FROM ") + table).c_str());
    }

    tagKDATE today_{};
};

}  // namespace ktabf2::test
