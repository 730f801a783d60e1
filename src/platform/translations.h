// Which translation files the program loads at start for the user's language.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;
class QTranslator;

namespace translations {

// Folders holding the program's own translations: "translations" beside the program (a run
// from the build folder), then the installed data folder's.
QStringList programDirs(const QString& programDir);

// Loads the program's translation for the locale ("zarnikcc_<lang>.qm") from the first folder
// that has one. False when none fits: the program stays in English.
bool loadProgram(QTranslator& translator, const QLocale& locale, const QStringList& dirs);

// Loads Qt's own translation for the locale ("qtbase_<lang>.qm"), so the standard dialog
// buttons speak the same language.
bool loadQt(QTranslator& translator, const QLocale& locale, const QString& qtDir);

// Everything at start: installs on the application whatever fits the locale; the translators
// are owned by the application. Nothing found is silent.
void install(QCoreApplication& app, const QString& programDir, const QLocale& locale = QLocale());

}  // namespace translations
