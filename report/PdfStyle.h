#pragma once

#include <array>

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include "report/Tone.h"

class QPaintDevice;

// The faces of the PDF report.
enum class Face {
    Body,    // table cells, facts
    Bold,    // table headings, fact names
    Small,   // footers, legends
    Heading, // a section's title
    Title,   // the report's title
    Site,    // the site's name under the title
    Mono,    // a SHA-256
};

// The fonts and measures of the report on one paint device (the PDF writer), in its units.
class PdfStyle {
  public:
    explicit PdfStyle(const QPaintDevice& device);

    const QFont& font(Face face) const { return fonts_[int(face)]; }
    const QFontMetricsF& metrics(Face face) const { return metrics_[int(face)]; }
    qreal width(Face face, const QString& text) const {
        return metrics(face).horizontalAdvance(text);
    }
    // The height of a line of the face, with room between lines.
    qreal lineHeight(Face face) const { return metrics(face).lineSpacing() * 1.1; }
    // Device units per millimetre.
    qreal mm(qreal millimetres) const { return millimetres * unitsPerMm_; }

  private:
    qreal unitsPerMm_;
    std::array<QFont, 7> fonts_;
    std::array<QFontMetricsF, 7> metrics_;
};

QColor ToneColour(Tone tone);
// The background of a row set apart (a failure) and of the table headings.
inline const QColor FlaggedRowColour{0xfd, 0xe7, 0xe7};
inline const QColor HeadingRowColour{0xe8, 0xea, 0xed};
