#pragma once

#include "app/Unit1.h"
#include "catalogue/Unit3.h"
#include "catalogue/cateditunit.h"
#include "shares/Unit2.h"
#include "shares/configunit.h"

/// The five windows, from start-up to shutdown.
class Program {
public:
    /// The data files live in `progdir`.
    Program(const std::filesystem::path& progdir, std::uint16_t port);

    /// Loads the files, serves until the application is terminated, and saves the lists.
    void run();

private:
    /// Ends the clients and saves the lists, touching no widget. Gives what there is to report.
    StringList shutDown();
    static void shutDownAbruptly();

    Published<ShareLists> lists_;

    // Created in this order, and destroyed in the reverse.
    TForm1 Form1;
    TForm2 Form2;
    Tconfig config;
    Tcatalogue catalogue;
    Tcatedit catedit;
};
