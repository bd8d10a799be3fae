// `orva report TABLE --column NAME|NUMBER [--sheet NAME]`: a column of a
// table is the data set a plain file of the same values is, in every step;
// and the refusals a user meets.
#include <gtest/gtest.h>

#include <sstream>

#include "app/report.h"
#include "support/report_json.h"
#include "support/temp_files.h"

namespace orva {
namespace {

const std::string kData = std::string(ORVA_SOURCE_DIR) + "/tests/sheets_data/";

struct Outcome {
    int status;
    std::string out, err;
};

Outcome report(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = runReport(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(ReportTable, AColumnIsTheDataSetAPlainFileOfItsValuesIs) {
    // Diametro of misure.csv, written as a plain data file.
    test::TempDir dir;
    const std::string plain = dir.write("diametro.txt",
                                        "25.0012\n24.9987\n25.0034\n25.0034\n24.9991\n25.0008\n25.0021\n25.0105\n"
                                        "24.9876\n25.0001\n25.0001\n24.995\n25.00123456789\n");
    const std::vector<std::string> options = {"--json", "--lsl", "24.98", "--usl", "25.02", "--capability"};
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.end(), options.begin(), options.end());
        const Outcome r = report(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return test::Json::parse(r.out);
    };
    test::Json expected = run({plain});
    for (const auto& args : std::vector<std::vector<std::string>>{
             {kData + "misure.csv", "--column", "Diametro"},
             {kData + "misure.ods", "--column", "2"},
             {kData + "misure_libreoffice.xlsx", "--column", "diametro", "--sheet", "MISURE"}}) {
        SCOPED_TRACE(args.front());
        test::Json got = run(args);
        EXPECT_EQ(got["steps"]["open"]["fields"]["Tabella"], "colonna «Diametro» (B), 1 cella vuota saltata (B4)");
        got["steps"]["open"]["fields"].erase("Tabella");
        // Every field and figure of every step, the capability's 64-bit ones included.
        EXPECT_EQ(got["steps"], expected["steps"]);
    }
}

TEST(ReportTable, RefusalsOfTablesAndTheirOptions) {
    test::TempDir dir;
    const std::string ambiguous = dir.write("a.csv", "24,98\n25,01\n25,03\n");
    const std::string plain = dir.write("p.txt", "1\n2\n3\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {{kData + "misure.csv", "--column", "Ra 1"}, 1, "non è stato caricato: C8: «n.d.» non è un numero."},
        {{kData + "misure.csv"}, 1, "è una tabella di 5 colonne («Lotto» (A), «Diametro» (B), «Ra 1» (C), «Ra 2» (D), "
                                    "«Note» (E)): indicare quale leggere con --column NOME o NUMERO."},
        {{kData + "misure.csv", "--column", "Altezza"}, 1, "non ha una colonna «Altezza»"},
        {{kData + "misure.csv", "--column", "9"}, 1, "non ha una colonna numero 9"},
        {{kData + "misure.ods", "--column", "2", "--sheet", "Foglio2"}, 1, "non ha un foglio «Foglio2» (fogli: «misure»)."},
        {{kData + "misure.csv", "--column", "2", "--sheet", "Foglio2"}, 2, "--sheet vale solo per i file .xlsx e .ods"},
        {{kData + "misure.csv", "--column", ""}, 2, "--column vuole un valore"},
        {{ambiguous, "--column", "1"}, 1, "non si capisce se la virgola separa due colonne o le cifre decimali"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + (c.args.size() > 1 ? c.args[1] + " " + c.args[2] : ""));
        const Outcome r = report(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    // A plain file read as a table of one column, when a column is asked for.
    const Outcome asTable = report({plain, "--column", "1"});
    EXPECT_EQ(asTable.status, 0) << asTable.err;
    EXPECT_NE(asTable.out.find("Number of data=  3"), std::string::npos);
}

}  // namespace
}  // namespace orva
