#pragma once

#include "tests/support/Client.h"
#include "tests/support/Process.h"
#include "tests/support/Wait.h"

constexpr std::uint16_t quillonPort = 1400;

/// The real executable, copied to an empty folder.
class Installation {
public:
    Installation() { std::filesystem::copy_file(QUILLON_EXECUTABLE, folder / "wquillon"); }

    Process& start() { return process_.emplace(StringList{folder / "wquillon"}); }

    /// Returns once requests are answered.
    Process& startServing()
    {
        Process& process = start();
        waitFor("port 1400", [] { return isListening(quillonPort); });
        Client(quillonPort).ask("DBUG");
        return process;
    }

    /// Shares the .avi files under `entry`, from the next start on.
    void share(const std::string& entry) const
    {
        folder.write("playlist.dat", entry + "\n");
        folder.write("ext.dat", "avi\n");
    }

    const TempFolder folder;

private:
    std::optional<Process> process_;
};
