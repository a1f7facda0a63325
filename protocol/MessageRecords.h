#pragma once

#include <cstdint>

// The records that structure display content. All multi-byte numbers little-endian.

inline constexpr int ProgramRecordSize = 24;
inline constexpr int WindowRecordSize = 26;

inline constexpr std::uint8_t ItemKindText = 14;
inline constexpr std::uint8_t ItemKindVoice = 45;

// One program: its length counts the record itself and every item after it.
struct ProgramRecord {
    std::uint8_t ProgramNumber = 1;
    std::uint32_t ProgramLength = 0;
    std::uint8_t ItemCount = 1;
    std::uint16_t LoopCount = 0;
    std::uint8_t ClassCode = 0;
    std::uint8_t Sequence = 0;
};

// One item of a program: a text window or the voice item. The item length counts the record
// and the item's data; the rectangle is inclusive, in pixels.
struct WindowRecord {
    std::uint8_t WindowNumber = 1;
    std::uint32_t ItemLength = 0;
    std::uint8_t ItemKind = ItemKindText;
    std::uint16_t Left = 0;
    std::uint16_t Top = 0;
    std::uint16_t Right = 0;
    std::uint16_t Bottom = 0;
    std::uint8_t ClassCode = 0;
    std::uint8_t MoveMode = 0;
    std::uint8_t MoveSpeed = 0;
    std::uint8_t StayTime = 0;
    // Font height in dots for a text window; the voice item holds 1 here.
    std::uint8_t FontHeight = 0;
    std::uint32_t TextLength = 0;
};

// Write the 24 / 26 bytes of a record at dst, reserved bytes 0.
void WriteProgramRecord(const ProgramRecord& record, std::uint8_t* dst);
void WriteWindowRecord(const WindowRecord& record, std::uint8_t* dst);
