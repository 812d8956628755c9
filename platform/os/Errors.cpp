#include "platform/os/Errors.h"

#include "platform/os/Paths.h"

#include <cerrno>
#include <cstring>
#include <new>

namespace {

// strerror() would answer in the language and the encoding of the user's locale.
std::string systemText(int code)
{
    const char* text = ::strerrordesc_np(code);
    return text ? text : "Unknown error";
}

}  // namespace

void abortIfStopped(const std::stop_token& stop)
{
    if (stop.stop_requested())
        throw EAbort();
}

FileError ioError(int code)
{
    switch (code) {
    case EACCES:
    case EPERM:
    case EROFS:
        return {"File access denied", code};
    case ENOSPC:
    case EDQUOT:
        return {"Disk full", code};
    default:
        return {"I/O error " + std::to_string(code), code};
    }
}

FileError cannotOpenFile(const std::filesystem::path& file, int code)
{
    return {"Cannot open file " + shownPath(file), code};
}

FileError cannotCreateFile(const std::filesystem::path& file, int code)
{
    return {"Cannot create file " + shownPath(file), code};
}

ESocketError socketCallError(const char* call, int code)
{
    return ESocketError("Windows socket error: " + systemText(code) + " (" + std::to_string(code) +
                        "), on API '" + call + "'");
}

ESocketError socketReadError(int code)
{
    return ESocketError("Read error " + std::to_string(code) + ", " + systemText(code));
}

std::string errorText(const std::exception& error)
{
    return dynamic_cast<const std::bad_alloc*>(&error) ? "Out of memory" : error.what();
}
