#pragma once

// A metafile is turned into SVG by a converter that runs as a child process, where a damaged file
// can crash or hang it without harm. Any failure gives a null image.

#include <QImage>

#include <string_view>

QImage drawWindowsMetafile(std::string_view content, QSize size);
QImage drawEnhancedMetafile(std::string_view content, QSize size);
