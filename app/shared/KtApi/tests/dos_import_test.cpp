// The import of a DOS company: the record file reader (layouts, field
// types, text and date conversion) as tables of cases, and runs of the
// importer on a small DOS program folder written by the test into a company
// made from the shipped SKR 03 chart, checked through the product's look-ups
// (accounts by number, balances through the ledger, postal codes, banks).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KtApi/dos/address_readers.h"
#include "KtApi/dos/craft_import.h"
#include "KtApi/dos/craft_readers.h"
#include "KtApi/dos/dos_file.h"
#include "KtApi/dos/dos_import.h"
#include "KtApi/dos/ledger_readers.h"
#include "KtApi/import/import_protocol.h"
#include "KtApi/module_instance.h"
#include "dlg/dlg.h"
#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/postings/balances.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtMain2/bank_connections.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/tlninfo.h"
#include "db/db.h"
#include "fixture/made_file_cache.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace dos_import_test {
namespace {

namespace fs = std::filesystem;
namespace k = ids::KtrWin;
using namespace ktapi::dos;
using qvx::LongField;
using qvx::MoneyField;
using qvx::TextField;

constexpr char kSkr03[] = "SKR03 für Personengesellschaften und Einzelunternehmen";

// ----------------------------------------------------------- packing

// One record of a DOS file, zero-filled, written field by field.
struct Record {
    explicit Record(int length) : bytes(static_cast<std::size_t>(length), '\0') {}
    // A text field: the length byte, then the characters (code page 850).
    Record& text(int offset, int width, std::string_view chars, int lengthByte = -1)
    {
        bytes[offset] = static_cast<char>(lengthByte < 0 ? static_cast<int>(chars.size()) : lengthByte);
        std::memcpy(&bytes[offset + 1], chars.data(), std::min<std::size_t>(chars.size(), width - 1));
        return *this;
    }
    Record& u32(int offset, uint32_t v)
    {
        for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(v >> (8 * i));
        return *this;
    }
    Record& u16(int offset, unsigned v)
    {
        bytes[offset] = static_cast<char>(v & 0xFF);
        bytes[offset + 1] = static_cast<char>(v >> 8);
        return *this;
    }
    Record& byte(int offset, int v)
    {
        bytes[offset] = static_cast<char>(v);
        return *this;
    }
    Record& real(int offset, double d)
    {
        std::memcpy(&bytes[offset], &d, sizeof d);
        return *this;
    }
    std::string bytes;
};

// A file: the header record (deleted and total counts, stored length), then
// the records; extra bytes are appended as they are.
void WriteDosFile(const fs::path& path, int length, const std::vector<Record>& records, uint32_t deleted = 0,
                  int storedLength = -1, const std::string& extra = {})
{
    fs::create_directories(path.parent_path());
    Record header(length);
    header.u32(4, deleted).u32(8, static_cast<uint32_t>(records.size())).u32(12, storedLength < 0 ? length : storedLength);
    std::ofstream out(path, std::ios::binary);
    out << header.bytes;
    for (const Record& r : records) out << r.bytes;
    out << extra;
}

// A person account in the long layout (768 bytes).
Record Person(const char* kind, const char* number, const char* name, double balance = 0)
{
    Record r(768);
    r.text(4, 2, kind).text(6, 7, number).text(13, 33, name).text(156, 41, name);
    r.real(544, balance / 2).real(552, balance / 2);
    return r;
}

// A general-ledger account (1104 bytes).
Record LedgerAccount(const char* number, const char* name, const char* kind, double balance = 0)
{
    Record r(1104);
    r.text(6, 7, number).text(17, 41, name).text(58, 2, kind);
    r.real(160, balance);
    return r;
}

// ------------------------------------------------------------ reading

TEST(DosFields, WidthsOfTheTypeCodesAndLayouts)
{
    const std::pair<DosField, int> widths[] = {
        {{1, 0, 0}, 1}, {{2, 0, 0}, 1}, {{3, 0, 0}, 2}, {{4, 0, 0}, 2}, {{5, 0, 0}, 1},  {{6, 0, 0}, 4},
        {{7, 0, 0}, 6}, {{8, 0, 0}, 4}, {{9, 0, 0}, 8}, {{10, 0, 0}, 10}, {{12, 0, 0}, 8}, {{13, 0, 0}, 1},
        {{14, 0, 33}, 33}, {{15, 0, 0}, 4}, {{16, 0, 128}, 128}, {{0, 0, 0}, 0}, {{11, 0, 0}, 0}, {{17, 0, 0}, 0}};
    for (const auto& [field, width] : widths) EXPECT_EQ(DosFieldWidth(field), width) << field.type;
    // The layouts of the readers add up to their record lengths.
    EXPECT_EQ(DosLayoutLength(CDosPersonenkonten::Layout(640)), 640);
    EXPECT_EQ(DosLayoutLength(CDosPersonenkonten::Layout(768)), 768);
    EXPECT_EQ(DosLayoutLength(CDosPersonenkonten::Layout(0)), 768);
    EXPECT_EQ(DosLayoutLength(CDosSachkonten::Layout()), 1104);
}

TEST(DosFields, TextsAreCutTrimmedAndConvertedFromCodePage850)
{
    struct Case {
        std::string field;
        std::string text;
    } cases[] = {
        {std::string("\0ABC", 4), ""},
        {std::string("\x06  ABC ", 7), "ABC"},
        {std::string("\x05\0BCDE", 6), ""},          // NUL first: empty whatever the length says
        {std::string("\x05" "A\0CDE", 6), "A"},
        {std::string("\x05" "AB\0DE", 6), "AB"},
        {std::string("\x05" "ABC\0E", 6), std::string("ABC\0E", 5)},  // later NULs are characters
        {std::string("\x04\x81\x84\x94\xE1", 5), "üäöß"},
        {std::string("\x03\x8E\x99\x9A", 4), "ÄÖÜ"},
        {std::string("\x05\tAB\x1a ", 6), "AB"},
        {std::string("\x7F" "ABC", 4), "ABC"},  // a damaged length is cut to the field
    };
    for (const Case& c : cases) {
        const auto* p = reinterpret_cast<const BYTE*>(c.field.data());
        EXPECT_EQ(DosText({p, c.field.size()}), c.text) << c.field;
    }
    EXPECT_EQ(DosUnsigned(std::vector<BYTE>{0xFF, 0xFF}), 65535u);
    EXPECT_EQ(DosUnsigned(std::vector<BYTE>{0xFF}), 255u);
}

TEST(DosFields, PaymentTermsTaxKeysAndCountryPrefixes)
{
    EXPECT_EQ(PaymentTermNumbers("14 20 30"), (std::array<LONG, 5>{14, 20, 30, 0, 0}));
    EXPECT_EQ(PaymentTermNumbers("  8 30/ 30 0 60"), (std::array<LONG, 5>{8, 30, 30, 0, 60}));
    EXPECT_EQ(PaymentTermNumbers(""), (std::array<LONG, 5>{}));

    std::string chars = "01234567890123456789";
    std::vector<LONG> own;
    for (int pass = 0; pass < 2; ++pass)
        for (LONG i = 0; i < 10; ++i) own.push_back(i);
    EXPECT_EQ(DatevTaxEntries(chars), own);
    EXPECT_EQ(DatevTaxEntries(std::string("\x07\x41", 2)), (std::vector<LONG>{7, 65}));
    std::string texts;
    for (int i = 0; i < 20; ++i) texts += std::string("\x02") + (i < 10 ? "0" : "") + std::to_string(i % 10 + 10 * (i >= 10));
    const std::vector<LONG> parsed = DatevTaxEntries(texts);
    ASSERT_EQ(parsed.size(), 20u);
    EXPECT_EQ(parsed[3], 3);
    EXPECT_EQ(parsed[13], 13);

    EXPECT_EQ(OwnCountryPrefix(49), "D");
    EXPECT_EQ(OwnCountryPrefix(43), "A");
    EXPECT_EQ(OwnCountryPrefix(41), "CH");
    EXPECT_EQ(OwnCountryPrefix(33), "");
}

TEST(DosCraftFields, TreeCodesTextNamesAndRoundingSteps)
{
    struct Case {
        const char* text;
        LONG branch;
        std::vector<WORD> levels;  // from the top level down
    } cases[] = {
        {"0102", 0, {1, 2}}, {"0102", 5, {5, 1, 2}}, {"03", 0, {3}}, {"", 0, {}}, {"0102", -1, {}},
    };
    for (const Case& c : cases) {
        const tagTREEVAL code = DosTreeCode(c.text, c.branch);
        tagTREEVAL expected{};
        for (std::size_t i = 0; i < c.levels.size(); ++i) expected.level[9 - i] = c.levels[i];
        EXPECT_EQ(std::memcmp(&code, &expected, sizeof code), 0) << c.text << " " << c.branch;
    }
    EXPECT_EQ(MemoName("AB-12/x", false), "0AB12X");
    EXPECT_EQ(MemoName("AB-12/x", true), "1AB12X");
    EXPECT_EQ(RoundingStep(1).Value(), Currency(0, 500).Value());
    EXPECT_EQ(RoundingStep(4).Value(), Currency(1).Value());
    EXPECT_EQ(RoundingStep(9).Value(), Currency(100).Value());
}

// ------------------------------------------------------------ runs

// The importer with its country page at hand, as the wizard adds it.
struct PageImporter : CKTRDosImport {
    void attach(HWND page)
    {
        page_ = page;
        firstPage_ = 0;
    }
};

// The craft-trade importer with the choice of its search-tree page made.
struct PageCraft : CMVODosImport {
    void takeTree(bool take, bool newBranch)
    {
        takeTree_ = take;
        newBranch_ = newBranch;
    }
    void attach(HWND page)
    {
        treePage_ = page;
        treePageIndex_ = 1;
    }
};

class DosImport : public ledger::test::LedgerTest {
protected:
    void SetUp() override
    {
        ledger::test::LedgerTest::SetUp();
        if (HasFatalFailure()) return;
        const fs::path stamm = ledger::test::CopyIntoStamm(window(), KONTORA_CHARTS_STAMM);
        const fs::path file = stamm.parent_path() / "Dos.ktr";
        tagKDATE today{};
        GetCurDate(&today);
        ASSERT_TRUE(qvx::fixture::CopyMadeFile("dos-import-skr03-" + std::to_string(today.year), file,
                                               [&](const fs::path& made) {
                                                   return ktutils::CreateCompanyFromChart(
                                                       window(), {made.string(), "DOS", "Dos GmbH", 49, kSkr03,
                                                                  today.year});
                                               }));
        CTlnInfo* info = nullptr;
        ASSERT_TRUE(GetTlnInfo(window(), &info) && info->SetMandantDatei(file.string().c_str()));
        program_ = stamm.parent_path() / "DOSPRG";
        fs::create_directories(program_);
    }

    fs::path company(int number) const
    {
        char name[16];
        std::snprintf(name, sizeof name, "DAT%03d", number);
        return program_ / name;
    }
    void writeCompanyFile(int number, const std::string& name)
    {
        fs::create_directories(company(number));
        char file[16];
        std::snprintf(file, sizeof file, "Mandant.%03d", number);
        std::ofstream out(company(number) / file, std::ios::binary);
        out << std::string(4, '\0') << static_cast<char>(name.size()) << name << std::string(20, ' ');
    }

    tagIMPORTOPTIONS options(int number)
    {
        tagIMPORTOPTIONS o{};
        CKTRDosImport importer;
        importer.GetDefaults(&o);
        o.ImpPfadAktiv = o.ImpAuswahlNoetig = 0;
        std::snprintf(o.ImpPfad, sizeof o.ImpPfad, "%s", program_.string().c_str());
        o.ImpAuswahlIndex = number;
        o.ImpOverwrite = 0;
        return o;
    }

    // The importer's run; its protocol.
    std::string run(tagIMPORTOPTIONS o, bool* result = nullptr, LONG country = 0)
    {
        CImportProtokoll protocol;
        EXPECT_TRUE(protocol.Open((program_.parent_path() / "protokoll.txt").string()));
        bool ok = false;
        {
            ktapi::ImportRunObjects objects(o, &protocol, nullptr);
            CKTRDosImport importer;
            EXPECT_TRUE(importer.Init(window()));
            importer.SetOptions(nullptr, &o);
            if (country) importer.SetCountry(country);
            ok = importer.Import(&o);
        }
        if (result) *result = ok;
        protocol.Close();
        std::ifstream in(protocol.Path());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    qvx::RecordPtr person(const char* number)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 3));
        SetFieldValue(r.get(), k::PersKtoNummer, number);
        if (!dbFind(r.get(), k::PersKtoNummer)) r.reset();
        return r;
    }
    qvx::RecordPtr account(const char* number)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sSachKto", 3));
        SetFieldValue(r.get(), k::SachKtoNummer, number);
        if (!dbFind(r.get(), k::SachKtoNummer)) r.reset();
        return r;
    }
    Currency balance(const char* number)
    {
        PERIODE first = 0, last = 0;
        FibuGetFirstLastBuchPeriode(window(), &first, &last);
        Currency result;
        GetSaldo(window(), nullptr, number, first, &result);
        return result;
    }
    std::string postalCity(const char* code)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "sPlz", 3));
        ClearRecord(r.get());
        SetFieldValue(r.get(), k::PlzLandPlz, code);
        for (BOOL more = dbGetFirst(r.get(), k::PlzOrtPlz); more; more = dbGetNext(r.get(), k::PlzOrtPlz))
            if (TextField(r.get(), k::PlzLandPlz) == code) return TextField(r.get(), k::PlzOrt);
        return {};
    }

    fs::path program_;
};

TEST_F(DosImport, TheCompanyListShowsEveryCompanyFolderInNumberOrder)
{
    writeCompanyFile(17, "M\x81ller KG");
    writeCompanyFile(3, "Hansen GmbH  ");
    fs::create_directories(program_ / "DAT005");  // no company file: not listed
    // The list of the page's dialog stands in for the wizard's list.
    HWND page = DlgOpen(window(), ktapi::Instance(), "ImportWizKTRDOS01", 0);
    ASSERT_TRUE(page);
    HWND list = DlgGetItem(page, CKTRDosImport::kCountryList);
    CKTRDosImport importer;
    importer.Init(window());
    ASSERT_TRUE(importer.FillSelection(list, program_.string().c_str()));
    ASSERT_EQ(DlgListGetSize(list, 0), 2);
    char text[100];
    DlgListGetString(list, 0, 0, text, sizeof text);
    EXPECT_STREQ(text, "(003) Hansen GmbH");
    DlgListGetString(list, 0, 1, text, sizeof text);
    EXPECT_STREQ(text, "(017) Müller KG");
    EXPECT_EQ(DlgListGetCurIndex(list, 0), 0);
    EXPECT_EQ(DlgListGetItemData(list, 0, 0), 3);
    EXPECT_FALSE(importer.FillSelection(list, (program_ / "nichts").string().c_str()));
    EXPECT_EQ(DlgListGetSize(list, 0), 0);
    DlgClose(page);

    // The wizard creates both importers by their class names.
    const auto dos = ktapi::CreateImporter("CKTRDosImport");
    ASSERT_TRUE(dos);
    EXPECT_EQ(dos->GetName(), "Kontora(DOS)");
    EXPECT_EQ(dos->GetPageCount(), 1);
    const auto craft = ktapi::CreateImporter("CMVODosImport");
    ASSERT_TRUE(craft);
    EXPECT_EQ(craft->GetName(), "Werkoraplus (DOS)");
    EXPECT_EQ(craft->GetPageCount(), 2);
}

TEST_F(DosImport, PersonsLedgerAccountsAndBalancesReachTheCompany)
{
    writeCompanyFile(3, "Hansen");
    Record customer = Person("D", "000123", "Hansen & S\x94hne", 100.0);
    customer.text(79, 33, "Ring 4").text(112, 5, "D-").text(117, 6, "12345").text(123, 33, "Kiel");
    customer.text(313, 11, "200 400 60").text(324, 17, "123 456").text(341, 11, "100 200 30");  // second pair: no account
    customer.text(403, 16, "14 20 30").u16(419, 5).u16(421, 250).byte(423, 'I');
    Record address = Person("A", "000123", "Adresse");
    Record supplier = Person("K", "000007", "Lieferant", 40.0);
    Record deleted = Person("D", "000999", "Gel\x94scht");
    deleted.u32(0, 1);
    Record zero = Person("D", "000000", "Null", 55.0);
    WriteDosFile(company(3) / "BLD00001.DAT", 768, {customer, address, supplier, zero, deleted}, 1);
    WriteDosFile(company(3) / "BLD10002.DAT", 1104,
                 {LedgerAccount("1200", "Bank", "F", 250.0), LedgerAccount("8999", "Neu", "X"),
                  LedgerAccount("9000", "Vortr\x84ge", "V", 99.0)});

    tagIMPORTOPTIONS o = options(3);
    o.ImpPlz = o.ImpBanken = 0;
    bool ok = false;
    const std::string protocol = run(o, &ok);
    EXPECT_TRUE(ok) << protocol;

    qvx::RecordPtr d = person("D000123");
    ASSERT_TRUE(d) << protocol;
    EXPECT_EQ(TextField(d.get(), k::PersKtoName1), "Hansen & Söhne");
    EXPECT_EQ(LongField(d.get(), k::PersKtoLaendercode), 49);
    EXPECT_EQ(TextField(d.get(), k::PersKtoLandPlz), "D12345");
    EXPECT_EQ(TextField(d.get(), k::PersKtoHausOrt), "Kiel");
    EXPECT_EQ(TextField(d.get(), k::PersKtoBLZ1), "20040060");
    EXPECT_EQ(TextField(d.get(), k::PersKtoBankKto1), "123456");
    EXPECT_EQ(TextField(d.get(), k::PersKtoBLZ2), "");  // a bank code without its account is dropped
    EXPECT_EQ(LongField(d.get(), k::PersKtoSktTage1), 14);
    EXPECT_EQ(MoneyField(d.get(), k::PersKtoSktSatz1).Value(), Currency(2).Value());
    EXPECT_EQ(LongField(d.get(), k::PersKtoSktTage2), 30);
    EXPECT_EQ(MoneyField(d.get(), k::PersKtoSktSatz2).Value(), 0);
    EXPECT_EQ(MoneyField(d.get(), k::PersKtoKreditlimit).Value(), Currency(5000).Value());
    EXPECT_EQ(MoneyField(d.get(), k::PersKtoRabatt).Value(), Currency(2, 5000).Value());
    EXPECT_EQ(qvx::CharField(d.get(), k::PersKtoStBerechnung), 'I');
    const auto banks = ktmain2::PersonBankConnections(window(), "D000123", 0);
    ASSERT_EQ(banks.size(), 1u);
    EXPECT_EQ(banks[0].code, "20040060");
    EXPECT_EQ(banks[0].account, "123456");
    // Kind A becomes an other address with the number A...
    qvx::RecordPtr a = person("A000123");
    ASSERT_TRUE(a);
    EXPECT_EQ(qvx::CharField(a.get(), k::PersKtoArt), 'R');
    EXPECT_FALSE(person("D000999")) << "a deleted record is skipped";

    qvx::RecordPtr bank = account("S1200");
    ASSERT_TRUE(bank);
    EXPECT_EQ(TextField(bank.get(), k::SachKtoBezeichnung), "Bank");
    qvx::RecordPtr other = account("S8999");
    ASSERT_TRUE(other);
    EXPECT_EQ(qvx::CharField(other.get(), k::SachKtoKontenArt), 'T');

    // The balances are carried forward: the ledger shows the DOS figures.
    EXPECT_EQ(balance("D000123").Value(), Currency(100).Value()) << protocol;
    EXPECT_EQ(balance("K000007").Value(), Currency(40).Value()) << protocol;
    EXPECT_EQ(balance("S1200").Value(), Currency(250).Value()) << protocol;
    EXPECT_EQ(balance("D000000").Value(), 0);
    EXPECT_EQ(balance("S9000").Value(), 0) << "carry-forward accounts are not posted";

    // A second run finds the ledger equal to the DOS balances: nothing is
    // posted again.
    const std::string again = run(o, &ok);
    EXPECT_TRUE(ok) << again;
    EXPECT_EQ(balance("D000123").Value(), Currency(100).Value()) << again;
    EXPECT_EQ(balance("S1200").Value(), Currency(250).Value());

    // A lower DOS balance posts the difference the other way.
    customer.real(544, 10.0).real(552, 20.004);
    WriteDosFile(company(3) / "BLD00001.DAT", 768, {customer, supplier});
    const std::string lower = run(o, &ok);
    EXPECT_TRUE(ok) << lower;
    EXPECT_EQ(balance("D000123").Value(), Currency(30).Value()) << lower;
    EXPECT_EQ(balance("K000007").Value(), Currency(40).Value());
}

TEST_F(DosImport, ArticlesWithStockSuppliersAndStoragePlaces)
{
    writeCompanyFile(3, "Hansen");
    WriteDosFile(company(3) / "BLD00001.DAT", 768, {Person("K", "000007", "Lieferant")});
    Record screw(433), nut(433);
    screw.text(4, 21, "ART1").text(25, 41, "Schraube").byte(108, '1').text(109, 4, "GR1").text(113, 16, "Regal 1");
    screw.text(169, 7, "000007").real(197, 0.8).text(217, 5, "Stk").byte(222, 0).real(223, 10).real(231, 3);
    screw.real(239, 1.499).byte(275, '1');
    nut.text(4, 21, "ART2").text(25, 41, "Mutter").byte(108, '0').text(113, 16, "Regal 1").text(129, 7, "000999");
    float discount = 5.0f;
    std::memcpy(&nut.bytes[247], &discount, sizeof discount);
    WriteDosFile(company(3) / "BLD03000.DAT", 433, {screw, nut});

    tagIMPORTOPTIONS o = options(3);
    o.ImpPlz = o.ImpBanken = 0;
    bool ok = false;
    std::string protocol = run(o, &ok);  // the supplier first: articles come before persons in a run
    ASSERT_TRUE(person("K000007")) << protocol;
    protocol = run(o, &ok);
    EXPECT_TRUE(ok) << protocol;

    qvx::RecordPtr article(dbCreateOpenRecord(window(), nullptr, "*sArtikel", 3));
    SetFieldValue(article.get(), k::ArtNr, "ART1");
    ASSERT_TRUE(dbFind(article.get(), k::ArtNr)) << protocol;
    tagCY price{};
    GetVectorFieldValue(article.get(), k::ArtVkPreis, 0, &price);
    EXPECT_EQ(price.int64, Currency(1, 5000).Value());
    EXPECT_EQ(LongField(article.get(), k::ArtOptionen) & 3, 1) << "byte 1: no discounts";
    EXPECT_EQ(TextField(article.get(), k::ArtME), "Stk");
    EXPECT_EQ(LongField(article.get(), k::ArtUstSatz), 1);
    const LONG place = LongField(article.get(), k::ArtLagerort);
    LONG regal = -1;
    ASSERT_TRUE(SchlbezGetIdFromName(window(), ktmain2::kLagerorte, "Regal 1", &regal));
    EXPECT_EQ(place, regal);

    qvx::RecordPtr stock(dbCreateOpenRecord(window(), nullptr, "*ArtMenge", 3));
    SetFieldValue(stock.get(), k::ArtMengeNr, "ART1");
    ASSERT_TRUE(dbFind(stock.get(), k::ArtMengeNr));
    EXPECT_EQ(MoneyField(stock.get(), k::ArtBestand).Value(), Currency(10).Value());
    EXPECT_EQ(MoneyField(stock.get(), k::ArtVerfuegbar).Value(), Currency(7).Value());

    // Supplier 2 alone gives one supplier row, its order number the
    // article's own.
    qvx::RecordPtr supplier(dbCreateOpenRecord(window(), nullptr, "*ArtLief", 3));
    SetFieldValue(supplier.get(), k::ArtLiefArtNr, "ART1");
    SetFieldValue(supplier.get(), k::ArtLiefLiefNr, "K000007");
    ASSERT_TRUE(dbFind(supplier.get(), k::ArtLiefArtLief)) << protocol;
    EXPECT_EQ(TextField(supplier.get(), k::ArtLiefBestellNr), "ART1");
    EXPECT_EQ(MoneyField(supplier.get(), k::ArtLiefEKPreis).Value(), Currency(0, 8000).Value());

    // The second article finds the storage place the first one made; its
    // unknown supplier gives no row; a sales discount makes it discountable.
    SetFieldValue(article.get(), k::ArtNr, "ART2");
    ASSERT_TRUE(dbFind(article.get(), k::ArtNr));
    EXPECT_EQ(LongField(article.get(), k::ArtLagerort), place);
    EXPECT_EQ(LongField(article.get(), k::ArtOptionen) & 3, 3);
    SetFieldValue(supplier.get(), k::ArtLiefArtNr, "ART2");
    SetFieldValue(supplier.get(), k::ArtLiefLiefNr, "K000999");
    EXPECT_FALSE(dbFind(supplier.get(), k::ArtLiefArtLief));
}

TEST_F(DosImport, TextBlocksAreGatheredLineByLine)
{
    writeCompanyFile(3, "Hansen");
    Record first(100), second(100), empty(100), other(100);
    first.text(4, 21, "GRUSS").text(29, 71, "Mit freundlichen Gr\x81\xE1" "en ");
    second.text(4, 21, "GRUSS").text(29, 71, "  Ihr Team");
    empty.text(4, 21, "GRUSS");
    other.text(29, 71, "ohne Namen");
    WriteDosFile(company(3) / "BLDMEMO.DAT", 100, {first, second, empty, other});
    tagIMPORTOPTIONS o = options(3);
    o.ImpPlz = o.ImpBanken = 0;
    bool ok = false;
    std::string protocol = run(o, &ok);
    EXPECT_TRUE(ok) << protocol;
    EXPECT_NE(protocol.find("Datensatz '' nicht gültig"), std::string::npos) << protocol;

    qvx::RecordPtr block(dbCreateOpenRecord(window(), nullptr, "*Tbs", 3));
    SetFieldValue(block.get(), k::TbsName, "GRUSS");
    ASSERT_TRUE(dbFind(block.get(), k::TbsName)) << protocol;
    EXPECT_EQ(TextField(block.get(), k::TbsText), "Mit freundlichen Grüßen\r\nIhr Team\r\n\r\n");
    tagTREEVAL code{};
    GetFieldValue(block.get(), k::TbsSuchCode, &code);
    qvx::RecordPtr tree(dbCreateOpenRecord(window(), nullptr, "*TbsBaum", 3));
    SetFieldValue(tree.get(), k::TbsBaumCode, &code);
    ASSERT_TRUE(dbFind(tree.get(), k::TbsBaumCode));
    EXPECT_EQ(TextField(tree.get(), k::TbsBaumName), "QVX-DOS");

    // A second import that keeps existing records leaves the block alone.
    second.text(29, 71, "Neu");
    WriteDosFile(company(3) / "BLDMEMO.DAT", 100, {first, second});
    o.ImpOverwrite = 1;
    protocol = run(o, &ok);
    EXPECT_NE(protocol.find("Datensatz 'GRUSS/GRUSS' bereits vorhanden"), std::string::npos) << protocol;
    ASSERT_TRUE(dbFind(block.get(), k::TbsName));
    EXPECT_EQ(TextField(block.get(), k::TbsText), "Mit freundlichen Grüßen\r\nIhr Team\r\n\r\n");
}

TEST_F(DosImport, DatevReferencesAndTaxKeys)
{
    writeCompanyFile(3, "Hansen");
    WriteDosFile(company(3) / "BLD00001.DAT", 768, {Person("D", "000123", "Kunde")});
    WriteDosFile(company(3) / "BLD10002.DAT", 1104, {LedgerAccount("1200", "Bank", "F")});
    const auto reference = [](char kind, const char* number, const char* datev, int automatic) {
        Record r(60);
        r.byte(4, kind).text(5, 7, number).text(53, 6, datev).byte(59, automatic);
        return r;
    };
    WriteDosFile(company(3) / "DVKONTEN.DAT", 60,
                 {reference('D', "000123", "10123", 0), reference('S', "1200", "1210", 1),
                  reference('D', "000555", "10555", 0)});
    std::ofstream(company(3) / "DVSTEUER.DAT", std::ios::binary) << "01234567890123456789";

    tagIMPORTOPTIONS o = options(3);
    o.ImpPlz = o.ImpBanken = 0;
    bool ok = false;
    const std::string protocol = run(o, &ok);
    EXPECT_TRUE(ok) << protocol;
    EXPECT_EQ(TextField(person("D000123").get(), k::PersKtoDATEVNr), "10123") << protocol;
    qvx::RecordPtr bank = account("S1200");
    ASSERT_TRUE(bank);
    EXPECT_EQ(TextField(bank.get(), k::SachKtoDATEVNr), "1210");
    EXPECT_EQ(LongField(bank.get(), k::SachKtoDATEVAuto), 1);
    // In person mode the ledger reference is read and passed over; the
    // unknown customer is faulty.
    EXPECT_NE(protocol.find("Datensatz 'D000555 -> 10555' nicht gültig"), std::string::npos) << protocol;
    EXPECT_NE(protocol.find("  3 Datensätze gelesen\n  1 Datensätze fehlerhaft"), std::string::npos) << protocol;

    // Each tax key the company has gets its own number; the others are named.
    tagWUXRECORD* table = nullptr;
    ASSERT_TRUE(OpenStTabDATEV(window(), &table));
    qvx::RecordPtr keys(table);
    tagKDATE today{};
    GetCurDate(&today);
    for (const auto& [type, number] : {std::pair{'U', 1L}, std::pair{'U', 2L}, std::pair{'V', 9L}}) {
        LONG datev = -1;
        ASSERT_TRUE(GetStSchlVerweisDATEV(window(), keys.get(), type, number, &today, &datev, nullptr, nullptr));
        EXPECT_EQ(datev, number) << type << number;
    }
    EXPECT_NE(protocol.find("Steuerschlüssel V 1 gibt es im Mandanten nicht - DATEV-Schlüssel 1 nicht übernommen"),
              std::string::npos)
        << protocol;
}

TEST_F(DosImport, CraftTradeBasicsTreeArticlesAndSurcharges)
{
    writeCompanyFile(3, "Meister");
    Record basics(526);
    basics.text(0, 21, "Sonderpreis").text(174, 21, "Endkunde").text(237, 11, "Kupfer");
    basics.real(281, 750.0).u32(313, 0).real(454, 10.0).byte(470, 1).byte(471, 4).byte(472, 9);
    basics.text(480, 14, "Geselle");
    float factor = 1.25f;
    std::memcpy(&basics.bytes[126], &factor, sizeof factor);
    std::ofstream(company(3) / "HWGRUND.DAT", std::ios::binary) << basics.bytes;
    Record material(56), pipes(56);
    material.text(4, 21, "01").text(25, 31, "Material");
    pipes.text(4, 21, "0102").text(25, 31, "Rohre");
    WriteDosFile(company(3) / "HWTREE.DAT", 56, {material, pipes});
    Record pipe(512), deduction(512);
    pipe.text(4, 21, "R-10/a").text(25, 44, "Kupferrohr").text(117, 21, "0102").byte(173, 1).real(222, 12.345);
    pipe.text(167, 5, "m").byte(190, 2).real(191, 100).real(199, 20).text(138, 7, "000007");
    WriteDosFile(company(3) / "BLD00001.DAT", 768, {Person("K", "000007", "Lieferant")});
    float discounts[] = {10.0f, 10.0f, 0.0f};
    std::memcpy(&pipe.bytes[252], discounts, sizeof discounts);
    deduction.text(4, 21, "ABZUG").text(25, 44, "Treuerabatt").byte(173, 3).real(182, 5.0);
    WriteDosFile(company(3) / "HWART.DAT", 512, {pipe, deduction});
    Record text(158);
    text.text(4, 22, "0R10A").text(26, 4, "1");
    std::memcpy(&text.bytes[30], "Kupferrohr hart, in Stangen\x1a", 28);
    // Chunks 1, 2 and 4: the gap ends the text after chunk 2.
    Record more(158), lost(158);
    more.text(4, 22, "0R10A").text(26, 4, "2");
    std::memcpy(&more.bytes[30], " und Ringen", 11);
    lost.text(4, 22, "0R10A").text(26, 4, "4");
    std::memcpy(&lost.bytes[30], " verloren", 9);
    WriteDosFile(company(3) / "HWARTLAN.DAT", 158, {lost, text, more});

    tagIMPORTOPTIONS o = options(3);
    o.ImpPlz = o.ImpBanken = 0;
    o.ImpGrundlagen = 1;
    CImportProtokoll protocol;
    ASSERT_TRUE(protocol.Open((program_.parent_path() / "protokoll.txt").string()));
    bool ok = false;
    // Twice: the supplier comes with the company data after the articles.
    for (int pass = 0; pass < 2; ++pass) {
        ktapi::ImportRunObjects objects(o, &protocol, nullptr);
        PageCraft importer;
        importer.Init(window());
        importer.takeTree(true, false);
        ok = importer.Import(&o);
    }
    protocol.Close();
    std::ifstream in(protocol.Path());
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_TRUE(ok) << log.str();

    char name[64] = "";
    ASSERT_TRUE(GetSchlBez(window(), ktmain2::kPreisGruppen, 4, name)) << log.str();
    EXPECT_STREQ(name, "Sonderpreis");
    ASSERT_TRUE(GetSchlBez(window(), ktmain2::kPreisGruppen, 1, name));
    EXPECT_STREQ(name, "Endkunde");
    qvx::RecordPtr constants(dbCreateOpenRecord(window(), nullptr, "*sABFKons", 3));
    ASSERT_TRUE(dbGetFirst(constants.get(), k::FKAbfKey));
    EXPECT_EQ(TextField(constants.get(), k::FKAbfZeitGrp1), "Geselle");
    EXPECT_EQ(TextField(constants.get(), k::FKAbfNEMaterial1), "Kupfer");
    EXPECT_EQ(MoneyField(constants.get(), k::FKAbfRundung1).Value(), Currency(0, 500).Value());
    EXPECT_EQ(MoneyField(constants.get(), k::FKAbfRundung3).Value(), Currency(100).Value());
    qvx::RecordPtr metals(dbCreateOpenRecord(window(), nullptr, "sNEKurs", 3));
    EXPECT_FALSE(dbGetFirst(metals.get(), k::NEKursDatum)) << "no quotation day: no metal prices";

    qvx::RecordPtr article(dbCreateOpenRecord(window(), nullptr, "*sArtikel", 3));
    SetFieldValue(article.get(), k::ArtNr, "R-10/a");
    ASSERT_TRUE(dbFind(article.get(), k::ArtNr)) << log.str();
    tagTREEVAL code{};
    GetFieldValue(article.get(), k::ArtSuchCode, &code);
    EXPECT_EQ(code.level[9], 1);
    EXPECT_EQ(code.level[8], 2);
    EXPECT_EQ(TextField(article.get(), k::ArtLangText), "Kupferrohr hart, in Stangen und Ringen");
    tagCY price{};
    GetVectorFieldValue(article.get(), k::ArtVkPreis, 0, &price);
    EXPECT_EQ(price.int64, Currency(12, 3500).Value());
    // Discounts of 10 and 10 in a row make 19.
    qvx::RecordPtr supplier(dbCreateOpenRecord(window(), nullptr, "*ArtLief", 3));
    SetFieldValue(supplier.get(), k::ArtLiefArtNr, "R-10/a");
    SetFieldValue(supplier.get(), k::ArtLiefLiefNr, "K000007");
    ASSERT_TRUE(dbFind(supplier.get(), k::ArtLiefArtLief)) << log.str();
    EXPECT_EQ(MoneyField(supplier.get(), k::ArtLiefRabatt).Value(), Currency(19).Value());
    qvx::RecordPtr tree(dbCreateOpenRecord(window(), nullptr, "*ABFBaum", 3));
    SetFieldValue(tree.get(), k::ABFBaumCode, &code);
    ASSERT_TRUE(dbFind(tree.get(), k::ABFBaumCode));
    EXPECT_EQ(TextField(tree.get(), k::ABFBaumName), "Rohre");

    qvx::RecordPtr surcharge(dbCreateOpenRecord(window(), nullptr, "*Zuschlag", 3));
    SetFieldValue(surcharge.get(), k::ZuschlNr, "ABZUG");
    ASSERT_TRUE(dbFind(surcharge.get(), k::ZuschlNr)) << log.str();
    EXPECT_EQ(MoneyField(surcharge.get(), k::ZuschlProzent).Value(), Currency(-5).Value());
    EXPECT_EQ(MoneyField(surcharge.get(), k::ZuschlFaktor).Value(), Currency(0, 9500).Value());
}

TEST_F(DosImport, TheSearchTreePageAndANewBranch)
{
    HWND page = DlgOpen(window(), ktapi::Instance(), "ImportWizMVODOS01", 0);
    ASSERT_TRUE(page);
    PageCraft importer;
    importer.Init(window());
    importer.attach(page);
    tagIMPORTOPTIONS o = options(3);
    importer.SetOptions(nullptr, &o);
    const auto state = [&](WORD item) {
        BOOL on = FALSE;
        DlgGetItemValue(page, item, QVT_BOOL, &on);
        return on != FALSE;
    };
    const auto set = [&](WORD item, bool on) {
        const BOOL value = on;
        DlgSetItemValue(page, item, QVT_BOOL, &value);
        tagDLGEVENTPARAMS p;
        p.hDlg = page;
        p.nItemID = item;
        importer.OnPageEvent(DLGEVENT_CLICK, &p);
    };
    EXPECT_TRUE(state(CMVODosImport::kTakeTree));
    set(CMVODosImport::kNewBranch, true);
    set(CMVODosImport::kTakeTree, false);
    EXPECT_FALSE(state(CMVODosImport::kNewBranch)) << "no new branch without the tree";
    ASSERT_TRUE(importer.IsPageComplete(1));
    EXPECT_FALSE(importer.TakeTree());
    set(CMVODosImport::kTakeTree, true);
    EXPECT_FALSE(state(CMVODosImport::kNewBranch));
    set(CMVODosImport::kNewBranch, true);
    ASSERT_TRUE(importer.IsPageComplete(1));
    EXPECT_TRUE(importer.TakeTree());
    EXPECT_TRUE(importer.NewBranch());
    tagIMPORTOPTIONS noArticles = o;
    noArticles.ImpArtikel = 0;
    EXPECT_FALSE(importer.IsPageActive(1, &noArticles));
    DlgClose(page);

    // Under a new branch the tree's first node is the branch, "IMPORT".
    writeCompanyFile(3, "Meister");
    Record root(56), child(56);
    root.text(4, 21, "01").text(25, 31, "Alles");
    child.text(4, 21, "0101").text(25, 31, "Kabel");
    WriteDosFile(company(3) / "HWTREE.DAT", 56, {root, child});
    // The tree once as it is, then again under a new top-level node.
    CDosArtikelbaum plain;
    ASSERT_TRUE(plain.ImportTree(window(), o, false));
    EXPECT_EQ(plain.Branch(), 0);
    const LONG branch = NextTreeBranch(window());
    EXPECT_GE(branch, 2);
    CDosArtikelbaum tree;
    ASSERT_TRUE(tree.ImportTree(window(), o, true));
    EXPECT_EQ(tree.Branch(), branch);
    {
        qvx::RecordPtr nodes(dbCreateOpenRecord(window(), nullptr, "*ABFBaum", 3));
        tagTREEVAL code = DosTreeCode("01", branch);
        SetFieldValue(nodes.get(), k::ABFBaumCode, &code);
        ASSERT_TRUE(dbFind(nodes.get(), k::ABFBaumCode));
        EXPECT_EQ(TextField(nodes.get(), k::ABFBaumName), "IMPORT");
        code = DosTreeCode("0101", branch);
        SetFieldValue(nodes.get(), k::ABFBaumCode, &code);
        ASSERT_TRUE(dbFind(nodes.get(), k::ABFBaumCode));
        EXPECT_EQ(TextField(nodes.get(), k::ABFBaumName), "Kabel");
    }
}

TEST_F(DosImport, ACutBasicsFileChangesNoConstants)
{
    writeCompanyFile(3, "Meister");
    Record basics(526);
    basics.text(174, 21, "Endkunde").text(480, 14, "Geselle");
    std::ofstream(company(3) / "HWGRUND.DAT", std::ios::binary) << basics.bytes.substr(0, 500);
    qvx::HeadlessMessages().answer(IDOK);
    CMVODosImport importer;
    importer.Init(window());
    EXPECT_FALSE(importer.ImportGrundlagen(options(3)));
    const auto shown = qvx::HeadlessMessages().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].plain.find("Die ABF-Grundlagen konnten nicht importiert werden"), std::string::npos);
    char name[64] = "";
    EXPECT_FALSE(GetSchlBez(window(), ktmain2::kPreisGruppen, 1, name) && std::string(name) == "Endkunde");
}

TEST_F(DosImport, ADamagedFileIsReportedAndNothingHalfIsWritten)
{
    writeCompanyFile(3, "Hansen");
    const Record customer = Person("D", "000001", "Erster", 10.0);
    const Record cut = Person("D", "000002", "Zweiter", 20.0);
    // The second record breaks off after 300 bytes.
    WriteDosFile(company(3) / "BLD00001.DAT", 768, {customer}, 0, -1, cut.bytes.substr(0, 300));
    tagIMPORTOPTIONS o = options(3);
    o.ImpPlz = o.ImpBanken = 0;
    bool ok = false;
    const std::string protocol = run(o, &ok);
    EXPECT_TRUE(ok) << protocol;
    EXPECT_NE(protocol.find("endet mit einem unvollständigen Datensatz (300 Bytes)"), std::string::npos) << protocol;
    EXPECT_TRUE(person("D000001"));
    EXPECT_FALSE(person("D000002"));
    EXPECT_EQ(balance("D000001").Value(), Currency(10).Value());

    // A file shorter than its header is refused with a line of its own.
    std::ofstream(company(3) / "BLD00001.DAT", std::ios::binary) << "kurz";
    const std::string refused = run(o, &ok);
    EXPECT_FALSE(ok);
    EXPECT_NE(refused.find("der Kopfsatz ist unvollständig"), std::string::npos) << refused;
}

TEST_F(DosImport, MissingFilesAreReportedAndTheRunGoesOn)
{
    writeCompanyFile(3, "Hansen");
    WriteDosFile(company(3) / "BLD00001.DAT", 768, {});  // the header alone
    tagIMPORTOPTIONS o = options(3);
    bool ok = false;
    const std::string protocol = run(o, &ok);
    EXPECT_TRUE(ok) << protocol;
    EXPECT_NE(protocol.find("(Sachkonten) existiert nicht - Import nicht möglich"), std::string::npos) << protocol;
    EXPECT_NE(protocol.find("(Postleitzahlen) existiert nicht"), std::string::npos) << protocol;
}

TEST_F(DosImport, TheCountryPageChoosesTheConstantsFolder)
{
    writeCompanyFile(3, "Hansen");
    const fs::path constants = program_ / "CONST";
    Record kiel(59), wien(59), bern(59), empty(59);
    kiel.text(4, 5, "D-").text(9, 6, "24103").text(15, 33, "Kiel");
    wien.text(4, 5, "A-").text(9, 6, "1010").text(15, 33, "Wien");
    empty.text(9, 6, "80331").text(15, 33, "M\x81nchen");
    bern.text(4, 5, "CH").text(9, 6, "3000").text(15, 33, "Bern");
    WriteDosFile(constants / "D" / "BLD00004.DAT", 59, {kiel, wien, empty});
    WriteDosFile(constants / "CH" / "BLD00004.DAT", 59, {bern});
    Record bank(132);
    bank.text(4, 11, "700 500 00").text(15, 41, "Landesbank");
    WriteDosFile(constants / "D" / "BLD00005.DAT", 132, {bank});

    tagIMPORTOPTIONS o = options(3);
    {
        PageImporter importer;
        importer.Init(window());
        HWND page = DlgOpen(window(), ktapi::Instance(), "ImportWizKTRDOS01", 0);
        ASSERT_TRUE(page);
        importer.attach(page);
        importer.SetOptions(nullptr, &o);
        ASSERT_EQ(DlgListGetSize(page, CKTRDosImport::kCountryList), 2);
        EXPECT_EQ(DlgListGetItemData(page, CKTRDosImport::kCountryList, 1), CKTRDosImport::kSwitzerland);
        EXPECT_EQ(DlgListGetCurIndex(page, CKTRDosImport::kCountryList), 0);
        DlgListSetCurIndex(page, CKTRDosImport::kCountryList, 1);
        EXPECT_TRUE(importer.IsPageComplete(0));
        EXPECT_EQ(importer.Country(), CKTRDosImport::kSwitzerland);
        // A company of another country preselects nothing: the page waits.
        setCountry(33);
        importer.SetOptions(nullptr, &o);
        EXPECT_EQ(importer.Country(), 0);
        EXPECT_FALSE(importer.IsPageComplete(0));
        setCountry(49);
        importer.SetOptions(nullptr, &o);
        DlgClose(page);
        EXPECT_EQ(importer.CountryMask(), CKTRDosImport::kGermany | CKTRDosImport::kSwitzerland);
        EXPECT_EQ(importer.Country(), CKTRDosImport::kGermany);  // the company is German
        EXPECT_TRUE(importer.IsPageActive(0, &o));
        tagIMPORTOPTIONS none = o;
        none.ImpPlz = none.ImpBanken = 0;
        EXPECT_FALSE(importer.IsPageActive(0, &none));
    }
    bool ok = false;
    std::string protocol = run(o, &ok);
    EXPECT_TRUE(ok) << protocol;
    EXPECT_EQ(postalCity("24103"), "Kiel") << protocol;
    EXPECT_EQ(postalCity("A-1010"), "Wien");
    EXPECT_EQ(postalCity("80331"), "München");
    qvx::RecordPtr banks(dbCreateOpenRecord(window(), nullptr, "sBank", 3));
    SetFieldValue(banks.get(), k::BankBankleitzahl, "70050000");
    ASSERT_TRUE(dbFind(banks.get(), k::BankBankleitzahl)) << protocol;
    EXPECT_EQ(TextField(banks.get(), k::BankBezeichnung), "Landesbank");

    protocol = run(o, &ok, CKTRDosImport::kSwitzerland);
    EXPECT_EQ(postalCity("CH-3000"), "Bern") << protocol;
}

}  // namespace
}  // namespace dos_import_test
