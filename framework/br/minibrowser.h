#pragma once
// The quick look-up of an edit field: the base of the modules' look-up
// objects (account, article and project look-ups), attached to a field with
// EditSetMiniBrowser. A derived class completes the field's text in Do and
// then shows the rows that fit with Run (rows of a table) or RunSQL (rows
// of a query); the row the user chooses (or the one row that fits, in
// search mode) writes its key into the field.
//
// The list runs as a browse list named "MiniBrowser" (headless: its script,
// br/br_driver.h).
#include <string>
#include <vector>

#include "controls/classes.h"
#include "db/value.h"
#include "win/types.h"

struct tagWUXRECORD;

class CMiniBrowser : public CMiniBrowserRoot {
public:
    CMiniBrowser() = default;
    ~CMiniBrowser() override = default;

    int IsRunning() override { return m_running ? 1 : 0; }
    // Do(edit, 0): the list at once.
    int List(HWND edit) override { return Do(edit, 0); }
    // Do(edit, 1): the field's text searched; the list only when needed.
    int Search(HWND edit) override { return Do(edit, 1); }
    int WasCanceled() override { return m_canceled ? 1 : 0; }
    // The row filter of the lists: 1 shows the row, 0 leaves it out.
    virtual int OnFilter(HWND window, tagWUXRECORD* record);
    virtual void SetRunningMode(BOOL running) { m_running = running != 0; }
    // The look-up; the base class has nothing to look up (0).
    virtual int Do(HWND edit, int mode);

    // The rows of the record's table in the order of key, from the field's
    // text on, showing the columns. 1 when a row was taken (the record
    // holds it and the field its key), 0 when none.
    int Run(HWND edit, tagWUXRECORD* record, WORD key, int count, const WORD* columns, int mode);
    // The same over the rows of a SELECT (Jet dialect, values bound to its
    // "?" marks) whose result columns are named as the record's fields.
    int RunSQL(HWND edit, tagWUXRECORD* record, WORD key, int count, const WORD* columns, const char* query,
               int mode, const std::vector<qvx::SqlValue>& params = {});
    // The fields OnFilter reads (ids as int arguments).
    BOOL SetFilterFields(int count, ...);

protected:
    // The edit field's text, and a new text into it.
    static std::string FieldText(HWND edit);
    static void PutFieldText(HWND edit, const std::string& text);

private:
    static int filterTrampoline(tagWUXRECORD* record, LPARAM self);
    int take(HWND edit, HWND browser, const std::string& typed, int mode);

    bool m_running = false;
    bool m_canceled = false;
    HWND m_edit = nullptr;
    std::vector<WORD> m_filterFields;
};
