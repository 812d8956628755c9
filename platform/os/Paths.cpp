#include "platform/os/Paths.h"

#include "platform/os/Errors.h"

#include <algorithm>
#include <cerrno>

std::filesystem::path nativePath(std::string_view stored)
{
    std::string native(stored);
    std::ranges::replace(native, storedSeparator, '/');
    return native;
}

std::string storedPath(const std::filesystem::path& native)
{
    if (!isStorable(native.native()))
        throw cannotOpenFile(native, EINVAL);
    return shownPath(native);
}

std::string shownPath(const std::filesystem::path& native)
{
    std::string shown = native.native();
    std::ranges::replace(shown, '/', storedSeparator);
    return shown;
}

bool isStorable(std::string_view name)
{
    return std::ranges::none_of(
        name, [](char byte) { return byte == storedSeparator || byte == '\r' || byte == '\n'; });
}

std::string_view extensionOf(std::string_view name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

std::filesystem::path executablePath()
{
    return std::filesystem::read_symlink("/proc/self/exe");
}
