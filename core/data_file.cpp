#include "core/data_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/numeric.h"
#include "core/parallel.h"
#include "core/state.h"

namespace orva {

namespace {

constexpr std::string_view kBlanks = " \t";

// The first position from `pos` on that holds a blank (or, with `blank`
// false, anything else), or the text's size. A plain loop: the library's
// search for any of a set of characters runs a search per character.
std::size_t nextWhere(std::string_view f, std::size_t pos, bool blank) {
    while (pos < f.size() && (f[pos] == ' ' || f[pos] == '\t') != blank) ++pos;
    return pos;
}

// Bytes as the field scan sees them: a separator ends a field; a blank or a
// quote sends the field to the full reading, every other byte is part of a
// bare number or of text that is read as such.
enum ByteClass : unsigned char { kOther = 0, kBlankOrQuote = 1, kSeparator = 2 };
constexpr std::array<ByteClass, 256> kByteClass = [] {
    std::array<ByteClass, 256> t{};
    t[','] = t['\n'] = t['\r'] = kSeparator;
    t[' '] = t['\t'] = t['"'] = kBlankOrQuote;
    return t;
}();
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

DataFileResult refused(const std::string& path, const std::string& reason) {
    DataFileResult r;
    r.error = "Il file \"" + path + "\" non è stato caricato: " + reason;
    return r;
}

std::string tooLarge(std::uintmax_t bytes) {
    // to_chars, not printf: "." whatever the C library's locale.
    char mib[32];
    const auto r = std::to_chars(mib, mib + sizeof mib, static_cast<double>(bytes) / (1024.0 * 1024.0),
                                 std::chars_format::fixed, 1);
    return "è troppo grande: " + std::to_string(bytes) + " byte (" + std::string(mib, r.ptr) +
           " MiB), oltre il limite di " + std::to_string(kMaxDataFileBytes) + " byte (256 MiB).";
}

// What the bytes of a file are: plain text (UTF-8 or an 8-bit code page),
// text in UTF-16 or UTF-32, or not text at all.
enum class TextKind { Plain, Wide, Binary };

// UTF-16 and UTF-32 are recognised by their byte-order mark (FF FE for
// UTF-16 LE and UTF-32 LE, FE FF for UTF-16 BE, 00 00 FE FF for UTF-32 BE), or,
// without one, by NUL bytes between other bytes of the first line, taken from
// its first byte other than NUL or a line break up to its line feed: in
// UTF-16 every character of a line of digits has a NUL byte beside it, in
// UTF-32 three, so NUL bytes make up a third or more of it. Fewer NUL bytes
// among other bytes are not text in any encoding (a picture, a spreadsheet
// saved in its own format, an archive). NUL bytes that only trail the text (a
// file padded with zeros) are neither.
TextKind textKind(std::string_view bytes) {
    using namespace std::string_view_literals;
    if (bytes.starts_with("\xFF\xFE"sv) || bytes.starts_with("\xFE\xFF"sv) || bytes.starts_with("\0\0\xFE\xFF"sv))
        return TextKind::Wide;
    const std::size_t first = bytes.find_first_not_of("\0\r\n"sv);
    if (first == std::string_view::npos) return TextKind::Plain;
    const std::size_t lineBreak = bytes.find('\n', first);
    const std::string_view line =
        bytes.substr(first, lineBreak == std::string_view::npos ? std::string_view::npos : lineBreak + 1 - first);
    const std::size_t nul = line.find('\0');
    if (nul == std::string_view::npos || line.find_first_not_of('\0', nul) == std::string_view::npos)
        return TextKind::Plain;
    const auto nuls = static_cast<std::size_t>(std::count(line.begin(), line.end(), '\0'));
    return 3 * nuls >= line.size() ? TextKind::Wide : TextKind::Binary;
}

// A field as its value is read: without the blanks around it and, when it is
// enclosed in double quotes, without them.
std::string_view fieldCore(std::string_view f) {
    const std::size_t b = nextWhere(f, 0, false);
    if (b == f.size()) return {};
    f = f.substr(b, f.find_last_not_of(kBlanks) - b + 1);
    if (f.size() >= 2 && f.front() == '"' && f.back() == '"') f = f.substr(1, f.size() - 2);
    return f;
}

// The next line of `text` from `pos`: its text without the line break, and
// where the line after it starts (text.size() at the end). CR LF, LF and CR
// each end a line, as they do for the reader.
struct Line {
    std::string_view text;
    std::size_t next;
};
Line lineAt(std::string_view text, std::size_t pos) {
    std::size_t end = pos;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
    std::size_t next = end;
    if (next < text.size()) next += text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n' ? 2 : 1;
    return {text.substr(pos, end - pos), next};
}

// Whether a line holds a number: one of its fields, read by the fields' own
// rules, starts with a number (a number too large to be stored counts).
bool holdsNumber(std::string_view line) {
    for (std::size_t pos = 0;;) {
        const std::size_t comma = line.find(',', pos);
        try {
            if (scanNumber(fieldCore(line.substr(pos, comma == std::string_view::npos ? comma : comma - pos))).found)
                return true;
        } catch (const Fault&) {
            return true;
        }
        if (comma == std::string_view::npos) return false;
        pos = comma + 1;
    }
}

// The lines before the first line that holds a number, when none of them
// holds one: a header ("Riempimento %", "Diametro (mm)"), not data. Blank
// lines among them go with them.
struct Header {
    std::size_t end = 0;             // where the data start
    long lines = 0;                  // how many lines it takes
    std::vector<std::string> texts;  // its lines that are not blank, as they read
};

// A header line as the note quotes it: at most 60 characters, cut at a
// character's boundary.
std::string quotedLine(std::string_view line) {
    line = fieldCore(line.substr(0, std::min<std::size_t>(line.size(), 4096)));
    constexpr std::size_t kMax = 60;
    if (line.size() <= kMax) return std::string(line);
    std::size_t cut = kMax;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    return std::string(line.substr(0, cut)) + "…";
}

Header headerOf(std::string_view text) {
    Header h;
    while (h.end < text.size()) {
        const Line line = lineAt(text, h.end);
        if (holdsNumber(line.text)) break;
        if (line.text.find_first_not_of(kBlanks) != std::string_view::npos) h.texts.push_back(quotedLine(line.text));
        h.end = line.next;
        ++h.lines;
    }
    return h;
}

// A line that is one number written with a decimal comma: an optional sign,
// digits, one comma, digits, and nothing else.
bool isDecimalCommaLine(std::string_view line) {
    std::size_t i = line.empty() || (line[0] != '+' && line[0] != '-') ? 0 : 1;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
        return i > from;
    };
    if (!digits() || i >= line.size() || line[i] != ',') return false;
    ++i;
    return digits() && i == line.size();
}

// When every line that is not empty is one number with a decimal comma, the
// first of them: a one-column file saved by a spreadsheet in an Italian
// locale, whose "24,98" would otherwise read as the two values 24 and 98.
std::optional<std::string> decimalCommaSample(std::string_view text) {
    std::optional<std::string> sample;
    for (std::size_t pos = 0; pos < text.size();) {
        const Line line = lineAt(text, pos);
        if (!line.text.empty()) {
            if (!isDecimalCommaLine(line.text)) return std::nullopt;
            if (!sample) sample = std::string(line.text);
        }
        pos = line.next;
    }
    return sample;
}

// What the reading of a run of whole lines found, its numbers counted from
// its own start: the values it stored, the fields read as 0, the line breaks
// it passed and, when it stopped at a value that cannot be stored, that
// value's line. A file is read as one such run, or as several read side by
// side and joined in their order (joinPieces), with the same result.
struct Piece {
    std::vector<float> values;  // the first piece keeps the unused values[0]
    std::vector<double> exact;
    long stored = 0;  // values stored
    NonNumericFields nonNumeric;  // value and line from the piece's start (1 for its first)
    long lineBreaks = 0;          // line breaks read (up to the stop)
    // Why the reading stopped short: the value after the stored ones is
    // beyond the float range, as its text already says (Scanned: the
    // value's count is never checked) or once it is rounded to 32 bits
    // (Rounded: its count is checked first); or the piece alone holds more
    // values than a file may.
    enum class Stop { None, Scanned, Rounded, TooMany } stop = Stop::None;
};

class FieldReader {
public:
    // `reserve`: the bytes whose values this piece's vectors hold (its own,
    // or the whole text's for the first piece, which the others join).
    FieldReader(std::size_t reserve, bool first) {
        // At most one value per byte and one more, at most 100000 and one
        // more to be refused: a reservation of untouched memory, paid for
        // only as far as it is filled.
        piece_.values.reserve(std::min<std::size_t>(reserve + 2, kMaxDati + 2));
        piece_.exact.reserve(std::min<std::size_t>(reserve + 1, kMaxDati + 1));
        if (first) piece_.values.push_back(0.0f);  // index 0 is never used
    }

    // Reads every field of the text. Returns false where the reading stopped
    // short (the piece's stop says why).
    bool read(std::string_view text) {
        std::size_t i = 0;
        const std::size_t n = text.size();
        for (;;) {
            std::size_t j = i;
            // Most fields are a plain number and nothing else: read in place,
            // the same value the field's full reading gives.
            NumberRead plain;
            if (const char* stop = scanPlainNumber(text.data() + i, text.data() + n, plain);
                stop && (stop == text.data() + n || kByteClass[static_cast<unsigned char>(*stop)] == kSeparator)) {
                if (!store(plain)) return false;
                j = static_cast<std::size_t>(stop - text.data());
                if (j == n) return true;
                endOfField(text, j);
                i = j + 1;
                continue;
            }
            unsigned char seen = kOther;
            for (ByteClass k; j < n && (k = kByteClass[static_cast<unsigned char>(text[j])]) != kSeparator; ++j)
                seen |= k;
            const bool bare = seen == kOther;
            if (j == n) {
                // At the end of the file, a field that was begun counts
                // unless it is only blanks.
                const std::string_view last = text.substr(i);
                return last.find_first_not_of(kBlanks) == std::string_view::npos || field(last, bare);
            }
            if (!field(text.substr(i, j - i), bare)) return false;
            endOfField(text, j);
            i = j + 1;
        }
    }

    Piece take() { return std::move(piece_); }

private:
    // The separator at text[j]: a line break counts a line, and a CR LF is
    // one line break (j moves onto its LF).
    void endOfField(std::string_view text, std::size_t& j) {
        if (text[j] == ',') return;
        ++piece_.lineBreaks;
        if (text[j] == '\r' && j + 1 < text.size() && text[j + 1] == '\n') ++j;
    }

    // One field: one value, or several where blanks stand between numbers.
    // `bare`: the field holds no blank and no quote, as most fields do.
    bool field(std::string_view f, bool bare) {
        if (bare && !f.empty()) return value(f);
        f = fieldCore(f);
        if (f.empty()) return value({});

        // The field splits into tokens at its blanks; a value ends where a
        // number token is followed by another number token, and is read from
        // its first token to its last, the blanks between them ignored.
        std::size_t valueStart = 0, tokenEnd = 0;
        bool afterNumber = false;
        bool any = false;
        for (std::size_t pos = nextWhere(f, 0, false); pos < f.size(); pos = nextWhere(f, tokenEnd, false)) {
            const std::size_t end = nextWhere(f, pos, true);
            const bool number = isWholeNumber(f.substr(pos, end - pos));
            if (number && afterNumber) {
                if (!value(f.substr(valueStart, tokenEnd - valueStart))) return false;
                valueStart = pos;
            } else if (!any) {
                valueStart = pos;
            }
            any = true;
            afterNumber = number;
            tokenEnd = end;
        }
        return value(any ? f.substr(valueStart, tokenEnd - valueStart) : std::string_view{});
    }

    bool value(std::string_view text) {
        NumberRead r;
        try {
            r = scanNumber(text);
        } catch (const Fault&) {
            piece_.stop = Piece::Stop::Scanned;
            return false;
        }
        return store(r);
    }

    bool store(const NumberRead& r) {
        if (piece_.stored >= kMaxDati) {
            piece_.stop = Piece::Stop::TooMany;
            return false;
        }
        const float f = static_cast<float>(r.value);
        if (std::isinf(f)) {
            piece_.stop = Piece::Stop::Rounded;
            return false;
        }
        piece_.values.push_back(f);
        piece_.exact.push_back(r.value);
        ++piece_.stored;
        if (!r.found) {
            NonNumericFields& nn = piece_.nonNumeric;
            if (nn.count++ == 0) {
                nn.firstValue = piece_.stored;
                nn.firstLine = piece_.lineBreaks + 1;
            }
        }
        return true;
    }

    Piece piece_;
};

// Where the text may be cut into `pieces` runs of whole lines of about equal
// length: after a LF, or after a CR that no LF follows (never inside a CR LF,
// which is one line break). The cuts, in order, without the text's ends;
// fewer where the lines are too long to cut there.
std::vector<std::size_t> cutsAtLines(std::string_view text, unsigned pieces) {
    std::vector<std::size_t> cuts;
    const std::size_t n = text.size();
    std::size_t from = 1;
    for (unsigned w = 1; w < pieces; ++w) {
        std::size_t q = std::max(from, n * w / pieces);
        while (q < n && !(text[q - 1] == '\n' || (text[q - 1] == '\r' && text[q] != '\n'))) ++q;
        if (q >= n) break;
        cuts.push_back(q);
        from = q + 1;
    }
    return cuts;
}

// The pieces joined in their order into the reading of the whole text, as
// one reader would have read it: the first piece that stopped short refuses
// the file with the value and the line it stopped at, counted from the
// file's start, unless the file had more values than allowed before it.
DataFileResult joinPieces(std::vector<Piece>& pieces, const std::string& path, long firstLine) {
    const auto tooMany = [&] { return refused(path, "contiene più di " + std::to_string(kMaxDati) + " valori."); };
    long before = 0;        // values in the pieces before
    long line = firstLine;  // the line the piece starts on
    NonNumericFields nonNumeric;
    for (const Piece& p : pieces) {
        if (before + p.stored > kMaxDati || p.stop == Piece::Stop::TooMany) return tooMany();
        if (p.stop != Piece::Stop::None) {
            // A value rounded to 32 bits has its count checked before.
            const long number = before + p.stored + 1;
            if (p.stop == Piece::Stop::Rounded && number > kMaxDati) return tooMany();
            return refused(path, "il valore numero " + std::to_string(number) + " (riga " +
                                     std::to_string(line + p.lineBreaks) +
                                     ") supera il campo dei numeri a 32 bit (circa 3.4E+38).");
        }
        if (p.nonNumeric.count > 0 && nonNumeric.count == 0) {
            nonNumeric.firstValue = before + p.nonNumeric.firstValue;
            nonNumeric.firstLine = line + p.nonNumeric.firstLine - 1;
        }
        nonNumeric.count += p.nonNumeric.count;
        before += p.stored;
        line += p.lineBreaks;
    }
    DataFileResult r;
    r.values = std::move(pieces.front().values);
    r.exact = std::move(pieces.front().exact);
    for (std::size_t k = 1; k < pieces.size(); ++k) {
        r.values.insert(r.values.end(), pieces[k].values.begin(), pieces[k].values.end());
        r.exact.insert(r.exact.end(), pieces[k].exact.begin(), pieces[k].exact.end());
    }
    r.nonNumeric = nonNumeric;
    return r;
}

// Below this many bytes a piece is not worth a thread of its own: under
// 128 KiB a text read in pieces took longer than in one (BENCHMARKS.md,
// BM_ReadDataTextPieces).
constexpr std::size_t kMinPieceBytes = 64 * 1024;

// Every field of the text, read in `pieces` runs of lines side by side (0:
// four a core, as the text's length makes worth it: a core that is not free
// soon leaves its pieces to the others).
DataFileResult readFields(std::string_view text, const std::string& path, long firstLine, unsigned pieces,
                          unsigned workers) {
    if (workers == 0) workers = workerCount();
    if (pieces == 0)
        pieces = static_cast<unsigned>(std::min<std::size_t>(4 * workers, text.size() / kMinPieceBytes));
    const std::vector<std::size_t> cuts = cutsAtLines(text, std::max(1u, pieces));
    std::vector<std::string_view> runs;
    std::size_t from = 0;
    for (const std::size_t cut : cuts) {
        runs.push_back(text.substr(from, cut - from));
        from = cut;
    }
    runs.push_back(text.substr(from));
    // The readers' memory is taken here, on the calling thread: memory a
    // worker takes comes from an arena of its own, which the pieces joined
    // later could not use again.
    std::vector<FieldReader> readers;
    readers.reserve(runs.size());
    for (std::size_t k = 0; k < runs.size(); ++k) readers.emplace_back(k == 0 ? text.size() : runs[k].size(), k == 0);
    shareTasks(runs.size(), [&](std::size_t k) { readers[k].read(runs[k]); }, runs.size() > 1 ? workers : 1);
    std::vector<Piece> read;
    for (FieldReader& reader : readers) read.push_back(reader.take());
    return joinPieces(read, path, firstLine);
}

}  // namespace

bool isWideText(std::string_view bytes) { return textKind(bytes) == TextKind::Wide; }

std::string headerNote(const std::vector<std::string>& header) {
    if (header.empty()) return {};
    std::string note = "intestazione ignorata: ";
    for (std::size_t i = 0; i < header.size() && i < 3; ++i) note += (i ? ", «" : "«") + header[i] + "»";
    if (header.size() > 3) note += " e altre " + std::to_string(header.size() - 3) + " righe";
    return note;
}

std::string nonNumericNote(const NonNumericFields& fields) {
    if (fields.count == 0) return {};
    const std::string where = "valore " + std::to_string(fields.firstValue) + ", riga " + std::to_string(fields.firstLine);
    if (fields.count == 1) return "1 campo non numerico letto come 0 (" + where + ")";
    return std::to_string(fields.count) + " campi non numerici letti come 0 (il primo: " + where + ")";
}

namespace {

// An open file descriptor, closed on every way out.
struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Reads from `fd` until the end of the file into `bytes`, which holds
// `bytes.size()` already; false when more than the largest data file arrives
// (a file that grows while it is read) or on a read error (`error`).
bool readToEnd(int fd, std::string& bytes, std::size_t expected, bool& error) {
    bytes.resize(expected + 1);  // one byte more tells whether the file grew
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (bytes.size() > kMaxDataFileBytes) return false;
            bytes.resize(std::min<std::size_t>(bytes.size() * 2, kMaxDataFileBytes + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = true;
            break;
        }
        used += static_cast<std::size_t>(n);
    }
    bytes.resize(used);
    return used <= kMaxDataFileBytes;
}

}  // namespace

FileBytes readFileBytes(const std::string& path) {
    const auto refusedFile = [&](const std::string& reason) { return FileBytes{false, {}, refused(path, reason).error}; };
    // Opened without waiting (a FIFO would otherwise block until a writer
    // comes), then checked on the open file itself, so that nothing can be
    // put in its place between the check and the reading.
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (file.fd < 0) {
        if (errno == EISDIR) return refusedFile("è una cartella, non un file di dati.");
        return refusedFile("non si può aprire (non esiste o l'accesso è negato).");
    }
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) return refusedFile("errore di lettura.");
    if (S_ISDIR(st.st_mode)) return refusedFile("è una cartella, non un file di dati.");
    // A device or a pipe may never end (/dev/zero): only plain files are read.
    if (!S_ISREG(st.st_mode)) return refusedFile("non è un file di dati ordinario.");
    // The size is checked before anything is read: a sparse file of a
    // terabyte would otherwise be read for many minutes.
    const auto size = static_cast<std::uintmax_t>(st.st_size);
    if (size > kMaxDataFileBytes) return refusedFile(tooLarge(size));

    // The whole file at once: fields are then read in place, however long. A
    // file that grew since its size was taken is read on, within the limit;
    // one that shrank is read as far as it goes.
    std::string bytes;
    bool error = false;
    if (!readToEnd(file.fd, bytes, static_cast<std::size_t>(size), error)) return refusedFile(tooLarge(bytes.size()));
    if (error) return refusedFile("errore di lettura.");

    return FileBytes{true, std::move(bytes), {}};
}

DataFileResult readDataFile(const std::string& path, DecimalComma decimalComma) {
    FileBytes file = readFileBytes(path);
    if (!file.ok) {
        DataFileResult r;
        r.error = std::move(file.error);
        return r;
    }
    return readDataText(file.bytes, path, decimalComma);
}

DataFileResult readDataText(std::string_view text, const std::string& path, DecimalComma decimalComma,
                            unsigned pieces, unsigned workers) {
    switch (textKind(text)) {
        case TextKind::Plain: break;
        case TextKind::Wide:
            return refused(path,
                           "è scritto in Unicode a 16 o 32 bit (UTF-16 o UTF-32); salvarlo come testo semplice "
                           "(UTF-8 o ANSI) e aprirlo di nuovo.");
        case TextKind::Binary:
            return refused(path,
                           "non è un file di testo: la prima riga contiene byte nulli (NUL), come i file di programmi, "
                           "immagini o fogli di calcolo salvati nel loro formato. Aprire un file di testo con i "
                           "numeri.");
    }
    if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());

    const Header header = headerOf(text);
    text.remove_prefix(header.end);
    if (text.empty() && header.lines > 0) return refused(path, "non contiene alcun numero.");

    // Read with the decimal comma: each line's one comma is its decimal point.
    std::string withPoints;
    if (const std::optional<std::string> sample = decimalCommaSample(text)) {
        if (decimalComma == DecimalComma::Refuse) {
            DataFileResult r = refused(path, "le righe sembrano numeri con la virgola decimale (per esempio «" + *sample +
                                                 "»), che letti così darebbero due valori ciascuno.");
            r.decimalComma = true;
            r.decimalCommaSample = *sample;
            return r;
        }
        withPoints.assign(text);
        std::replace(withPoints.begin(), withPoints.end(), ',', '.');
        text = withPoints;
    }

    DataFileResult r = readFields(text, path, header.lines + 1, pieces, workers);
    if (!r.error.empty()) return r;
    if (r.count() == 0) return refused(path, "il file è vuoto, non contiene alcun valore.");
    if (r.count() == 1)
        return refused(path, "contiene un solo valore; ne servono almeno due per la deviazione standard.");
    r.header = header.texts;
    r.ok = true;
    return r;
}

}  // namespace orva
