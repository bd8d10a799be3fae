// orva_bare_reader FILE: the floor of any report on a file of values, as a
// process: it reads the file's bytes and parses them a line at a time with
// std::from_chars into doubles, then prints the count and the sum (so that
// nothing is left out as unused), with no check of the fields, no
// statistics and no output of a report. Linked as `orva` is (statically),
// so that the two processes start alike; bench/whole_program.sh sets the
// report of the same file beside it.
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    std::FILE* in = std::fopen(argv[1], "rb");
    if (!in) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    std::string bytes;
    char block[1 << 16];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, in)) > 0;) bytes.append(block, got);
    std::fclose(in);
    std::vector<double> values;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        double v = 0;
        const std::from_chars_result r = std::from_chars(p, end, v);
        if (r.ec == std::errc()) values.push_back(v);
        // On to the next line, whatever this one held.
        p = r.ptr;
        while (p < end && *p != '\n') ++p;
        ++p;
    }
    double sum = 0;
    for (const double v : values) sum += v;
    std::printf("%zu %.17g\n", values.size(), sum);
    return 0;
}
