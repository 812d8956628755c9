#include "server/QuillonThread.h"

#include "platform/os/Errors.h"

#include <array>

using namespace std::chrono_literals;

namespace {

constexpr std::string_view serverGreeting = "HELLO ZODO!";
constexpr size_t maxRequestSize = 1024;
constexpr auto silenceLimit = 5s;

}  // namespace

void TQuillonThread::serveclient()
{
    clientSocket().setNoDelay();
    clientSocket().send(serverGreeting);

    std::array<char, maxRequestSize> buffer{};
    while (!terminated() && clientSocket().connected()) {
        if (const std::string_view received = receive(buffer); !received.empty()) {
            serveRequest(received);
        } else {
            std::this_thread::sleep_for(1ms);
            clientSocket().close();
            terminate();
        }
    }
    mediafile.reset();  // this thread may serve another connection
}

/// Nothing when the client has fallen silent or gone, or the read has failed.
std::string_view TQuillonThread::receive(std::span<char> buffer)
{
    try {
        return clientSocket().read(buffer, silenceLimit);
    } catch (const ESocketError& error) {
        handleException(error);
        return {};
    }
}

/// Nothing frames a request but the read that delivered it.
void TQuillonThread::serveRequest(std::string_view received)
{
    try {
        host_.awaitStartUp(stopToken());
        handlecommand(received.substr(0, received.find('\0')));
    } catch (const std::exception& error) {
        handleException(error);
    }
}
