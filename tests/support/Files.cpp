/*
 * Gives tests files and conditions to work with: a temporary folder that cleans up after itself,
 * reproducible content, a spell without root's rights, and a tiny volume that fills up quickly.
 * The guards undo their effect when destroyed, so an Unprivileged or SmallVolume on a TempFolder
 * has to end before that folder does.
 */
#include "tests/support/Files.h"

#include "platform/os/Paths.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sched.h>
#include <sstream>
#include <sys/mount.h>
#include <unistd.h>

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    // Resolved first, so that a temporary directory reached through a link does not give paths
    // that differ from their canonical form.
    std::string name = fs::canonical(fs::temp_directory_path()) / "quillon-XXXXXX";
    if (!::mkdtemp(name.data()))
        throw std::runtime_error("Cannot create " + name);
    path_ = name;
    // mkdtemp creates the folder with mode 0700, which would shut out the user that Unprivileged
    // switches to.
    fs::permissions(path_, fs::perms(0755));
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TempFolder::stored(std::string_view name) const
{
    return shownPath(path_ / name);
}

fs::path TempFolder::write(std::string_view name, std::string_view content) const
{
    fs::path file = path_ / name;
    fs::create_directories(file.parent_path());
    // The flush comes before the check because a full volume may show up only when the buffered
    // bytes are written.
    if (!(std::ofstream(file, std::ios::binary) << content << std::flush))
        throw std::runtime_error("Cannot write " + file.native());
    return file;
}

void TempFolder::create(const StringList& names) const
{
    for (const std::string& name : names)
        write(name, name);
}

void TempFolder::createSparse(std::string_view name, std::uintmax_t size) const
{
    fs::resize_file(write(name, ""), size);
}

std::string TempFolder::read(std::string_view name) const
{
    return readFile(path_ / name);
}

StringList TempFolder::names() const
{
    StringList names;
    for (const auto& entry : fs::directory_iterator(path_))
        names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
}

std::string readFile(const fs::path& file)
{
    const std::ifstream input(file, std::ios::binary);
    if (!input)
        throw std::runtime_error("Cannot read " + file.native());
    std::ostringstream content;
    content << input.rdbuf();
    return content.str();
}

std::string noise(size_t size)
{
    std::mt19937 random;
    std::string bytes(size, '\0');
    // The generator has its fixed default seed and gives one byte per step, so a shorter result is
    // a prefix of a longer one.
    std::ranges::generate(bytes, [&] { return static_cast<char>(random()); });
    return bytes;
}

Unprivileged::Unprivileged(const TempFolder& folder) : wasRoot_(::getuid() == 0)
{
    if (!wasRoot_)
        return;
    constexpr uid_t nobody = 65534;
    // The iterator below does not yield the folder itself, so it is handed over separately.
    bool succeeded = ::chown(folder.path().c_str(), nobody, nobody) == 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
        succeeded = succeeded && ::lchown(entry.path().c_str(), nobody, nobody) == 0;
    // The saved user id stays 0, which is what allows the destructor to become root again.
    if (!succeeded || ::setresuid(nobody, nobody, 0) != 0)
        throw std::runtime_error("Cannot drop privileges");
}

Unprivileged::~Unprivileged()
{
    if (wasRoot_ && ::setresuid(0, 0, 0) != 0)
        std::abort();
}

SmallVolume::SmallVolume(fs::path mountPoint) : mountPoint_(std::move(mountPoint))
{
    fs::create_directories(mountPoint_);
    // The order matters: the thread gets its own mount namespace, then its mounts are made private
    // so that nothing propagates back, and only then is the volume mounted. A failing step skips
    // the rest and leaves `mounted_` false.
    mounted_ = ::unshare(CLONE_NEWNS) == 0 &&
               ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               ::mount("small", mountPoint_.c_str(), "tmpfs", 0, "size=64k") == 0;
}

SmallVolume::~SmallVolume()
{
    // Detaching works even while files on the volume are open. It has to happen in the thread that
    // mounted it, whose namespace holds the volume.
    if (mounted_)
        ::umount2(mountPoint_.c_str(), MNT_DETACH);
}
