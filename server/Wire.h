#pragma once

// How statuses, numbers and the share listing are written on the wire.

#include "platform/os/ClientSocket.h"

#include <cstdint>
#include <string>

/// Sends `text` filled out with spaces to the 32 bytes that begin every reply.
void sendstatus(std::string_view text, TServerClientWinSocket& socket);

/// The status of a success that carries `number`.
std::string okStatus(std::int64_t number);

/// Sends the body's length as the status, then the body.
void sendWithBody(std::string_view body, TServerClientWinSocket& socket);

/// The body of the reply to *CAT. Clients rely on its unmatched tags, on LF before CR, and on
/// nothing being escaped.
class ShareListing {
public:
    void add(std::string_view path);

    /// The whole text, which is empty if no path was added.
    std::string finish() &&;

private:
    std::string text_;
};

/// Reads upper-case text: any spaces, then a signed decimal number, or 32 bits in hexadecimal after
/// `$`, `X` or `0X`. Throws on anything else.
std::int32_t parseInteger(std::string_view text);
