// A text a command hands the person that the window shows in its own language: a pattern its
// catalogue translates in a context ("Outcome" unless said, the pattern marked
// QT_TRANSLATE_NOOP("Outcome", ...) where it is written) and the arguments that fill its %1, %2,
// ... . ledcard, the logs and the session log keep it in English, as written.
#pragma once

#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class ShownText {
  public:
    // pattern and context must outlive the text: literals. Each argument is shown as it is, in
    // every language (a version, a count, a file name).
    ShownText(const char* pattern, const QStringList& args = {}, const char* context = "Outcome");

    // The pattern filled with texts that are themselves translated: "no answer: %1" with the
    // failure's own words.
    static ShownText Of(const char* pattern, std::vector<ShownText> parts,
                        const char* context = "Outcome");
    // A count in its plural form: in English one when count is 1, otherwise many (the pattern the
    // catalogue translates, marked QT_TRANSLATE_N_NOOP, with its numerus forms); %n is the count.
    static ShownText Counted(int count, const char* one, const char* many,
                             const QStringList& args = {}, const char* context = "Outcome");
    // The parts one after the other, between separators (a pattern too: "; ").
    static ShownText Joined(std::vector<ShownText> parts, const char* separator);

    // As written, the arguments filled in.
    QString english() const { return text(false); }
    // As the catalogue of the moment gives it, the arguments filled in.
    QString translated() const { return text(true); }

  private:
    ShownText() = default;
    QString text(bool translate) const;

    const char* pattern_ = nullptr;
    const char* one_ = nullptr; // a count's English singular
    const char* context_ = "Outcome";
    std::optional<int> count_;
    std::optional<QString> verbatim_; // a text shown as it is
    bool joined_ = false;             // the parts between separators (the pattern)
    std::vector<ShownText> parts_;
};

inline ShownText::ShownText(const char* pattern, const QStringList& args, const char* context)
    : pattern_(pattern), context_(context) {
    parts_.reserve(std::size_t(args.size()));
    for (const QString& arg : args) {
        ShownText shown;
        shown.verbatim_ = arg;
        parts_.push_back(std::move(shown));
    }
}

inline ShownText ShownText::Of(const char* pattern, std::vector<ShownText> parts,
                               const char* context) {
    ShownText shown(pattern, {}, context);
    shown.parts_ = std::move(parts);
    return shown;
}

inline ShownText ShownText::Counted(int count, const char* one, const char* many,
                                    const QStringList& args, const char* context) {
    ShownText shown(many, args, context);
    shown.one_ = one;
    shown.count_ = count;
    return shown;
}

inline ShownText ShownText::Joined(std::vector<ShownText> parts, const char* separator) {
    ShownText shown = Of(separator, std::move(parts));
    shown.joined_ = true;
    return shown;
}

inline QString ShownText::text(bool translate) const {
    if (verbatim_)
        return *verbatim_;
    const int count = count_.value_or(-1);
    QString pattern;
    if (translate)
        pattern = QCoreApplication::translate(context_, pattern_, nullptr, count);
    else
        pattern = QString::fromUtf8(count == 1 && one_ ? one_ : pattern_);
    if (count_ && !translate)
        pattern.replace(QStringLiteral("%n"), QString::number(count));
    if (joined_) {
        QStringList texts;
        for (const ShownText& part : parts_)
            texts.append(part.text(translate));
        return texts.join(pattern);
    }
    // Each %1 ... %9 replaced by its argument in one pass, so that an argument that holds a %
    // sign (a file name) is never filled in again.
    QString text;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const int number = i + 1 < pattern.size() ? pattern[i + 1].digitValue() : -1;
        if (pattern[i] == u'%' && number >= 1 && number <= qsizetype(parts_.size())) {
            text += parts_[std::size_t(number - 1)].text(translate);
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}
