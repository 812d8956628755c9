#include "bench/Benchmark.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>

double secondsFor(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> figures)
{
    std::ranges::sort(figures);
    return figures.at(figures.size() / 2);
}

double medianRatio(const Measure& first, const Measure& second)
{
    first();
    second();
    std::vector<double> ratios(31);
    for (double& ratio : ratios) {
        ratio = first();
        ratio /= second();
    }
    return median(ratios);
}

void report(const std::string& what, double figure, const std::string& unit)
{
    std::printf("%-48s %8.2f %s\n", what.c_str(), figure, unit.c_str());
    std::fflush(stdout);
}

void expect(bool holds, const std::string& what)
{
    if (!holds)
        throw std::runtime_error("Expected " + what);
}

int main()
{
    try {
        measureReading();
        measureListing();
        measurePressure();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
