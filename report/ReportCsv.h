#pragma once

#include <QByteArray>

#include "report/ReportPlan.h"

// The cards section as a CSV file that opens cleanly in a spreadsheet (UTF-8 with a byte-order
// mark, every field quoted and kept from being read as a formula: CsvField, rows ending in
// CR LF): the header row, number, card, link, firmware version, then per command kind its
// outcome ("answered", "no answer", "not reached"; empty where the kind did not go to the card)
// and reason in full, then the last answer ("yyyy-mm-dd hh:nn:ss") and why the card needs
// attention (empty when it does not); then one row per card, in the plan's order.
QByteArray ReportCsv(const ReportPlan& plan);
