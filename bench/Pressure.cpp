// The window under a crowd of clients that do not behave. The times include xdotool's own.

#include "bench/Benchmark.h"
#include "tests/support/Desktop.h"
#include "tests/support/Installation.h"

#include <atomic>

namespace {

/// The running program with 8 clients that have stalled in the longest READ and 100 idle ones.
struct Siege {
    static constexpr size_t stalled = 8;
    static constexpr size_t idle = 100;

    Siege()
    {
        while (crowd.size() < stalled + idle) {
            Client& client = crowd.emplace_back(quillonPort);
            if (crowd.size() <= stalled) {
                client.ask("OPEN $" + media.stored("film.avi"));
                expect(client.ask("READ,0,2147483647") == "2147483647 OK", "the longest READ");
            }
        }
    }

    Process& start()
    {
        media.createSparse("film.avi", INT32_MAX);
        installation.share(media.stored(""));
        return installation.startServing();
    }

    TempFolder media;
    Installation installation;
    Process& process = start();
    const std::string window = awaitWindow(mainCaption);
    const double peakBefore = process.peakMebibytes();
    std::vector<Client> crowd;
};

double secondsToStop()
{
    const Siege siege;
    const size_t threads = siege.process.count("task");
    return secondsFor([&] {
        clickAt(siege.window, mainButton::stop);
        waitFor("Stop", [&] { return siege.process.count("task") < threads - siege.crowd.size(); });
    });
}

double secondsToExit()
{
    const Siege siege;
    return secondsFor([&] {
        clickAt(siege.window, mainButton::exit);
        expect(siege.process.wait() == 0, "a clean exit");
    });
}

void measureFlood()
{
    Siege siege;
    std::atomic<bool> flooding = true;
    std::atomic<bool> probing = true;
    std::jthread flood([&] {
        Client client(quillonPort);
        const std::string command(1000, 'x');
        for (size_t sent = 0; sent < 100'000 || probing; ++sent) {
            expect(client.ask(command) == "-1 BAD REQUEST", "a refusal");
            flooding = sent < 100'000;
            if (sent % 100 == 0)  // or the idle ones would be disconnected
                siege.crowd.at(Siege::stalled + sent / 100 % Siege::idle).ask("DBUG");
        }
    });

    double slowest = 0;
    while (flooding) {
        slowest = std::max(slowest, secondsFor([&] {
                               clickAt(siege.window, mainButton::config);
                               awaitWindow("Configuration");
                           }));
        closeActiveWindow();
        awaitWindow(mainCaption);
    }
    probing = false;
    flood.join();

    report("Flood of 100,000 unknown commands", siege.process.peakMebibytes() - siege.peakBefore,
           "MiB more peak memory");
    report("Config during the flood", slowest, "s to open, at worst");
}

double medianOfFive(const Measure& measure)
{
    return median({measure(), measure(), measure(), measure(), measure()});
}

}  // namespace

void measurePressure()
{
    const Desktop desktop;
    report("Stop, 100 silent and 8 stalled clients", medianOfFive(secondsToStop), "s");
    report("Exit, 100 silent and 8 stalled clients", medianOfFive(secondsToExit), "s");
    measureFlood();
}
