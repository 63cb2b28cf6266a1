#pragma once
// What the tests of the key descriptions and ledger accounts share: the rows
// they store on the fixture company and the list print into the recording
// output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/db.h"
#include "fixture/company.h"
#include "forms/output.h"
#include "host/host_dialogs.h"
#include "host/print_selection.h"
#include "host/startup.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace masterdata::test {

struct KeyRow {
    LONG kind;
    LONG number;
    std::string description;
    double factor = 0;  // material and time factor, or the rate
    bool flag = false;
    std::string collective = {};
};

inline void StoreKey(HWND window, const KeyRow& key)
{
    namespace k = ids::KtrWin;
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sSchlbez", 1));
    ASSERT_TRUE(r);
    SetFieldValue(r.get(), k::SchlbezTyp, &key.kind);
    SetFieldValue(r.get(), k::SchlbezNr, &key.number);
    SetFieldValue(r.get(), k::SchlbezBez, key.description.c_str());
    SetFieldValue(r.get(), k::SchlbezSammelKonto, key.collective.c_str());
    const tagCY value = Currency(key.factor).Cy();
    for (WORD id : {WORD(k::SchlbezMatFaktor), WORD(k::SchlbezLohnFaktor), WORD(k::SchlbezSatz)})
        SetFieldValue(r.get(), id, &value);
    const LONG flag = key.flag ? 1 : 0;
    SetFieldValue(r.get(), k::SchlbezFlag1, &flag);
    ASSERT_TRUE(dbStore(r.get(), k::SchlbezTypNr));
}

struct AccountRow {
    std::string number;
    std::string name;
    char kind = 'B';
    bool locked = false;
    char taxKind = '-';
    bool system = false;
};

inline void StoreAccount(HWND window, const AccountRow& a)
{
    namespace k = ids::KtrWin;
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sSachKto", 1));
    ASSERT_TRUE(r);
    SetFieldValue(r.get(), k::SachKtoNummer, a.number.c_str());
    SetFieldValue(r.get(), k::SachKtoBezeichnung, a.name.c_str());
    SetFieldValue(r.get(), k::SachKtoKontenArt, &a.kind);
    SetFieldValue(r.get(), k::SachKtoStArt, &a.taxKind);
    const LONG locked = a.locked, system = a.system;
    SetFieldValue(r.get(), k::SachKtoBuchsperre, &locked);
    SetFieldValue(r.get(), k::SachKtoSysKto, &system);
    ASSERT_TRUE(dbStore(r.get(), k::SachKtoNummer));
}

// List prints go through the form runtime with the account forms into the
// recording output; the print selection is answered with every row. The
// destructor takes the list-print hook away again.
class RecordedListPrint {
public:
    explicit RecordedListPrint(qvx::fixture::FixtureCompany& company)
    {
        company.frame().global_forms = KONTORA_FORMS;
        qvx::InstallListPrint();
        qvx::forms::DefaultRecordingOutput().jobs = 0;
        qvx::HeadlessHostDialogs().reset();
        qvx::PrintSelectionChoice all;
        all.all = true;
        qvx::HeadlessHostDialogs().answerSelection(all);
    }
    ~RecordedListPrint() { qvx::SetListPrintHook({}); }
    RecordedListPrint(const RecordedListPrint&) = delete;
    RecordedListPrint& operator=(const RecordedListPrint&) = delete;

    int jobs() const { return qvx::forms::DefaultRecordingOutput().jobs; }
    const std::vector<qvx::forms::RecordedPage>& pages() const
    {
        return qvx::forms::DefaultRecordingOutput().last.pages;
    }
};

// The texts the last recorded print printed from one field, page after page.
inline std::vector<std::string> PrintedField(const RecordedListPrint& print, const std::string& field)
{
    std::vector<std::string> out;
    for (const auto& page : print.pages())
        for (const auto* item : page.texts())
            if (item->source.fieldName == field) out.push_back(item->text);
    return out;
}

}  // namespace masterdata::test
