// A layout code split at its commas, for the fuzz targets that read codes on
// their own: "a,,b" gives "a", "" and "b"; a code without a comma is one
// field.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace rules {

inline std::vector<std::string> Fields(const std::string& code) {
    std::vector<std::string> fields;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t comma = code.find(',', begin);
        fields.push_back(code.substr(begin, comma - begin));
        if (comma == std::string::npos) {
            return fields;
        }
        begin = comma + 1;
    }
}

} // namespace rules
