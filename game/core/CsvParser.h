#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace TavrelGame {

// Comma-separated values: fields split by commas, rows by line ends (LF or
// CRLF); a field in double quotes may hold commas, line ends and doubled quotes.
class CsvParser {
public:
    using Row = std::vector<std::string>;

    static std::vector<Row> Parse(std::string_view text);
};

}  // namespace TavrelGame
