/*
 * Parses the tab-separated term list line by line, collecting good terms and reporting bad lines
 * without stopping. A wrong header is reported too, but the lines after it are still read.
 */
#include "content/FixedTerms.h"

#include <fmt/format.h>

#include <sstream>

namespace core {

std::vector<FixedTerm> ParseFixedTerms(const std::string& text, std::vector<std::string>& errors) {
    std::vector<FixedTerm> terms;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        // getline leaves the carriage return of CRLF text, which would spoil the header match and
        // the count check.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (n == 1) {
            if (line != "Key\tArgs") errors.push_back("fixed_terms.tsv: line 1: the header must be Key<TAB>Args");
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        auto tab = line.find('\t');
        if (tab == std::string::npos || tab == 0) {
            errors.push_back(fmt::format("fixed_terms.tsv: line {}: expected a key and an argument count", n));
            continue;
        }
        FixedTerm t;
        t.Key = line.substr(0, tab);
        try {
            size_t used = 0;
            t.Args = std::stoi(line.substr(tab + 1), &used);
            // stoi stops at the first non-digit, so "3x" gives 3 with one of two characters used;
            // throwing here sends it to the same report as text stoi rejects.
            if (used != line.size() - tab - 1 || t.Args < 0) throw std::invalid_argument("count");
        } catch (const std::exception&) {
            errors.push_back(
                fmt::format("fixed_terms.tsv: line {}: \"{}\" is not an argument count", n, line.substr(tab + 1)));
            continue;
        }
        terms.push_back(std::move(t));
    }
    return terms;
}

}  // namespace core
