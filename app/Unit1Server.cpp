#include "app/Unit1.h"

#include "catalogue/Unit3.h"
#include "server/QuillonThread.h"
#include "shares/Expansion.h"
#include "shares/SharedFile.h"

// Apart from the first two, these run on the listener's threads and must touch no widget.

TServerSocket::Events TForm1::listenerEvents()
{
    return {
        .OnListen = std::bind_front(&TForm1::Server2Listen, this),
        .OnGetThread = std::bind_front(&TForm1::Server2GetThread, this),
        .thread = {.OnThreadStart = std::bind_front(&TForm1::Server2ThreadStart, this),
                   .OnThreadEnd = std::bind_front(&TForm1::Server2ThreadEnd, this),
                   .OnError = std::bind_front(&ErrorQueue::report, &clientErrors_)},
    };
}

void TForm1::Server2Listen()
{
    log_.append("Listening on port " + std::to_string(Server2.Port()));
}

std::unique_ptr<TServerClientThread> TForm1::Server2GetThread(FileDescriptor connection)
{
    ServerHost& host = *this;
    return std::make_unique<TQuillonThread>(std::move(connection), host);
}

void TForm1::Server2ThreadStart(TServerClientThread& thread)
{
    clientthreads.add(thread);
}

void TForm1::Server2ThreadEnd(TServerClientThread& thread)
{
    clientthreads.remove(thread);
}

void TForm1::awaitStartUp(const std::stop_token& stop)
{
    startUp_.pass(stop);
}

void TForm1::appendLog(std::string_view line)
{
    log_.append(line);
}

void TForm1::genlistfile(const PathSink& sharelist, const std::stop_token& stop)
{
    expandPlaylist(*lists_.snapshot(), sharelist, stop);
}

std::optional<TCatRec> TForm1::lookupinfo(std::string_view name)
{
    return dialogs_.catalogue.lookupinfo(name);
}

std::optional<std::filesystem::path> TForm1::offeredFile(std::string_view requested,
                                                         const std::stop_token& stop)
{
    const auto records = dialogs_.catalogue.snapshot();
    return findSharedFile(requested, *lists_.snapshot(), records->pictures(), stop);
}
