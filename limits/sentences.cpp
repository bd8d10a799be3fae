#include "limits/sentences.h"

namespace orva {

namespace {
constexpr std::string_view kConLivello = "Con un livello di confidenza del ";
}  // namespace

std::string FraseLimitiPopolazione(std::string_view livello, std::string_view quota, std::string_view inf,
                                   std::string_view sup) {
    std::string f(kConLivello);
    f.append(livello).append("% almeno il ").append(quota).append("% della popolazione ");
    f.append("cade entro il limite inf. ").append(inf).append(" e sup. ").append(sup).append(". ");
    return f;
}

std::string FraseFuoriSpecifica(std::string_view livello, std::string_view inf, std::string_view sup) {
    std::string f(kConLivello);
    f.append(livello).append("% non più del ").append(inf).append("% della popolazione ");
    f.append("cade fuori il limite Inf. di specifica e non più del ").append(sup);
    f.append("% cade fuori il limite Sup. di specifica.");
    return f;
}

bool PercentualeAmmessa(double percentuale) { return percentuale > 0.0 && percentuale < 100.0; }

const char* const kLivelloNonAmmesso =
    "Il Livello di Confidenza % deve essere un numero maggiore di 0 e minore di 100.";
const char* const kQuotaNonAmmessa =
    "L'Area % nei Limiti di Confidenza deve essere un numero maggiore di 0 e minore di 100.";
const char* const kLivelloTroppoAlto =
    "Il Livello di Confidenza % è troppo vicino a 100 per questo numero di dati: la Deviazione Standard MAX non "
    "esiste. Indicare un livello più basso.";
const char* const kSBNonCalcolata =
    "Per i limiti di confidenza della distribuzione Johnson SB occorre prima calcolarla (\"Calcola e Grafica la "
    "Distribuzione\"): l'ultimo calcolo non è riuscito, o non è stato fatto.";

}  // namespace orva
