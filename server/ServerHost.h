#pragma once

#include "catalogue/CatRec.h"
#include "shares/Expansion.h"

#include <filesystem>
#include <optional>
#include <stop_token>

/// What a connection needs from the rest of the program. Any number of client threads call these at
/// once; those that take a stop token throw EAbort rather than outlast it.
class ServerHost {
public:
    virtual ~ServerHost() = default;

    /// Returns once the lists and the catalogue have been loaded.
    virtual void awaitStartUp(const std::stop_token& stop) = 0;

    virtual void appendLog(std::string_view line) = 0;

    /// Gives `sharelist` the paths of all shared files, in listing order.
    virtual void genlistfile(const PathSink& sharelist, const std::stop_token& stop) = 0;

    virtual std::optional<TCatRec> lookupinfo(std::string_view name) = 0;

    /// The file that a client's path stands for, if the server offers it at this moment.
    virtual std::optional<std::filesystem::path> offeredFile(std::string_view requested,
                                                             const std::stop_token& stop) = 0;
};
