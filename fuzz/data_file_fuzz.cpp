// libFuzzer target: the bytes of a data file, read and checked as File, Open
// reads them. Whatever they hold, the file is read or refused, and what is
// read keeps the promises of a load; read in pieces cut at its line breaks,
// it is read or refused exactly as read whole.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/data_file.h"
#include "core/state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const orva::DataFileResult r = orva::readDataText(bytes, "fuzz.txt", orva::DecimalComma::Refuse, 1);
    const orva::DataFileResult cut = orva::readDataText(bytes, "fuzz.txt", orva::DecimalComma::Refuse, 3, 1);
    if (cut.ok != r.ok || cut.error != r.error || cut.values != r.values || cut.exact != r.exact ||
        cut.nonNumeric.count != r.nonNumeric.count || cut.nonNumeric.firstValue != r.nonNumeric.firstValue ||
        cut.nonNumeric.firstLine != r.nonNumeric.firstLine || cut.header != r.header)
        std::abort();
    if (!r.ok) {
        // Refused: the reason, and no data.
        if (r.error.rfind("Il file \"fuzz.txt\" non è stato caricato: ", 0) != 0 || !r.values.empty()) std::abort();
        return 0;
    }
    // Read: 2 to 100000 values, every one a finite 32-bit value, at most one
    // per byte and one more, and the fields read as 0 among them.
    const long n = r.count();
    if (n < 2 || n > orva::kMaxDati || static_cast<std::size_t>(n) > size + 1) std::abort();
    for (long i = 1; i <= n; ++i)
        if (!std::isfinite(r.values[static_cast<std::size_t>(i)])) std::abort();
    const orva::NonNumericFields& nn = r.nonNumeric;
    if (nn.count < 0 || nn.count > n) std::abort();
    if (nn.count > 0 && (nn.firstValue < 1 || nn.firstValue > n || nn.firstLine < 1 ||
                         r.values[static_cast<std::size_t>(nn.firstValue)] != 0.0f))
        std::abort();
    return 0;
}
