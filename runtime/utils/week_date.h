#pragma once
// The first day of a calendar week, the counterpart of DateToKW.
#include "utils/date.h"

// The Monday of an ISO 8601 week; the null date for week 0.
tagKDATE KWToDate(KALWOCHE week);
