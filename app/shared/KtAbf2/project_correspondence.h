#pragma once
// The correspondence page of a project ("Korrespondenz"): the rows filed
// under the project's number, of whichever person, listed with their
// recipient; new documents and added files go to the project's customer.
// The page edits the rows in memory; the project list writes them when the
// project is stored and discards them when its edit is cancelled.
#include <string>

#include "KtMain2/correspondence.h"
#include "win/types.h"

namespace ktabf2::projects {

// Whether the project list has the page: the participant may edit master
// data and the DDE setting "DisablePersKorr" of "sPersKto" is absent.
bool ProjectCorrespondenceOffered(HWND mainWindow);

// Whether "Öffnen" opens the entry: a file that exists; an order, or a
// down-payment request, of order processing that is still stored; a dunning
// letter or statement whose items are stored; a purchasing document that is
// stored.
bool CorrespondenceOpens(HWND mainWindow, const ktmain2::KorresEintrag& entry);

class ProjectCorrespondence {
public:
    explicit ProjectCorrespondence(HWND mainWindow) : mainWindow_(mainWindow), list_(mainWindow) {}
    ProjectCorrespondence(const ProjectCorrespondence&) = delete;
    ProjectCorrespondence& operator=(const ProjectCorrespondence&) = delete;

    // The page window of the edit dialog now open.
    void attach(HWND page) { page_ = page; }
    // Loads and lists the rows of the project; new rows go to the customer.
    void show(const std::string& project, const std::string& customer);
    // The customer the project now names.
    void setCustomer(const std::string& customer) { customer_ = customer; }
    // A click on one of the page's buttons; 1 when the item was the page's.
    int onClick(WORD item);
    // Writes the page's rows under the project's number; false after the
    // message when the write failed.
    bool store(const std::string& project);
    void undo() { list_.UnDoKorresListe(); }

    CKorresListe& list() { return list_; }

private:
    void refill();
    CKorresListe::Entry* selected();
    bool customerRecord(tagWUXRECORD* person) const;

    HWND mainWindow_;
    CKorresListe list_;
    HWND page_ = nullptr;
    std::string project_, customer_;
};

}  // namespace ktabf2::projects
