// A supplier made in the person dialog with two bank connections, the second
// made the active one: the check run shows that connection and the payment
// run writes it into the bank file, the German DTAUS file and the Swiss EZAG
// file with the bank's name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtMain2/person_browse.h"
#include "KtZvk/ch_files.h"
#include "KtZvk/dtaus.h"
#include "KtZvk/tests/bank_file_fixture.h"
#include "br/br_driver.h"
#include "controls/treeview.h"
#include "dlg/dlg.h"
#include "db/db.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"

namespace ktzvk::test {
namespace {

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

struct Connection {
    const char *code, *account, *name;
};

class DialogConnection : public BankFileTest {
protected:
    DWORD houseBankTypes() const override { return 0x8 | 0x400000; }  // DTA and EZAG

    // A new supplier typed into the person dialog, with the connections
    // entered through its bank dialog and the second one made the active
    // one by a double click in the list, as a user does; its number.
    std::string supplierThroughTheDialog(const char* name, const Connection& first, const Connection& second)
    {
        qvx::ScriptBrowser("BrLieferanten", [&](qvx::BrowseDriver& list) {
            qvx::ScriptDialog("PersKtoAdresse", [&](qvx::DlgDriver& d) {
                EXPECT_TRUE(d.enter(k::PersKtoName1, name)) << d.error();
                EXPECT_TRUE(d.enter(k::PersKtoStrasse, "Seestrasse 5")) << d.error();
                EXPECT_TRUE(d.enter(k::PersKtoLandPlz, "8002")) << d.error();
                EXPECT_TRUE(d.enter(k::PersKtoOrt, "Zürich")) << d.error();
                EXPECT_TRUE(d.selectPage(2)) << d.error();
                for (const Connection* c : {&first, &second}) {
                    qvx::ScriptDialog("BankVB", [c](qvx::DlgDriver& bank) {
                        EXPECT_TRUE(bank.enter(k::BVBLZ, c->code)) << bank.error();
                        EXPECT_TRUE(bank.enter(k::BVBankKonto, c->account)) << bank.error();
                        EXPECT_TRUE(bank.enter(k::BVBankName, c->name)) << bank.error();
                        EXPECT_TRUE(bank.ok()) << bank.error();
                    });
                    EXPECT_TRUE(d.click(m::itPersKtoBankNeu)) << d.error();
                }
                EXPECT_EQ(d.entries(m::itPersKtoBankListe).size(), 2u);
                EXPECT_TRUE(d.dblClick(m::itPersKtoBankListe, 1)) << d.error();
                EXPECT_TRUE(d.ok()) << d.error();
                EXPECT_TRUE(d.ended()) << "the supplier is stored";
            });
            EXPECT_TRUE(list.newRow());
            EXPECT_TRUE(list.close());
        });
        BrowsePersKto(window(), nullptr, nullptr, 'K');
        qvx::RecordPtr person(dbCreateOpenRecord(window(), nullptr, "*sPersKto", ktutils::kOpenRead));
        // The last supplier: the house bank's cheque creditor K000000 comes
        // before it.
        if (!person || !dbGetLast(person.get(), k::PersKtoNummer)) return {};
        return qvx::TextField(person.get(), k::PersKtoNummer);
    }

    // A run of an invoice of the account: a check run (preview only) or
    // one that executes into the target file.
    void add(CZahlung& run, const std::string& account, int previewOnly)
    {
        ASSERT_FALSE(account.empty()) << "no supplier was stored";
        ASSERT_EQ(run.Init(window(), 1, previewOnly), 1) << run.GetLogFile();
        ZahlungsPosten p;
        p.konto = account;
        p.opNummer = "R4711";
        p.belegWaehrung = p.zahlWaehrung = static_cast<int>(ktutils::kEuro);
        p.belegBrutto = p.zahlBetrag = Currency(980);
        ASSERT_EQ(run.AddOP(p), 1) << run.GetLogFile();
    }
    void pay(CZahlung& run, const std::string& account)
    {
        add(run, account, 0);
        scriptDialog(target_.string());
        ASSERT_EQ(run.Do(), 1) << run.GetLogFile();
        ASSERT_EQ(run.GetAnzAusgefuehrt(), 1) << run.GetLogFile();
    }
};

// The Swiss company's house bank: a postal account of Swiss Post.
class DialogConnectionCH : public DialogConnection {
protected:
    LONG companyCountry() const override { return ktutils::kSchweiz; }
    const char* houseBankAccount() const override { return "01-162-8"; }
    const char* houseBankCode() const override { return "230"; }
};

TEST_F(DialogConnection, TheDtausFilePaysTheActiveConnection)
{
    const std::string supplier = supplierThroughTheDialog("Schmidt KG", {"10010010", "6820101", "Postbank Berlin"},
                                                          {"37040044", "0532013000", "Commerzbank Köln"});
    // The check run shows the connection it would pay to.
    CDDTA check;
    add(*check.ZA(), supplier, 1);
    qvx::ScriptDialog("Vorschau", [](qvx::DlgDriver& d) {
        std::vector<std::string> nodes;
        HWND tree = DlgGetItem(d.window(), ids::KtZvk::itVorschauBaum);
        for (HTREEITEM i = TreeViewGetFirstItem(tree); i; i = TreeViewGetNextItem(tree, i)) {
            char text[120] = {};
            TreeViewGetItemText(tree, i, text, sizeof text);
            nodes.emplace_back(text);
        }
        ASSERT_GE(nodes.size(), 5u);
        EXPECT_EQ(nodes[3], "Konto: 0532013000");
        EXPECT_EQ(nodes[4], "37040044 Commerzbank Köln");
        d.ok();
    });
    EXPECT_EQ(check.ZA()->Do(), 1);

    CDDTA type;
    pay(*type.ZA(), supplier);
    const std::string file = readFile(target_);
    ASSERT_GE(file.size(), 128u + 256u);
    const std::string c = file.substr(128, 256);
    EXPECT_EQ(c.substr(13, 8), "37040044") << "the recipient's bank code";
    EXPECT_EQ(c.substr(21, 10), "0532013000") << "the recipient's account";
    EXPECT_EQ(c.substr(93, 10), "SCHMIDT KG") << "the recipient";
}

TEST_F(DialogConnectionCH, TheEzagFileNamesTheRecipientsBank)
{
    const std::string supplier =
        supplierThroughTheDialog("Bank Kunde", {"230", "112233", "Kantonalbank"}, {"700", "998877", "Zürcher Bank"});
    CEZAG type;
    target_ = folder_ / "EZAG";
    pay(*type.ZA(), supplier);
    const std::string file = readFile(target_);
    ASSERT_EQ(file.size(), 3 * 700u) << "header, the payment, the total";
    const std::string body = file.substr(700 + 70, 630);
    EXPECT_EQ(file.substr(700 + 35, 2), "27") << "a payment to a bank account";
    EXPECT_EQ(body.substr(2, 5), "00700") << "the clearing number of the second connection";
    EXPECT_EQ(body.substr(15, 7), "0998877");
    EXPECT_EQ(body.substr(50, 35), pad("Z\x9ARCHER BANK", 35)) << "the recipient's bank";
    EXPECT_EQ(body.substr(190, 35), pad("BANK KUNDE", 35));
}

}  // namespace
}  // namespace ktzvk::test
