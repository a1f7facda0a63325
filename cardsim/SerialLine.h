#pragma once

#include <map>
#include <memory>

#include <QObject>
#include <QString>

#include "cardsim/Card.h"
#include "cardsim/FrameParser.h"

class QSocketNotifier;
class Recorder;

// A serial line shared by several cards, served on a pseudo-terminal: the client opens the
// slave device through a symbolic link; each frame is answered by the card whose ID equals the
// frame's Address byte, or by nobody.
class SerialLine : public QObject {
    Q_OBJECT
  public:
    SerialLine(QString linkPath, Recorder* recorder, QObject* parent = nullptr);
    ~SerialLine() override;

    void addCard(int id, Card card);

    // Creates the pseudo-terminal and the link; false with the reason in error() on failure.
    bool open();
    QString error() const { return error_; }
    QString slavePath() const { return slavePath_; }

  private:
    bool fail(const QString& what);
    void readMaster();
    // The line goes away as a USB adapter pulled out does: the terminal closes and its link
    // is removed.
    void unplug();
    void writeMaster(const QByteArray& bytes);
    void removeLink();

    QString linkPath_;
    Recorder* recorder_;
    std::map<int, Card> cards_;
    FrameParser parser_;
    int master_ = -1;
    // Held open for the whole run: while one slave descriptor stays open the master never
    // reports a hang-up when a client closes the port, and the raw line settings persist.
    int slave_ = -1;
    QString slavePath_;
    bool linkCreated_ = false;
    QSocketNotifier* notifier_ = nullptr;
    QString error_;
};
