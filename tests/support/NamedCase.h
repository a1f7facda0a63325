#pragma once

#include <concepts>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

// The rows of a parameterised test are named: a row derives from NamedCase, its name comes
// first ({"SilentCard", ...}), and it is the test's name (CaseName) and what a failure prints.
namespace cases {
struct Named {
    const char* name;
};

template <typename Case>
requires std::derived_from<Case, Named>
void PrintTo(const Case& row, std::ostream* os) {
    *os << row.name;
}
} // namespace cases

using NamedCase = cases::Named;

// INSTANTIATE_TEST_SUITE_P(Prefix, Suite, ::testing::Values(...), CaseName()).
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};
