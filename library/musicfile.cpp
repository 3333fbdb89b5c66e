// SPDX-License-Identifier: GPL-3.0-or-later
// Checked reads and work arrays shared by the music file's readers and writer.
#include "musicfile.h"

#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korv::musicfile {

WordPtr MustWords(int32_t n)
{
    WordArray* a = WordArray::Create(n);
    if (!a)
        OutOfMemory();
    return WordPtr(a);
}

BytePtr MustBytes(int32_t n)
{
    ByteArray* a = ByteArray::Create(n);
    if (!a)
        OutOfMemory();
    return BytePtr(a);
}

FilePtr OpenForReading(const char* fileName, int64_t& size)
{
    const int fd = ::open(fileName, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return nullptr;
    struct stat st { };
    // The check runs on the open descriptor, so type and size belong to the very file that is
    // read, even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    // The flag served only the open; the stream's reads get ordinary blocking mode back.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, "rb");
    // Until fdopen succeeds nothing else owns the descriptor; afterwards the fclose in FilePtr
    // closes it.
    if (!f) {
        ::close(fd);
        return nullptr;
    }
    // A music file is read front to back in a few large reads.
    (void)std::setvbuf(f, nullptr, _IOFBF, 1 << 16);
    size = st.st_size;
    return FilePtr(f);
}

bool ReadExact(std::FILE* f, void* dest, size_t n)
{
    return std::fread(dest, 1, n, f) == n;
}

bool SeekTo(std::FILE* f, int64_t offset)
{
    // Where long has 32 bits, the cast could turn a large offset into a wrong position, so such an
    // offset is refused first.
    return offset >= 0 && offset <= LONG_MAX && std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0;
}

FilePtr OpenMusicFile(const char* fileName, int64_t& size, unsigned char& version)
{
    FilePtr f = OpenForReading(fileName, size);
    if (!f) {
        SetLastError(kMsgCannotOpen);
        return nullptr;
    }
    // Leaves the stream at offset 1, where a version 1 file's first count is read without a seek;
    // an empty file fails here.
    if (!ReadExact(f.get(), &version, 1)) {
        SetLastError(kMsgCannotRead);
        return nullptr;
    }
    return f;
}

} // namespace korv::musicfile
