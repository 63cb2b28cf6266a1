#pragma once
// The page scripting object: what the program's HTML pages ask of the
// running application (company, product, version, preferences, the update
// address, record sets of key figures). It reads nothing itself: every
// question becomes a request document for the application's request
// procedure (QVXCOMEventProc, xml_request.h), whose response it reads.
//
//   <REQUEST VERSION="1.0"><SYSTEM TYPE="Mandant"></SYSTEM></REQUEST>
//   <REQUEST VERSION="1.0"><SYSTEM TYPE="Preference:HOTNEWS">TRUE</SYSTEM></REQUEST>
//   <REQUEST VERSION="1.0"><RECORDSET TYPE="OPAnalyseD"></RECORDSET></REQUEST>
//
// Names and values are escaped as they go into a request, so a name can
// never add elements to it. An answer counts only for the question asked:
// its TYPE must be the type asked (a record set's answer may leave it out),
// and nothing of an earlier answer is taken for a later one.
#include <memory>
#include <string>
#include <string_view>

#include "QVXCOM/recordset.h"
#include "win/types.h"

namespace qvxcom {

// The request documents, for the page objects and their tests.
std::string SystemRequest(std::string_view type);
std::string PreferenceRequest(std::string_view name);
std::string PreferenceWriteRequest(std::string_view name, std::string_view value);
std::string RecordSetRequest(std::string_view name);

class KTRObject {
public:
    // The application's main window, handed to the request procedure.
    explicit KTRObject(HWND mainWindow) : window_(mainWindow) {}

    // Binds the request procedure: "NL" (this product line) binds it;
    // "AL" and "VL" give NotImplemented, anything else InvalidArgument, and
    // both leave the object unbound. The text is kept either way.
    KtrStatus SetSrcApp(std::string_view app);
    const std::string& SrcApp() const { return srcApp_; }

    // Sends the request (a text without "<REQUEST" is taken as the name of a
    // record set) and gives the response: the record-set part for a record
    // set, the whole response for a system value.
    KtrStatus GetXMLData(std::string_view request, std::string* response);

    KtrStatus ProductName(std::string* value);
    KtrStatus Mandant(std::string* value);
    KtrStatus Productversion(std::string* value);
    // Any system value by its type; InvalidArgument when the answer is empty.
    KtrStatus System(std::string_view type, std::string* value);

    // A preference: type "INT" reads a number, "BOOL" a yes/no value
    // ("TRUE"); other types give InvalidArgument.
    KtrStatus Preference(std::string_view name, std::string_view type, KtrValue* value);
    // Writes it: "INT" as a decimal number, "BOOL" as "TRUE" for a true
    // yes/no value and "FALSE" for anything else.
    KtrStatus SetPreference(std::string_view name, std::string_view type, const KtrValue& value);

    // The update service's address and description ("URL=…;Descr=…;");
    // *found is true when the address is not empty.
    KtrStatus GetUpdateURL(std::string* url, std::string* description, bool* found);

    // The record set of that name (or of the request document given), read
    // into a new record set standing on its last record.
    KtrStatus GetRecordset(std::string_view name, std::unique_ptr<KTRRecordset>* recordSet);

private:
    enum class Kind { None, RecordSet, System };
    // Sends the request and reads the answer into state_, kind_, type_, value_.
    KtrStatus ask(const std::string& request, std::string* response);
    KtrStatus systemValue(std::string_view type, std::string* value);

    HWND window_ = nullptr;
    std::string srcApp_;
    bool bound_ = false;
    KtrStatus state_ = KtrStatus::Failed;
    Kind kind_ = Kind::None;
    std::string type_;   // the TYPE of the answer's SYSTEM or RECORDSET element
    std::string value_;  // the text of the answer's SYSTEM element
};

}  // namespace qvxcom
