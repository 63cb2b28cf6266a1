#pragma once
// A payment run that prints a form of the library (cheques, printed slips):
// InitExec creates the form's record and opens the form, each Exec fills
// the record and prints its blocks, EndExec prints the job. Every step that
// fails closes what was opened.
#include <string>

#include "KtZvk/payment_run.h"
#include "forms/qvxform.h"
#include "wux/record_ptr.h"

namespace ktzvk {

class CPrintZahlung : public CZahlung {
public:
    using CZahlung::CZahlung;
    ~CPrintZahlung() override;

    int InitExec() override;
    // The result of printing; 0 when no form is open.
    int EndExec() override;
    virtual const char* GetFormID() const { return nullptr; }
    virtual int GetFormRecID() const { return 0; }
    virtual std::string GetPrintTitle() const { return "Druck"; }
    virtual int GetBlockID() const { return 1; }

protected:
    void schliessen();

    HFORM form_ = nullptr;
    qvx::RecordPtr formRecord_;
    bool ersteSeite_ = true;
};

}  // namespace ktzvk
