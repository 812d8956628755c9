#pragma once

#include <QImage>

#include <string>
#include <string_view>

/// Decodes at the smallest scale that still covers `size`. Throws "JPEG error #" and libjpeg's
/// message number.
QImage decodeJpeg(std::string_view content, QSize size);

/// The message for a picture that is too large.
std::string jpegTooLarge();
