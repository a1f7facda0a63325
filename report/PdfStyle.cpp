/*
 * Builds the report's fonts and their metrics once, for the device the report is written to, and
 * maps tones and marks to colours. Fonts and metrics lie in arrays indexed by the value of Face,
 * so their order follows that enum. Measuring and drawing use the same fonts, which is what lets a
 * text be fitted before it is drawn.
 */
#include "report/PdfStyle.h"

#include <QPaintDevice>

namespace {

// Chinese entries and names need a font that has them: the sans-serif face takes what it has,
// the rest comes from the next family.
QFont faceFont(Face face) {
    QFont font;
    font.setFamilies(face == Face::Mono ? QStringList{QStringLiteral("DejaVu Sans Mono")}
                                        : QStringList{QStringLiteral("DejaVu Sans"),
                                                      QStringLiteral("WenQuanYi Micro Hei"),
                                                      QStringLiteral("Noto Sans CJK SC")});
    font.setStyleHint(face == Face::Mono ? QFont::Monospace : QFont::SansSerif);
    // No ligatures: "fi" stays two letters for a reader who copies or searches the text.
    font.setStyleStrategy(QFont::PreferNoShaping);
    switch (face) {
    case Face::Body:
    case Face::Mono:
        font.setPointSizeF(7.5);
        break;
    case Face::Bold:
        font.setPointSizeF(7.5);
        font.setBold(true);
        break;
    case Face::Small:
        font.setPointSizeF(6.5);
        break;
    case Face::Heading:
        font.setPointSizeF(11);
        font.setBold(true);
        break;
    case Face::Title:
        font.setPointSizeF(18);
        font.setBold(true);
        break;
    case Face::Site:
        font.setPointSizeF(13);
        font.setBold(true);
        break;
    }
    return font;
}

template <std::size_t... Faces>
std::array<QFont, sizeof...(Faces)> allFonts(std::index_sequence<Faces...>) {
    // Index 0 becomes the first Face and index 6 the last, so font(face) finds its entry by a
    // plain cast.
    return {faceFont(Face(Faces))...};
}

template <std::size_t... Faces>
std::array<QFontMetricsF, sizeof...(Faces)>
allMetrics(const std::array<QFont, sizeof...(Faces)>& fonts, const QPaintDevice& device,
           std::index_sequence<Faces...>) {
    // QFontMetricsF has no default constructor, so the array is filled in one go. Passing the
    // device makes the widths come out in its units.
    return {QFontMetricsF(fonts[Faces], &device)...};
}

} // namespace

// A new Face needs the 7 raised here and in both arrays of the class. fonts_ must stay declared
// before metrics_, which is built from it. At 1200 dots per inch a millimetre is 1200 / 25.4,
// about 47.2 units.
PdfStyle::PdfStyle(const QPaintDevice& device)
    : unitsPerMm_(device.logicalDpiX() / 25.4), fonts_(allFonts(std::make_index_sequence<7>())),
      metrics_(allMetrics(fonts_, device, std::make_index_sequence<7>())) {}

QColor ToneColour(Tone tone) {
    switch (tone) {
    case Tone::Good:
        return {0x1b, 0x5e, 0x20};
    case Tone::Bad:
        return {0xb7, 0x1c, 0x1c};
    case Tone::Muted:
        return {0x61, 0x61, 0x61};
    case Tone::Plain:
        break;
    }
    return Qt::black;
}

Tone MarkTone(MarkKind kind) {
    switch (kind) {
    case MarkKind::Answered:
        return Tone::Good;
    case MarkKind::NoAnswer:
    case MarkKind::Warning:
        return Tone::Bad;
    // A card that was not reached is shown muted, not as a failure.
    case MarkKind::NotReached:
        break;
    }
    return Tone::Muted;
}
