#pragma once

#include <QObject>

class QSocketNotifier;

// Ends the event loop on SIGTERM or SIGINT and, when asked, when standard input closes, so the
// program always leaves through the normal shutdown path (which removes the serial link).
class QuitTriggers : public QObject {
    Q_OBJECT
  public:
    explicit QuitTriggers(QObject* parent = nullptr);
    ~QuitTriggers() override;

    // False when the signal pipe cannot be set up.
    bool watchSignals();
    void watchStdinEof();

  private:
    void drainStdin();

    QSocketNotifier* stdinNotifier_ = nullptr;
};
