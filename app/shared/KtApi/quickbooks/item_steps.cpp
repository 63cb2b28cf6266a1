// The non-person steps of a QuickBooks import: payment terms ("TERMS"),
// items ("INVITEM"), item groups as bills of materials, text blocks
// ("INVMEMO") and to-dos ("TODO").
#include <algorithm>

#include "KtAbf/article_record.h"
#include "KtAbf/bill_of_materials.h"
#include "KtAbf/quantities.h"
#include "KtApi/quickbooks/iif_reader.h"
#include "KtApi/quickbooks/queries.h"
#include "KtApi/quickbooks/quickbooks_run.h"
#include "KtMain2/todo_store.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtApi.h"
#include "ids/KtMain1.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "utils/strings.h"
#include "win/module.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m1 = ids::KtMain1;
namespace s = ids::KtApi;

namespace ktapi::quickbooks {

using qvx::LongField;
using qvx::TextField;

namespace {

// The widths of the texts the steps fill.
constexpr std::size_t kArticleNameLength = 43;
constexpr std::size_t kToDoNameLength = 60;
// The highest number a new term may get; terms found by name can still be overwritten when it is
// reached.
constexpr LONG kHighestTermNumber = 999;


// An amount of the file: QuickBooks writes a decimal point (a comma is
// taken too); an empty column is 0.
bool readAmount(const std::string& text, Currency* amount)
{
    tagCY cy{};
    // On failure the caller's amount stays as it was.
    if (!atocurr(text.c_str(), &cy, 1)) return false;
    *amount = Currency(cy);
    return true;
}

// The pointer is empty when the table cannot be opened, so the steps test it before their first
// line.
qvx::RecordPtr openTable(HWND main, HINSTANCE instance, const char* table)
{
    return qvx::RecordPtr(dbCreateOpenRecord(main, instance, table, ktutils::kOpenReadWrite));
}

}  // namespace

// A description of 44 or more characters is kept whole in ArtLangText and shortened in ArtName1. A
// shorter one leaves ArtLangText untouched, so the record must have been cleared before.
void QuickBooksRun::SetArticleName(tagWUXRECORD* article, const std::string& description)
{
    if (qvx::utf8Length(description) > kArticleNameLength) {
        SetMemo(article, k::ArtLangText, description);
        SetText(article, k::ArtName1, ShortenText(description, kArticleNameLength));
    } else {
        SetText(article, k::ArtName1, description);
    }
}

// Builds a term from each "TERMS" line and matches it by name against the stored terms. False
// means that a table is missing or the user stopped the run; a line that cannot be used is
// reported and skipped, and the step goes on.
bool QuickBooksRun::ImportPaymentTerms()
{
    const HWND main = setup_.mainWindow;
    const HINSTANCE terms = ModuleFind("KtMain1");
    qvx::RecordPtr record = openTable(main, terms, "$sZKD");
    // A second record on the same table does the scanning, because stepping through the terms with
    // the first would overwrite the fields just set from the file.
    qvx::RecordPtr existing = openTable(main, terms, "$sZKD");
    if (!record || !existing) {
        Message(s::sQbTabelleFehlt, {"sZKD"});
        return false;
    }
    while (NextDataLine("TERMS")) {
        const std::vector<std::string> c = file_.takeColumns(9);
        const std::string& name = c[1];
        if (!ShowRecord(name)) return false;
        if (c[8] == "1") {
            Message(s::sQbZkdArt, {name});
            continue;
        }
        tagWUXRECORD* r = record.get();
        // The record is reused for all lines, so without this a term would keep values of the one
        // before.
        ClearRecord(r);
        SetText(r, m1::ZkdBez, name);
        qvx::SetLongField(r, m1::ZkdTage3, WholeNumber(c[4]));
        std::string rate = c[6];
        rate.erase(std::remove(rate.begin(), rate.end(), '%'), rate.end());
        qvx::SetMoneyField(r, m1::ZkdSatz1, Currency(static_cast<int>(WholeNumber(rate))));
        qvx::SetLongField(r, m1::ZkdTage1, WholeNumber(c[7]));

        // An existing term of the same name keeps its number.
        bool found = false;
        LONG highest = 0;
        // One pass finds both the first term of the same name, ignoring case, and the highest
        // number. It is repeated for each line because earlier lines may have added terms. With
        // the numbers 3, 7 and 12 and no match, the new term gets 13; gaps are not filled.
        for (BOOL more = dbGetFirst(existing.get(), m1::ZkdNr); more; more = dbGetNext(existing.get(), m1::ZkdNr)) {
            highest = std::max(highest, LongField(existing.get(), m1::ZkdNr));
            if (!found && qvx::compareNoCase(TextField(existing.get(), m1::ZkdBez), name) == 0) {
                found = true;
                qvx::SetLongField(r, m1::ZkdNr, LongField(existing.get(), m1::ZkdNr));
            }
        }
        if (found) {
            bool overwrite = false;
            // False from the question ends the whole step, while a refused overwrite skips just
            // this term.
            if (!AskOverwriteRecord(name, &overwrite)) return false;
            if (!overwrite) continue;
            StoreRecord(r, terms, "$sZKD", m1::ZkdNr, name, false);
            continue;
        }
        // A highest number of 998 still allows 999; from 999 on new names are reported and left
        // out. Reading goes on because later lines may name existing terms.
        if (highest >= kHighestTermNumber) {
            Message(s::sQbZkdVoll, {name});
            continue;
        }
        qvx::SetLongField(r, m1::ZkdNr, highest + 1);
        if (!dbStore(r, m1::ZkdNr)) Message(s::sQbSchreibFehler, {name});
    }
    return true;
}

// Turns each item line into an article and, for stock items, a quantities record and a supplier
// link under the same article number. All values are read and checked before the first store, and
// the article is stored first because its outcome decides about the other two.
bool QuickBooksRun::ImportItems()
{
    const HWND main = setup_.mainWindow;
    qvx::RecordPtr article = openTable(main, nullptr, "*sArtikel");
    qvx::RecordPtr quantities = openTable(main, nullptr, "*ArtMenge");
    qvx::RecordPtr supplier = openTable(main, nullptr, "*ArtLief");
    if (!article || !quantities || !supplier) {
        Message(s::sQbTabelleFehlt, {"sArtikel"});
        return false;
    }
    const bool v51 = version_ == IifVersion::V51G;
    // The two versions share the columns up to 13; after that 5.1G has two more, which moves the
    // supplier from 20 to 22 and the minimum from 21 to 23.
    const int supplierColumn = v51 ? 22 : 20, minimumColumn = v51 ? 23 : 21;
    while (NextDataLine("INVITEM")) {
        const std::vector<std::string> c = file_.takeColumns(v51 ? 34 : 32);
        const std::string& number = c[1];
        if (!ShowRecord(number)) return false;
        const std::string& type = c[4];
        const bool stock = type == "INVENTORY";
        // "INVENTORY" items carry stock, "SERV" and "PART" items do not. Other types are reported
        // and skipped before a record is touched.
        if (!stock && type != "SERV" && type != "PART") {
            Message(s::sQbArtikeltyp, {number});
            continue;
        }
        Currency onHand, price, cost, minimum;
        const std::pair<int, Currency*> amounts[] = {{10, &onHand}, {12, &price}, {13, &cost}, {minimumColumn, &minimum}};
        // The amounts are read in the order of the list up to the first that fails, and that
        // column's text goes into the message. An item with one bad amount is left out as a whole
        // rather than stored with a 0.
        const auto bad = std::find_if(std::begin(amounts), std::end(amounts),
                                      [&](const auto& a) { return !readAmount(c[static_cast<std::size_t>(a.first)], a.second); });
        if (bad != std::end(amounts)) {
            Message(s::sQbBetragFehler, {number, c[static_cast<std::size_t>(bad->first)]});
            continue;
        }
        tagWUXRECORD* a = article.get();
        ClearRecord(a);
        // The defaults go in after clearing and before the file's values, so that the file's
        // values win.
        ArtInitRecord(main, a);
        if (!SetKey(a, k::ArtNr, number)) {
            Message(s::sQbSchluesselZuLang, {number});
            continue;
        }
        SetArticleName(a, c[5]);
        // The file has one sales price, which fills the price levels 0 to 2.
        for (int level = 0; level < 3; ++level) SetVectorFieldValue(a, k::ArtVkPreis, level, &price.Cy());
        qvx::SetMoneyField(a, k::ArtEkQuer, cost);
        qvx::SetLongField(a, k::ArtOptionen, stock ? 1 : 0);

        tagWUXRECORD* q = quantities.get();
        tagWUXRECORD* l = supplier.get();
        // Both are cleared for non-stock items too, so nothing of the previous item stays in them.
        ClearRecord(q);
        ClearRecord(l);
        bool linked = false;
        if (stock) {
            SetText(q, k::ArtMengeNr, number);
            qvx::SetMoneyField(q, k::ArtBestand, onHand);
            qvx::SetMoneyField(q, k::ArtMinBestand, minimum);
            // This runs after the stock and the minimum are set, since it works on the quantities
            // record as it stands.
            ArtCalcVerfuegbar(q);
            const std::string& name = c[static_cast<std::size_t>(supplierColumn)];
            qvx::RecordPtr person(CreateRecord(main, nullptr, "*sPersKto"));
            // The supplier is looked up by name among the person accounts, so it must be stored
            // there before its items. Without a match the name is reported and the item is stored
            // without a link; an empty name gives neither link nor message.
            if (person && !name.empty() && dbOpenQuerySQL(person.get(), ktutils::kOpenRead, sql::kKontoNachName1, {name}) &&
                dbStepFirst(person.get())) {
                SetText(l, k::ArtLiefArtNr, number);
                SetText(l, k::ArtLiefLiefNr, TextField(person.get(), k::PersKtoNummer));
                qvx::SetMoneyField(l, k::ArtLiefEKPreis, cost);
                linked = true;
            } else if (!name.empty()) {
                Message(s::sQbLieferantFehlt, {number, name});
            }
        }
        const Stored stored = StoreRecord(a, nullptr, "*sArtikel", k::ArtNr, number);
        if (stored == Stored::Cancelled) return false;
        // Quantities are stored just for a stock article that was really written; a kept article
        // keeps its quantities and supplier link as well.
        if (stored != Stored::Written || !stock) continue;
        // The quantities and the supplier link follow the article's decision.
        StoreRecord(q, nullptr, "*ArtMenge", k::ArtMengeNr, number, false);
        if (linked) StoreRecord(l, nullptr, "*ArtLief", k::ArtLiefArtLief, number, false);
    }
    return true;
}

// Reads on from the current position, so findGroupSection must have placed the file there. A "GRP"
// line opens a group, and the "INVENTORY" lines after it are its components until the next "GRP"
// line. The article, its bill of materials and the component look-up use separate records, because
// they are in use at the same time.
bool QuickBooksRun::ImportItemGroups()
{
    const HWND main = setup_.mainWindow;
    qvx::RecordPtr article = openTable(main, nullptr, "*sArtikel");
    qvx::RecordPtr bills = openTable(main, nullptr, "*StckList");
    qvx::RecordPtr component(dbCreateOpenRecord(main, nullptr, "*sArtikel", ktutils::kOpenRead));
    if (!article || !bills || !component) {
        Message(s::sQbTabelleFehlt, {"StckList"});
        return false;
    }
    std::string group;
    bool groupWritten = false;
    LONG running = 0;
    while (file_.readLine()) {
        const std::string word = NextField(file_.current());
        if (word == "ENDGRP") continue;
        // Any other first field ends the section. That line has already lost this field, as the
        // section searches expect.
        if (word != "INVITEM") return true;
        const std::vector<std::string> c = file_.takeColumns(15);
        if (c[4] == "GRP") {
            group = c[1];
            if (!ShowRecord(group)) return false;
            tagWUXRECORD* a = article.get();
            ClearRecord(a);
            ArtInitRecord(main, a);
            // Reset before the key is tested, so the components of a group whose number does not
            // fit are skipped and not added to the group before.
            groupWritten = false;
            if (!SetKey(a, k::ArtNr, group)) {
                Message(s::sQbSchluesselZuLang, {group});
                continue;
            }
            SetArticleName(a, c[5]);
            qvx::SetLongField(a, k::ArtOptionen, 0);
            qvx::SetLongField(a, k::ArtStckListMenge, 1);
            const Stored stored = StoreRecord(a, nullptr, "*sArtikel", k::ArtNr, group);
            if (stored == Stored::Cancelled) return false;
            // A group written anew gets the file's components in place of
            // its old list; a group kept keeps its list.
            groupWritten = stored == Stored::Written;
            running = 0;
            if (groupWritten) DeleteStckList(bills.get(), group.c_str());
            continue;
        }
        // Components count just after a group that was written; those of a kept group are passed
        // over without a message.
        if (c[4] != "INVENTORY" || !groupWritten) continue;
        // The component must already be an article, so the items have to be imported before the
        // groups. A missing one is reported with its group, and the other components are still
        // stored.
        if (!SetKey(component.get(), k::ArtNr, c[1]) || !dbFind(component.get(), k::ArtNr)) {
            Message(s::sQbUnterartikelFehlt, {c[1], group});
            continue;
        }
        Currency quantity;
        if (!readAmount(c[8], &quantity)) {
            Message(s::sQbBetragFehler, {c[1], c[8]});
            continue;
        }
        tagWUXRECORD* b = bills.get();
        ClearRecord(b);
        SetText(b, k::StckListNr, group);
        // The number is taken after the checks, so skipped lines leave no gap: of three components
        // with the second missing, the others get 0 and 1.
        qvx::SetLongField(b, k::StckListLfdNr, running++);
        SetText(b, k::StckListArtNr, c[1]);
        SetText(b, k::StckListText, TextField(component.get(), k::ArtName1));
        // The quantity is kept twice, as the file's own text and as the amount read from it.
        SetText(b, k::StckListMengeStr, c[8]);
        qvx::SetMoneyField(b, k::StckListMenge, quantity);
        if (!dbStore(b, k::StckListKey)) Message(s::sQbSchreibFehler, {group + "/" + c[1]});
    }
    return true;
}

// Stores each memo line under its name, with column 2 as the key and column 1 as the text. A name
// too long for the key is reported and skipped; just a cancelled store ends the step early.
bool QuickBooksRun::ImportTextBlocks()
{
    qvx::RecordPtr blocks = openTable(setup_.mainWindow, nullptr, "*Tbs");
    if (!blocks) {
        Message(s::sQbTabelleFehlt, {"Tbs"});
        return false;
    }
    while (NextDataLine("INVMEMO")) {
        const std::vector<std::string> c = file_.takeColumns(4);
        const std::string& name = c[2];
        if (!ShowRecord(name)) return false;
        tagWUXRECORD* r = blocks.get();
        ClearRecord(r);
        if (!SetKey(r, k::TbsName, name)) {
            Message(s::sQbSchluesselZuLang, {name});
            continue;
        }
        SetMemo(r, k::TbsText, c[1]);
        // The user sees the name inside a text that calls it a text block, while the key stays the
        // bare name.
        const std::string display = QbText(s::sQbTextbaustein, {name});
        if (StoreRecord(r, nullptr, "*Tbs", k::TbsName, display) == Stored::Cancelled) return false;
    }
    return true;
}

// Stores each to-do line, matching it by its name to an entry that already exists. As with the
// payment terms, one record holds the new values while a second one scans.
bool QuickBooksRun::ImportToDos()
{
    const HWND main = setup_.mainWindow;
    qvx::RecordPtr todo = openTable(main, nullptr, "*ToDo");
    qvx::RecordPtr existing = openTable(main, nullptr, "*ToDo");
    if (!todo || !existing) {
        Message(s::sQbTabelleFehlt, {"ToDo"});
        return false;
    }
    while (NextDataLine("TODO")) {
        const std::vector<std::string> c = file_.takeColumns(5);
        // The file has no separate name, so it is made from the text; the full text goes into the
        // memo below.
        const std::string name = ShortenText(c[4], kToDoNameLength);
        if (!ShowRecord(name)) return false;
        tagWUXRECORD* r = todo.get();
        ClearRecord(r);
        // Just "N" makes the entry inactive; an empty column counts as active.
        qvx::SetLongField(r, k::ToDoAktiv, c[2] == "N" ? 0 : 1);
        tagKDATE date{};
        StrToDateEx(c[3].c_str(), &date, 0, 0);
        SetFieldValue(r, k::ToDoNextDate, &date);
        SetMemo(r, k::ToDoMemo, c[4]);
        SetText(r, k::ToDoName, name);

        // A to-do of the same name is the same entry: it keeps its number.
        bool found = false;
        // The scan stops at the first exact match, case included. The loop still steps existing on
        // once after a match, so the number has to be copied inside the body.
        for (BOOL more = dbGetFirst(existing.get(), k::ToDoNr); more && !found;
             more = dbGetNext(existing.get(), k::ToDoNr)) {
            if (TextField(existing.get(), k::ToDoName) != name) continue;
            found = true;
            qvx::SetLongField(r, k::ToDoNr, LongField(existing.get(), k::ToDoNr));
        }
        if (found) {
            bool overwrite = false;
            if (!AskOverwriteRecord(name, &overwrite)) return false;
            if (!overwrite) continue;
        }
        // A found entry is stored under the number it took over; a new one has no number yet and
        // goes through StoreToDo.
        if (found)
            StoreRecord(r, nullptr, "*ToDo", k::ToDoNr, name, false);
        else if (!ktmain2::StoreToDo(main, r, true))
            Message(s::sQbSchreibFehler, {name});
    }
    return true;
}

}  // namespace ktapi::quickbooks
