/*
 * Splits CSV text into rows in a single pass, with one flag telling whether the current character
 * lies inside quotes. Characters gather in a field, fields in a row and rows in the result. A
 * quoted field that is not closed runs to the end of the text.
 */
#include "game/core/CsvParser.h"

namespace TavrelGame {

std::vector<CsvParser::Row> CsvParser::Parse(std::string_view text) {
    std::vector<Row> rows;
    Row row;
    std::string field;
    bool quoted = false, rowHasContent = false;
    auto endField = [&] {
        row.push_back(std::move(field));
        field.clear();
    };
    auto endRow = [&] {
        endField();
        rows.push_back(std::move(row));
        row.clear();
        rowHasContent = false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                quoted = true;
                rowHasContent = true;
                break;
            case ',':
                endField();
                rowHasContent = true;
                break;
            case '\r':
                // Skips the CR of a CRLF so that the pair ends one row, not two.
                if (i + 1 < text.size() && text[i + 1] == '\n') break;
                [[fallthrough]];
            case '\n':
                endRow();
                break;
            default:
                field += c;
                rowHasContent = true;
        }
    }
    // Keeps a last line that has no line end, even if it is just an empty pair of quotes.
    if (rowHasContent || !field.empty() || !row.empty()) endRow();
    return rows;
}

}  // namespace TavrelGame
