#include "protocol/ClockFrame.h"

#include "protocol/Frame.h"

int BuildClockFrame(std::uint8_t address, const QDateTime& now) {
    constexpr int payloadLength = 7;
    std::uint8_t* payload = BeginSingleFrame(address, CmdSetClock, payloadLength, 1);

    const QDate date = now.date();
    const QTime time = now.time();
    // The card counts the days of the week from Sunday = 0; Qt counts Monday = 1 .. Sunday = 7.
    const int values[payloadLength] = {date.year() - 2000, date.dayOfWeek() % 7, date.month(),
                                       date.day(),         time.hour(),          time.minute(),
                                       time.second()};
    for (int i = 0; i < payloadLength; ++i)
        payload[i] = ToBcd(values[i]);

    return WriteFrameTrailer(payloadLength);
}
