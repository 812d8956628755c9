#pragma once

#include <functional>
#include <string>
#include <vector>

void measureReading();
void measureListing();
void measurePressure();

/// Takes one figure.
using Measure = std::function<double()>;

double secondsFor(const std::function<void()>& work);
double median(std::vector<double> figures);

/// The median of `first() / second()` over several turns, after one turn to warm up.
double medianRatio(const Measure& first, const Measure& second);

void report(const std::string& what, double figure, const std::string& unit);

/// A figure from work that went wrong would mean nothing.
void expect(bool holds, const std::string& what);
