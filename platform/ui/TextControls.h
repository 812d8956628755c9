#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

#include <string>

using CharacterTest = bool (*)(char32_t character);

/// From now on every other character is dropped, whether it is typed, pasted or set.
void acceptOnly(QLineEdit& edit, CharacterTest accepts);
void acceptOnly(QPlainTextEdit& memo, CharacterTest accepts);

/// Shows `text` from its start, however long it is.
void setEditText(QLineEdit& edit, std::string_view text);

/// The whole text as it was entered, with CR LF between its lines.
std::string memoText(const QPlainTextEdit& memo);
