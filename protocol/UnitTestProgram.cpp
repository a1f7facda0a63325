/*
 * Builds one program for the cards as a single byte block: a count byte, a ProgramRecord, one
 * window item with a table of 4-byte page entries, then the pixel data. Each page takes two
 * 512-byte planes, so six pages fill the 6144 bytes from offset 65 to the end of the 6209. The
 * buffer starts zeroed and offsets are fixed, so a change to the page count or a record size must
 * also change the two size constants.
 */
#include "protocol/UnitTestProgram.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "protocol/ByteOrder.h"
#include "protocol/MessageRecords.h"

namespace {

constexpr int PageCount = 6;
constexpr int PlaneSize = 512; // 64 rows of 8 bytes, one bit per pixel
constexpr int PagesOffset = 65;
constexpr std::uint8_t ItemKindPages = 1;
constexpr std::uint8_t MoveShow = 1;  // show the page at once
constexpr std::uint8_t MoveLeft = 28; // move the page leftward

enum class Plane { Off, On, Stripes };

// Stripes sets one bit per byte and moves it by one each row: 0x01 in row 0, 0x08 in row 3, 0x80
// in row 7, 0x01 again in row 8. That gives diagonals 8 pixels apart.
void fillPlane(std::uint8_t* dst, Plane plane) {
    for (int row = 0; row < 64; ++row) {
        const std::uint8_t value = plane == Plane::On        ? 0xFF
                                   : plane == Plane::Stripes ? std::uint8_t(1u << (row % 8))
                                                             : 0x00;
        std::fill_n(dst + row * 8, 8, value);
    }
}

} // namespace

QByteArray UnitTestProgram(int loop, int pause, int speed) {
    QByteArray bytes(UnitTestProgramSize, '\0');
    auto* file = reinterpret_cast<std::uint8_t*>(bytes.data());
    file[0] = 1; // program count

    ProgramRecord program;
    program.ProgramLength = UnitTestProgramSize - 1;
    program.LoopCount = static_cast<std::uint16_t>(loop);
    WriteProgramRecord(program, file + 1);

    std::uint8_t* item = file + 1 + ProgramRecordSize;
    item[0] = 1; // window number
    // The length runs from the window number to the end of the pixel data, so it leaves out the
    // count byte and the program record.
    PutU32(item + 1, UnitTestProgramSize - 1 - ProgramRecordSize);
    item[5] = ItemKindPages;
    PutU16(item + 10, 63); // right
    PutU16(item + 12, 63); // bottom
    PutU16(item + 14, PageCount);

    const auto pauseByte = static_cast<std::uint8_t>(pause);
    const auto speedByte = static_cast<std::uint8_t>(speed);
    struct Page {
        std::uint8_t move, speed, stay;
        Plane first, second;
    };
    const std::array<Page, PageCount> pages{{
        {MoveShow, 1, pauseByte, Plane::On, Plane::Off},
        {MoveShow, 1, pauseByte, Plane::Off, Plane::On},
        {MoveShow, 1, 0, Plane::Stripes, Plane::Off},
        {MoveLeft, speedByte, 0, Plane::Stripes, Plane::Off},
        {MoveShow, 1, 1, Plane::Off, Plane::Stripes},
        {MoveLeft, speedByte, 1, Plane::Off, Plane::Stripes},
    }};
    for (int i = 0; i < PageCount; ++i) {
        // Byte 1 of the entry is not written and keeps the zero of the initial fill.
        std::uint8_t* entry = item + 16 + 4 * i;
        entry[0] = pages[i].move;
        entry[2] = pages[i].speed;
        entry[3] = pages[i].stay;
        // Page 2, for example, starts at 65 + 1024 * 2 = 2113.
        std::uint8_t* page = file + PagesOffset + 2 * PlaneSize * i;
        fillPlane(page, pages[i].first);
        fillPlane(page + PlaneSize, pages[i].second);
    }
    return bytes;
}
