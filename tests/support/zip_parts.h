// ZIP archives made by the tests, with minizip's writer: workbooks and
// spreadsheets laid out by hand, and archives that lie or overflow.
#pragma once

#include <minizip/zip.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "temp_files.h"

namespace orva::test {

struct ZipPart {
    ZipPart(std::string n, std::string c, std::string chunk = {}, long times = 0)
        : name(std::move(n)), content(std::move(c)), repeatedChunk(std::move(chunk)), repeats(times) {}
    std::string name;
    std::string content;
    // Written after `content`, this many times: a large part without holding
    // it in memory.
    std::string repeatedChunk;
    long repeats = 0;
};

// The bytes of an archive of the parts, deflated (stored with `store`).
inline std::string zipBytes(const std::vector<ZipPart>& parts, bool store = false) {
    TempDir dir;
    const std::string path = (dir.path() / "a.zip").string();
    zipFile z = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!z) throw std::runtime_error("zipOpen64");
    for (const ZipPart& p : parts) {
        zip_fileinfo info{};
        const bool large = p.repeats > 0;
        if (zipOpenNewFileInZip64(z, p.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, store ? 0 : Z_DEFLATED,
                                  store ? 0 : Z_BEST_SPEED, large ? 1 : 0) != ZIP_OK)
            throw std::runtime_error("zipOpenNewFileInZip64");
        zipWriteInFileInZip(z, p.content.data(), static_cast<unsigned>(p.content.size()));
        for (long k = 0; k < p.repeats; ++k)
            zipWriteInFileInZip(z, p.repeatedChunk.data(), static_cast<unsigned>(p.repeatedChunk.size()));
        zipCloseFileInZip(z);
    }
    zipClose(z, nullptr);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The bytes of a file of the tests' data folder.
inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace orva::test
