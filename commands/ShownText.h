// A text a command hands the person that the window shows in its own language: a pattern its
// catalogue translates in the context "Outcome" (marked QT_TRANSLATE_NOOP("Outcome", ...) where
// it is written) and the arguments that fill its %1, %2, ... . ledcard, the logs and the session
// log keep it in English, as written.
#pragma once

#include <utility>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class ShownText {
  public:
    // pattern must outlive the text: a literal.
    ShownText(const char* pattern, QStringList args = {})
        : pattern_(pattern), args_(std::move(args)) {}

    // As written, the arguments filled in.
    QString english() const { return filled(QString::fromUtf8(pattern_)); }
    // As the catalogue of the moment gives it, the arguments filled in.
    QString translated() const { return filled(QCoreApplication::translate("Outcome", pattern_)); }

  private:
    // Each %1 ... %9 replaced by its argument in one pass, so that an argument that holds a %
    // sign (a file name) is never filled in again.
    QString filled(const QString& pattern) const {
        QString text;
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            const int number = i + 1 < pattern.size() ? pattern[i + 1].digitValue() : -1;
            if (pattern[i] == u'%' && number >= 1 && number <= args_.size()) {
                text += args_[number - 1];
                ++i;
            } else {
                text += pattern[i];
            }
        }
        return text;
    }

    const char* pattern_;
    QStringList args_;
};
