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
    if (mapped_) ::munmap(const_cast<char*>(mapped_), size_);
    if (fd_ >= 0) ::close(fd_);
    mapped_ = nullptr;
    size_ = 0;
    fd_ = -1;
    grown_.clear();
}

void FileBytes::append(const char* data, size_t n) {
    if (mapped_) {
        std::string whole(mapped_, size_);
        ::munmap(const_cast<char*>(mapped_), size_);
        mapped_ = nullptr;
        size_ = 0;
        grown_ = std::move(whole);
    }
    grown_.append(data, n);
}

bool readWhole(const std::string& path, FileBytes& bytes, std::string& error, AtLink atLink) {
    bytes.clear();
    const int noFollow = atLink == AtLink::Refuse ? O_NOFOLLOW : 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | noFollow);
    if (fd < 0) {
        error = path + " : " + (errno == ELOOP && noFollow ? std::string("lien symbolique refusé") : std::strerror(errno));
        return false;
    }
    bytes.fd_ = fd;
    bool ok = true;
    // A regular file is mapped at the size it has, its pages made ready in one go:
    // no copy of its bytes, and no page touched one by one while it is read. The
    // bytes are held for the time of a read only; our own saves never write a file
    // in place, they replace it.
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        const auto size = static_cast<size_t>(st.st_size);
        void* m = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (m != MAP_FAILED) {
            bytes.mapped_ = static_cast<const char*>(m);
            bytes.size_ = size;
            if (::lseek(fd, static_cast<off_t>(size), SEEK_SET) < 0) ok = false;
        } else {
            // A file system that cannot map: read in one piece at the size instead.
            bytes.grown_.resize(size);
            const ssize_t got = readUpTo(fd, bytes.grown_.data(), size);
            ok = got >= 0;
            if (ok) bytes.grown_.resize(static_cast<size_t>(got));
        }
    }
    // Then whatever the size did not tell (a file still growing, or one whose size
    // the system does not know).
    char buffer[1 << 16];
    ssize_t n = 0;
    while (ok && (n = readUpTo(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(n));
    ok = ok && n >= 0;
    if (!ok) {
        error = path + " : erreur de lecture";
        bytes.clear();
        return false;
    }
    // Only the mapped file is kept open, for a copy of it.
    if (!bytes.mapped_) {
        ::close(bytes.fd_);
        bytes.fd_ = -1;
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

bool readAll(const std::string& path, std::string& bytes, std::string& error, AtLink atLink) {
    bytes.clear();
    FileBytes whole;
    if (!readWhole(path, whole, error, atLink)) return false;
    bytes.assign(whole.view());
    return true;
}

SafeWrite::~SafeWrite() { abandon(); }

void SafeWrite::abandon() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    ::unlink(temporary_.c_str());
}

bool SafeWrite::fail(const char* what) {
    if (error_.empty()) error_ = failure(path_, what);
    abandon();
    return false;
}

bool SafeWrite::open(const std::string& path, std::string& error, AtLink atLink) {
    abandon();
    error_.clear();
    path_ = path;
    fs::path target;
    struct stat st;
    if (atLink == AtLink::Refuse) {
        // The name itself is replaced: a link planted there after this check goes
        // with the rename, and what it leads to is never touched.
        target = fs::path(path);
        if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            error = path + " : lien symbolique refusé";
            return false;
        }
    } else if (!followLinks(path, target, error)) {
        return false;
    }
    replacing_ = (atLink == AtLink::Refuse ? ::lstat(target.c_str(), &st) : ::stat(target.c_str(), &st)) == 0;
    if (replacing_ && !mayReplace(path, target, st, error)) return false;
    if (replacing_) {
        ownerUid_ = st.st_uid;
        ownerGid_ = st.st_gid;
        mode_ = st.st_mode & 07777;
    }
    removeTemporariesOf(target);

    const fs::path folder = folderOf(target);
    // Built in steps: GCC 12 gives a false -Wrestrict on "." + a temporary string.
    std::string name(1, '.');
    name += target.filename().string();
    name += kTemporaryMark;
    name.append(kTemporaryRandom, 'X');
    std::string pattern = (folder / name).string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        error = path + " : " + std::strerror(errno);
        return false;
    }
    // Held until the file is closed, so that no other save takes it for a leftover.
    ::flock(fd, LOCK_EX | LOCK_NB);
    fd_ = fd;
    temporary_ = std::move(pattern);
    target_ = target.string();
    return true;
}

bool SafeWrite::write(std::string_view bytes) {
    if (fd_ < 0) {
        if (error_.empty()) error_ = path_ + " : écriture impossible";
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t w = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            return fail("écriture impossible");
        }
        done += static_cast<size_t>(w);
    }
    return true;
}

bool SafeWrite::readBack(FileBytes& bytes, std::string& error) {
    if (fd_ < 0) {
        error = error_.empty() ? path_ + " : écriture impossible" : error_;
        return false;
    }
    return readWhole(temporary_, bytes, error, AtLink::Refuse);
}

bool SafeWrite::commit(std::string& error) {
    auto failed = [&](const char* what) {
        fail(what);
        error = error_;
        return false;
    };
    if (fd_ < 0) return failed("écriture impossible");
    if (::fsync(fd_) != 0) return failed("écriture impossible");
    // The replaced file's permissions and owner, else the usual permissions.
    // Owner first: a change of owner clears the set-id bits the mode may hold.
    if (replacing_) (void)::fchown(fd_, ownerUid_, ownerGid_);
    ::fchmod(fd_, replacing_ ? mode_ : 0644);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        error = failure(path_, "écriture impossible");
        ::unlink(temporary_.c_str());
        return false;
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        error = failure(path_, "remplacement impossible");
        ::unlink(temporary_.c_str());
        return false;
    }
    // The rename lives in the folder: without this a crash could still undo it.
    if (!syncFolder(folderOf(fs::path(target_)))) {
        error = failure(path_, "synchronisation du dossier impossible");
        return false;
    }
    return true;
}

bool writeAtomically(const std::string& path, std::string_view bytes, std::string& error, AtLink atLink) {
    SafeWrite file;
    if (!file.open(path, error, atLink)) return false;
    file.write(bytes);
    return file.commit(error);
}

bool copyAtomically(const FileBytes& from, const std::string& path, std::string& error) {
    SafeWrite file;
    if (!file.open(path, error)) return false;
    const std::string_view bytes = from.view();
    size_t done = 0;
    if (from.mapped_ && from.fd_ >= 0) {
        // The system copies the file from its own pages (or shares them, where the
        // file system can); the offset is ours, so the file read stays untouched.
        off_t at = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::copy_file_range(from.fd_, &at, file.fd_, nullptr, bytes.size() - done, 0);
            if (n < 0 && errno == EINTR) continue;
            // Not between these files on this system: the bytes go through the program.
            if (n < 0 && done == 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL ||
                                       errno == EOPNOTSUPP || errno == EBADF))
                break;
            if (n < 0) {
                file.fail("écriture impossible");
                return file.commit(error);
            }
            // The file was cut short since it was read: the copy would not be the bytes read.
            if (n == 0) {
                errno = EIO;
                file.fail("écriture impossible");
                return file.commit(error);
            }
            done += static_cast<size_t>(n);
        }
    }
    if (done < bytes.size()) file.write(bytes.substr(done));
    return file.commit(error);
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
