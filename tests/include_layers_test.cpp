// The check of the layers on the include lines (tests/layers), on small
// trees written for each case: what it finds, and what it leaves alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "layers/include_layers.h"
#include "support/temp_files.h"

namespace orva::layers {
namespace {

namespace fs = std::filesystem;

const std::vector<Layer> kLayers{parseLayer("numeric=core,normality,johnson,tables"), parseLayer("charts=charts"),
                                 parseLayer("app=app"), parseLayer("ui=ui")};

// A tree of files, each given as its path and its text.
Findings check(const std::vector<std::pair<std::string, std::string>>& files) {
    test::TempDir dir;
    for (const auto& [path, text] : files) {
        fs::create_directories((dir.path() / path).parent_path());
        std::ofstream(dir.path() / path) << text;
    }
    return checkLayers(includesBetweenFolders(dir.path()), kLayers);
}

TEST(IncludeLayers, IncludesAgainstTheLayersAreNamedWithTheirFileAndLine) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::string> expected;
    };
    const std::string header = "#pragma once\n";
    const std::vector<Case> cases{
        {"each layer including its own and those below",
         {{"core/state.h", header},
          {"normality/chi.cpp", "#include \"core/state.h\"\n#include \"normality/chi.h\"\n"},
          {"charts/histogram.cpp", "#include \"core/state.h\"\n#include \"normality/chi.h\"\n"},
          {"app/panels.cpp", "#include \"charts/histogram.h\"\n#include \"core/state.h\"\n"},
          {"ui/window.cpp", "#include \"app/panels.h\"\n#include <QWidget>\n#include <QtCore/QObject>\n"}},
         {}},
        {"an analysis that includes a chart",
         {{"charts/histogram.h", header}, {"normality/chi.cpp", "#include <cmath>\n\n#include \"charts/histogram.h\"\n"}},
         {"normality/chi.cpp:3: charts/histogram.h: the layer numeric (normality) includes the layer above it "
          "charts (charts)"}},
        {"an include written with blanks and angle brackets",
         {{"app/x.h", header}, {"ui/w.h", header}, {"charts/page.h", "  #  include <app/x.h>\n# include \"ui/w.h\"\n"}},
         {"charts/page.h:1: app/x.h: the layer charts (charts) includes the layer above it app (app)",
          "charts/page.h:2: ui/w.h: the layer charts (charts) includes the layer above it ui (ui)"}},
        {"a layer that includes a folder outside the layers",
         {{"tests/support/fixture.h", header}, {"app/report.cpp", "#include \"tests/support/fixture.h\"\n"}},
         {"app/report.cpp:1: tests/support/fixture.h: the layer app (app) includes tests/, which is in no layer"}},
        {"folders outside the layers, comments, names that are not folders, build folders",
         {{"ui/w.h", header},
          {"tests/window_test.cpp", "#include \"ui/w.h\"\n#include \"support/fixture.h\"\n"},
          {"core/a.cpp", "// #include \"ui/w.h\" would not build\n#include \"boost/math/tools/roots.hpp\"\n"},
          {"build/layers/core/b.cpp", "#include \"ui/w.h\"\n"},
          {".hidden/core.cpp", "#include \"ui/w.h\"\n"},
          {"core/notes.txt", "#include \"ui/w.h\"\n"}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Findings f = check(c.files);
        EXPECT_EQ(f.againstLayers, c.expected);
        EXPECT_TRUE(f.cycles.empty());
    }
}

TEST(IncludeLayers, CyclesBetweenFoldersAreFoundWithinALayerAndAcrossLayers) {
    // Two folders of one layer that include each other.
    Findings f = check({{"johnson/su_fit.cpp", "#include \"tables/su.h\"\n"},
                        {"tables/su.cpp", "#include \"core/state.h\"\n#include \"johnson/su_fit.h\"\n"},
                        {"core/state.h", "#pragma once\n"}});
    EXPECT_TRUE(f.againstLayers.empty());
    EXPECT_EQ(f.cycles, (std::vector<std::string>{"a cycle between folders: johnson -> tables -> johnson "
                                                  "(johnson/su_fit.cpp:1 includes tables/su.h; tables/su.cpp:2 "
                                                  "includes johnson/su_fit.h)"}));

    // A circle through three folders and two layers, with a second circle
    // inside it: one finding for the knot, the shortest way round from its
    // first folder, and the upward arrow besides.
    f = check({{"core/a.h", "#include \"normality/b.h\"\n"},
               {"normality/b.h", "#include \"charts/c.h\"\n#include \"core/d.h\"\n"},
               {"charts/c.h", "#include \"core/a.h\"\n"}});
    EXPECT_EQ(f.againstLayers.size(), 1u);
    EXPECT_EQ(f.cycles, (std::vector<std::string>{"a cycle between folders: charts -> core -> normality -> charts "
                                                  "(charts/c.h:1 includes core/a.h; core/a.h:1 includes "
                                                  "normality/b.h; normality/b.h:1 includes charts/c.h)"}));
    EXPECT_EQ(f.includesChecked, 4);
}

TEST(IncludeLayers, LayersAreGivenAsNameAndFolders) {
    const Layer l = parseLayer("numeric=core,normality,capability");
    EXPECT_EQ(l.name, "numeric");
    EXPECT_EQ(l.folders, (std::vector<std::string>{"core", "normality", "capability"}));
    EXPECT_THROW(parseLayer("core,normality"), std::invalid_argument);
    EXPECT_THROW(parseLayer("numeric="), std::invalid_argument);
    EXPECT_THROW(parseLayer("=core"), std::invalid_argument);
}

}  // namespace
}  // namespace orva::layers
