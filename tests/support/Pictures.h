#pragma once

// Test pictures, red in the left half and blue in the right unless they are grey.

#include <QImage>

#include <string>

enum class JpegKind { Baseline, Progressive, ScanPerComponent, Arithmetic, Grey, Cmyk };

/// A grey one is black on the left and white on the right.
std::string jpegFile(JpegKind kind = JpegKind::Baseline);

/// "bmp" or "ico".
std::string rasterFile(const char* format);

/// The left half is a drawn rectangle and the right an embedded bitmap.
std::string wmfFile(std::string caption = "Caf\xE9 <1> & 2");
std::string emfFile();

/// The colours in the middle of each half, such as "red blue"; "nothing" for a null image.
std::string halvesOf(const QImage& image);
