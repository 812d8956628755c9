/*
 * Answers one client's requests: handlecommand() picks a handler by the request's first letters,
 * and the handler replies through the functions of Wire.h. The file commands share `mediafile`, so
 * a READ yields bytes only after an OPEN that succeeded on the same connection. The host decides
 * which paths may be opened and supplies the listing and the records. Replies are gathered before
 * the first send where they fit in one buffer; sendPiece() streams longer ones and closes the
 * connection if it fails midway.
 */
#include "server/QuillonThread.h"

#include "platform/os/Errors.h"
#include "server/Wire.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

constexpr std::string_view clientGreeting = "HELLO QUILLON 5.0\r\n";
constexpr std::string_view badRequest = "-1 BAD REQUEST";
constexpr std::string_view noFileIsOpen = "*** Error: No file is open";

constexpr size_t maxPathSize = 259;

/// The most memory that one READ takes, whatever length the client asks for.
constexpr std::int64_t maxSliceSize = 1 << 20;

std::string_view requestedPath(std::string_view request)
{
    return afterFirst(request, '$');
}

}  // namespace

void TQuillonThread::handlecommand(std::string_view request)
{
    struct Command {
        std::string_view word;
        void (TQuillonThread::*answer)(std::string_view request);
    };
    static constexpr std::array commands{
        Command{"*CAT", &TQuillonThread::listShares},
        Command{"OPEN", &TQuillonThread::openFile},
        Command{"CLSE", &TQuillonThread::closeFile},
        Command{"TELL", &TQuillonThread::tellPosition},
        Command{"DBUG", &TQuillonThread::acknowledge},
        Command{"INFO", &TQuillonThread::describeMovie},
        Command{"READ", &TQuillonThread::readPiece},
    };

    // A greeting may share its read with a command: of `HELLO QUILLON 5.0\r\nTELL` the rest,
    // `TELL`, is served as usual. A bare greeting leaves nothing and gets no reply.
    if (startsWithIgnoringCase(request, clientGreeting)) {
        host_.appendLog("Receiving Quillon client V5.0 greets");
        request.remove_prefix(clientGreeting.size());
    }
    if (request.empty())
        return;

    // Only the start of the request is compared, so `tell` and `TELLX` both reach tellPosition().
    for (const Command& command : commands) {
        if (startsWithIgnoringCase(request, command.word))
            return (this->*command.answer)(request);
    }
    sendstatus(badRequest, clientSocket());
    host_.appendLog("Unknown Command: " + upperCased(request));
}

void TQuillonThread::listShares(std::string_view /*request*/)
{
    host_.appendLog("Listing files");
    // Collected in full before anything is sent, because the status ahead of the body states its
    // length.
    ShareListing sharelist;
    host_.genlistfile([&](std::string_view path) { sharelist.add(path); }, stopToken());
    const std::string listing = std::move(sharelist).finish();
    if (listing.empty())
        sendstatus("-1 READ FAILED", clientSocket());
    else
        sendWithBody(listing, clientSocket());
}

void TQuillonThread::openFile(std::string_view request)
{
    const std::string_view path = requestedPath(request);
    host_.appendLog("Opening file " + upperCased(path));
    // Closed before the new path is tried, so a failed OPEN leaves no file open and a later READ
    // cannot return bytes of the previous one.
    mediafile.reset();
    const std::optional<std::int32_t> size = openOffered(path);
    sendstatus(size ? okStatus(*size) : "-1 UNABLE TO OPEN", clientSocket());
}

/// Opens `mediafile` and returns its size, if the path is one that the client may have.
std::optional<std::int32_t> TQuillonThread::openOffered(std::string_view path)
{
    if (path.empty() || path.size() > maxPathSize)
        return std::nullopt;
    try {
        const auto offered = host_.offeredFile(path, stopToken());
        if (!offered)
            return std::nullopt;
        ByteFile file(*offered);
        const std::int64_t size = file.size();
        // A size above 2147483647 is refused here, before `mediafile` is set.
        if (!std::in_range<std::int32_t>(size))
            return std::nullopt;
        mediafile = std::move(file);
        return static_cast<std::int32_t>(size);
    } catch (const FileError&) {
        // The client gets the same reply as for a path that is not offered. Other exceptions pass
        // through.
        return std::nullopt;
    }
}

void TQuillonThread::closeFile(std::string_view /*request*/)
{
    host_.appendLog("Closing file");
    if (!fileisopen())
        host_.appendLog(noFileIsOpen);
    mediafile.reset();
    sendstatus(okStatus(0), clientSocket());
}

void TQuillonThread::tellPosition(std::string_view /*request*/)
{
    sendstatus(fileisopen() ? okStatus(mediafile->position()) : "-1 TELL FAILED", clientSocket());
}

void TQuillonThread::acknowledge(std::string_view /*request*/)
{
    sendstatus(okStatus(0), clientSocket());
}

void TQuillonThread::describeMovie(std::string_view request)
{
    host_.appendLog("Requesting info");
    if (const auto record = host_.lookupinfo(lookupName(requestedPath(request))))
        sendWithBody(GetRecXml(*record), clientSocket());
    else
        sendstatus("-1 NO INFO", clientSocket());
}

void TQuillonThread::readPiece(std::string_view request)
{
    if (!fileisopen()) {
        // To the client this looks like a read at the end of a file: success with no bytes.
        sendstatus(okStatus(0), clientSocket());
        host_.appendLog(noFileIsOpen);
        return;
    }

    // Upper case is what parseInteger() expects of `$ff` or `0x200`. `READ,100,0x200` gives offset
    // 100 and length 512. Both numbers are parsed before the seek, so a malformed one leaves the
    // position alone.
    const std::string numbers = upperCased(afterFirst(request, ','));
    const size_t comma = numbers.find(',');
    if (comma == std::string::npos) {
        sendstatus(badRequest, clientSocket());
        return;
    }
    const std::int32_t offset = parseInteger(numbers.substr(0, comma));
    const std::int32_t length = parseInteger(numbers.substr(comma + 1));

    mediafile->seek(offset);
    if (length < 0)
        throw ioError(EINVAL);
    // With 1000 bytes in the file, offset 900 and length 200 give 100, and offset 1200 gives 0
    // rather than -200. The clamp needs an upper bound of at least 0, hence the test of `length`
    // before it.
    sendPiece(std::clamp<std::int64_t>(mediafile->size() - offset, 0, length));
}

/// Answers with the next `length` bytes of the file, which held them a moment ago.
void TQuillonThread::sendPiece(std::int64_t length)
{
    const std::int64_t bufferSize = std::min(length, maxSliceSize);
    const auto buffer = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(bufferSize));
    const auto readSlice = [&](std::int64_t size) {
        const auto slice = mediafile->read({buffer.get(), static_cast<size_t>(size)});
        return std::string_view(slice.data(), slice.size());
    };

    const std::string_view first = readSlice(bufferSize);
    // Less than a full slice is the whole reply, and its status counts the bytes really read, even
    // if the file has just shrunk. From 1 MiB on, the status has to promise `length` in advance.
    if (std::ssize(first) < maxSliceSize) {
        sendWithBody(first, clientSocket());
        return;
    }

    sendstatus(okStatus(length), clientSocket());
    clientSocket().send(first);
    try {
        // A piece of 2.5 MiB goes out as slices of 1, 1 and 0.5 MiB, all through the same buffer.
        for (std::int64_t left = length - bufferSize; left > 0 && clientSocket().connected();) {
            const std::string_view slice = readSlice(std::min(left, bufferSize));
            if (slice.empty())
                throw ioError(EIO);  // the file has shrunk
            clientSocket().send(slice);
            left -= std::ssize(slice);
        }
    } catch (...) {
        // The status promised more, and the client would take any later reply for the rest.
        clientSocket().close();
        throw;
    }
}
