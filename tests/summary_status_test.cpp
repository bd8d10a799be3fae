// The status of a characteristic from the Ppk its study recommends, the
// names of the characteristics of a list of files, and what a row keeps.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "summary/summary.h"

namespace orva {
namespace {

const std::optional<double> none;

// A study with just what the status reads: the limits, the normal Ppk, the
// Anderson–Darling p and the automatic Johnson fit's Ppk.
CapabilityStudy studyWith(CapabilityLimits limits, std::optional<double> normalPpk, std::optional<double> adP,
                          std::optional<double> johnsonPpk) {
    CapabilityStudy s;
    s.limits = limits;
    s.indices.overall.centred = normalPpk;
    if (adP) s.ad = AndersonDarling{0.5, 0.5, *adP};
    if (johnsonPpk) {
        s.johnson = JohnsonColumn{};
        s.johnson->capability.ppk = johnsonPpk;
    }
    return s;
}

TEST(CapabilityStatus, FromTheRecommendedPpkAgainstTheThresholds) {
    using S = CapabilityStatus;
    const CapabilityLimits both{1.0, 2.0, none}, lower{1.0, none, none};
    const struct {
        const char* what;
        CapabilityStudy study;
        std::optional<double> ppk;
        std::optional<S> status;
    } cases[] = {
        {"normal, capable", studyWith(both, 1.50, 0.30, 0.90), 1.50, S::Capable},
        {"normal, on the upper threshold", studyWith(both, 1.33, 0.30, 2.0), 1.33, S::Capable},
        {"normal, just below it", studyWith(both, 1.3299999, 0.30, 2.0), 1.3299999, S::Marginal},
        {"normal, on the lower threshold", studyWith(both, 1.00, 0.30, 2.0), 1.00, S::Marginal},
        {"normal, just below it", studyWith(both, 0.9999999, 0.30, 2.0), 0.9999999, S::NotCapable},
        {"p on 0.05 is not a rejection", studyWith(both, 1.50, 0.05, 0.50), 1.50, S::Capable},
        {"normality rejected: Johnson's Ppk", studyWith(both, 1.50, 0.049, 0.50), 0.50, S::NotCapable},
        {"rejected, Johnson capable", studyWith(both, 0.80, 0.001, 1.40), 1.40, S::Capable},
        {"too few values for the test: normal", studyWith(both, 1.10, none, none), 1.10, S::Marginal},
        {"rejected without a Johnson fit", studyWith(both, 1.50, 0.01, none), none, std::nullopt},
        {"one limit: Ppk, no status", studyWith(lower, 1.50, 0.30, none), 1.50, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(recommendedPpk(c.study), c.ppk);
        EXPECT_EQ(capabilityStatus(c.study, SummaryThresholds{}), c.status);
    }
}

TEST(CapabilityStatus, ThresholdsChosenByTheUser) {
    const CapabilityStudy s = studyWith({1.0, 2.0, none}, 1.50, 0.30, none);
    EXPECT_EQ(capabilityStatus(s, {1.67, 1.33}), CapabilityStatus::Marginal);
    EXPECT_EQ(capabilityStatus(s, {2.00, 1.67}), CapabilityStatus::NotCapable);
    EXPECT_EQ(capabilityStatus(s, {1.50, 1.50}), CapabilityStatus::Capable);
}

TEST(SummaryRows, ARowKeepsItsFiguresButNoneOfItsValues) {
    // The summary's window keeps every row: the study's sorted values go.
    const CharacteristicReader read = [](const std::string&) {
        DataFileResult d;
        d.ok = true;
        for (int i = 0; i < 200; ++i) d.exact.push_back(10 + 0.01 * ((i * 37) % 200));
        d.values.push_back(0);
        for (const double v : d.exact) d.values.push_back(static_cast<float>(v));
        return std::vector<CharacteristicData>{{"", d}};
    };
    SummarySettings settings;
    settings.limits.forAll = {9.0, 13.0, std::nullopt};
    const std::vector<SummaryRow> rows = summarizeFile({"a", "a.txt"}, settings, read);
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_TRUE(rows[0].study);
    EXPECT_EQ(rows[0].study->n, 200);
    EXPECT_DOUBLE_EQ(rows[0].study->max, 11.99);
    EXPECT_EQ(rows[0].study->sorted, nullptr);
}

TEST(CharacteristicNames, TheFilesNameOrThePathWhenTwoShareIt) {
    const std::vector<std::string> paths = {"linea1/albero.txt", "linea1/foro.csv", "linea2/albero.txt",
                                            "/misure/perno", "vite.dati.txt", "linea3/albero"};
    EXPECT_EQ(characteristicNames(paths),
              (std::vector<std::string>{"linea1/albero.txt", "foro", "linea2/albero.txt", "perno", "vite.dati",
                                        "linea3/albero"}));
}

}  // namespace
}  // namespace orva
