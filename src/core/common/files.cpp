#include "common/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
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

namespace {

// A temporary file of ours is ".<name>" + kTemporaryMark + six letters or digits
// (mkstemp's), hidden beside the file it replaces.
constexpr std::string_view kTemporaryMark = ".tarvel-";
constexpr size_t kTemporaryRandom = 6;
// As many links as the system itself follows before giving up.
constexpr int kMaxLinks = 40;

std::string failure(const std::string& path, const std::string& what) {
    return path + " : " + what + " (" + std::strerror(errno) + ")";
}

// The file path names once the symbolic links it is are followed: the link stays,
// and what it points at is replaced. False when the chain loops or cannot be read.
bool followLinks(const std::string& path, fs::path& target, std::string& error) {
    target = fs::path(path);
    for (int hops = 0;; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(target, ec))) return true;
        if (hops == kMaxLinks) {
            errno = ELOOP;
            error = failure(path, "lien symbolique illisible");
            return false;
        }
        fs::path next = fs::read_symlink(target, ec);
        if (ec) {
            errno = ec.value();
            error = failure(path, "lien symbolique illisible");
            return false;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
}

fs::path folderOf(const fs::path& target) {
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

bool isTemporaryOf(std::string_view entry, const std::string& name) {
    const size_t prefix = 1 + name.size() + kTemporaryMark.size();
    if (entry.size() != prefix + kTemporaryRandom || entry[0] != '.') return false;
    if (entry.substr(1, name.size()) != name) return false;
    if (entry.substr(1 + name.size(), kTemporaryMark.size()) != kTemporaryMark) return false;
    for (char c : entry.substr(prefix)) {
        bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit) return false;
    }
    return true;
}

void removeTemporariesOf(const fs::path& target) {
    const fs::path folder = folderOf(target);
    const std::string name = target.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path entry = it->path();
        if (!isTemporaryOf(entry.filename().string(), name)) continue;
        int fd = ::open(entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held, named;
        // A save still writing holds a lock on its temporary file: only a
        // dead one's is removed, and only if the name still leads to it.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::lstat(entry.c_str(), &named) == 0 && named.st_ino == held.st_ino &&
            named.st_dev == held.st_dev)
            ::unlink(entry.c_str());
        ::close(fd);
    }
}

// False, with the message, for a file that exists but may not be replaced.
bool mayReplace(const std::string& path, const fs::path& target, const struct stat& st,
                std::string& error) {
    // Without a write bit the file is refused, to root as well: it is the
    // user's way of keeping it.
    const bool noWriteBit = (st.st_mode & 0222) == 0;
    if (noWriteBit || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        error = path + " : " + std::strerror(noWriteBit ? EACCES : errno);
        return false;
    }
    // A new file renamed over one name would split it from the others, and
    // writing through the shared file in place could leave it half written:
    // such a file is refused.
    if (S_ISREG(st.st_mode) && st.st_nlink > 1) {
        error = path + " : fichier à plusieurs liens physiques, non remplacé pour ne pas les séparer";
        return false;
    }
    return true;
}

// False only when the system reports that the folder could not be written out.
bool syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder the user may write but not read cannot be opened to be synced.
    if (fd < 0) return true;
    // Some file systems cannot sync a folder; they have nothing more to write.
    bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

}  // namespace

bool readAll(const std::string& path, std::string& bytes, std::string& error) {
    bytes.clear();
    FileBytes whole;
    if (!readWhole(path, whole, error)) return false;
    bytes.assign(whole.view());
    return true;
}

bool writeAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    fs::path target;
    if (!followLinks(path, target, error)) return false;
    struct stat st;
    const bool replacing = ::stat(target.c_str(), &st) == 0;
    if (replacing && !mayReplace(path, target, st, error)) return false;
    removeTemporariesOf(target);

    const fs::path folder = folderOf(target);
    // Built in steps: GCC 12 gives a false -Wrestrict on "." + a temporary string.
    std::string name(1, '.');
    name += target.filename().string();
    name += kTemporaryMark;
    name.append(kTemporaryRandom, 'X');
    std::string pattern = (folder / name).string();
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        error = path + " : " + std::strerror(errno);
        return false;
    }
    // Held until the file is closed, so that no other save takes it for a leftover.
    ::flock(fd, LOCK_EX | LOCK_NB);
    const std::string temp = pattern;
    auto fail = [&](const char* what) {
        error = failure(path, what);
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
    // The replaced file's permissions and owner, else the usual permissions.
    // Owner first: a change of owner clears the set-id bits the mode may hold.
    if (replacing) (void)::fchown(fd, st.st_uid, st.st_gid);
    ::fchmod(fd, replacing ? st.st_mode & 07777 : 0644);
    if (::close(fd) != 0) return fail("écriture impossible");
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail("remplacement impossible");
    // The rename lives in the folder: without this a crash could still undo it.
    if (!syncFolder(folder)) {
        error = failure(path, "synchronisation du dossier impossible");
        return false;
    }
    return true;
}

void removeLeftoverTemporaries(const std::string& path) {
    fs::path target;
    std::string ignored;
    if (followLinks(path, target, ignored)) removeTemporariesOf(target);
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
