// Qt's own Italian texts for its standard dialogs ("Apri", "Annulla" in the
// file dialog and the message boxes), whatever the machine's locale: the
// window speaks Italian, and so do the dialogs it opens.
#pragma once

class QCoreApplication;

namespace orva::ui {

// Installs Qt's Italian translation (qtbase_it.qm from Qt's translations
// folder, Debian's qt6-translations-l10n) and makes Italian the default
// locale. Returns false when the translation file is missing: the dialogs
// then keep Qt's English texts.
bool installItalianTranslations(QCoreApplication& app);

// Puts the C library's numbers back into the "C" form. A Qt application takes
// the desktop's locale (LANG, LC_ALL) when it starts; under it_IT.UTF-8 the
// C library would then write 1.5 as "1,5" and read "1.5" as 1. Every number
// the program writes or reads keeps "." whatever the desktop's language; the
// dialogs and messages keep Italian. Called right after the application is
// made (the advice of Qt's QCoreApplication documentation).
void useLocaleFreeNumbers();

}  // namespace orva::ui
