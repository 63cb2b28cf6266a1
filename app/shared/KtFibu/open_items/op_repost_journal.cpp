// The journal of open-item re-postings: its print through the grouped list
// report and the dialog that chooses the sort order.
#include <string>
#include <vector>

#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/op_repost.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtUtils/currencies.h"
#include "KtUtils/formular.h"
#include "KtUtils/module_instance.h"
#include "dlg/dlg.h"
#include "forms/page_setup.h"
#include "forms/qvxform.h"
#include "ids/KtFibu.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"

namespace f = ids::KtFibu;

namespace ktfibu {
namespace {

constexpr char kRepostForm[] = "OP-Umbuchung";
// Blocks of the form: page header, account header, line, account footer,
// page footer.
enum { kRepostKopf = 1, kRepostKontoKopf = 2, kRepostZeile = 3, kRepostKontoFuss = 4, kRepostFuss = 5 };
// The computed field with the code of the line's currency.
constexpr int kWaehrungField = 100;
// The journal's record: the log line and the account's short name.
constexpr int kJournalRecord = 6066;

class OpUmbJournal : public CFormular {
public:
    OpUmbJournal(HWND mainWindow, bool byAccount) : CFormular(mainWindow, Instance()), byAccount_(byAccount)
    {
        SetForm(kRepostForm);
        SetPageBands(0, kRepostKopf, kRepostFuss, 0);
    }

    // Groups, range and selection text; false when record or form cannot be
    // made.
    bool setUp()
    {
        const bool ready = byAccount_ ? (line_.SetDetail(kRepostZeile, f::pNummer),
                                         SetDetail(line_, f::pKonto, kRepostKontoKopf, kRepostKontoFuss))
                                      : SetDetail(kRepostZeile, f::pDateEx);
        if (!ready) return false;
        // Customers and suppliers only.
        AddSelection(f::pKonto, "D000000", "K999999");
        const std::string order = Text(byAccount_ ? f::sOpUmbNachKonto : f::sOpUmbNachDatum);
        char* text = StringLoadf(nullptr, Instance(), f::sOpUmbSelektion, FALSE, order.c_str());
        SetSelString(text);
        StringFree(&text);
        return true;
    }

    const std::vector<LONG>& lines() const { return lines_; }

    tagWUXRECORD* CreateOpenRecord() override { return CreateRecord(MainWindow(), Instance(), kJournalRecord); }
    std::string GetSqlSelection() override { return sql::kOpUmbJournal; }
    bool GetFirstRecord() override
    {
        kind_ = 0;
        lines_.clear();
        return step(CFormular::GetFirstRecord());
    }
    bool GetNextRecord() override { return step(CFormular::GetNextRecord()); }

    int OnFormEvent(unsigned long event, tagFORMEVENTPARAMS* p) override
    {
        if (event != FORMEVENT_VALUE || p->iField != kWaehrungField || !p->hRecord) return 0;
        char code[ktutils::kWaehrungCodeSize] = "";
        KtGetWaehrungCode(detail::ValueOf<LONG>(p->hRecord, f::pWaehrung), code);
        p->hValue = StringSet(p->hValue, code);
        return 1;
    }

private:
    // A line of the other kind of account (customer, supplier) closes the
    // open group and starts a new page.
    bool step(bool more)
    {
        if (!more) return false;
        const std::string konto = qvx::TextField(Record(), f::pKonto);
        const char kind = konto.empty() ? 0 : konto[0];
        if (kind_ && kind != kind_) FormFeed();
        kind_ = kind;
        lines_.push_back(detail::ValueOf<LONG>(Record(), f::pLfdNr));
        return true;
    }

    bool byAccount_;
    CGruppe line_;
    char kind_ = 0;
    std::vector<LONG> lines_;  // running numbers of the lines printed
};

// The print command prints in the chosen order; the dialog closes.
int onJournalPrint(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    const bool byAccount = DlgListGetItemData(p->hDlg, f::itOpUmbSortierung,
                                              DlgListGetCurIndex(p->hDlg, f::itOpUmbSortierung)) == 1;
    PrintOPUmbuchungsJournal(reinterpret_cast<HWND>(user), byAccount);
    return 0;
}

// The printer set-up of the journal's form.
int onSettings(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    HFORM form = FormInit(reinterpret_cast<HWND>(user), kRepostForm);
    if (!form) return 1;
    if (FormOpen(form, nullptr, kRepostForm, 6)) {
        FormOptionsSelectPrinter(p->hDlg, form);
        FormClose(form);
    }
    FormExit(form);
    return 1;
}

}  // namespace
}  // namespace ktfibu

using namespace ktfibu;

int PrintOPUmbuchungsJournal(HWND mainWindow, bool byAccount)
{
    // Opening the log for writing makes the table in a company without one.
    if (!qvx::RecordPtr(dbCreateOpenRecord(mainWindow, Instance(), "$OpProt", ktutils::kOpenReadWrite))) return 0;
    OpUmbJournal journal(mainWindow, byAccount);
    if (!journal.setUp()) return 0;
    const int result = journal.DoPrint();
    if (result == CFormular::KeineDaten) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sOpUmbKeineDaten);
        return 0;
    }
    int output = 0;
    if (result != CFormular::Fertig || !FormGetInfo(journal.Form(), nullptr, nullptr, &output) || !output) return 0;
    // Only the lines that reached the output may go.
    if (MarkOPUmbProtPrinted(mainWindow, journal.lines()) &&
        DLLMsgBox(Instance(), ktutils::kYesNoBox, mainWindow, f::sOpUmbLoeschen) == IDYES)
        DeletePrintedOPUmbProt(mainWindow);
    return 1;
}

int OPUmbuchungsJournal(HWND mainWindow)
{
    HWND dialog = DlgOpen(mainWindow, Instance(), "OpUmbuchungsJournal", reinterpret_cast<LPARAM>(mainWindow));
    if (!dialog) return 0;
    DlgListAddString(dialog, f::itOpUmbSortierung, Text(f::sOpUmbNachDatumEintrag).c_str(), 0);
    DlgListAddString(dialog, f::itOpUmbSortierung, Text(f::sOpUmbNachKontoEintrag).c_str(), 1);
    DlgListSetCurIndex(dialog, f::itOpUmbSortierung, 0);
    DlgOnEvent(dialog, 0, DLGEVENT_OK, onJournalPrint);
    DlgOnEvent(dialog, f::itOpUmbEinstellungen, DLGEVENT_CLICK, onSettings);
    const int code = DlgDo(dialog);
    DlgClose(dialog);
    return code == IDOK ? 1 : 0;
}
