// The windows "Intervalli di tolleranza" and "Stabilità della scelta", and the
// capability window's bootstrap column, without a toolkit: what they show
// when they open, refused input that changes nothing but the outcome line,
// the figures after "Calcola", and the column that only a ticked box turns on.
#include <algorithm>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/capability_controller.h"
#include "app/stability_controller.h"
#include "app/tolerance_controller.h"
#include "capability/figure_text.h"
#include "support/drawn_values.h"
#include "support/loaded_app.h"

namespace orva {
namespace {

std::map<std::string, std::string> fieldsOf(const Forms& f, const std::string& window) {
    std::map<std::string, std::string> out;
    for (const Control* c : f.childrenOf(window)) out[c->name] = c->text;
    return out;
}

TEST(TolerancePanel, OpensWithItsDefaultsAndRefusesBadInput) {
    using namespace tolleranza;
    OrvaApp app;
    Forms& f = app.forms();
    app.analysis<ToleranceController>()->open();
    EXPECT_TRUE(f.visible(kWindow));
    EXPECT_EQ(f.text(field(kInput, kCoverage)), "99");
    EXPECT_EQ(f.text(field(kInput, kConfidence)), "95");
    EXPECT_EQ(f.text(field(kInput, kResamples)), "2000");
    EXPECT_EQ(f.text(field(kInput, kSeed)), "20261213");
    EXPECT_EQ(f.value(kOneSided), 0);

    ASSERT_TRUE(test::press(app, kCalcola));
    EXPECT_EQ(f.text(kOutcomeField), "Nessun dato: aprire prima un file di dati (File, Open).");

    test::openValues(app, test::drawnNormal(40, 10, 1, 5, 1));
    const struct {
        int input;
        const char* text;
        const char* sentence;
    } bad[] = {
        {kCoverage, "abc", "La copertura P non è un numero: \"abc\"."},
        {kCoverage, "", "Indicare la copertura P."},
        {kCoverage, "100", "La copertura P deve essere compresa tra 0 e 100, estremi esclusi, e non troppo vicina a 100."},
        {kConfidence, "95,5", "Il livello di confidenza C non è un numero: \"95,5\". Usare il punto come separatore decimale."},
        {kResamples, "99", "Il numero di ricampionamenti B deve essere un intero da 100 a 100000."},
        {kSeed, "1.5", "Il seme deve essere un intero non negativo (al più 18446744073709551615)."},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.text);
        const std::string before = f.text(field(kInput, b.input));
        f.setText(field(kInput, b.input), b.text);
        auto snapshot = fieldsOf(f, kWindow);
        ASSERT_TRUE(test::press(app, kCalcola));
        EXPECT_EQ(f.text(kOutcomeField), b.sentence);
        snapshot[kOutcomeField] = b.sentence;
        EXPECT_EQ(fieldsOf(f, kWindow), snapshot);
        EXPECT_FALSE(app.analysis<ToleranceController>()->result());
        f.setText(field(kInput, b.input), before);
    }
}

TEST(TolerancePanel, CalcolaShowsEachMethodOrWhyItHasNone) {
    using namespace tolleranza;
    OrvaApp app;
    Forms& f = app.forms();
    test::openValues(app, test::drawnNormal(40, 10, 1, 5, 2));
    app.analysis<ToleranceController>()->open();
    f.setText(field(kInput, kResamples), "200");
    ASSERT_TRUE(test::press(app, kCalcola));
    const auto& r = app.analysis<ToleranceController>()->result();
    ASSERT_TRUE(r);
    EXPECT_EQ(f.text(kOutcomeField), "Limiti bilaterali per almeno il 99% della popolazione con confidenza 95%, da 40 valori.");
    EXPECT_EQ(f.text(field(kNormalArray, kK)), fixedText(r->normal->k, 4));
    EXPECT_EQ(f.text(field(kNormalArray, kNormalLower)), significantText(r->normal->lower, 7));
    // 40 values cannot hold 99% with 95% confidence between order statistics.
    EXPECT_EQ(f.text(field(kNonparametricArray, kRanks)), "—");
    EXPECT_EQ(f.text(field(kNonparametricArray, kNpNote)),
              "Con 40 valori nessuna coppia di valori ordinati contiene il 99% della popolazione con confidenza 95%: "
              "servono almeno 473 valori.");
    ASSERT_TRUE(r->johnson);
    EXPECT_EQ(f.text(field(kJohnsonArray, kJohnsonFamily)), johnsonFamilyName(r->johnsonFit->family));
    EXPECT_NE(f.text(field(kJohnsonArray, kJohnsonNote)).find("200 campioni di 40 valori"), std::string::npos);
    EXPECT_EQ(f.text(field(kBestFitArray, kBestNote)),
              "Nessuna distribuzione identificata: la finestra «Identificazione della distribuzione» la fornisce.");
    // The chart was drawn: one bar per method with limits, over the histogram.
    EXPECT_GT(app.analysis<ToleranceController>()->chart()->commands().size(), 10u);

    // One-sided.
    f.setValue(kOneSided, 1);
    ASSERT_TRUE(test::press(app, kCalcola));
    EXPECT_EQ(f.text(kOutcomeField),
              "Limiti unilaterali per almeno il 99% della popolazione con confidenza 95%, da 40 valori (ciascun "
              "limite da solo).");
}

TEST(StabilityPanel, SharesAndTheSentence) {
    using namespace stabilita;
    OrvaApp app;
    Forms& f = app.forms();
    // A flat SB law far from the SL band: every resample chooses SB.
    test::openValues(app, test::drawnJohnson({JohnsonFamily::SB, 0, 1, 0, 0.7}, 300, 5, 3));
    app.analysis<StabilityController>()->open();
    f.setText(field(kInput, kResamples), "500");
    ASSERT_TRUE(test::press(app, kCalcola));
    const auto& r = app.analysis<StabilityController>()->result();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->chosen, StabilityRegion::SB);
    EXPECT_EQ(f.text(field(kFigureArray, kChosen)), "SB");
    EXPECT_EQ(f.text(field(kFigureArray, kShareSB)), fixedText(r->share(StabilityRegion::SB) * 100, 1) + "%");
    EXPECT_EQ(f.text(field(kFigureArray, kSentence)), "La famiglia SB è scelta nel 100% dei ricampionamenti.");

    // Every value equal: refused with one sentence.
    test::openValues(app, std::vector<double>(30, 2.5));
    ASSERT_TRUE(test::press(app, kCalcola));
    EXPECT_EQ(f.text(kOutcomeField), "Tutti i valori sono uguali: β1 e β2 non esistono e la famiglia non si può scegliere.");
}

TEST(BootstrapColumn, OnlyATickedBoxTurnsItOn) {
    using namespace capacita;
    OrvaApp app;
    Forms& f = app.forms();
    CapabilityController& capability = *app.analysis<CapabilityController>();
    const auto& columns = capability.columns();
    const auto found =
        std::find_if(columns.begin(), columns.end(), [](const auto& c) { return c->key() == "bootstrap"; });
    ASSERT_NE(found, columns.end());
    const CapabilityColumn& column = **found;
    const std::string on = CapabilityController::columnInput(column, 0);
    const std::string resamples = CapabilityController::columnInput(column, 1);
    EXPECT_EQ(f.get(on).kind, ControlKind::Check);
    EXPECT_EQ(f.text(resamples), "2000");

    test::openValues(app, test::drawnNormal(60, 25.4, 0.01, 5, 4));
    capability.open();
    f.setText(field(kInput, kLsl), "25.37");
    f.setText(field(kInput, kUsl), "25.43");
    ASSERT_TRUE(test::press(app, kCalcola));
    EXPECT_FALSE(f.visible(CapabilityController::columnField(column, 0)));
    EXPECT_TRUE(capability.values()["bootstrap"].is_null());

    f.setValue(on, 1);
    f.setText(resamples, "200");
    ASSERT_TRUE(test::press(app, kCalcola));
    EXPECT_TRUE(f.visible(CapabilityController::columnField(column, 0)));
    const Json v = capability.values()["bootstrap"];
    EXPECT_EQ(v["B"], 200);
    const Json& ci = v["johnson"]["Ppk_ci"]["percentile"];
    EXPECT_EQ(f.text(CapabilityController::columnField(column, 0)),
              fixedText(ci[0].get<double>(), 3) + " – " + fixedText(ci[1].get<double>(), 3));
    EXPECT_EQ(f.text(CapabilityController::columnField(column, 4)), "—");  // no distribution chosen
}

}  // namespace
}  // namespace orva
