// Tables of parameterised cases whose rows carry a `const char* name`: each
// row is known by that name, both in the name of its test and where gtest
// prints the parameter.
//
//   struct LoopCase { const char* name; ... };
//   using support::operator<<; // beside the row type, where gtest looks
//   INSTANTIATE_TEST_SUITE_P(Group, Suite, ::testing::ValuesIn(kCases), support::ByName());
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <type_traits>
#include <utility>

namespace support {

template <typename Case> using NameOf = decltype(std::declval<const Case&>().name);

// Prints a row as its name. gtest finds it by argument-dependent lookup, so a
// test file names it with a using-declaration in the namespace of its rows.
template <typename Case,
          typename = std::enable_if_t<std::is_convertible<NameOf<Case>, const char*>::value>>
std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << c.name;
}

// Names each test of a parameterised suite after its row.
struct ByName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

} // namespace support
