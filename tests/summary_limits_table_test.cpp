// The table of limits of many characteristics (summary/limits_table.h): its
// header, its cells, and what is wrong with one line (refusing only the
// characteristic it names) or with the whole table.
#include <gtest/gtest.h>

#include <string>

#include "summary/limits_table.h"
#include "support/temp_files.h"

namespace orva {
namespace {

using O = LimitsLookup::Outcome;

std::optional<double> none() { return std::nullopt; }

TEST(LimitsTable, ReadsEachCharacteristicsLimitsWhateverTheWritingOfTheFile) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"plain", "name,lsl,usl,target\nalbero,24.98,25.03,25\nforo,,10.5,\n"},
        {"CR LF, byte-order mark, blank line", "\xEF\xBB\xBFname,lsl,usl,target\r\nalbero,24.98,25.03,25\r\n\r\nforo,,10.5,\r\n"},
        {"columns in another order, blanks", "usl , name,target,lsl\n25.03, albero ,25, 24.98\n10.5,foro,,\n"},
        {"quoted cells, no target column", "name,lsl,usl\n\"albero\",\"24.98\",25.03\nforo,,10.5\n"},
        {"short lines", "name,lsl,usl,target\nalbero,24.98,25.03,25\nforo,,10.5\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LimitsTable t = parseLimitsTable(c.text);
        ASSERT_EQ(t.fault, LimitsTableFault::None);
        const LimitsLookup albero = lookUpLimits(t, "albero");
        ASSERT_EQ(albero.outcome, O::Found);
        EXPECT_EQ(albero.limits.lsl, 24.98);
        EXPECT_EQ(albero.limits.usl, 25.03);
        if (std::string(c.what).find("no target") == std::string::npos) {
            EXPECT_EQ(albero.limits.target, 25.0);
        }
        const LimitsLookup foro = lookUpLimits(t, "foro");
        ASSERT_EQ(foro.outcome, O::Found);
        EXPECT_EQ(foro.limits.lsl, none());  // an empty cell: the limit is not given
        EXPECT_EQ(foro.limits.usl, 10.5);
        EXPECT_EQ(foro.limits.target, none());
    }
}

TEST(LimitsTable, ANameWithACommaOrAQuoteInQuotes) {
    const LimitsTable t = parseLimitsTable("name,lsl,usl\n\"foro, lato \"\"A\"\"\",1,2\n");
    ASSERT_EQ(t.fault, LimitsTableFault::None);
    EXPECT_EQ(lookUpLimits(t, "foro, lato \"A\"").outcome, O::Found);
}

TEST(LimitsTable, AFaultyLineRefusesOnlyTheCharacteristicItNames) {
    const LimitsTable t = parseLimitsTable(
        "name,lsl,usl,target\n"
        "albero,24.98,25.03,\n"
        "foro,1,2\n"
        "perno,\"24,98\",25.03\n"  // line 4: a decimal comma
        "foro,1.5,2.5\n"           // line 5: foro again
        "vite,1,2,1.5,9\n"         // line 6: a cell more than the header
        "dado,abc,2\n");           // line 7
    ASSERT_EQ(t.fault, LimitsTableFault::None);
    EXPECT_EQ(lookUpLimits(t, "albero").outcome, O::Found);
    EXPECT_EQ(lookUpLimits(t, "rondella").outcome, O::Missing);

    const LimitsLookup foro = lookUpLimits(t, "foro");
    EXPECT_EQ(foro.outcome, O::Duplicated);
    EXPECT_EQ(foro.lines, (std::vector<long>{3, 5}));

    const LimitsLookup perno = lookUpLimits(t, "perno");
    ASSERT_EQ(perno.outcome, O::BadLine);
    EXPECT_EQ(perno.lines, std::vector<long>{4});
    EXPECT_EQ(perno.fault.kind, LimitsLineFault::Kind::NotANumber);
    EXPECT_EQ(perno.fault.column, "lsl");
    EXPECT_EQ(perno.fault.text, "24,98");

    EXPECT_EQ(lookUpLimits(t, "vite").fault.kind, LimitsLineFault::Kind::TooManyCells);
    const LimitsLookup dado = lookUpLimits(t, "dado");
    EXPECT_EQ(dado.outcome, O::BadLine);
    EXPECT_EQ(dado.lines, std::vector<long>{7});
}

TEST(LimitsTable, LimitsInTheWrongOrderAreTheStudysToRefuse) {
    // The table takes what is written; the capability study refuses LSL ≥ USL.
    const LimitsLookup l = lookUpLimits(parseLimitsTable("name,lsl,usl\nalbero,25.03,24.98\n"), "albero");
    ASSERT_EQ(l.outcome, O::Found);
    EXPECT_EQ(l.limits.lsl, 25.03);
    EXPECT_EQ(l.limits.usl, 24.98);
}

TEST(LimitsTable, ATableThatCannotBeUsedAtAll) {
    struct Case {
        const char* text;
        LimitsTableFault fault;
        long line;
    };
    const Case cases[] = {
        {"", LimitsTableFault::NoHeader, 1},
        {"\n\n", LimitsTableFault::NoHeader, 1},
        {"albero,24.98,25.03\n", LimitsTableFault::NoHeader, 1},   // no header
        {"name,lsl\nalbero,1\n", LimitsTableFault::NoHeader, 1},    // usl missing
        {"name,lsl,usl,nominale\n", LimitsTableFault::NoHeader, 1},  // a column not known
        {"name,lsl,usl,lsl\n", LimitsTableFault::NoHeader, 1},       // a column twice
        {"Name,LSL,USL\n", LimitsTableFault::NoHeader, 1},           // the names as written
        {"name,lsl,usl\nalbero,1,2\n\"foro,1,2\n", LimitsTableFault::UnclosedQuote, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const LimitsTable t = parseLimitsTable(c.text);
        EXPECT_EQ(t.fault, c.fault);
        EXPECT_EQ(t.faultLine, c.line);
    }
}

TEST(LimitsTable, FromAFile) {
    test::TempDir dir;
    const LimitsTable t = readLimitsTable(dir.write("limiti.csv", "name,lsl,usl\nalbero,1,2\n"));
    ASSERT_EQ(t.fault, LimitsTableFault::None);
    EXPECT_EQ(lookUpLimits(t, "albero").limits.usl, 2.0);
    EXPECT_EQ(readLimitsTable((dir.path() / "nessuno.csv").string()).fault, LimitsTableFault::CannotOpen);
    EXPECT_EQ(readLimitsTable(dir.path().string()).fault, LimitsTableFault::CannotOpen);  // a folder
    EXPECT_EQ(readLimitsTable(dir.write("vuota.csv", "")).fault, LimitsTableFault::NoHeader);
}

}  // namespace
}  // namespace orva
