// Which captions the window shows, decided from the locale environment, and the catalogue that
// turns them into English.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTranslator>

// The captions as designed (Chinese, and the design's English), or all in English.
enum class CaptionLanguage { Design, English };

// The user's interface language as POSIX and gettext define it. The messages locale is the first
// of LC_ALL, LC_MESSAGES and LANG that is set and not empty. When there is none, or it is "C" or
// "POSIX" (with any codeset or modifier, e.g. "C.UTF-8"), the captions are as designed and
// LANGUAGE is not looked at. Otherwise the language is the first non-empty entry of LANGUAGE (a
// colon-separated list of preferences), or else the messages locale: Chinese ("zh", any region,
// codeset or modifier) keeps the design, any other language gives English.
CaptionLanguage CaptionLanguageOf(const QProcessEnvironment& environment);

// The user's interface language, read as CaptionLanguageOf reads it, is Chinese.
bool IsChineseLocale(const QProcessEnvironment& environment);

// The catalogues' base names (".qm" is added): the English of every caption, and the Chinese of
// the captions the window has beyond the design's.
inline const QString EnglishCatalogue = QStringLiteral("ledcardtool_en");
inline const QString ChineseCatalogue = QStringLiteral("ledcardtool_zh_CN");

// Where the catalogue of a program in programFolder is looked for, in order: "translations"
// beside the program (the build tree), then "../share/ledcardtool/translations" (installed).
QStringList CatalogueFolders(const QString& programFolder);

// Loads into translator, from the first of the folders that holds it, the English catalogue for
// English, or, for the design language under a Chinese locale, the Chinese one; returns true
// when one was loaded. For the design language under any other locale it loads nothing and
// returns false, as it does when no folder holds a readable catalogue.
bool LoadCaptions(QTranslator& translator, CaptionLanguage language, bool chineseLocale,
                  const QStringList& folders);

// The catalogues the program's texts are shown by, installed in the application while it lives:
// its captions' (LoadCaptions) and, with the Chinese captions, Qt's own Chinese catalogue, so
// that the standard dialogs and their buttons speak the same language. Switching them tells
// every window of the change (QEvent::LanguageChange), which shows its captions anew.
class CaptionCatalogues {
  public:
    // folders: where the captions' catalogues are looked for (CatalogueFolders); qtFolder: where
    // Qt's own are (Debian's qt6-translations-l10n puts them in Qt's translations folder).
    CaptionCatalogues(bool chineseLocale, QStringList folders, QString qtFolder);
    ~CaptionCatalogues();
    CaptionCatalogues(const CaptionCatalogues&) = delete;
    CaptionCatalogues& operator=(const CaptionCatalogues&) = delete;

    // Shows the captions of the language from now on; true when a catalogue of captions was
    // loaded for it.
    bool use(CaptionLanguage language);

  private:
    void removeAll();

    bool chineseLocale_;
    QStringList folders_;
    QString qtFolder_;
    QTranslator captions_;
    QTranslator qt_;
    bool captionsInstalled_ = false;
    bool qtInstalled_ = false;
};

// Qt's own catalogues' base name for the Chinese captions.
inline const QString QtChineseCatalogue = QStringLiteral("qtbase_zh_CN");
