#pragma once

#include <QImage>
#include <QLabel>

#include <filesystem>
#include <string_view>

/// The picture in `file`, stretched to `size`. The extension alone picks the decoder. Throws what
/// the user is to be told, also for a picture that is damaged or too large to decode safely.
QImage loadPicture(const std::filesystem::path& file, QSize size);

/// Fills `image` with the picture at the stored path, or clears it when that names no file. A
/// failed load throws and leaves what was shown.
void showPicture(QLabel& image, std::string_view path);
