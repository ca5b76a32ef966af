#include "common/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvel::files {

namespace fs = std::filesystem;

namespace {

// Reads up to n bytes, through interruptions: the count read (less at the end of
// the file), or -1 on an error.
ssize_t readUpTo(int fd, char* into, size_t n) {
    size_t done = 0;
    while (done < n) {
        const ssize_t r = ::read(fd, into + done, n - done);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return -1;
        if (r == 0) break;
        done += static_cast<size_t>(r);
    }
    return static_cast<ssize_t>(done);
}

}  // namespace

FileBytes::~FileBytes() { clear(); }

void FileBytes::clear() {
    if (mapped_) ::munmap(mapped_, mappedLength_);
    mapped_ = nullptr;
    mappedLength_ = size_ = 0;
    grown_.clear();
}

char* FileBytes::makeRoom(size_t n) {
    // Memory made ready in one go: touched page by page instead, a large file
    // costs a fresh process more than reading it.
    void* m = ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (m != MAP_FAILED) {
        mapped_ = static_cast<char*>(m);
        mappedLength_ = n;
        return mapped_;
    }
    grown_.resize(n);
    return grown_.data();
}

void FileBytes::append(const char* data, size_t n) {
    if (mapped_) {
        std::string whole(mapped_, size_);
        clear();
        grown_ = std::move(whole);
    }
    grown_.append(data, n);
}

bool readWhole(const std::string& path, FileBytes& bytes, std::string& error) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = path + " : " + std::strerror(errno);
        return false;
    }
    bool ok = true;
    // In one piece at the size the file has; then whatever the size did not tell
    // (a file still growing, or one whose size the system does not know).
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        const auto size = static_cast<size_t>(st.st_size);
        const ssize_t got = readUpTo(fd, bytes.makeRoom(size), size);
        ok = got >= 0;
        if (ok && bytes.mapped_) bytes.size_ = static_cast<size_t>(got);
        if (ok && !bytes.mapped_) bytes.grown_.resize(static_cast<size_t>(got));
    }
    char buffer[1 << 16];
    ssize_t n = 0;
    while (ok && (n = readUpTo(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(n));
    ok = ok && n >= 0;
    ::close(fd);
    if (!ok) {
        error = path + " : erreur de lecture";
        bytes.clear();
        return false;
    }
    return true;
}

bool readAll(const std::string& path, std::string& bytes, std::string& error) {
    bytes.clear();
    FileBytes whole;
    if (!readWhole(path, whole, error)) return false;
    bytes.assign(whole.view());
    return true;
}

bool writeAtomically(const std::string& path, const std::string& bytes, std::string& error) {
    fs::path target(path);
    fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        error = path + " : " + std::strerror(errno);
        return false;
    }
    const std::string temp = pattern;
    auto fail = [&](const char* what) {
        error = path + " : " + what + " (" + std::strerror(errno) + ")";
        ::unlink(temp.c_str());
        return false;
    };
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return fail("écriture impossible");
        }
        done += static_cast<size_t>(w);
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        return fail("écriture impossible");
    }
    // Keep the permissions of the file being replaced, else the usual ones.
    struct stat st;
    mode_t mode = 0644;
    if (::stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;
    ::fchmod(fd, mode);
    if (::close(fd) != 0) return fail("écriture impossible");
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("remplacement impossible");
    return true;
}

bool copyOver(const std::string& from, const std::string& to) {
    std::error_code ec;
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

std::string withExtension(const std::string& path, const std::string& ext) {
    fs::path p(path);
    p.replace_extension(ext);
    return p.string();
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

}  // namespace tarvel::files
