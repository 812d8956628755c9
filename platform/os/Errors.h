#pragma once

#include <filesystem>
#include <stdexcept>
#include <stop_token>
#include <string>

/// Unwinds a thread that has been told to end. It is never shown to the user.
class EAbort : public std::exception {};

/// Throws EAbort once `stop` has been requested.
void abortIfStopped(const std::stop_token& stop);

class ESocketError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FileError : public std::runtime_error {
public:
    FileError(const std::string& message, int code) : std::runtime_error(message), code_(code) {}

    /// The `errno` value behind the failure.
    int code() const { return code_; }

private:
    int code_;
};

FileError ioError(int code);
FileError cannotOpenFile(const std::filesystem::path& file, int code);
FileError cannotCreateFile(const std::filesystem::path& file, int code);
ESocketError socketCallError(const char* call, int code);
ESocketError socketReadError(int code);

/// What the user is told about `error`.
std::string errorText(const std::exception& error);
