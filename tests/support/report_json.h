// The report's JSON, read with nlohmann/json, and the same fields taken from
// the window's model: what a panel shows after the user's clicks.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/forms.h"
#include "run_process.h"

namespace orva::test {

// Keys in the order the report writes them.
using Json = nlohmann::ordered_json;

// `orva report ARGS --json`, which must succeed.
inline Json reportJson(const std::string& args) {
    const ProcessResult r = runOrva("report " + args + " --json");
    EXPECT_EQ(r.status, 0) << r.err;
    return Json::parse(r.out);
}

// Every text field, list and caption of a panel and of its sub-panels, as
// the report's "fields" give them: a text or caption as a string, a list as
// an array of its lines.
inline void addPanelFields(const Forms& forms, const std::string& panel, nlohmann::json& out) {
    for (const Control* c : forms.childrenOf(panel)) {
        if (c->beside) continue;  // the lines beside the verdicts are the window's only
        if (c->kind == ControlKind::Text) out[c->name] = c->text;
        else if (c->kind == ControlKind::Label) out[c->name] = c->caption;
        else if (c->kind == ControlKind::List) out[c->name] = c->lines.toVector();
        else if (c->kind == ControlKind::Frame) addPanelFields(forms, c->name, out);
    }
}

inline nlohmann::json panelFields(const Forms& forms, const std::string& panel) {
    nlohmann::json out = nlohmann::json::object();
    addPanelFields(forms, panel, out);
    return out;
}

// A step's fields are the panel's, whatever their order.
inline void expectPanelFields(const Json& step, const Forms& forms, const std::string& panel) {
    const nlohmann::json report = step["fields"];
    const nlohmann::json window = panelFields(forms, panel);
    EXPECT_EQ(report.size(), window.size());
    for (const auto& [name, value] : window.items()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(report.contains(name));
        EXPECT_EQ(report[name], value);
    }
}

}  // namespace orva::test
