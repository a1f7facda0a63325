/*
 * Serialises program and window records field by field at fixed offsets, so the padding of the C++
 * structs never reaches the frame. The caller must provide room for the full record at dst.
 */
#include "protocol/MessageRecords.h"

#include <algorithm>

#include "protocol/ByteOrder.h"

void WriteProgramRecord(const ProgramRecord& record, std::uint8_t* dst) {
    // Clears bytes 10 to 23 too, which no field below covers.
    std::fill_n(dst, ProgramRecordSize, 0);
    dst[0] = record.ProgramNumber;
    PutU32(dst + 1, record.ProgramLength);
    dst[5] = record.ItemCount;
    PutU16(dst + 6, record.LoopCount);
    dst[8] = record.ClassCode;
    dst[9] = record.Sequence;
}

void WriteWindowRecord(const WindowRecord& record, std::uint8_t* dst) {
    std::fill_n(dst, WindowRecordSize, 0);
    dst[0] = record.WindowNumber;
    PutU32(dst + 1, record.ItemLength);
    dst[5] = record.ItemKind;
    PutU16(dst + 6, record.Left);
    PutU16(dst + 8, record.Top);
    PutU16(dst + 10, record.Right);
    PutU16(dst + 12, record.Bottom);
    dst[14] = record.ClassCode;
    // Bytes 15, 16 and 18 have no field and keep the 0 from the fill.
    dst[17] = record.MoveMode;
    dst[19] = record.MoveSpeed;
    dst[20] = record.StayTime;
    dst[21] = record.FontHeight;
    PutU32(dst + 22, record.TextLength);
}
