#include "app/Program.h"
#include "platform/os/Paths.h"
#include "platform/ui/Application.h"

int main()
{
    constexpr std::uint16_t port = 1400;

    Application application;
    Program(executablePath().parent_path(), port).run();
}
