// A fuzz input read as a command line: the arguments are the runs between
// NUL bytes, so "a\0\0b" gives "a", "" and "b"; a last run that is empty
// makes no argument.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bytes {

inline std::vector<std::string> SplitAtNul(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (!current.empty()) {
        args.push_back(current);
    }
    return args;
}

} // namespace bytes
