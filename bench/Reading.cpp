// Lock-step READs, against nginx serving the same ranges and against the least that a server of
// this protocol could do.

#include "bench/Benchmark.h"
#include "tests/support/Desktop.h"
#include "tests/support/Installation.h"

#include <algorithm>
#include <array>
#include <atomic>

using namespace std::chrono_literals;

namespace {

constexpr std::uint16_t nginxPort = 14080;
constexpr std::uint16_t bareLoopPort = 14081;
constexpr size_t filmSize = 256 << 20;

/// Connects to one of the servers, and fetches pieces of the film from it.
struct Peer {
    std::function<Connection()> connect;
    void (*fetch)(Connection& connection, size_t offset, std::span<char> piece);
};

void fetchByRead(Connection& connection, size_t offset, std::span<char> piece)
{
    connection.send("READ," + std::to_string(offset) + "," + std::to_string(piece.size()));
    expect(std::stoul(connection.receive(32)) == piece.size(), "a whole piece");
    connection.receive(piece);
}

void fetchByHttp(Connection& connection, size_t offset, std::span<char> piece)
{
    connection.send(
        "GET /film.avi HTTP/1.1\r\nHost: localhost\r\nRange: bytes=" + std::to_string(offset) +
        "-" + std::to_string(offset + piece.size() - 1) + "\r\n\r\n");
    std::array<char, 512> buffer{};
    const std::string_view start = connection.receiveSome(buffer);
    const size_t headerEnd = start.find("\r\n\r\n");
    expect(start.starts_with("HTTP/1.1 206") && headerEnd != start.npos, "a range from nginx");
    connection.receive(piece.subspan(start.copy(piece.data(), piece.size(), headerEnd + 4)));
}

Process startNginx(const TempFolder& media)
{
    const std::string configuration = R"(
        daemon off; worker_processes auto; pid nginx.pid;
        events {}
        http {
            sendfile on; access_log off; keepalive_requests 1000000000;
            client_body_temp_path .; proxy_temp_path .; fastcgi_temp_path .;
            uwsgi_temp_path .; scgi_temp_path .;
            server { root .; listen 127.0.0.1:)" +
                                      std::to_string(nginxPort) + " reuseport; } }";
    return Process({"nginx", "-e", "stderr", "-p", media.path(), "-c",
                    media.write("nginx.conf", configuration)});
}

double piecesPerSecond(const Peer& peer, size_t pieceSize, size_t clients)
{
    std::vector<Connection> connections;
    std::generate_n(std::back_inserter(connections), clients, peer.connect);

    std::atomic<bool> counting = false;
    std::atomic<size_t> total = 0;
    const auto play = [&](const std::stop_token& stop, size_t client) {
        std::vector<char> piece(pieceSize);
        size_t counted = 0;
        for (size_t at = filmSize / clients * client; !stop.stop_requested(); at += pieceSize) {
            peer.fetch(connections[client], at % filmSize, piece);
            counted += counting ? 1 : 0;
        }
        total += counted;
    };
    std::vector<std::jthread> threads;
    for (size_t client = 0; client < clients; ++client)
        threads.emplace_back(play, client);

    // The rate is unsteady while the threads are new, and the longer the more there are.
    std::this_thread::sleep_for(100ms + 6ms * clients);
    const double seconds = secondsFor([&] {
        counting = true;
        std::this_thread::sleep_for(200ms);
        counting = false;
    });
    threads.clear();
    return static_cast<double>(total) / seconds;
}

}  // namespace

void measureReading()
{
    const TempFolder media;
    const std::string film = media.write("film.avi", noise(filmSize));
    const Process bareLoop({BARE_LOOP_EXECUTABLE, std::to_string(bareLoopPort), film});
    waitFor("the bare loop", [] { return isListening(bareLoopPort); });
    const Process nginxServer = startNginx(media);
    waitFor("nginx", [&] { return exists(media / "nginx.pid"); });
    useNoScreen();
    Installation installation;
    installation.share(media.stored(""));
    installation.startServing();

    const Peer quillon{[&]() -> Connection {
                           Client client(quillonPort);
                           client.ask("OPEN $" + media.stored("film.avi"));
                           return client;
                       },
                       fetchByRead};
    const Peer nginx{[] { return Connection(nginxPort); }, fetchByHttp};
    const Peer bare{[]() -> Connection { return Client(bareLoopPort); }, fetchByRead};

    struct Load {
        size_t kibibytes;
        size_t clients;
    };
    for (const Load load : {Load{32, 1}, Load{1024, 1}, Load{64, 64}}) {
        const auto rateOf = [load](const Peer& peer) {
            return
                [&peer, load] { return piecesPerSecond(peer, load.kibibytes << 10, load.clients); };
        };
        const std::string what = "READ, " + std::to_string(load.kibibytes) + " KiB pieces, " +
                                 std::to_string(load.clients) + " at once";
        report(what, medianRatio(rateOf(quillon), rateOf(nginx)), "x the rate of nginx");
        report(what, medianRatio(rateOf(quillon), rateOf(bare)), "x the rate of a bare loop");
    }
}
