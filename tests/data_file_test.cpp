// Reading data files: separators, empty and non-numeric fields, and the files
// that are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "core/data_file.h"
#include "support/random_data_file.h"
#include "support/temp_files.h"

namespace orva {
namespace {

using test::TempDir;

std::vector<float> valuesOf(const DataFileResult& r) {
    return r.values.empty() ? std::vector<float>{} : std::vector<float>(r.values.begin() + 1, r.values.end());
}

// The fields read as 0 for want of a number: how many, value and line of the
// first.
struct Zeros { long count = 0, value = 0, line = 0; };

TEST(DataFile, FilesAsPeopleSaveThem) {
    struct Case {
        const char* name;
        std::string content;
        std::vector<float> values;
        Zeros zeros;
        std::vector<std::string> header = {};
    };
    const Case cases[] = {
        // Separators, empty and non-numeric fields.
        {"comma and line", "1.5,2.5\n3.5\n", {1.5f, 2.5f, 3.5f}, {}},
        {"CRLF", "1\r\n2\r\n3", {1, 2, 3}, {}},
        {"CR only", "1\r2\r3\r", {1, 2, 3}, {}},
        {"empty line in the middle", "1\n\n2\n", {1, 0, 2}, {1, 2, 2}},
        {"two commas", "1,,2", {1, 0, 2}, {1, 2, 1}},
        {"empty line after the last value", "1\n2\n\n", {1, 2, 0}, {1, 3, 3}},
        {"decimal comma", "12,5\n7", {12, 5, 7}, {}},
        {"non-numeric field", "1,abc,3", {1, 0, 3}, {1, 2, 1}},
        {"comma at line end", "1,2,\n3", {1, 2, 0, 3}, {1, 3, 1}},
        {"exponents", "1E2,1.5D-1,-2e0", {100, 0.15f, -2}, {}},
        {"trailing blanks at the end", "1\n2\n   ", {1, 2}, {}},
        {"rounding to 32 bits", "0.1,25.0021937", {0.1f, 25.0021937f}, {}},
        {"tiny value underflows to 0", "1e-50,1", {0, 1}, {}},
        {"zero is a number", "0,0.000,-0", {0, 0, 0}, {}},
        // Blanks split a field only between two numbers.
        {"blanks and tabs between numbers", "1 2\t3\n 4 ", {1, 2, 3, 4}, {}},
        {"value with its unit", "1.5 mm\n2.5\tmm\n", {1.5f, 2.5f}, {}},
        {"units between commas", "12 mm, 13 mm", {12, 13}, {}},
        {"two numbers, then a unit", "1 2 mm\n3", {1, 2, 3}, {}},
        {"sign with blanks", "- 5\n+ 3\n", {-5, 3}, {}},
        // Lines before the first number that hold none are a header, left
        // out; a field without a number after the first value is still a 0.
        {"header line", "Diametro albero\n25.001\n25.007\n", {25.001f, 25.007f}, {}, {"Diametro albero"}},
        {"tab-separated header", "Pezzo\tDiametro\n1\t25.1\n", {1, 25.1f}, {}, {"Pezzo\tDiametro"}},
        {"header of several fields", "Pezzo,Diametro\n1,25.1\n2,25.2\n", {1, 25.1f, 2, 25.2f}, {}, {"Pezzo,Diametro"}},
        {"header of two lines among blank ones", "\nRiempimento %\n\n\"Lotto 7\"\n24.9\n25.1\n", {24.9f, 25.1f}, {},
         {"Riempimento %", "Lotto 7"}},
        {"a word after the header still reads 0, counted from the file's first line",
         "Riempimento %\n1,abc\n2\n", {1, 0, 2}, {1, 2, 2}, {"Riempimento %"}},
        {"a line with a number and a word is data", "Pezzo 1,25.1\n2\n", {0, 25.1f, 2}, {1, 1, 1}},
        {"a word between values", "1\n2\nn.d.\n4\n-\n", {1, 2, 0, 4, 0}, {2, 3, 3}},
        {"number glued to text", "12abc 5,7", {12, 7}, {}},
        // Quotes and byte-order marks.
        {"quoted fields", "\"1.5\",\"2.5\"", {1.5f, 2.5f}, {}},
        {"quoted blanks and unit", "\"1 2\", \"3.5 mm\" ,\"\"", {1, 2, 3.5f, 0}, {1, 4, 1}},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" "1.5\n2.5\n", {1.5f, 2.5f}, {}},
        {"byte-order mark before a header", "\xEF\xBB\xBFx\n1\n2", {1, 2}, {}, {"x"}},
        // Long fields and long numbers are read whole.
        {"4096 blanks before a value", std::string(4096, ' ') + "7\n1\n2", {7, 1, 2}, {}},
        {"4096 leading zeros", std::string(4096, '0') + "5\n1", {5, 1}, {}},
        {"1. with 4100 zeros and e5", "1." + std::string(4100, '0') + "e5\n1", {100000, 1}, {}},
        {"a number past 512 characters", "0." + std::string(600, '0') + "1e600\n1", {0.1f, 1}, {}},
        {"a header of 10000 characters, quoted to 60", std::string(10000, 'x') + "\n1\n2", {1, 2}, {},
         {std::string(60, 'x') + "…"}},
        {"values above 1e18", "2e18\n2.1e18\n2.2e18\n", {2e18f, 2.1e18f, 2.2e18f}, {}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DataFileResult r = readDataFile(dir.write("data.txt", c.content));
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(valuesOf(r), c.values);
        EXPECT_EQ(r.nonNumeric.count, c.zeros.count);
        EXPECT_EQ(r.nonNumeric.firstValue, c.zeros.value);
        EXPECT_EQ(r.nonNumeric.firstLine, c.zeros.line);
        EXPECT_EQ(r.header, c.header);
    }
}

TEST(DataFile, TheNoteOnAHeader) {
    EXPECT_EQ(headerNote({}), "");
    EXPECT_EQ(headerNote({"Riempimento %"}), "intestazione ignorata: «Riempimento %»");
    EXPECT_EQ(headerNote({"a", "b", "c", "d", "e"}), "intestazione ignorata: «a», «b», «c» e altre 2 righe");
}

// A one-column file saved with a decimal comma reads as twice as many wrong
// values by the comma rule: such a file is refused, naming a line, unless it
// is to be read with the decimal comma. A file where any line is anything
// else is read by the comma rule, as before.
TEST(DataFile, NumbersWithADecimalCommaAreReadSoOnlyWhenAsked) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string content;
        std::vector<float> withComma;  // as read with the decimal comma
        std::string sample;
    };
    const Case cases[] = {
        {"one a line", "24,98\n25,01\n25,03\n", {24.98f, 25.01f, 25.03f}, "24,98"},
        {"CR LF, signs, a header, the last line without its break", "Riempimento %\r\n-0,5\r\n+1,25\r\n3,0",
         {-0.5f, 1.25f, 3.0f}, "-0,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write("virgola.txt", c.content);
        const DataFileResult refused = readDataFile(path);
        EXPECT_FALSE(refused.ok);
        EXPECT_TRUE(refused.decimalComma);
        EXPECT_EQ(refused.decimalCommaSample, c.sample);
        EXPECT_NE(refused.error.find(path), std::string::npos) << refused.error;
        EXPECT_NE(refused.error.find("virgola decimale (per esempio «" + c.sample + "»)"), std::string::npos)
            << refused.error;
        const DataFileResult read = readDataFile(path, DecimalComma::Read);
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(valuesOf(read), c.withComma);
        EXPECT_EQ(read.nonNumeric.count, 0);
    }
    // Anything else on any line: the comma separates, as always.
    const struct {
        const char* name;
        std::string content;
        std::vector<float> values;
    } separated[] = {
        {"a line without a comma", "24,98\n25\n", {24, 98, 25}},
        {"a blank after the comma", "24, 98\n25, 01\n", {24, 98, 25, 1}},
        {"two commas on a line", "1,5,7\n2,5,8\n", {1, 5, 7, 2, 5, 8}},
        {"a unit after the number", "1,5 mm\n2,5 mm\n", {1, 5, 2, 5}},
    };
    for (const auto& c : separated) {
        SCOPED_TRACE(c.name);
        const DataFileResult r = readDataFile(dir.write("separati.txt", c.content));
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_FALSE(r.decimalComma);
        EXPECT_EQ(valuesOf(r), c.values);
    }
}

TEST(DataFile, TheNoteOnFieldsReadAsZero) {
    EXPECT_EQ(nonNumericNote({}), "");
    EXPECT_EQ(nonNumericNote({1, 4, 2}), "1 campo non numerico letto come 0 (valore 4, riga 2)");
    EXPECT_EQ(nonNumericNote({3, 1, 1}), "3 campi non numerici letti come 0 (il primo: valore 1, riga 1)");
}

// A text in UTF-16 (as spreadsheets save "Unicode text", width 2) or UTF-32
// (width 4), without a byte-order mark.
std::string wide(const std::string& text, int width, bool bigEndian) {
    std::string out;
    for (const char c : text) {
        std::string unit(static_cast<std::size_t>(width), '\0');
        unit[bigEndian ? unit.size() - 1 : 0] = c;
        out += unit;
    }
    return out;
}

TEST(DataFile, RefusedFilesNameTheFileAndTheReason) {
    const std::string data = "25.001\r\n25.007\r\n25.013\r\n";
    const char* const unicode = "(UTF-16 o UTF-32); salvarlo come testo semplice";
    struct Case { const char* name; std::string content; const char* reason; };
    const Case cases[] = {
        {"empty", "", "vuoto"},
        {"one value", "5\n", "un solo valore"},
        {"a single comma", ",", "non contiene alcun numero"},
        {"beyond the float range", "1e39,2", "il valore numero 1 (riga 1)"},
        {"negative beyond the range, line 2", "1,2\n3,-1e39\n", "il valore numero 4 (riga 2)"},
        {"beyond the double range", "1\n2\n1e400\n", "il valore numero 3 (riga 3)"},
        {"beyond the range after a unit", "1 mm\n2 mm, 5e38 mm\n", "il valore numero 3 (riga 2)"},
        {"only a byte-order mark", "\xEF\xBB\xBF", "vuoto"},
        {"only a header", "Diametro albero\n", "non contiene alcun numero"},
        {"only text", "a\nb\nc\n", "non contiene alcun numero"},
        {"NUL bytes among the first line's bytes", std::string("25.0\x01\x02\0\x89PNG\0\n1\n2\n", 16),
         "non è un file di testo: la prima riga contiene byte nulli (NUL)"},
        {"UTF-16 LE with its mark", "\xFF\xFE" + wide(data, 2, false), unicode},
        {"UTF-16 BE with its mark", "\xFE\xFF" + wide(data, 2, true), unicode},
        {"UTF-32 LE with its mark", std::string("\xFF\xFE\0\0", 4) + wide(data, 4, false), unicode},
        {"UTF-32 BE with its mark", std::string("\0\0\xFE\xFF", 4) + wide(data, 4, true), unicode},
        {"UTF-16 LE without a mark", wide(data, 2, false), unicode},
        {"UTF-16 BE without a mark", wide(data, 2, true), unicode},
        {"UTF-16 LE, one character a line", wide("5\n6\n", 2, false), unicode},
        {"UTF-16 BE after an empty line", wide("\n5\n6\n", 2, true), unicode},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write("bad.txt", c.content);
        const DataFileResult r = readDataFile(path);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
        EXPECT_TRUE(r.values.empty());
    }
    const DataFileResult folder = readDataFile(dir.path().string());
    EXPECT_FALSE(folder.ok);
    EXPECT_NE(folder.error.find("cartella"), std::string::npos) << folder.error;
    const DataFileResult device = readDataFile("/dev/zero");
    EXPECT_FALSE(device.ok);
    EXPECT_NE(device.error.find("non è un file di dati ordinario"), std::string::npos) << device.error;
    const DataFileResult missing = readDataFile((dir.path() / "nothing-here.txt").string());
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("non si può aprire"), std::string::npos) << missing.error;
}

TEST(DataFile, AFileLargerThan256MiBIsRefusedBeforeItIsRead) {
    TempDir dir;
    // Sparse: a 7 and NUL bytes. Read, it would be refused as one value.
    const auto path = dir.path() / "huge.txt";
    { std::ofstream(path, std::ios::binary).put('7'); }
    std::filesystem::resize_file(path, kMaxDataFileBytes + 1);
    const DataFileResult r = readDataFile(path.string());
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(path.string()), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("268435457 byte (256.0 MiB)"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("limite di 268435456 byte (256 MiB)"), std::string::npos) << r.error;
}

TEST(DataFile, ACarriageReturnLineFeedSplitBetweenTwoReadsIsOneLineBreak) {
    // The file is read in blocks of 64 KiB; here the CR of a CR LF is the
    // last byte of the first block and its LF the first byte of the second.
    std::string content = "77";
    for (int i = 0; i < 30000; ++i) content += "1\r\n";
    ASSERT_EQ(content.substr(65535, 2), "\r\n");
    TempDir dir;
    const DataFileResult r = readDataFile(dir.write("crlf.txt", content));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.count(), 30000);
    EXPECT_EQ(r.values[1], 771.0f);
    EXPECT_EQ(std::count(r.values.begin() + 1, r.values.end(), 0.0f), 0);
}

TEST(DataFile, AtMostOneHundredThousandValues) {
    TempDir dir;
    std::string content;
    for (int i = 1; i <= 100000; ++i) content += std::to_string(i % 97) + "\n";
    const DataFileResult full = readDataFile(dir.write("full.txt", content));
    ASSERT_TRUE(full.ok) << full.error;
    EXPECT_EQ(full.count(), 100000);
    const DataFileResult over = readDataFile(dir.write("over.txt", content + "1\n"));
    EXPECT_FALSE(over.ok);
    EXPECT_NE(over.error.find("più di 100000 valori"), std::string::npos) << over.error;
}

// Seeded random files of every kind of field, words of arbitrary bytes among
// them: each is read to exactly the values, zeros and header its content
// gives.
TEST(DataFile, RandomFilesReadAsTheirContentSays) {
    TempDir dir;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const test::RandomDataFile f = test::randomDataFile(seed, 3000);
        const std::string path = dir.write("random.txt", f.content);
        // Read from the file, and from its bytes cut into pieces read side
        // by side (the cuts fall on every kind of line break).
        for (const unsigned pieces : {0u, 2u, 5u, 41u}) {
            SCOPED_TRACE(pieces);
            const DataFileResult r =
                pieces ? readDataText(f.content, path, DecimalComma::Refuse, pieces) : readDataFile(path);
            ASSERT_TRUE(r.ok) << r.error;
            EXPECT_EQ(valuesOf(r), f.values);
            EXPECT_EQ(r.nonNumeric.count, f.zeros);
            EXPECT_EQ(r.nonNumeric.firstValue, f.firstZeroValue);
            EXPECT_EQ(r.nonNumeric.firstLine, f.firstZeroLine);
            EXPECT_EQ(r.header, f.header);
        }
    }
}

// A long file is read in pieces cut at line breaks, side by side. Whatever
// the cuts, the reading is the one reading from start to end gives: the same
// values, the same first field read as 0, and the same refusal, the first
// faulty value counted from the file's start and named with its line, even
// where a later piece holds a fault of its own or the count is passed before
// the fault.
TEST(DataFile, ReadInPiecesAsReadWhole) {
    const auto lines = [](int n, const std::string& eol) {
        std::string s;
        for (int i = 1; i <= n; ++i) s += std::to_string(i % 89) + "." + std::to_string(i % 7) + eol;
        return s;
    };
    const std::string many = lines(100000, "\n");
    struct Case {
        const char* name;
        std::string content;
        std::string expect;  // in the refusal, or in the note on the fields read as 0
        long count = 0;      // the values read, 0 when refused
    };
    const Case cases[] = {
        {"faults in the first piece and in the last", lines(3000, "\n") + "1e39\n" + lines(3000, "\n") + "-1e400\n",
         "il valore numero 3001 (riga 3001)"},
        {"a fault only in the last piece, after a header and CR LF",
         "Diametro\r\n" + lines(5000, "\r\n") + "1 mm, 2 1e39 mm\r\n" + lines(10, "\r\n"),
         "il valore numero 5003 (riga 5002)"},
        {"a word only in the last piece, after lines ended by CR", lines(4000, "\r") + "n.d.\r" + lines(9, "\r"),
         "1 campo non numerico letto come 0 (valore 4001, riga 4001)", 4010},
        {"empty lines about the cuts", lines(2000, "\n\n"), "2000 campi non numerici letti come 0 (il primo: valore 2, riga 2)",
         4000},
        {"100000 values, then one beyond the range as its text says", many + "1e400\n",
         "il valore numero 100001 (riga 100001)"},
        {"100000 values, then one beyond the range of 32 bits", many + "1e39\n", "più di 100000 valori"},
        {"100001 values, a fault after them", many + "1\n1e39\n", "più di 100000 valori"},
        {"100000 values, a fault on the last", many.substr(0, many.size() - 5) + "1e39\n",
         "il valore numero 100000 (riga 100000)"},
        {"100000 values and an empty line", many + "\n", "più di 100000 valori"},
        // Blanks after the last line break add nothing: the file is full, not over.
        {"100000 values and a line of blanks", many + "   ", "", 100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DataFileResult whole = readDataText(c.content, "f.txt", DecimalComma::Refuse, 1);
        const std::string said = whole.ok ? nonNumericNote(whole.nonNumeric) : whole.error;
        EXPECT_NE(said.find(c.expect), std::string::npos) << said;
        EXPECT_EQ(whole.count(), c.count);
        for (const unsigned pieces : {2u, 3u, 7u, 64u}) {
            SCOPED_TRACE(pieces);
            const DataFileResult split = readDataText(c.content, "f.txt", DecimalComma::Refuse, pieces);
            EXPECT_EQ(split.ok, whole.ok);
            EXPECT_EQ(split.error, whole.error);
            EXPECT_EQ(split.values, whole.values);
            EXPECT_EQ(split.exact, whole.exact);
            EXPECT_EQ(split.nonNumeric.count, whole.nonNumeric.count);
            EXPECT_EQ(split.nonNumeric.firstValue, whole.nonNumeric.firstValue);
            EXPECT_EQ(split.nonNumeric.firstLine, whole.nonNumeric.firstLine);
            EXPECT_EQ(split.header, whole.header);
        }
    }
    // A file with a decimal comma, read so.
    std::string comma;
    for (int i = 0; i < 3000; ++i) comma += "25," + std::to_string(i % 10) + "\r\n";
    const DataFileResult commaWhole = readDataText(comma, "f.txt", DecimalComma::Read, 1);
    const DataFileResult commaSplit = readDataText(comma, "f.txt", DecimalComma::Read, 4);
    ASSERT_TRUE(commaSplit.ok) << commaSplit.error;
    EXPECT_EQ(commaSplit.count(), 3000);
    EXPECT_EQ(commaSplit.values, commaWhole.values);
    EXPECT_EQ(commaSplit.values[10], 25.9f);
}

TEST(DataFile, HostileFilesAreReadOrRefusedWithoutHarm) {
    TempDir dir;
    // Random bytes: a NUL byte among the first line's bytes, refused as not
    // text, not as Unicode text.
    std::mt19937 rng(7);
    std::string noise(300000, '\0');
    for (char& c : noise) c = static_cast<char>(rng() & 0xff);
    const std::size_t firstBreak = noise.find_first_of("\n");
    ASSERT_NE(noise.substr(0, firstBreak).find('\0'), std::string::npos);  // the seed gives such a line
    const DataFileResult r = readDataFile(dir.write("noise.bin", noise));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("non è un file di testo"), std::string::npos) << r.error;

    // A 200 MB file with no separator at all, a 7 and NUL bytes, is one
    // enormous field: it is read whole (7, then text that stops the number)
    // and refused as a single value, not as Unicode text.
    const auto big = dir.path() / "big.bin";
    { std::ofstream(big, std::ios::binary).put('7'); }
    std::filesystem::resize_file(big, 200ull * 1024 * 1024);
    const DataFileResult b = readDataFile(big.string());
    EXPECT_FALSE(b.ok);
    EXPECT_NE(b.error.find("un solo valore"), std::string::npos) << b.error;
}

}  // namespace
}  // namespace orva
