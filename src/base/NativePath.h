// File paths as the system keeps them, bytes, carried in a QString without
// loss: well-formed UTF-8 decodes as usual and every other byte becomes the
// lone surrogate U+DC00 + byte, so that any path goes to the system byte for
// byte. Paths from the command line, the settings and the file dialogs come
// in through PathFromNative; files are opened with NativePath.
#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

QString PathFromNative(std::string_view bytes);

// The bytes the system knows the path by.
QByteArray NativePath(const QString& path);
