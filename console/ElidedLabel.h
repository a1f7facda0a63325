// A one-line label for texts that may be wider than it (the status line's outcome): what does
// not fit is shown as "…" rather than cut off mid-letter, and its tooltip then starts with the
// whole text. text() is always the whole text.
#pragma once

#include <QLabel>

class ElidedLabel : public QLabel {
  public:
    explicit ElidedLabel(QWidget* parent) : QLabel(parent) {}

    // The text is wider than the room the label gives it.
    bool elided() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};
