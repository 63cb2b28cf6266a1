#pragma once
// The record sets of the XML request interface: six fixed queries over the
// company database (the five customers and suppliers with the largest
// open-item sums, the five articles with the largest turnover, the
// suppliers' items due within the last MonateFaellig months, and the ageing
// of the customers' or suppliers' open items). Each writes its rows as a
// RECORDSET document and, except the due items, draws them as a chart into a
// JPEG file of the image folder ("KundenUms.jpg", "LiefUms.jpg",
// "ArtUms.jpg", "OPAnalyseD.jpg", "OPAnalyseK.jpg").
//
// Every value of a query is bound (dates, kind letters); every value written
// into the document is escaped. A query fails (false, nothing written) when
// its record cannot be made or its SQL not opened; no rows is success.
#include <string>
#include <string_view>

#include "utils/date.h"
#include "win/types.h"

namespace ktutils {

// Runs the record set named exactly (with regard to case) by type; false for
// another name or a failed query. imageFolder ends with a separator; without
// one no chart is written.
bool XmlRecordSet(HWND mainWindow, const std::string& imageFolder, std::string_view type, std::string& answer);

// The day `months` months before the date: the month moves back, borrowing
// whole years, the day is kept, and a day beyond the month's end runs into
// the next month.
tagKDATE MonthsBefore(const tagKDATE& date, long months);

// An amount of ten-thousandths as currency units with two decimals and a
// point ("1234.50"), independent of the locale.
std::string XmlAmount(long long tenThousandths);

}  // namespace ktutils
