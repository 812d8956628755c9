/*
 * Writes replies and reads the numbers in requests. A reply is a status field padded with spaces,
 * followed by a body if there is one, whose length the status gives. Parsing works on views and
 * reports failure as an empty optional until parseInteger() turns that into an exception.
 */
#include "server/Wire.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {

constexpr size_t statusSize = 32;

// Leaves `text` untouched when the prefix is absent, so alternatives can be chained with `||`.
bool consume(std::string_view& text, std::string_view prefix)
{
    const bool present = text.starts_with(prefix);
    if (present)
        text.remove_prefix(prefix.size());
    return present;
}

std::optional<std::uint32_t> parseDigits(std::string_view digits, int base)
{
    const char* const end = digits.data() + digits.size();
    std::uint32_t value = 0;
    // from_chars() stops quietly at the first character that is no digit, so `12A` is caught only
    // by comparing `stop` with `end`. Empty text and values above 4294967295 set `error`.
    const auto [stop, error] = std::from_chars(digits.data(), end, value, base);
    return error == std::errc() && stop == end ? std::optional(value) : std::nullopt;
}

std::optional<std::int32_t> tryParseInteger(std::string_view text)
{
    // Text of spaces alone gives npos, which min() cuts to the size; what is left is empty and
    // fails as a number.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    if (consume(text, "$") || consume(text, "X") || consume(text, "0X")) {
        const auto bits = parseDigits(text, 16);
        // The 32 bits are taken as they are, so `$FFFFFFFF` is -1.
        return bits ? std::optional(static_cast<std::int32_t>(*bits)) : std::nullopt;
    }

    // At most one sign is taken: `+-5` keeps its `-`, which parseDigits() refuses.
    const bool negative = !consume(text, "+") && consume(text, "-");
    const auto magnitude = parseDigits(text, 10);
    if (!magnitude)
        return std::nullopt;
    // Widened first, because 2147483648 fits only with a minus sign.
    const std::int64_t value = negative ? -std::int64_t{*magnitude} : std::int64_t{*magnitude};
    if (!std::in_range<std::int32_t>(value))
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

void sendstatus(std::string_view text, TServerClientWinSocket& socket)
{
    std::string field(std::max(text.size(), statusSize), ' ');
    text.copy(field.data(), text.size());
    socket.send(field);
}

std::string okStatus(std::int64_t number)
{
    return std::to_string(number) + " OK";
}

void sendWithBody(std::string_view body, TServerClientWinSocket& socket)
{
    sendstatus(okStatus(std::ssize(body)), socket);
    socket.send(body);
}

void ShareListing::add(std::string_view path)
{
    // Growing by doubling would write a large listing twice, and memory costs nothing until
    // written.
    constexpr size_t large = 64 << 10;
    constexpr size_t roomForLarge = 16 << 20;
    if (text_.size() > large && text_.capacity() < roomForLarge)
        text_.reserve(roomForLarge);

    // Written with the first path, so that a listing without paths stays empty and listShares()
    // can report failure.
    if (text_.empty())
        text_ = "<SHARES>\n\r";
    text_.append("<ITEM><PATH>$").append(path).append("</ITEM></FILE>\n\r");
}

std::string ShareListing::finish() &&
{
    if (!text_.empty())
        text_ += "</SHARES>";
    return std::move(text_);
}

std::int32_t parseInteger(std::string_view text)
{
    if (const auto value = tryParseInteger(text))
        return *value;
    throw std::runtime_error("'" + std::string(text) + "' is not a valid integer value");
}
