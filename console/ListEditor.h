// The list editor: the text box the lists are edited in, which marks each line that is no entry
// of its list, and the rule by which its "OK" makes a list of the lines.
#pragma once

#include <QHash>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

#include "settings/ListLines.h"

// The lines of the list editor's text, one per line. An empty text has no lines.
QStringList editorLines(const QString& text);

// The list the editor's "OK" makes of its lines: every line in order, then each line after the
// first that is empty or holds only spaces and control characters is dropped. The first line
// is kept whatever it holds.
QStringList listFromEditorLines(const QStringList& lines);

// A text box of list entries, one a line. Each line that "OK" keeps and that is no entry of the
// list (ListLineProblem) is marked: tinted, with what is wrong written at its end and in its
// tool tip; a line that names the card of an earlier line is marked as such. Tab moves the
// focus on, Ctrl+Tab writes a tab.
class ListEdit : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit ListEdit(QWidget* parent = nullptr);

    // The list the lines are entries of; their marks follow it.
    void setKind(ListKind kind);
    // What the line (from 0) is marked with: what is wrong with it, that it repeats an earlier
    // line, or nothing.
    QString markOf(int line) const;
    // How many lines are no entries of the list.
    int wrongLines() const;

  protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Mark {
        QString text;
        bool wrong; // no entry; otherwise a repeated one
    };
    void check();

    ListKind kind_ = ListKind::Ip;
    QHash<int, Mark> marks_;
    int wrongLines_ = 0;
};
