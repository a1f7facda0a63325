/*
 * Picks the captions' language from the environment variables and loads the matching translation
 * files. One reading of the variables serves both the choice of language and the question whether
 * the locale is Chinese. CaptionCatalogues then keeps the loaded translators installed in the
 * application, and takes them out before a switch and on destruction.
 */
#include "console/CaptionLanguage.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// The language part of a locale name: "zh" of "zh_CN.UTF-8@stroke", "C" of "C.UTF-8".
QString languageOf(const QString& locale) {
    qsizetype end = 0;
    while (end < locale.size() && locale[end] != u'_' && locale[end] != u'.' &&
           locale[end] != u'@' && locale[end] != u'-')
        ++end;
    return locale.left(end);
}

bool isPosixLocale(const QString& language) {
    return language == QLatin1String("C") || language == QLatin1String("POSIX");
}

// The user's interface language ("zh", "en", ...); empty for none and for the POSIX locale.
QString userLanguage(const QProcessEnvironment& environment) {
    QString messages;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        messages = environment.value(QLatin1String(name));
        if (!messages.isEmpty())
            break;
    }
    // The codeset is cut off before the comparison. With LC_ALL "C.UTF-8" and LANG "zh_CN" the
    // loop stops at LC_ALL, and the result is empty despite the Chinese LANG.
    if (messages.isEmpty() || isPosixLocale(languageOf(messages)))
        return {};
    // LANGUAGE outranks the locale here: LANG "de_DE.UTF-8" with LANGUAGE ":zh_CN:en" skips the
    // empty entry and gives "zh".
    const QStringList preferences =
        environment.value(QStringLiteral("LANGUAGE")).split(u':', Qt::SkipEmptyParts);
    return languageOf(preferences.isEmpty() ? messages : preferences.first());
}

} // namespace

CaptionLanguage CaptionLanguageOf(const QProcessEnvironment& environment) {
    const QString language = userLanguage(environment);
    return language.isEmpty() || language == QLatin1String("zh") ? CaptionLanguage::Design
                                                                 : CaptionLanguage::English;
}

bool IsChineseLocale(const QProcessEnvironment& environment) {
    // Differs from a Design result for an empty language: under "C" the captions are Design, yet
    // this is false, so LoadCaptions loads nothing.
    return userLanguage(environment) == QLatin1String("zh");
}

QStringList CatalogueFolders(const QString& programFolder) {
    const QDir program(programFolder);
    return {program.filePath(QStringLiteral("translations")),
            QDir::cleanPath(program.filePath(QStringLiteral("../share/ledcardtool/translations")))};
}

bool LoadCaptions(QTranslator& translator, CaptionLanguage language, bool chineseLocale,
                  const QStringList& folders) {
    if (language == CaptionLanguage::Design && !chineseLocale)
        return false;
    const QString catalogue =
        language == CaptionLanguage::English ? EnglishCatalogue : ChineseCatalogue;
    for (const QString& folder : folders) {
        if (translator.load(catalogue, folder))
            return true;
    }
    return false;
}

CaptionCatalogues::CaptionCatalogues(bool chineseLocale, QStringList folders, QString qtFolder)
    : chineseLocale_(chineseLocale), folders_(std::move(folders)), qtFolder_(std::move(qtFolder)) {}

CaptionCatalogues::~CaptionCatalogues() {
    removeAll();
}

void CaptionCatalogues::removeAll() {
    // The flags record what installTranslator accepted, so a translator that was not installed is
    // not removed.
    if (captionsInstalled_)
        QCoreApplication::removeTranslator(&captions_);
    if (qtInstalled_)
        QCoreApplication::removeTranslator(&qt_);
    captionsInstalled_ = qtInstalled_ = false;
}

bool CaptionCatalogues::use(CaptionLanguage language) {
    // Comes before loading, so neither translator is refilled while installed. If no catalogue
    // loads, the former captions are gone too and the texts appear as written in the source.
    removeAll();
    const bool loaded = LoadCaptions(captions_, language, chineseLocale_, folders_);
    if (loaded)
        captionsInstalled_ = QCoreApplication::installTranslator(&captions_);
    // Qt's texts are English unless the captions are Chinese.
    if (loaded && language == CaptionLanguage::Design && qt_.load(QtChineseCatalogue, qtFolder_))
        qtInstalled_ = QCoreApplication::installTranslator(&qt_);
    return loaded;
}
