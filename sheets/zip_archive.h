// The ZIP archive that holds a workbook (.xlsx) or a spreadsheet (.ods),
// read from memory with minizip.
//
// Before any part is unpacked, the sizes that the archive's directory
// declares for all of its parts are added up: an archive that unpacks to
// more than 256 MiB is refused there (a few kilobytes of ZIP can unpack to
// gigabytes). A part is then unpacked into exactly the size declared for it
// and its checksum verified, so no part can unpack to more than was counted.
// The names of the parts are only keys to look parts up by: nothing is ever
// written anywhere.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "sheets/refusal.h"

namespace orva::sheets {

// The most an archive may unpack to, all its parts together.
constexpr std::uint64_t kMaxUnpackedBytes = 256ull * 1024 * 1024;

class ZipArchive {
public:
    // Reads the directory of the archive in `bytes`, which must outlive it.
    // `refusal` says why it cannot be read (NotAnArchive, CompoundDocument,
    // ArchiveTooLarge, ArchiveDamaged).
    ZipArchive(std::string_view bytes, Refusal& refusal, std::uint64_t maxUnpacked = kMaxUnpackedBytes);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Whether the archive holds a part of this name (compared without
    // regard to case, as the parts of a workbook are).
    bool has(std::string_view name) const;

    // The content of a part, or false with `refusal` set (MissingPart,
    // ArchiveEncrypted, ArchiveDamaged).
    bool read(std::string_view name, std::string& content, Refusal& refusal);

    std::uint64_t unpackedBytes() const { return unpacked_; }

    struct Memory;  // the bytes as minizip reads them

private:
    struct Entry {
        std::uint64_t position = 0;  // of its header in the directory
        std::uint64_t directoryIndex = 0;
        std::uint64_t size = 0;
        bool encrypted = false;
    };

    std::unique_ptr<Memory> memory_;
    void* zip_ = nullptr;  // minizip's unzFile
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t unpacked_ = 0;
};

// The name of a part as a lookup key: lower case, without a leading "/",
// with "." and ".." segments resolved.
std::string partKey(std::string_view name);

}  // namespace orva::sheets
