#pragma once

// A path has two forms. The stored form, a string, is what the lists, the windows and the wire
// carry: `\home\ann\Films`. The native form, a std::filesystem::path, is what the kernel takes.

#include <filesystem>
#include <string>
#include <string_view>

constexpr char storedSeparator = '\\';

/// Either of these separates the names in a path that is read.
constexpr std::string_view anySeparator = "\\/";

std::filesystem::path nativePath(std::string_view stored);

/// Throws "Cannot open file" for a path that the stored form cannot carry.
std::string storedPath(const std::filesystem::path& native);

/// The stored form of any path, for messages: it may not convert back.
std::string shownPath(const std::filesystem::path& native);

/// False for text with a `\`, CR or LF, which would read back as other names or other lines.
bool isStorable(std::string_view name);

/// The text after the last dot of a file's name; empty when there is no dot.
std::string_view extensionOf(std::string_view name);

std::filesystem::path executablePath();
