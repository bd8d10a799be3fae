// The text of a PDF document as poppler's pdftotext reads it (the text a
// user can select and search), and its number of pages (pdfinfo).
#pragma once

#include <array>
#include <cstdio>
#include <regex>
#include <string>

namespace orva::test {

inline std::string commandOutput(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    std::array<char, 65536> buf{};
    std::size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    pclose(p);
    return out;
}

inline bool havePdfTools() { return !commandOutput("command -v pdftotext pdfinfo 2>/dev/null").empty(); }

// Paths quoted for the shell: the tests' own temporary names, no quote inside.
inline std::string pdfText(const std::string& pdf) { return commandOutput("pdftotext -enc UTF-8 '" + pdf + "' - 2>&1"); }

inline int pdfPages(const std::string& pdf) {
    std::smatch m;
    const std::string info = commandOutput("pdfinfo '" + pdf + "' 2>&1");
    return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : 0;
}

}  // namespace orva::test
