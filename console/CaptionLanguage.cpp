#include "console/CaptionLanguage.h"

#include <QDir>
#include <QTranslator>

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

} // namespace

CaptionLanguage CaptionLanguageOf(const QProcessEnvironment& environment) {
    QString messages;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        messages = environment.value(QLatin1String(name));
        if (!messages.isEmpty())
            break;
    }
    if (messages.isEmpty() || isPosixLocale(languageOf(messages)))
        return CaptionLanguage::Design;
    const QStringList preferences =
        environment.value(QStringLiteral("LANGUAGE")).split(u':', Qt::SkipEmptyParts);
    const QString language = languageOf(preferences.isEmpty() ? messages : preferences.first());
    return language == QLatin1String("zh") ? CaptionLanguage::Design : CaptionLanguage::English;
}

QStringList CatalogueFolders(const QString& programFolder) {
    const QDir program(programFolder);
    return {program.filePath(QStringLiteral("translations")),
            QDir::cleanPath(program.filePath(QStringLiteral("../share/ledcardtool/translations")))};
}

bool LoadCaptions(QTranslator& translator, CaptionLanguage language, const QStringList& folders) {
    if (language != CaptionLanguage::English)
        return false;
    for (const QString& folder : folders) {
        if (translator.load(EnglishCatalogue, folder))
            return true;
    }
    return false;
}
