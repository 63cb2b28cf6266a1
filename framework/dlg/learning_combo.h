#pragma once
// Self-learning combo boxes: a combo box item whose entries are the texts
// of one kind (type) that users entered before. A new text is learned when
// the user leaves the box with it; the list can be edited (entries deleted)
// in a small dialog. The entries persist in the settings store, below
// "LearningCombo\<table>\<type>": for a company table ('*' mark) with the
// open company (RegistryMandantSetValue), else in the suite's key.
#include <string>
#include <vector>

#include "dlg/cdlg.h"

class CLearningCombo : public CDlg {
public:
    CLearningCombo() = default;
    ~CLearningCombo() override;

    // The store: main window, library, table name with its mark, the type
    // field, key and text field of the table (kept for the caller).
    virtual BOOL Init(HWND mainWindow, HINSTANCE instance, const char* table, WORD typeField, WORD key,
                      WORD textField);
    // The kind of texts and their length in characters.
    virtual void SetType(LONG type, int textLength);
    // Binds the object to a combo box item, detaching one bound before.
    virtual BOOL Attach(HWND combo);
    // Title of the list's editing dialog: a string of the module (a pointer
    // value below 65536) or, without module, a text.
    virtual void SetTitle(HINSTANCE module, const char* text);
    // Fills the attached combo box with the texts of the type.
    virtual BOOL Fill();
    // 0 when the text is not accepted (empty, too long: a message says so);
    // else a new text is learned.
    virtual BOOL Check(const char* text);
    // The editing dialog: the user deletes entries or chooses one, which
    // goes into the combo box. 1 on OK.
    virtual int Choose();

    // The texts of the type, in the store's order.
    std::vector<std::string> Entries() const;
    HWND GetCombo() const { return m_combo; }

private:
    static int OnComboEvent(int event, tagDLGEVENTPARAMS* params, LPARAM user);
    bool Store(const std::vector<std::string>& entries) const;
    void Detach();

    HWND m_main = nullptr;
    HINSTANCE m_instance = nullptr;
    std::string m_table;
    WORD m_typeField = 0, m_key = 0, m_textField = 0;
    LONG m_type = 0;
    int m_textLength = 0;
    HWND m_combo = nullptr;
    HWND m_comboDialog = nullptr;
    std::string m_title;
};
