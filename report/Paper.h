#pragma once

#include <QPageSize>
#include <QString>

// The paper of a locale: US Letter where the locale's territory prints on it (the United
// States, Canada, Mexico, the Philippines and the other countries of the Americas that do),
// A4 everywhere else, and for "C" and "POSIX". name: "en_US.UTF-8", "fr_CA", "zh_CN.UTF-8".
QPageSize::PageSizeId PaperOfLocale(const QString& name);

// The paper of the locale that chooses it: LC_ALL, else LC_PAPER, else LANG, the first set.
QPageSize::PageSizeId DefaultPaper();
