// The status bar's line about the data set in use.
#pragma once

#include <QString>

#include "app/orva_app.h"

namespace orva::ui {

// After a load: the file's name and its number of values
// ("diametro_albero.txt: 150 valori"; "appunti: 150 valori" for the
// clipboard), the column of a table and its empty cells skipped ("… —
// colonna «Diametro» (B), 1 cella vuota saltata (B4)"), the header lines of
// a plain file left out ("… — intestazione ignorata: «Riempimento %»"), the
// note on the fields read as 0 for want of a number where there are any
// ("… — 2 campi non numerici letti come 0 (il primo: valore 1, riga 2)").
QString loadStatusText(const OrvaApp& app);

}  // namespace orva::ui
