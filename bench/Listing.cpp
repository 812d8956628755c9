// *CAT against find, and how *CAT and OPEN grow with the tree.

#include "bench/Benchmark.h"
#include "tests/support/Desktop.h"
#include "tests/support/Installation.h"

namespace {

/// A shared tree, and an installation that serves it.
class Tree {
public:
    Tree(int folders, int filesEach) : files_(folders * filesEach)
    {
        for (int file = 0; file < files_; ++file) {
            lastFile_ = "Series " + std::to_string(file / filesEach) + "/Episode " +
                        std::to_string(file) + ".avi";
            media_.write(lastFile_, "");
        }
    }

    double secondsToList() const
    {
        return secondsServing([&](Client& client) {
            expect(std::ssize(client.fetch("*CAT")) > files_ * 50, "a whole listing");
        });
    }

    double secondsToOpen() const
    {
        const std::string request = "OPEN $" + media_.stored(lastFile_);
        return secondsServing([&](Client& client) {
            for (int count = 0; count < 1000; ++count)
                expect(client.ask(request) == "0 OK", "the file to open");
        });
    }

    double secondsToFind() const
    {
        return secondsFor([&] {
            Process find({"find", media_.path(), "-iname", "*.avi", "-fprint", "/dev/null"});
            expect(find.wait() == 0, "find to succeed");
        });
    }

private:
    /// Trees take turns, since there is only one port.
    double secondsServing(const std::function<void(Client&)>& work) const
    {
        Installation installation;
        installation.share(media_.stored(""));
        installation.startServing();
        Client client(quillonPort);
        return secondsFor([&] { work(client); });
    }

    TempFolder media_;
    int files_;
    std::string lastFile_;
};

}  // namespace

void measureListing()
{
    useNoScreen();
    const Tree large(1000, 50);
    const Tree tenth(100, 50);
    const Tree tiny(1, 10);
    const auto listLarge = [&] { return large.secondsToList(); };

    report("*CAT, 50,000 files in 1,000 folders",
           medianRatio(listLarge, [&] { return large.secondsToFind(); }), "x the time of find");
    report("*CAT, 50,000 files in 1,000 folders",
           medianRatio(listLarge, [&] { return tenth.secondsToList(); }),
           "x the time for 5,000 in 100");
    report("OPEN among 50,000 files",
           medianRatio([&] { return large.secondsToOpen(); }, [&] { return tiny.secondsToOpen(); }),
           "x the time among 10");
}
