#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The texts a report cut short in its tables and headings, each shown whole in the notes at the
// end under its number; the same text keeps its number.
class CutTexts {
  public:
    // The number (1, 2, ...) of the note holding text.
    int noteFor(const QString& text);
    const QStringList& texts() const { return texts_; }

  private:
    QStringList texts_;
    QHash<QString, int> numbers_;
};
