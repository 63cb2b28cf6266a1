#pragma once
// The XML request interface of the HTML pages: the page scripting objects
// hand one request document to QVXCOMEventProc and show the response
// document it writes.
//
//   <REQUEST VERSION="1.0"><SYSTEM TYPE="Country"></SYSTEM></REQUEST>
//   <?xml version="1.0"?><RESPONSE VERSION="1.0"><STATE>request_ok</STATE>
//       <SYSTEM TYPE="Country">49</SYSTEM></RESPONSE>           (one line)
//
// A request asks for one system item (SYSTEM, its TYPE compared without
// regard to case), one record set (RECORDSET, its TYPE compared exactly, see
// xml_recordsets.h) or navigation (URL, never served here). Every text
// written into a response is escaped (&amp; &lt; &gt; &quot; &apos;), so a
// value can never add markup or script to the page that shows it.
//
// Texts are UTF-8 in and out; the parser reads the request as Windows-1252
// (xml_parser.h), characters outside it become "?".
#include <string>
#include <string_view>

#include "KtUtils/module_instance.h"
#include "win/types.h"

// Answers the request: 1 when a response document was written into
// *response, 0 for a null window pointer, window or response, and for a
// request that breaks the XML grammar (the response is then empty).
int QVXCOMEventProc(HWND* window, std::string_view request, std::string* response);

namespace ktutils {

// The profile values that requests read and set (below kProfileKey).
inline constexpr char kShowHotNews[] = "ShowHotNews";
inline constexpr char kMonateFaellig[] = "MonateFaellig";
inline constexpr char kRevision[] = "Revision";
// The address of the update service (suite-wide setting below "Profile");
// the UPDATEURL item passes it on for a known version.
inline constexpr char kUpdateUrl[] = "UpdateURL";

// MonateFaellig: the months that the due-item list looks back; 1 when it
// was never set, and never below 1. Reading sets nothing.
long MonateFaellig(HWND mainWindow);

// The text escaped for an XML attribute value or character data.
std::string XmlEscaped(std::string_view text);

}  // namespace ktutils
