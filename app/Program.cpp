#include "app/Program.h"

#include "platform/ui/Application.h"
#include "platform/ui/Boxes.h"

#include <cstdlib>

namespace {

/// Set while the lists are loaded and not yet saved.
Program* running = nullptr;

}  // namespace

Program::Program(const std::filesystem::path& progdir, std::uint16_t port)
    : Form1(progdir, port, lists_, {Form2, config, catalogue}), config(progdir, lists_),
      catalogue(progdir, catedit)
{
}

void Program::run()
{
    showingErrors([this] { Form1.FormCreate(); });
    showingErrors([this] { config.FormCreate(); });
    showingErrors([this] { catalogue.FormCreate(); });

    // When the display goes, as it can at logout, Qt calls exit() from inside the message loop.
    running = this;
    std::atexit(shutDownAbruptly);

    Form1.show();
    Form1.finishStartUp();
    Application::instance().run();
    running = nullptr;

    // All is saved before the first box, which nobody may be there to close.
    for (const std::string& failure : shutDown())
        showError(failure);
}

StringList Program::shutDown()
{
    StringList failures;
    const auto attempt = [&](auto step) {
        try {
            step();
        } catch (const std::exception& error) {
            failures.push_back(errorText(error));
        }
    };
    Form1.stopListening();
    attempt([this] { config.FormDestroy(); });
    attempt([this] { Form1.FormDestroy(); });
    return failures;
}

void Program::shutDownAbruptly()
{
    if (Program* program = std::exchange(running, nullptr)) {
        for (const std::string& failure : program->shutDown())
            printMessage(failure);
    }
}
