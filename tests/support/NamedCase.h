#pragma once

#include <concepts>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

// The rows of a parameterised test are named and read by name: a row's struct has the member
// `const char* name = "";` first and a default for every other member, and each row is written
// with designated initialisers ({.name = "SilentCard", .card = "127.0.0.5", ...}), leaving out
// what keeps its default. The name is the test's name (CaseName) and what a failure prints.
namespace cases {
template <typename Case>
concept Named = requires(const Case& row) {
    { row.name } -> std::convertible_to<const char*>;
};

template <Named Case> void PrintTo(const Case& row, std::ostream* os) {
    *os << row.name;
}
} // namespace cases

// A test file's rows live in its unnamed namespace, where Google Test looks for their printer.
namespace {
using cases::PrintTo;
} // namespace

// INSTANTIATE_TEST_SUITE_P(Prefix, Suite, ::testing::Values(...), CaseName()).
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};
