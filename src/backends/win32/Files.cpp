// Files on Windows. Loading denies other writers, as the framework's line lists do, so a file
// that another program holds open for writing is refused rather than read half-written;
// replacing goes through a new file (CREATE_NEW, under a name of its own) and one MoveFileExW,
// which refuses a folder and a file another program holds open; a read-only file is refused
// before. Gaps: saves of two programs at once do not take turns; their names keep them apart.
#include "framework/Files.h"

#include "backends/win32/Handles.h"
#include "backends/win32/Utf16.h"
#include "framework/Text.h"

#include <windows.h>

#include <algorithm>

namespace wipora::files {
namespace {

using win32::UniqueHandle;

// A file on a disk, open for reading; none for anything else (a pipe, a device, a folder).
UniqueHandle Open(const std::filesystem::path& file, DWORD share)
{
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    UniqueHandle opened(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
    if (opened && GetFileType(opened.get()) != FILE_TYPE_DISK) opened.reset();
    return opened;
}

} // namespace

std::string TextFromFile(std::string_view bytes)
{
    if (IsValidUtf8(bytes)) return std::string(bytes);
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), length);
    return win32::Narrow(wide);
}

bool CanOpenForReading(const std::filesystem::path& file)
{
    return Open(file, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE) != nullptr;
}

std::string LoadForReading(const std::filesystem::path& file)
{
    UniqueHandle handle = Open(file, FILE_SHARE_READ);
    LARGE_INTEGER size{};
    if (!handle || !GetFileSizeEx(handle.get(), &size) || size.QuadPart > MaxLoadBytes) throw CannotOpenError(file);
    // One byte more than the file holds: if it arrives, the file is being written meanwhile.
    std::string bytes(static_cast<std::size_t>(size.QuadPart) + 1, '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        if (!ReadFile(handle.get(), bytes.data() + done, want, &got, nullptr)) throw CannotOpenError(file);
        if (got == 0) break;
        done += got;
    }
    if (done == bytes.size()) throw CannotOpenError(file);
    bytes.resize(done);
    return bytes;
}

void ReplaceWith(const std::filesystem::path& file, std::string_view bytes)
{
    // Windows refuses to move over a read-only file; Wine does not, so ask first.
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) throw CannotCreateError(file);
    UniqueHandle handle;
    std::filesystem::path temporary;
    constexpr int attempts = 100;
    for (int attempt = 0; attempt < attempts && !handle; ++attempt) {
        temporary = file.parent_path() / NewFileName(file);
        HANDLE raw = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (raw != INVALID_HANDLE_VALUE) handle.reset(raw);
        else if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    if (!handle) throw CannotCreateError(file);
    DWORD put = 0;
    const bool written = WriteFile(handle.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) && put == bytes.size() &&
                         FlushFileBuffers(handle.get());
    handle.reset();
    if (!written || !MoveFileExW(temporary.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary.c_str());
        throw CannotCreateError(file);
    }
}

} // namespace wipora::files
