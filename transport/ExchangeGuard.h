#pragma once

class WindowPort;

// True while a card exchange or download is in progress (it may be waiting inside Delay or
// before a frame, where the window handles events and could start another command).
bool TransportBusy();

// Marks the transport busy for its lifetime. A command started while another one waits would
// share TxBuffer, the serial port and the download state with it, so it is refused: acquired()
// is false, a log line says why, and the caller sends nothing.
class ExchangeGuard {
  public:
    explicit ExchangeGuard(WindowPort& window);
    ~ExchangeGuard();
    ExchangeGuard(const ExchangeGuard&) = delete;
    ExchangeGuard& operator=(const ExchangeGuard&) = delete;

    bool acquired() const { return acquired_; }

  private:
    bool acquired_ = false;
};
