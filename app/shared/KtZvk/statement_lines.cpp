// Reconciliation lines and the record of the lines taken in.
#include "KtZvk/statement_lines.h"

#include <cstdio>
#include <map>

#include "KtUtils/module_instance.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/queries.h"
#include "db/db.h"
#include "ids/KtZvk.h"
#include "utils/digest.h"
#include "wux/record_ptr.h"

namespace ktzvk {

namespace z = ids::KtZvk;

// Builds reconciliation lines, derives a fingerprint from their content and checks it against the
// table of lines taken in. DropKnownLines runs LineKeys over the whole list, looks each key up and
// keeps the unknown lines with their keys in step. RememberLines inserts such keys later in one
// transaction. Look-up and insert rely on the same key text, so changing how it is built makes
// recorded lines look new.
std::unique_ptr<ktfibu::CEinzelZahlung> StatementLine(const tagKDATE& valueDate, const Currency& amount,
                                                      int currency, bool reversal, const std::string& account,
                                                      const std::string& purpose)
{
    auto line = std::make_unique<ktfibu::CEinzelZahlung>();
    line->belegDatum = valueDate;
    *line->GetBuchungsBetrag() = amount;
    line->waehrung = currency;
    line->storno = reversal;
    line->personKonto = account;
    line->memo = purpose;
    return line;
}

std::vector<std::string> LineKeys(const std::vector<std::unique_ptr<ktfibu::CEinzelZahlung>>& lines)
{
    std::vector<std::string> keys;
    std::map<std::string, int> seen;
    for (const auto& line : lines) {
        const tagKDATE date = line->belegDatum.value_or(tagKDATE{});
        char head[96];
        std::snprintf(head, sizeof head, "%04d%02d%02d|%lld|%d|%d|", date.year, date.month, date.day,
                      static_cast<long long>(line->GetBuchungsBetrag()->Value()), line->waehrung,
                      line->storno ? 1 : 0);
        // A payment of 1234,50 on 15.01.2027 starts with "20270115|12345000|". The person account
        // is not part of the text, so finding the account later does not change the key.
        const std::string content = head + line->memo;
        // The count starts at 1, so two equal lines end in "|1" and "|2" and get different keys.
        const int n = ++seen[content];
        keys.push_back(qvx::Sha256Hex(content + "|" + std::to_string(n)));
    }
    return keys;
}

namespace {

// Opening the table makes it in a company that lacks it.
bool TableReady(HWND window)
{
    qvx::RecordPtr table(dbCreateOpenRecord(window, Instance(), "$ZUmsatzImport", ktutils::kOpenReadWrite));
    return table != nullptr;
}

}  // namespace

bool LineKnown(HWND window, LONG houseBank, const std::string& key)
{
    std::int64_t known = 0;
    // The table has to be there before it can be queried; a failure of either step answers true.
    if (!TableReady(window) || !dbGetNumberFromSQLEx(window, sql::kUmsatzBekannt, {houseBank, key}, &known))
        return true;
    return known != 0;
}

bool RememberLines(HWND window, LONG houseBank, const std::vector<std::string>& keys)
{
    if (!TableReady(window) || !dbBeginTrans(window)) return false;
    // The first insert that fails takes back those before it.
    for (const std::string& key : keys) {
        if (!dbCommandSQL(window, sql::kUmsatzMerken, {houseBank, key})) {
            dbAbortTrans(window);
            return false;
        }
    }
    return dbEndTrans(window) != 0;
}

int DropKnownLines(HWND window, LONG houseBank, std::vector<std::unique_ptr<ktfibu::CEinzelZahlung>>& lines,
                   std::string* log, std::vector<std::string>* keys)
{
    // The keys are made before anything is dropped. If the first of two equal lines were removed
    // beforehand, the second would be numbered 1 and pass for the known one.
    const std::vector<std::string> all = LineKeys(lines);
    keys->clear();
    if (!TableReady(window)) {
        lines.clear();
        return -1;
    }
    std::vector<std::unique_ptr<ktfibu::CEinzelZahlung>> kept;
    int dropped = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::int64_t known = 0;
        if (!dbGetNumberFromSQLEx(window, sql::kUmsatzBekannt, {houseBank, all[i]}, &known)) {
            // Lines already moved to kept are given up too, so the caller never gets half a
            // result.
            lines.clear();
            keys->clear();
            return -1;
        }
        if (known) {
            ++dropped;
            if (log) {
                const tagKDATE date = lines[i]->belegDatum.value_or(tagKDATE{});
                char day[16];
                std::snprintf(day, sizeof day, "%02d.%02d.%04d", date.day, date.month, date.year);
                *log += Formatted(z::sBereitsEingelesen, day, lines[i]->GetBuchungsBetrag()->ToStr(2, 0).c_str());
            }
            continue;
        }
        // The move leaves a null pointer in lines, which is why the whole list is replaced after
        // the loop.
        kept.push_back(std::move(lines[i]));
        keys->push_back(all[i]);
    }
    lines = std::move(kept);
    return dropped;
}

}  // namespace ktzvk
