#pragma once

#include "catalogue/CatalogueList.h"
#include "platform/os/Gate.h"
#include "platform/os/Published.h"
#include "server/ServerHost.h"
#include "shares/Expansion.h"
#include "shares/SharedFile.h"

/// Lines that any thread may add.
class Transcript {
public:
    void add(std::string_view line)
    {
        const std::scoped_lock lock(mutex_);
        lines_.emplace_back(line);
    }

    /// The lines added since the last call.
    StringList take()
    {
        const std::scoped_lock lock(mutex_);
        return std::exchange(lines_, {});
    }

private:
    std::mutex mutex_;
    StringList lines_;
};

/// The real shares and the real catalogue, without their windows.
class TestHost final : public ServerHost {
public:
    void awaitStartUp(const std::stop_token& stop) override { startUp.pass(stop); }
    void appendLog(std::string_view line) override { log.add(line); }

    void genlistfile(const PathSink& sharelist, const std::stop_token& stop) override
    {
        expandPlaylist(*lists.snapshot(), sharelist, stop);
    }

    std::optional<TCatRec> lookupinfo(std::string_view name) override
    {
        return catalogue.snapshot()->lookup(name);
    }

    std::optional<std::filesystem::path> offeredFile(std::string_view requested,
                                                     const std::stop_token& stop) override
    {
        return findSharedFile(requested, *lists.snapshot(), catalogue.snapshot()->pictures(), stop);
    }

    /// Shares the .avi files under `entry`, except in folders whose names begin with "private".
    void share(const std::string& entry)
    {
        lists.edit([&](ShareLists& edited) { edited = {{entry}, {"private*"}, {"avi"}}; });
    }

    Gate startUp;
    Transcript log;
    Published<ShareLists> lists;
    Published<CatalogueList> catalogue;
};
