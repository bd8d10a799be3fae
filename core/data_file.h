// Reading a data file: plain text of numbers separated by commas or line
// breaks (CR LF, LF or CR), in any mixture.
//
// - Every field is read whole, by the number rules of readNumber: a number
//   followed by other text is that number ("1.5 mm" is 1.5, "- 5" is -5).
// - Blanks or tabs split a field only where what stands on both sides is a
//   number: "1 2" is two values, "Diametro albero" one.
// - An empty field (two separators in a row, an empty line) and a field that
//   is not a number read as 0 and are counted.
// - A separator is consumed with the value before it, so a line break after
//   the last value adds nothing; an empty line after it adds a 0.
// - A field enclosed in double quotes is read without the quotes.
// - A UTF-8 byte-order mark at the start counts for nothing.
// - Lines before the first line that holds a number, none of which holds
//   one, are a header ("Riempimento %"): left out of the data and named.
// - When every line that is not empty is one number written with a decimal
//   comma ("24,98": digits, one comma, digits, nothing else), the file is
//   read so only when asked to (DecimalComma::Read); otherwise it is
//   refused, saying so, rather than read as twice as many wrong values.
//
// The whole file is read and checked before anything else changes: the load
// is all or nothing. A file that cannot be opened, is a folder, is larger
// than 256 MiB (refused before it is read), is written in UTF-16 or UTF-32,
// is not text (NUL bytes in its first line), holds no value, only one value,
// more than 100000 values, or a value beyond the 32-bit float range is
// refused with one message naming the file and the reason.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orva {

// The largest data file read: 100000 values never need a hundredth of it.
constexpr std::uintmax_t kMaxDataFileBytes = 256ull * 1024 * 1024;

// The fields read as 0 for want of a number (a header, a word, an empty
// field): how many, and where the first stands.
struct NonNumericFields {
    long count = 0;
    long firstValue = 0;  // its value number (1 for the first value of the file)
    long firstLine = 0;   // its line (1 for the first line)
};

// "3 campi non numerici letti come 0 (il primo: valore 1, riga 1)", or the
// empty text when every field held a number.
std::string nonNumericNote(const NonNumericFields& fields);

// "intestazione ignorata: «Riempimento %»", or the empty text without a
// header; at most three of its lines are quoted.
std::string headerNote(const std::vector<std::string>& header);

// Whether a file of numbers written with a decimal comma is read so.
enum class DecimalComma { Refuse, Read };

struct DataFileResult {
    bool ok = false;
    std::vector<float> values;  // values[0] is unused, the data at 1..n
    std::vector<double> exact;  // the same values as read, before rounding to 32 bits, at 0..n-1
    std::string error;          // the refusal, when !ok
    NonNumericFields nonNumeric;
    std::vector<std::string> header;  // the header's lines that are not blank, quoted as read
    // Refused because its lines look like numbers with a decimal comma: it
    // can be read again with DecimalComma::Read. The first such line.
    bool decimalComma = false;
    std::string decimalCommaSample;

    long count() const { return values.empty() ? 0 : static_cast<long>(values.size()) - 1; }
};

DataFileResult readDataFile(const std::string& path, DecimalComma decimalComma = DecimalComma::Refuse);

// The whole of a file as File, Open reads it, before its content is looked
// at: refused, with the sentence readDataFile gives, when it cannot be
// opened, is a folder or not a plain file, is larger than 256 MiB (before it
// is read) or cannot be read. The readers of tables start from these bytes.
struct FileBytes {
    bool ok = false;
    std::string bytes;
    std::string error;  // the refusal, when !ok
};
FileBytes readFileBytes(const std::string& path);

// Whether the bytes are a text in UTF-16 or UTF-32, which no reader of ORVA
// takes: by a byte-order mark, or by NUL bytes between the characters of the
// first line.
bool isWideText(std::string_view bytes);

// The reading and checking of a data file's bytes, read whole into `text`;
// `path` names the file in a refusal. A long text is cut at line breaks into
// `pieces` runs of lines read side by side on the processor's cores, then
// joined in order: the same values, notes and refusal (the first faulty value
// and its line) as one reading from start to end. 0 takes as many pieces as
// there are cores, none shorter than 64 KiB. `workers`: the threads that
// read the pieces, the calling one included (0: one a core); 1 reads them one
// after the other on the calling thread, as a fuzzer comparing the join with
// the whole reading wants, without a thread started for every input.
DataFileResult readDataText(std::string_view text, const std::string& path,
                            DecimalComma decimalComma = DecimalComma::Refuse, unsigned pieces = 0,
                            unsigned workers = 0);

}  // namespace orva
