/*
 * Decides by name alone which files and folders are shared. Files need a listed extension, while
 * folders are admitted unless an exclusion pattern matches.
 */
#include "shares/WalkRules.h"

namespace {

bool isListableName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && isStorable(name);
}

}  // namespace

// A star counts only at one end, and the leading one is tested first: `*old` matches `Very OLD`,
// `old*` matches `Older`, and `*` matches everything. A pattern without a star matches nothing,
// not even the same name.
bool matchpattern(std::string_view name, std::string_view pattern)
{
    if (pattern.starts_with('*'))
        return endsWithIgnoringCase(name, pattern.substr(1));
    if (pattern.ends_with('*'))
        return startsWithIgnoringCase(name, pattern.substr(0, pattern.size() - 1));
    return false;
}

WalkRules::WalkRules(const ShareLists& lists, const std::filesystem::path& top,
                     std::stop_token stop)
    : lists_(lists), stop_(std::move(stop)), ancestors_(ancestorsOf(top))
{
}

bool WalkRules::admitsFile(std::string_view name) const
{
    const std::string_view extension = extensionOf(name);
    const auto isItsExtension = [&](std::string_view listed) {
        return equalsIgnoringCase(listed, extension);
    };
    // A stray empty line in ext.dat must not share every file that has no extension.
    return !extension.empty() && std::ranges::any_of(lists_.extensions, isItsExtension) &&
           isListableName(name);
}

bool WalkRules::admitsFolder(std::string_view name) const
{
    const auto excludesIt = [&](std::string_view pattern) { return matchpattern(name, pattern); };
    return isListableName(name) && std::ranges::none_of(lists_.exclusions, excludesIt);
}
