// Windows-1252 text: the add-on, TeamSpeak, the INI file and the logs all use it.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace textcodec {

// Every byte maps to one character; the five bytes Windows-1252 leaves undefined map to the
// same-valued control character, so decode then encode gives back the same bytes.
QString decodeAnsi(QByteArrayView bytes);
// Characters without a Windows-1252 byte become '?'.
QByteArray encodeAnsi(QStringView text);

}  // namespace textcodec
