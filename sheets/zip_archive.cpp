#include "sheets/zip_archive.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace orva::sheets {

// The archive's bytes as minizip's stream: reads and seeks within them only.
struct ZipArchive::Memory {
    std::string_view bytes;
    std::uint64_t position = 0;
};

namespace {

voidpf ZCALLBACK openMemory(voidpf /*opaque*/, const void* stream, int mode) {
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
    return const_cast<void*>(stream);
}

uLong ZCALLBACK readMemory(voidpf /*opaque*/, voidpf stream, void* buffer, uLong size) {
    auto& m = *static_cast<ZipArchive::Memory*>(stream);
    if (m.position >= m.bytes.size()) return 0;
    const std::uint64_t n = std::min<std::uint64_t>(size, m.bytes.size() - m.position);
    std::memcpy(buffer, m.bytes.data() + m.position, n);
    m.position += n;
    return static_cast<uLong>(n);
}

uLong ZCALLBACK writeMemory(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK tellMemory(voidpf /*opaque*/, voidpf stream) {
    return static_cast<ZipArchive::Memory*>(stream)->position;
}

long ZCALLBACK seekMemory(voidpf /*opaque*/, voidpf stream, ZPOS64_T offset, int origin) {
    auto& m = *static_cast<ZipArchive::Memory*>(stream);
    std::uint64_t base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
        case ZLIB_FILEFUNC_SEEK_CUR: base = m.position; break;
        case ZLIB_FILEFUNC_SEEK_END: base = m.bytes.size(); break;
        default: return -1;
    }
    if (offset > m.bytes.size() || base > m.bytes.size() - offset) return -1;
    m.position = base + offset;
    return 0;
}

int ZCALLBACK closeMemory(voidpf, voidpf) { return 0; }
int ZCALLBACK errorMemory(voidpf, voidpf) { return 0; }

// The signature of a compound document: the container of the old binary
// workbooks, and of every workbook protected by a password.
constexpr std::string_view kCompoundSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

void refuse(Refusal& r, Problem p, std::string_view where = {}) {
    r.problem = p;
    r.where = std::string(where);
}

}  // namespace

std::string partKey(std::string_view name) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view s = name.substr(start, end - start);
        if (s == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!s.empty() && s != ".") {
            std::string lower(s);
            for (char& c : lower)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            segments.push_back(std::move(lower));
        }
        start = end + 1;
    }
    std::string key;
    for (const auto& s : segments) {
        if (!key.empty()) key += '/';
        key += s;
    }
    return key;
}

ZipArchive::ZipArchive(std::string_view bytes, Refusal& refusal, std::uint64_t maxUnpacked)
    : memory_(std::make_unique<Memory>(Memory{bytes, 0})) {
    if (bytes.starts_with(kCompoundSignature)) {
        refuse(refusal, Problem::CompoundDocument);
        return;
    }
    zlib_filefunc64_def io{openMemory, readMemory, writeMemory, tellMemory, seekMemory, closeMemory, errorMemory,
                           nullptr};
    zip_ = unzOpen2_64(memory_.get(), &io);
    if (!zip_) {
        refuse(refusal, Problem::NotAnArchive);
        return;
    }
    // Every part's declared size, added up before anything is unpacked.
    std::vector<char> name(65536);
    int status = unzGoToFirstFile(zip_);
    while (status == UNZ_OK) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip_, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr, 0) !=
            UNZ_OK) {
            refuse(refusal, Problem::ArchiveDamaged);
            return;
        }
        // Added up to the end, saturating: the refusal says the whole.
        unpacked_ = info.uncompressed_size > UINT64_MAX - unpacked_ ? UINT64_MAX : unpacked_ + info.uncompressed_size;
        unz64_file_pos pos{};
        unzGetFilePos64(zip_, &pos);
        const std::size_t length = std::min<std::size_t>(info.size_filename, name.size());
        entries_.try_emplace(partKey(std::string_view(name.data(), length)),
                             Entry{pos.pos_in_zip_directory, pos.num_of_file, info.uncompressed_size,
                                   (info.flag & 1u) != 0});
        status = unzGoToNextFile(zip_);
    }
    if (status != UNZ_END_OF_LIST_OF_FILE) {
        refuse(refusal, Problem::ArchiveDamaged);
    } else if (unpacked_ > maxUnpacked) {
        refusal.problem = Problem::ArchiveTooLarge;
        refusal.number = static_cast<std::int64_t>(std::min<std::uint64_t>(unpacked_, INT64_MAX));
    }
}

ZipArchive::~ZipArchive() {
    if (zip_) unzClose(zip_);
}

bool ZipArchive::has(std::string_view name) const { return zip_ && entries_.count(partKey(name)) != 0; }

bool ZipArchive::read(std::string_view name, std::string& content, Refusal& refusal) {
    const std::string key = partKey(name);
    const auto it = entries_.find(key);
    if (!zip_ || it == entries_.end()) {
        refuse(refusal, Problem::MissingPart, key);
        return false;
    }
    const Entry& e = it->second;
    if (e.encrypted) {
        refuse(refusal, Problem::ArchiveEncrypted, key);
        return false;
    }
    unz64_file_pos pos{e.position, e.directoryIndex};
    if (unzGoToFilePos64(zip_, &pos) != UNZ_OK || unzOpenCurrentFile(zip_) != UNZ_OK) {
        refuse(refusal, Problem::ArchiveDamaged, key);
        return false;
    }
    // Exactly the declared size: minizip never gives more, and less, or a
    // wrong checksum, is a damaged archive.
    content.resize(e.size);
    std::uint64_t got = 0;
    bool damaged = false;
    while (got < e.size) {
        const unsigned chunk = static_cast<unsigned>(std::min<std::uint64_t>(e.size - got, 1u << 20));
        const int n = unzReadCurrentFile(zip_, content.data() + got, chunk);
        if (n <= 0) {
            damaged = true;
            break;
        }
        got += static_cast<std::uint64_t>(n);
    }
    char probe;
    if (!damaged && unzReadCurrentFile(zip_, &probe, 1) != 0) damaged = true;
    if (unzCloseCurrentFile(zip_) != UNZ_OK) damaged = true;
    if (damaged) {
        content.clear();
        refuse(refusal, Problem::ArchiveDamaged, key);
        return false;
    }
    return true;
}

}  // namespace orva::sheets
