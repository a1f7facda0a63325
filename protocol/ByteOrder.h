#pragma once

#include <cstdint>

// Little-endian stores, lowest byte first, as every multi-byte number in a frame is written.
inline void PutU16(std::uint8_t* dst, std::uint16_t value) {
    dst[0] = value & 0xFF;
    dst[1] = value >> 8;
}

inline void PutU32(std::uint8_t* dst, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        dst[i] = (value >> (8 * i)) & 0xFF;
}
