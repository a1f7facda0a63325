#include "protocol/ClockFrame.h"

#include "protocol/Frame.h"

int BuildClockFrame(std::uint8_t address, const QDateTime& now) {
    constexpr int payloadLength = 7;
    FrameHeader header;
    header.Address = address;
    header.Command = CmdSetClock;
    header.TotalLength = payloadLength;
    header.Param1 = 1;
    header.Param2 = 1;
    header.PayloadLength = payloadLength;
    WriteFrameHeader(header);

    const QDate date = now.date();
    const QTime time = now.time();
    // The card counts the days of the week from Sunday = 0; Qt counts Monday = 1 .. Sunday = 7.
    const int values[payloadLength] = {date.year() - 2000, date.dayOfWeek() % 7, date.month(),
                                       date.day(),         time.hour(),          time.minute(),
                                       time.second()};
    for (int i = 0; i < payloadLength; ++i)
        TxBuffer[FrameHeaderSize + i] = ToBcd(values[i]);

    const int length = WriteFrameTrailer(payloadLength);
    SaveFrameFile(FrameDumpFileName, TxBuffer.data(), length);
    return length;
}
