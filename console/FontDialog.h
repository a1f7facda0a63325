// The font library dialog: the six Chinese font files of the working folder, or one Unicode font,
// to the first card of the IP list or to every card of it, the bar following the file sent.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "bulk/FontUpdate.h"

class BulkPort;
class CommandPort;
class DialogPanels;
class RunningCommandView;
class TargetLists;
struct FontPanel;

class FontDialog : public QObject {
    Q_OBJECT

  public:
    FontDialog(DialogPanels& panels, RunningCommandView& running, TargetLists& lists,
               CommandPort& port, BulkPort& bulk, QObject* parent);

    // A panel just built: its label names the file shown in the language of the moment.
    void attach(FontPanel& panel);

    void open();
    // "CHINESE": the six font files of the working folder.
    void sendChineseFonts();
    // "UNICODE16", "UNICODE12": the font file the person chooses.
    void sendUnicodeFont(UnicodeFont font);

    // The file being sent and its size, then how much of it was acknowledged (BulkPort).
    void showFile(const QString& file, qint64 size);
    void showProgress(qint64 acknowledged);

  private:
    // The cards the fonts go to: the whole IP list when the dialog says so, otherwise its first
    // line.
    QStringList hosts() const;

    DialogPanels& panels_;
    RunningCommandView& running_;
    TargetLists& lists_;
    CommandPort& port_;
    BulkPort& bulk_;
    // The name and size of the file shown; no name before the first.
    QString fileShown_;
    qint64 fileSize_ = 0;
};
