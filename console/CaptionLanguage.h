// Which captions the window shows, decided from the locale environment, and the catalogue that
// turns them into English.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QTranslator;

// The captions as designed (Chinese, and the design's English), or all in English.
enum class CaptionLanguage { Design, English };

// The user's interface language as POSIX and gettext define it. The messages locale is the first
// of LC_ALL, LC_MESSAGES and LANG that is set and not empty. When there is none, or it is "C" or
// "POSIX" (with any codeset or modifier, e.g. "C.UTF-8"), the captions are as designed and
// LANGUAGE is not looked at. Otherwise the language is the first non-empty entry of LANGUAGE (a
// colon-separated list of preferences), or else the messages locale: Chinese ("zh", any region,
// codeset or modifier) keeps the design, any other language gives English.
CaptionLanguage CaptionLanguageOf(const QProcessEnvironment& environment);

// The catalogue's base name, "ledcardtool_en" (".qm" is added).
inline const QString EnglishCatalogue = QStringLiteral("ledcardtool_en");

// Where the catalogue of a program in programFolder is looked for, in order: "translations"
// beside the program (the build tree), then "../share/ledcardtool/translations" (installed).
QStringList CatalogueFolders(const QString& programFolder);

// For English, loads the English catalogue from the first of the folders that holds it into
// translator and returns true; for the design language loads nothing and returns false, as it
// does when no folder holds a readable catalogue.
bool LoadCaptions(QTranslator& translator, CaptionLanguage language, const QStringList& folders);
