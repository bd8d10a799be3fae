// The confidence-limit panel (Frame11) opened on a loaded data set, as a user
// opens it from the analysis sub-menu.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/limits_controls.h"
#include "core/numeric.h"
#include "loaded_app.h"

namespace orva::test {

class LimitsPanel : public ::testing::Test {
protected:
    // Loads the values and opens the panel.
    void load(const std::vector<double>& values) {
        openValues(app, values);
        ASSERT_FALSE(app.fileName().empty()) << app.lastMessage();
        app.Label2_Click(5);
    }
    std::string field(const char* name) const { return f.text(name); }
    double number(const char* name) const { return readNumber(field(name)); }
    void set(const char* name, const std::string& text) { f.setText(name, text); }
    bool press(const std::string& control) { return test::press(app, control); }

    // A press of `button` that the panel refuses: `sentence` in Text9(14),
    // and nothing else changed.
    void expectRefused(const std::string& button, const char* sentence) {
        set(limits::kOutcome, "");
        const std::string before = snapshot();
        ASSERT_TRUE(press(button)) << app.lastMessage();
        EXPECT_EQ(field(limits::kOutcome), sentence);
        set(limits::kOutcome, "");
        EXPECT_EQ(snapshot(), before);
    }

    // Every control of the panel and every state field the panel or its chart
    // writes, exactly: two equal snapshots mean that nothing changed.
    std::string snapshot() const {
        std::ostringstream o;
        o << std::hexfloat;
        for (const Control* c : f.childrenOf(limits::kFrame))
            o << c->name << '|' << c->caption << '|' << c->text << '|' << c->value << '|' << c->visible << '\n';
        const AnalysisState& st = app.state();
        const std::initializer_list<double> fields = {
            st.ValMedio,      st.DevStd,        st.LimInfSpec,     st.LimSupSpec, st.ValMedioInf, st.ValMedioSup,
            st.DevStdMax,     st.LimConfInfBil, st.LimConfSupBil,  st.LimConfInfUnil, st.LimConfSupUnil,
            st.AreaCum,       st.X,             st.Y,              st.Passo,      st.ScartoEstremi};
        for (double v : fields)
            o << v << ' ';
        o << app.chartSurface().commands().size();
        return o.str();
    }

    OrvaApp app;
    Forms& f = app.forms();
    AnalysisState& s = app.state();
};

}  // namespace orva::test
