// Writing a table as aligned text, CSV or JSON.
#include "report/formats.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "form/edition.h"
#include "report/report.h"

namespace drivecalc::report {
namespace {

// The longest value, -9223372036854775808, takes 20 characters, so the buffer of 24 is always
// large enough and the error code need not be checked. to_chars ignores the locale and writes no
// terminating zero, hence the string is built up to result.ptr.
std::string integerText(std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// One overload per kind of cell; std::visit does not compile unless each alternative of Cell is
// accepted by one of them.
struct CellTextVisitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool value) const { return value ? "yes" : "no"; }
    std::string operator()(std::int64_t value) const { return integerText(value); }
    std::string operator()(const std::string& value) const { return value; }
};

// Keeps the cell's type instead of going through cellText, so a yes/no stays a JSON boolean and a
// number stays unquoted.
struct CellJsonVisitor {
    nlohmann::ordered_json operator()(std::monostate) const { return nullptr; }
    nlohmann::ordered_json operator()(bool value) const { return value; }
    nlohmann::ordered_json operator()(std::int64_t value) const { return value; }
    nlohmann::ordered_json operator()(const std::string& value) const { return value; }
};

// Needs a width for each cell but the last, no smaller than the cell itself, because the padding
// is an unsigned difference that would wrap round. With widths 4 and 3, the cells "ab" and "x"
// give "ab", two spaces of padding, two of separation, then "x". Empty cells at the end leave
// spaces behind, which are trimmed.
void appendLine(std::string& out, const std::vector<std::string>& cells,
                const std::vector<std::size_t>& widths) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += "  ";
        line += cells[i];
        if (i + 1 < cells.size()) line.append(widths[i] - displayWidth(cells[i]), ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line;
    out += '\n';
}

void appendCsvField(std::string& out, std::string_view field) {
    // Fields without a special character, empty ones included, go out unquoted. Otherwise a"b
    // becomes "a""b".
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void appendCsvRecord(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        appendCsvField(out, fields[i]);
    }
    out += "\r\n";
}

std::vector<std::string> rowTexts(const std::vector<Cell>& row) {
    std::vector<std::string> texts;
    texts.reserve(row.size());
    for (const Cell& cell : row) texts.push_back(cellText(cell));
    return texts;
}

}  // namespace

std::size_t displayWidth(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        // The top two bits tell a continuation byte from the start of a character: the bytes CE A9
        // of "Ω" count once, for CE, as A9 masks to 80. Padding by bytes would misalign columns
        // that hold such characters.
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}

std::string cellText(const Cell& cell) {
    return std::visit(CellTextVisitor{}, cell);
}

// Works in two passes, because the header cannot be padded until the widest cell of each column is
// known. The texts are kept from the first pass, so cells are converted once.
std::string formatTable(const Table& table) {
    std::vector<std::vector<std::string>> texts;
    texts.reserve(table.rows.size());
    std::vector<std::size_t> widths(table.columns.size(), 0);
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        widths[i] = displayWidth(table.columns[i]);
    }
    for (const auto& row : table.rows) {
        texts.push_back(rowTexts(row));
        // Bounded by both sizes, so a row shorter than the header is accepted and leaves the
        // remaining widths as they are.
        for (std::size_t i = 0; i < widths.size() && i < texts.back().size(); ++i) {
            widths[i] = std::max(widths[i], displayWidth(texts.back()[i]));
        }
    }
    std::string out;
    appendLine(out, table.columns, widths);
    std::vector<std::string> rules;
    rules.reserve(widths.size());
    for (std::size_t width : widths) rules.emplace_back(width, '-');
    appendLine(out, rules, widths);
    for (const auto& row : texts) appendLine(out, row, widths);
    return out;
}

std::string formatCsv(const Table& table) {
    std::string out;
    appendCsvRecord(out, table.columns);
    for (const auto& row : table.rows) appendCsvRecord(out, rowTexts(row));
    return out;
}

std::string formatJson(const Table& table, const JsonHeader& header) {
    using Json = nlohmann::ordered_json;
    // ordered_json keeps keys in the order they are inserted, so the order of these assignments is
    // the order in the output.
    Json document = Json::object();
    document["program"] = std::string(programName);
    document["version"] = std::string(programVersion);
    document["command"] = std::string(header.command);
    document["edition"] = std::string(header.edition);
    document["decimalSeparator"] = header.locale.decimalSeparator;
    document["groupSeparator"] = header.locale.groupSeparator;
    // With no inputs the key is left out altogether rather than written as an empty object.
    if (!header.inputs.empty()) {
        Json inputs = Json::object();
        for (const auto& [name, text] : header.inputs) inputs[name] = text;
        document["inputs"] = std::move(inputs);
    }
    // Made an array explicitly, so a table without rows gives [] and not null.
    Json rows = Json::array();
    for (const auto& row : table.rows) {
        Json object = Json::object();
        // Cells are paired with column names by position; a row shorter than the header simply
        // lacks the later keys. Column names must differ, as a repeated one would overwrite the
        // earlier cell.
        for (std::size_t i = 0; i < table.columns.size() && i < row.size(); ++i) {
            object[table.columns[i]] = std::visit(CellJsonVisitor{}, row[i]);
        }
        rows.push_back(std::move(object));
    }
    document["rows"] = std::move(rows);
    // The `replace` handler matters because dump by default throws on text that is not valid
    // UTF-8; `false` leaves non-ASCII characters unescaped.
    std::string out = document.dump(2, ' ', false, Json::error_handler_t::replace);
    out += '\n';
    return out;
}

}  // namespace drivecalc::report
