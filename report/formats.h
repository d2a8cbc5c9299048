// The three output formats of drivecalc-report: an aligned text table, CSV
// (RFC 4180) and JSON (RFC 8259). All output is UTF-8; cell texts are passed
// through byte for byte in the table and CSV formats.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/numeric.h"
#include "report/tables.h"

namespace drivecalc::report {

// The number of Unicode code points of a UTF-8 text: the bytes that are not
// continuation bytes (10xxxxxx). Malformed text is counted the same way.
std::size_t displayWidth(std::string_view utf8);

// A cell as plain text: nothing gives "", a yes/no "yes" or "no", a whole
// number its decimal digits, a text itself.
std::string cellText(const Cell& cell);

// The aligned table: a header line of the column names, a line of dashes
// under each name, then one line per row. Every column is as wide as its
// widest cell (in code points), columns are separated by two spaces and
// left-aligned, lines end with "\n" and carry no trailing spaces.
std::string formatTable(const Table& table);

// CSV by RFC 4180: a header record of the column names, then one record per
// row, every record ended by CRLF. A field is enclosed in double quotes when
// it holds a comma, a double quote, CR or LF, and a double quote inside is
// written twice. Cells as cellText gives them.
std::string formatCsv(const Table& table);

// What a JSON document says besides the rows.
struct JsonHeader {
    std::string_view command;  // "regimes", "steps" or "tasks"
    std::string_view edition;  // deliverable name, e.g. "drivecalc-d"
    NumericLocale locale;
    // The field texts the rows were computed from, in field order; empty for tasks.
    std::vector<std::pair<std::string, std::string>> inputs;
};

// A JSON object (RFC 8259), two-space indented, ended by "\n":
//   {"program": "drivecalc-report", "version": "1.00", "command": ...,
//    "edition": ..., "decimalSeparator": ..., "groupSeparator": ...,
//    "inputs": {NAME: TEXT, ...} (regimes only), "rows": [{COLUMN: CELL, ...}, ...]}
// with nothing as null, a yes/no as true/false, a whole number as a number
// and a text as a string. Non-ASCII characters are written as UTF-8, not
// escaped; a byte sequence that is not UTF-8 becomes U+FFFD. Never throws.
std::string formatJson(const Table& table, const JsonHeader& header);

}  // namespace drivecalc::report
