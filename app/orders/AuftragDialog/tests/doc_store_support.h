#pragma once
// The document window with the fixture's customer and cable, a lamp and a
// service stored as the article list stores them, and helpers that put a document into the window the
// way its commands do: a header with the customer, article rows set from
// the article master and added through the window's row function.
#include <gtest/gtest.h>

#include <string>

#include "AuftragDialog/doc_store.h"
#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/tests/window_support.h"
#include "KtAbf/article_record.h"
#include "KtAbf2/article_position.h"
#include "KtAbf2/document_interface.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/tests/document_articles.h"
#include "KtMain2/tests/dialog_store.h"
#include "KtUtils/context.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace auftragdlg::test {

namespace k = ids::KtrWin;

inline constexpr const char* kStoreCustomer = ktabf2::test::kCustomer;
inline constexpr const char* kCable = ktabf2::test::kArticle;  // 12,50, keeps stock
inline constexpr char kLamp[] = "LAMPE-3";                     // 3,33, keeps stock
inline constexpr char kService[] = "MONTAGE";                  // 45,00, keeps no stock

class StoreTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        ktabf2::test::StoreArticle(appWindow(), kLamp, "Lampe", Currency(3, 3300));
        storeService();
    }

    // A service stored as the article list stores a new article whose
    // "mit Lagerführung" the user switched off.
    void storeService()
    {
        qvx::RecordPtr r(dbCreateOpenRecord(appWindow(), nullptr, "*sArtikel", 1));
        ASSERT_TRUE(r);
        ClearRecord(r.get());
        ArtInitRecord(appWindow(), r.get());
        SetFieldValue(r.get(), k::ArtNr, kService);
        SetFieldValue(r.get(), k::ArtName1, "Montage");
        SetFieldValue(r.get(), k::ArtME, "Std");
        qvx::SetLongField(r.get(), k::ArtOptionen, qvx::LongField(r.get(), k::ArtOptionen) & ~ktabf::kOptionStock);
        const tagCY price = Currency(45).Cy();
        SetVectorFieldValue(r.get(), k::ArtVkPreis, 0, &price);
        ASSERT_TRUE(dbStore(r.get(), k::ArtNr));
    }

    tagWUXRECORD* doc() { return Win().docRec.get(); }
    HWND table() { return Win().posTable; }

    // A new document of the kind and flags for the customer in the window.
    void newDocument(LONG kind, LONG flags)
    {
        DocWindow& w = Win();
        DlgTableClear(w.posTable, 0);
        ClearRecord(doc());
        qvx::RecordPtr customer(dbCreateOpenRecord(appWindow(), nullptr, "*sPersKto", 3));
        ASSERT_TRUE(customer);
        SetFieldValue(customer.get(), k::PersKtoNummer, kStoreCustomer);
        ASSERT_TRUE(dbFind(customer.get(), k::PersKtoNummer));
        qvx::SetLongField(doc(), k::ABFDocVisType, kind);
        qvx::SetLongField(doc(), k::ABFDocType, flags);
        tagKDATE today{};
        GetCurDate(&today);
        SetFieldValue(doc(), k::ABFDocDatum, &today);
        ABFDocSetKunde(appWindow(), doc(), customer.get());
        w.docTypeFlags = flags;
        w.docVisType = kind;
        w.docStored = false;
        PushDocument();
    }
    void newOrder() { newDocument(ktabf2::doc_kind::kAuftrag, ktabf2::doc_flag::kAuftrag | ktabf2::doc_flag::kMitMengen); }
    void newOffer() { newDocument(ktabf2::doc_kind::kAngebot, ktabf2::doc_flag::kAngebot); }

    // A row of the kind for the article (articles only for kinds 0, 4, 5, 7)
    // with the quantity text, appended.
    void addRow(LONG type, const char* article, const char* quantity = "1")
    {
        qvx::RecordPtr row = NewPosRecord();
        ASSERT_TRUE(row);
        ClearRecord(row.get());
        qvx::SetLongField(row.get(), k::ABFPosType, type);
        SetFieldValue(row.get(), k::ABFPosNr, std::to_string(PosRowCount() + 1).c_str());
        if (type == ktabf2::pos_type::kNormal || type == ktabf2::pos_type::kAlternativ) {
            qvx::RecordPtr art(dbCreateOpenRecord(appWindow(), nullptr, "*sArtikel", 3));
            SetFieldValue(art.get(), k::ArtNr, article);
            ASSERT_TRUE(dbFind(art.get(), k::ArtNr)) << article;
            tagCY q{};
            ASSERT_TRUE(atocurr(quantity, &q, 0));
            qvx::SetMoneyField(row.get(), k::ABFPosMenge, Currency(q));
            ABFPosSetArtikel(appWindow(), doc(), row.get(), art.get(), 0);
            SetFieldValue(row.get(), k::ABFPosMengeStr, quantity);
        } else {
            SetFieldValue(row.get(), k::ABFPosArtNr, article);
        }
        ASSERT_TRUE(AddPositionRow(dialog(), table(), PosRowCount(), doc(), nullptr, row.get(), false, true));
        MarkChanged();
    }
    void addArticle(const char* article, const char* quantity) { addRow(ktabf2::pos_type::kNormal, article, quantity); }

    // Row i of the table.
    qvx::RecordPtr row(int i)
    {
        qvx::RecordPtr r = NewPosRecord();
        EXPECT_TRUE(r && ReadPosRow(i, r.get())) << i;
        return r;
    }
    Currency rowMoney(int i, WORD field) { return qvx::MoneyField(row(i).get(), field); }
    Currency docMoney(WORD field) { return qvx::MoneyField(doc(), field); }

    // Stores the window's document as the save command does.
    LONG store() { return StoreDocument(dialog(), false); }

    // The stock of the article.
    Currency stock(const char* article)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(appWindow(), nullptr, "*ArtMenge", 3));
        SetFieldValue(r.get(), k::ArtMengeNr, article);
        return r && dbFind(r.get(), k::ArtMengeNr) ? qvx::MoneyField(r.get(), k::ArtBestand) : Currency();
    }
    // The stored document of the id.
    qvx::RecordPtr storedDocument(LONG id)
    {
        qvx::RecordPtr r = ktabf2::OpenDocuments(appWindow(), 3);
        EXPECT_TRUE(r && ktabf2::FindDocument(r.get(), id)) << id;
        return r;
    }
    // The stored document of the id, open for writing (numbering, posting).
    qvx::RecordPtr writableDocument(LONG id)
    {
        qvx::RecordPtr r = ktabf2::OpenDocuments(appWindow(), 1);
        EXPECT_TRUE(r && ktabf2::FindDocument(r.get(), id)) << id;
        return r;
    }
    // A counter of the order-processing constants set as their dialog sets it.
    void setCounter(WORD field, const char* value)
    {
        tagWUXRECORD* constants = nullptr;
        ASSERT_TRUE(KtGetFKAbf(appWindow(), &constants, TRUE));
        SetFieldValue(constants, field, value);
        ASSERT_TRUE(KtUpdateFKAbf(appWindow()));
    }
    std::string counter(WORD field)
    {
        tagWUXRECORD* constants = nullptr;
        EXPECT_TRUE(KtGetFKAbf(appWindow(), &constants, FALSE));
        return qvx::TextField(constants, field);
    }
    // The texts of the message boxes shown since the last call.
    std::string boxes()
    {
        std::string text;
        for (const auto& shown : qvx::HeadlessMessages().shown()) text += shown.plain + "\n";
        qvx::HeadlessMessages().reset();
        return text;
    }
};

}  // namespace auftragdlg::test
