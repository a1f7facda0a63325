/*
 * Chooses between US Letter and A4 from a locale name, which DefaultPaper takes from the
 * environment. "en_US.UTF-8" is cut to "en_US" and gives Letter; "de_DE" gives A4.
 */
#include "report/Paper.h"

#include <QLocale>

QPageSize::PageSizeId PaperOfLocale(const QString& name) {
    // "en_US.UTF-8@euro": the language and territory come before the encoding and modifier.
    const QString base = name.section(u'.', 0, 0).section(u'@', 0, 0);
    // A bare language such as "en" names no territory, and QLocale would supply a likely one by
    // itself.
    if (base.isEmpty() || base == QLatin1String("C") || base == QLatin1String("POSIX") ||
        !base.contains(u'_'))
        return QPageSize::A4;
    switch (QLocale(base).territory()) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Philippines:
    case QLocale::PuertoRico:
    case QLocale::Chile:
    case QLocale::Colombia:
    case QLocale::Venezuela:
    case QLocale::CostaRica:
    case QLocale::Guatemala:
    case QLocale::Nicaragua:
    case QLocale::Panama:
    case QLocale::ElSalvador:
    case QLocale::DominicanRepublic:
        return QPageSize::Letter;
    default:
        break;
    }
    return QPageSize::A4;
}

QPageSize::PageSizeId DefaultPaper() {
    for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        // A variable set to nothing counts as unset, and the next one is tried.
        if (!value.isEmpty())
            return PaperOfLocale(value);
    }
    return QPageSize::A4;
}
