// Feeds the request handler one connection's requests, separated by `|` or NUL. A `~` stands for
// the folder that holds the shared tree, whose path no fuzzer would find.

#include "server/QuillonThread.h"
#include "tests/support/Files.h"
#include "tests/support/TestHost.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <sys/socket.h>
#include <sys/stat.h>

namespace {

// Aborting is what makes the fuzzer report the input, and unlike assert it works in release builds
// too.
void check(bool holds, const char* promise)
{
    if (!holds) {
        std::fprintf(stderr, "Broken: %s\n", promise);
        std::abort();
    }
}

/// Every secret has this size and no shared file has, so the reply to OPEN gives it away.
constexpr size_t secretSize = 777;

// Each secret lies close to something shared: beside or below the shared folder, under a name that
// merely begins like it, or under one that differs only in case.
struct SharedTree {
    SharedTree()
    {
        folder.create({"media/a.avi", "media/A.avi", "media/sub/b.avi", "cover.jpg"});
        for (const char* secret : {"secret.avi", "media/secret.txt", "media/private/secret.avi",
                                   "media2/secret.avi", "MEDIA/secret.avi", "COVER.JPG"})
            folder.write(secret, std::string(secretSize, '!'));
        // Leads from the shared folder back to the one above it, where secrets lie, so a walk has
        // to stop at its own ancestors.
        std::filesystem::create_symlink("..", folder / "media/up");
        ::mkfifo((folder / "media/fifo.avi").c_str(), 0644);

        host.share(folder.stored("media/"));
        host.catalogue.edit([&](CatalogueList& list) {
            // The cover lies outside the shared folder, and this record is what makes it
            // available.
            list.add({"a", "A", "", "", folder.stored("cover.jpg")});
        });
    }

    TempFolder folder;
    TestHost host;
};

void checkReply(std::string_view request, std::string_view reply)
{
    check(reply.size() >= 32, "a reply begins with a whole status field");
    // "5 OK" and 28 spaces give "5 OK". A field of spaces alone gives an empty status, as npos + 1
    // is 0, and that fails the check of the number.
    const std::string_view status = reply.substr(0, reply.find_last_not_of(' ', 31) + 1);
    const std::string_view body = reply.substr(32);

    for (const char* failure : {"-1 BAD REQUEST", "-1 READ FAILED", "-1 UNABLE TO OPEN",
                                "-1 TELL FAILED", "-1 NO INFO"}) {
        if (status == failure)
            return check(body.empty(), "a failure has no body");
    }
    size_t number = 0;
    // Without digits the number stays 0. Building the status anew from it also catches signs and
    // leading zeros: "05 OK" would have to be "5 OK".
    std::from_chars(status.begin(), status.end(), number);
    check(status == std::to_string(number) + " OK", "any other status is a number and OK");

    const bool opens = startsWithIgnoringCase(request, "OPEN");
    const bool tells = startsWithIgnoringCase(request, "TELL");
    // For OPEN the number is the file's size and for TELL a position, so neither announces a body.
    check(body.size() == (opens || tells ? 0 : number), "the body is as long as promised");
    check(!opens || number != secretSize, "no secret opens");
    check(body.find("secret") == std::string_view::npos, "no secret is listed");
}

void serve(TQuillonThread& handler, const FileDescriptor& peer, std::string_view request)
{
    const bool failed = errorOf([&] { handler.handlecommand(request); }) != "no error";
    std::array<char, 4096> reply{};
    // The handler has returned, so its reply is waiting already. Without MSG_DONTWAIT, a request
    // that gets no reply would block here for good.
    const ssize_t size = ::recv(peer.get(), reply.data(), reply.size(), MSG_DONTWAIT);

    constexpr std::string_view greeting = "HELLO QUILLON 5.0\r\n";
    // A greeting may stand before a command, and the checks need the command itself. A greeting
    // alone leaves an empty request, which gets no answer.
    if (startsWithIgnoringCase(request, greeting))
        request.remove_prefix(greeting.size());
    check(!failed || startsWithIgnoringCase(request, "READ"), "only a READ can fail");
    check((size < 0) == (failed || request.empty()), "all but failed and empty ones are answered");
    if (size >= 0)
        checkReply(request, {reply.data(), static_cast<size_t>(size)});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    // Built once for all inputs, as creating the files each time would slow every run; the sockets
    // and the handler are new for each input.
    static SharedTree tree;

    std::array<int, 2> ends{};
    check(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends.data()) == 0, "there are sockets to be had");
    const FileDescriptor peer(ends[0]);
    TQuillonThread handler(FileDescriptor{ends[1]}, tree.host);

    // Starts with one empty request, so "a|b" gives two and no data at all still gives one.
    StringList requests(1);
    for (const std::uint8_t byte : std::span(data, size)) {
        if (byte == '|' || byte == 0)
            requests.emplace_back();
        else if (byte == '~')
            requests.back() += tree.folder.stored("");
        else
            requests.back() += static_cast<char>(byte);
    }
    // A connection remembers only its open file, so long ones cost time and find nothing more.
    requests.resize(std::min<size_t>(requests.size(), 6));
    // All go to the same handler, so a READ or TELL can meet the file an earlier OPEN left open.
    for (const std::string& request : requests)
        serve(handler, peer, request);
    // The host outlives this input, and its log would otherwise grow from run to run.
    tree.host.log.take();
    return 0;
}
