#include "core/data_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/numeric.h"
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
    char mib[32];
    std::snprintf(mib, sizeof mib, "%.1f", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return "è troppo grande: " + std::to_string(bytes) + " byte (" + mib + " MiB), oltre il limite di " +
           std::to_string(kMaxDataFileBytes) + " byte (256 MiB).";
}

}  // namespace

// A text in UTF-16 or UTF-32: recognised by its byte-order mark (FF FE for
// UTF-16 LE and UTF-32 LE, FE FF for UTF-16 BE, 00 00 FE FF for UTF-32 BE),
// or, without one, by a NUL byte between two other bytes of the first line,
// taken from its first byte other than NUL or a line break up to its line
// feed: there every character, the line feed included, has NUL bytes beside
// it. NUL bytes that only trail the text (a file padded with zeros) are not
// enough.
bool isWideText(std::string_view bytes) {
    using namespace std::string_view_literals;
    if (bytes.starts_with("\xFF\xFE"sv) || bytes.starts_with("\xFE\xFF"sv) || bytes.starts_with("\0\0\xFE\xFF"sv))
        return true;
    const std::size_t first = bytes.find_first_not_of("\0\r\n"sv);
    if (first == std::string_view::npos) return false;
    const std::size_t lineBreak = bytes.find('\n', first);
    const std::string_view line =
        bytes.substr(first, lineBreak == std::string_view::npos ? std::string_view::npos : lineBreak + 1 - first);
    const std::size_t nul = line.find('\0');
    return nul != std::string_view::npos && line.find_first_not_of('\0', nul) != std::string_view::npos;
}

namespace {

class FieldReader {
public:
    FieldReader(const std::string& path, std::size_t expectedBytes) : path_(path) {
        // At most one value per byte and one more, at most 100000 and one
        // more to be refused: a reservation of untouched memory, paid for
        // only as far as it is filled.
        result_.values.reserve(std::min<std::size_t>(expectedBytes + 2, kMaxDati + 2));
        result_.exact.reserve(std::min<std::size_t>(expectedBytes + 1, kMaxDati + 1));
        result_.values.push_back(0.0f);  // index 0 is never used
    }

    // Reads every field of the text. Returns false once the file has been
    // refused.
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

    DataFileResult take() { return std::move(result_); }

private:
    // The separator at text[j]: a line break counts a line, and a CR LF is
    // one line break (j moves onto its LF).
    void endOfField(std::string_view text, std::size_t& j) {
        if (text[j] == ',') return;
        ++line_;
        if (text[j] == '\r' && j + 1 < text.size() && text[j + 1] == '\n') ++j;
    }

    // One field: one value, or several where blanks stand between numbers.
    // `bare`: the field holds no blank and no quote, as most fields do.
    bool field(std::string_view f, bool bare) {
        if (bare && !f.empty()) return value(f);
        const std::size_t b = nextWhere(f, 0, false);
        if (b == f.size()) return value({});
        f = f.substr(b, f.find_last_not_of(kBlanks) - b + 1);
        if (f.size() >= 2 && f.front() == '"' && f.back() == '"') f = f.substr(1, f.size() - 2);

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
            return refuse(outOfRange());
        }
        return store(r);
    }

    bool store(const NumberRead& r) {
        if (result_.values.size() > static_cast<std::size_t>(kMaxDati))
            return refuse("contiene più di " + std::to_string(kMaxDati) + " valori.");
        const float f = static_cast<float>(r.value);
        if (std::isinf(f)) return refuse(outOfRange());
        result_.values.push_back(f);
        result_.exact.push_back(r.value);
        if (!r.found) {
            NonNumericFields& nn = result_.nonNumeric;
            if (nn.count++ == 0) {
                nn.firstValue = result_.count();
                nn.firstLine = line_;
            }
        }
        return true;
    }

    bool refuse(const std::string& reason) {
        result_ = refused(path_, reason);
        return false;
    }

    std::string outOfRange() const {
        return "il valore numero " + std::to_string(result_.values.size()) + " (riga " + std::to_string(line_) +
               ") supera il campo dei numeri a 32 bit (circa 3.4E+38).";
    }

    std::string path_;
    DataFileResult result_;
    long line_ = 1;
};

}  // namespace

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

DataFileResult readDataFile(const std::string& path) {
    FileBytes file = readFileBytes(path);
    if (!file.ok) {
        DataFileResult r;
        r.error = std::move(file.error);
        return r;
    }
    return readDataText(file.bytes, path);
}

DataFileResult readDataText(std::string_view text, const std::string& path) {
    if (isWideText(text))
        return refused(path,
                       "è scritto in Unicode a 16 o 32 bit (UTF-16 o UTF-32); salvarlo come testo semplice "
                       "(UTF-8 o ANSI) e aprirlo di nuovo.");
    if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());

    FieldReader reader(path, text.size());
    if (!reader.read(text)) return reader.take();
    DataFileResult r = reader.take();
    if (r.count() == 0) return refused(path, "il file è vuoto, non contiene alcun valore.");
    if (r.count() == 1)
        return refused(path, "contiene un solo valore; ne servono almeno due per la deviazione standard.");
    r.ok = true;
    return r;
}

}  // namespace orva
