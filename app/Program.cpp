#include "app/Program.h"

#include "platform/ui/Application.h"
#include "platform/ui/Boxes.h"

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

    Form1.show();
    Form1.finishStartUp();
    Application::instance().run();

    Form1.stopListening();
    showingErrors([this] { config.FormDestroy(); });
    showingErrors([this] { Form1.FormDestroy(); });
}
