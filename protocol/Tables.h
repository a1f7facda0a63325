#pragma once

#include <array>
#include <cstddef>

// Codes the cards understand, chosen by list index in the settings and dialogs.
inline constexpr std::array<int, 10> MoveModeTable{1, 26, 27, 28, 29, 30, 31, 32, 33, 41};
inline constexpr std::array<int, 6> SpeakerTable{3, 51, 52, 53, 54, 55};
inline constexpr std::array<int, 3> FontSizeTable{16, 24, 32};

// The entry at index, or the table's first entry when index lies outside the table
// (a hand-edited settings file, a list with nothing selected).
template <std::size_t N>
constexpr int TableEntryOrFirst(const std::array<int, N>& table, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? table[index] : table[0];
}
